// The explosion at a dropped cell: shows the cells of the 3x3 block around it that
// the level-up has cleared shrinking away, and grows three rings one after the other. Boomp1 and
// Boomp2 are the effects of the first and the second dropped cell; they differ only in whose drop
// position they take.
#pragma once

#include <array>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/sprite.h"
#include "game/board/rules.h"
#include "game/flow/RunningGame.h"

namespace quintet {

template <typename Self, typename EState>
class BoompEffect : public eng::ComponentOf<Self> {
 public:
  std::array<eng::Image, 20> img;  // frames of the PlayAnimation routine
  eng::Object* e_block = nullptr;  // template: one cleared cell
  eng::ObjectRef blue, green, yellow, mergedBoomp;
  bool action = false;
  bool fade_in = false;
  bool fade_out = false;
  float blueSpeed = 10.0f;
  float greenSpeed = 8.0f;
  float yellowSpeed = 7.0f;
  int dropIndex = 0;
  EState state = EState::fadein_blue;
  int animaindexs = 0;

  // The rings grow to this scale, where they cover the 3x3 block.
  static constexpr float kRingFullScale = 5;

  void Awake() override { RunningGame::Of(*this).*Self::kInstance = static_cast<Self*>(this); }
  void Start() override;
  void Update() override;
  void SetAction(int _dropIndex, const std::vector<rules::Cleared>& cleared = {});
  // Ends a running explosion at once: the rings go back to rest and hide, the
  // cleared cells' shrink-outs go, and the game's state is left alone.
  void Stop();
  eng::Routine PlayAnimation();

 private:
  static constexpr eng::Vec3 minScale{0.1f, 0.1f, 1};
  static constexpr eng::Vec3 maxScale{kRingFullScale, kRingFullScale, 1};

  void Hide();
  void Show();
  void Reset();
  void ShowCleared(const rules::Cleared& cell);
  void ProcessFadeInBlue();
  void ProcessFadeInGreen();
  void ProcessFadeInYellow();
  // One tick of a growing ring; true once it reached full scale.
  bool GrowRing(eng::Object* ring, float speed);
};

}  // namespace quintet
