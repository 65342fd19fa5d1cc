// The numbers of a game: the board mirror that the rules read, the highest value
// reached, the move's points, score and best score, diamonds, booster prices and
// the sound switch. Keeps the score, best and diamond labels up to date.
#pragma once

#include <array>

#include "engine/component.h"
#include "engine/object.h"
#include "game/board/board_geometry.h"
#include "game/board/rules.h"
#include "game/core/game.h"
#include "game/flow/RunningGame.h"

namespace quintet {

class GameData : public eng::ComponentOf<GameData> {
 public:
  // Early: the loaded scores, diamonds and sound switch are in place before any
  // other start hook shows or changes them (SoundButton shows the switch).
  static constexpr int kStartOrder = -30;
  static constexpr int defaultDeletePrice = 25;
  static constexpr int defaultBoompPrice = 100;
  static constexpr int kFirstMaxData = 2;  // the highest value of a new game

  bool soundOn = true;
  std::array<int, kCellCount> data{};
  int maxData = kFirstMaxData;
  int point = 0;
  int pointCount = 0;
  int score = 0;
  int maxScore = 0;
  int diamond = 0;
  int nowDiamond = -1;
  int deletePrice = defaultDeletePrice;
  int boompPrice = defaultBoompPrice;
  eng::ObjectRef scoreObj;
  eng::ObjectRef maxScoreObj1;
  eng::ObjectRef maxScoreObj2;

  void Awake() override;
  void Start() override;
  void Update() override { ProcessDiamond(); }
  int StartOrder() const override { return kStartOrder; }

  // Board mirror.
  void SetData(int x, int y, int value) { data[static_cast<size_t>(Index(x, y))] = value; }
  void SetData(int i, int value) { data[static_cast<size_t>(i)] = value; }
  int GetData(int x, int y) const { return data[static_cast<size_t>(Index(x, y))]; }
  int GetData(int i) const { return data[static_cast<size_t>(i)]; }
  void ResetData() { data.fill(kEmpty); }
  rules::Board Mirror() const { return {data}; }
  // The game these numbers hold, with no piece.
  core::Game Value() const;
  int GetMaxData() const { return maxData; }
  void SetMaxData(int value);
  void ResetMaxData() { SetMaxData(kFirstMaxData); }

  // Score.
  void SetScore(int value);
  int GetScore() const { return score; }
  void AddScore(int n);
  void SetMaxScore(int value);
  int GetMaxScore() const { return maxScore; }
  void AddPoint(int n);
  void AddPointCount();
  void ResetPoint() {
    point = 0;
    pointCount = 0;
  }

  // Diamonds.
  void SetDiamond(int value);
  int GetDiamond() const { return diamond; }
  void AddDiamond(int n);
  void SubDiamond(int n);
  void ProcessDiamond();

  // Booster prices.
  void SetDeletePrice(int value);
  void SetBoompPrice(int value);
  void ResetDeletePrice();
  void AddDeletePrice();
  int GetDeletePrice() const { return deletePrice; }
  void ResetBoompPrice();
  void AddBoompPrice();
  int GetBoompPrice() const { return boompPrice; }

  // Sound.
  bool GetSoundOn() const { return soundOn; }
  void SetSoundOn(bool on);

  // a + b and a * b, held at the 32-bit limits instead of wrapping.
  static int SatAdd(int a, int b);
  static int SatMul(int a, int b);
};

}  // namespace quintet
