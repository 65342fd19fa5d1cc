// Plays a step of the move that the board reveals: the group's chips flow level by
// level into the dropped cell, a cross-fade shows the number turning into the next
// one; then it tells the board that the group has collapsed and hands back.
#pragma once

#include <array>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "game/flow/RunningGame.h"

namespace quintet {

class DropRecord;

class MergeAnimation : public eng::ComponentOf<MergeAnimation> {
 public:
  eng::Object* e_color = nullptr;     // template: a colour chip
  eng::Object* e_twoblock = nullptr;  // template: a two-cell cross-fade
  bool disable = true;
  // By dropped cell of the piece: whether its group's chips are moving, and the chips.
  std::array<bool, 2> moving{};
  std::array<std::vector<eng::ObjectRef>, 2> chips;

  void Awake() override { RunningGame::Of(*this).mergeAnimation = this; }
  void Update() override;
  void SetEnable() { disable = false; }
  void SetDisable() { disable = true; }
  // Starts the chips of the step that the board's record `record` shows.
  void FirstSetting(int record);
  // Ends both groups at once: their chips and cross-fades go, nothing is handed back.
  void Stop();

 private:
  // One tick of the group's chips; true on the tick the last level has arrived.
  bool ProcessMove(int record);
  void MakeTwoblockPair(const DropRecord& data, const std::vector<eng::ObjectRef>& list);
  void MakeTwoblockAnimation(const DropRecord& data, const std::vector<eng::ObjectRef>& list,
                             bool fadeIn, int value);
};

}  // namespace quintet
