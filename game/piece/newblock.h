// The piece the player drags onto the board: one numbered cell, two side by side,
// or a bomb. Makes its cells, grows in, follows the finger, turns and drops.
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "game/board/board_geometry.h"

namespace quintet {

class nblock;

class newblock : public eng::ComponentOf<newblock>, public eng::PointerHandler {
 public:
  static constexpr float rotateSpeed = 400.0f;  // degrees per second
  static constexpr float goBackSpeed = 20.0f;
  static constexpr float fadeInSpeed = 10.0f;

  eng::Object* color = nullptr;          // template: coloured tile of a cell
  eng::Object* number = nullptr;         // template "number": numeral of a cell
  eng::Object* e_blockdelete = nullptr;  // template: fly-away of a discarded numeral
  bool disable = false;
  bool fade_in = false;
  bool once = false;
  bool rotate = false;
  bool move = false;
  bool goBack = false;
  bool x2height = false;
  bool isPossible = false;
  int rotateIndex = 0;
  eng::Vec3 firstMousePosition;
  eng::Vec3 nowMousePosition;
  int possibleIndex1 = 0;
  int possibleIndex2 = 0;

  void Start() override;
  void Update() override;
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;

  void Initialize();
  void InitializeBoomp();
  // The piece as the store keeps it: its numerals' values in child order, one
  // decimal digit each (a bomb is kBomb); 0 for no piece.
  int PieceCode() const;
  int GetBlockCount() const;
  bool IsNumber(int i) const;
  int GetXIndex(int i) const;
  int GetYIndex(int i) const;
  int GetDataIndex(int i) const;

  void SetEnable() { disable = false; }
  void SetDisable() { disable = true; }
  void SetPossible(int index1, int index2);
  void SetImpossible() { isPossible = false; }
  void RotateGuideCheck();
  void MakeEblockDelete();

 private:
  static constexpr eng::Vec3 defaultPosition = kPieceHome;
  static constexpr eng::Vec3 minScale{0.1f, 0.1f, 1};
  static constexpr eng::Vec3 defaultScale{1, 1, 1};

  void DestroyChildList();
  void DestroyBoundBox();
  void SetDefaultPos();
  void SetDefaultRotate();
  static constexpr int kPieceDigit = 10;

  // Removes the piece and puts the holder back at rest at home.
  void ClearPiece();
  // The cells just made become the piece: it grows in, and the store keeps it.
  void Dealt();
  // The piece the store keeps, when it is one and the board can take it.
  bool RestorePiece();
  void MakeBlock();
  void MakeOnceBlock(int value);
  void MakeTwoBlock(int lo, int hi);
  void MakeBoompBlock();
  void MakeBoundBox();
  void SetMinScale();
  eng::Object* MakeCell(eng::Object* tmpl, eng::Vec3 offset, int value, bool fix);

  void RotateProcess();
  // The quarter turn under way ends at its target angle, with the click.
  void EndTurn();
  void KeepNumeralsUpright();
  void MoveProcess();
  void GoBackProcess();
  void FadeInProcess();
  nblock* Cell(int i) const;
};

}  // namespace quintet
