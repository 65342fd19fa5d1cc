// The explosion at a dropped cell: shows the cells of the 3x3 block around it that
// the step cleared shrinking away, and grows three rings one after the other. There
// is one for each dropped cell of a piece ("Boomp1" and "Boomp2" in the scene).
#pragma once

#include <array>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/sprite.h"
#include "game/board/rules.h"
#include "game/flow/RunningGame.h"

namespace quintet {

// The ring that grows now; fadeout is never reached.
enum class ExplosionPhase { fadein_blue = 0, fadein_green = 1, fadein_yellow = 2, fadeout = 3 };

class Explosion : public eng::ComponentOf<Explosion> {
 public:
  // The rings grow to this scale, where they cover the 3x3 block.
  static constexpr float kRingFullScale = 5;

  int record = 0;  // the dropped cell it plays for: 0 the piece's first, 1 its second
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
  ExplosionPhase state = ExplosionPhase::fadein_blue;
  int frameIndex = 0;  // of the PlayAnimation routine

  void Awake() override;
  void Start() override;
  void Update() override;
  // Plays the explosion at `drop`, showing the cells it cleared.
  void SetAction(int drop, const rules::Block& cleared = {});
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
  void ShowCleared(const rules::Cell& cell);
  void ProcessFadeInBlue();
  void ProcessFadeInGreen();
  void ProcessFadeInYellow();
  // One tick of a growing ring; true once it reached full scale.
  bool GrowRing(eng::Object* ring, float speed);
};

}  // namespace quintet
