// Plays a merge that the resolution has found and marked: chips flow level by level
// into the dropped cell, a cross-fade shows the number turning into the next one;
// then it tells the resolution that the group has collapsed and hands back.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "game/flow/RunningGame.h"

namespace quintet {

class MergeAnimation : public eng::ComponentOf<MergeAnimation> {
 public:
  eng::Object* e_color = nullptr;     // template: a colour chip
  eng::Object* e_twoblock = nullptr;  // template: a two-cell cross-fade
  bool disable = true;
  bool move1 = false;
  bool move2 = false;
  std::vector<eng::ObjectRef> list1;
  std::vector<eng::ObjectRef> list2;

  void Awake() override { RunningGame::Of(*this).mergeAnimation = this; }
  void Update() override;
  void SetEnable() { disable = false; }
  void SetDisable() { disable = true; }
  void FirstSetting1();
  void FirstSetting2();
  // Ends both groups at once: their chips and cross-fades go, nothing is handed back.
  void Stop();

 private:
  template <typename Data>
  void FirstSetting(Data& data, std::vector<eng::ObjectRef>& list, bool& running);
  // One tick of the group's chips; true on the tick the last level has arrived.
  template <typename Data>
  bool ProcessMove(Data& data, std::vector<eng::ObjectRef>& list, bool& running);
  template <typename Data>
  void MakeTwoblockPair(Data& data, const std::vector<eng::ObjectRef>& list);
  template <typename Data>
  void MakeTwoblockAnimation(Data& data, const std::vector<eng::ObjectRef>& list, bool fadeIn,
                             int value);
};

}  // namespace quintet
