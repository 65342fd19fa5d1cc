#include "game/effects/MergeAnimation.h"

#include "engine/engine.h"
#include "engine/platform.h"
#include "game/board/CheckComplete.h"
#include "game/board/CheckData1.h"
#include "game/board/CheckData2.h"
#include "game/board/board_geometry.h"
#include "game/effects/DestroyEvery.h"
#include "game/effects/TwoBlockAnimation.h"
#include "game/effects/e_color.h"

namespace quintet {
namespace {

quintet::e_color* Chip(const eng::ObjectRef& ref) {
  eng::Object* o = ref.get();
  return o ? o->GetComponent<quintet::e_color>() : nullptr;
}

}  // namespace

void MergeAnimation::FirstSetting1() {
  FirstSetting(*GameOf(*this).checkData1, list1, move1);
}

void MergeAnimation::FirstSetting2() {
  FirstSetting(*GameOf(*this).checkData2, list2, move2);
}

void MergeAnimation::Update() {
  if (disable) return;
  CheckComplete& rules = *GameOf(*this).checkComplete;
  if (rules.GetCheckNo() == 1) {
    if (ProcessMove(*GameOf(*this).checkData1, list1, move1)) rules.GroupCollapsed(1);
    if (move1) return;
  } else {
    if (ProcessMove(*GameOf(*this).checkData2, list2, move2)) rules.GroupCollapsed(2);
    if (move2) return;
  }
  disable = true;
  rules.SetCheck();
}

void MergeAnimation::Stop() {
  for (std::vector<eng::ObjectRef>* list : {&list1, &list2}) {
    for (const eng::ObjectRef& chip : *list)
      if (eng::Object* o = chip.get()) object().scene().Destroy(o);
    list->clear();
  }
  DestroyEvery<TwoBlockAnimation>(object().scene());
  move1 = false;
  move2 = false;
  disable = true;
}

template <typename Data>
void MergeAnimation::FirstSetting(Data& data, std::vector<eng::ObjectRef>& list, bool& running) {
  for (int i = 0; i < kCellCount; ++i) {
    if (!data.GetCheck(i) || !e_color) continue;
    eng::Object* o = object().scene().Instantiate(*e_color);
    if (auto* chip = o->GetComponent<quintet::e_color>()) {
      chip->SetColor(data.GetDropData());
      chip->SetPosition(i);
      chip->SetNear(data.GetNear(i));
      chip->level = data.GetLevel(i);
      chip->SetTargetPosition();
    }
    list.push_back(o);
    running = true;
  }
  if (data.GetNowMergeLevel() == 1) MakeTwoblockPair(data, list);
}

template <typename Data>
bool MergeAnimation::ProcessMove(Data& data, std::vector<eng::ObjectRef>& list, bool& running) {
  if (!running) return false;
  int level = data.GetNowMergeLevel();
  int moved = 0;
  for (auto it = list.begin(); it != list.end();) {
    quintet::e_color* chip = Chip(*it);
    if (!chip) {
      it = list.erase(it);
      continue;
    }
    if (chip->level == level) {
      ++moved;
      if (chip->Move()) {
        object().scene().Destroy(&chip->object());
        it = list.erase(it);
        continue;
      }
    }
    ++it;
  }
  if (moved != 0) return false;
  if (level <= 0) {
    running = false;
    return true;
  }
  data.SetNowMergeLevel(level - 1);
  if (data.GetNowMergeLevel() == 1) MakeTwoblockPair(data, list);
  return false;
}

template <typename Data>
void MergeAnimation::MakeTwoblockPair(Data& data, const std::vector<eng::ObjectRef>& list) {
  int d = data.GetDropData();
  if (d != kTopValue) {
    MakeTwoblockAnimation(data, list, false, d);
    MakeTwoblockAnimation(data, list, true, d + 1);
  } else {
    MakeTwoblockAnimation(data, list, true, kTopValue);
  }
}

template <typename Data>
void MergeAnimation::MakeTwoblockAnimation(Data& data, const std::vector<eng::ObjectRef>& list,
                                           bool fadeIn, int value) {
  if (!e_twoblock) return;
  for (const eng::ObjectRef& ref : list) {
    quintet::e_color* chip = Chip(ref);
    if (!chip || chip->level != 1) continue;
    eng::Object* o = object().scene().Instantiate(*e_twoblock);
    auto* fade = o->GetComponent<TwoBlockAnimation>();
    if (!fade) continue;
    fade->SetPosition(chip->position, data.GetDropPosition());
    fade->SetRotation(chip->near);
    fade->SetColor(value);
    fade->fadein = fadeIn;
    fade->aniIndex = 0;
    fade->isPlay = true;
    fade->startTime = engine().now();
  }
}

}  // namespace quintet
