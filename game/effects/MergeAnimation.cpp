/*
 * Collapses a group of equal cells into its dropped cell, ring by ring from the farthest distance
 * inwards. FirstSetting makes a chip for each group cell; Update then moves the chips of the
 * record's current merge level and steps the level down when none is left. When level 0 is done it
 * reports GroupCollapsed, and if nothing is moving after that it disables itself and calls
 * SetCheck. The chip lists and moving flags are kept per dropped cell.
 */
#include "game/effects/MergeAnimation.h"

#include "engine/engine.h"
#include "engine/platform.h"
#include "game/board/CheckComplete.h"
#include "game/board/board_geometry.h"
#include "game/effects/DestroyEvery.h"
#include "game/effects/MergeChip.h"
#include "game/effects/TwoBlockAnimation.h"

namespace quintet {
namespace {

// Null when the object is gone or carries no chip, so callers can drop or skip the entry.
MergeChip* Chip(const eng::ObjectRef& ref) {
  eng::Object* o = ref.get();
  return o ? o->GetComponent<MergeChip>() : nullptr;
}

}  // namespace

void MergeAnimation::FirstSetting(int record) {
  const DropRecord& data = GameOf(*this).checkComplete->records[static_cast<size_t>(record)];
  std::vector<eng::ObjectRef>& list = chips[static_cast<size_t>(record)];
  const core::Step& step = data.step;
  rules::Levels levels = core::LevelsOf(step);
  rules::Directions near = core::DirectionsOf(step);
  for (int i = 0; i < kCellCount; ++i) {
    if (!step.group[static_cast<size_t>(i)] || !e_color) continue;
    eng::Object* o = object().scene().Instantiate(*e_color);
    if (auto* chip = o->GetComponent<MergeChip>()) {
      chip->SetColor(step.value);
      chip->SetPosition(i);
      chip->SetNear(near[static_cast<size_t>(i)]);
      chip->level = levels.level[static_cast<size_t>(i)];
      // Takes no argument, so it comes last, after position, side and level are set.
      chip->SetTargetPosition();
    }
    list.push_back(o);
    // Set only once something was spawned: a step without a group, such as a bomb, does not raise
    // it.
    moving[static_cast<size_t>(record)] = true;
  }
  // A group reaching only distance 1 starts at that level and never steps down to it in
  // ProcessMove, so its fades are made here.
  if (data.GetNowMergeLevel() == 1) MakeTwoblockPair(data, list);
}

void MergeAnimation::Update() {
  if (disable) return;
  CheckComplete& board = *GameOf(*this).checkComplete;
  if (ProcessMove(board.record)) board.GroupCollapsed();
  // board.record is read afresh, so a group set up during GroupCollapsed keeps the animation
  // running.
  if (moving[static_cast<size_t>(board.record)]) return;
  // Disabled before the call, so that SetCheck can enable the animation again without being
  // overruled.
  disable = true;
  board.SetCheck();
}

// Disabling here also means a stopped animation does not go on to call SetCheck.
void MergeAnimation::Stop() {
  for (std::vector<eng::ObjectRef>& list : chips) {
    for (const eng::ObjectRef& chip : list)
      if (eng::Object* o = chip.get()) object().scene().Destroy(o);
    list.clear();
  }
  DestroyEvery<TwoBlockAnimation>(object().scene());
  moving = {};
  disable = true;
}

// True only on the tick the whole group is finished. For a group reaching distance 2 the level
// runs 2, 1, 0; each change takes a tick of its own, in which no chip of the old level was left to
// move.
bool MergeAnimation::ProcessMove(int record) {
  bool& running = moving[static_cast<size_t>(record)];
  if (!running) return false;
  DropRecord& data = GameOf(*this).checkComplete->records[static_cast<size_t>(record)];
  std::vector<eng::ObjectRef>& list = chips[static_cast<size_t>(record)];
  int level = data.GetNowMergeLevel();
  int moved = 0;
  for (auto it = list.begin(); it != list.end();) {
    MergeChip* chip = Chip(*it);
    if (!chip) {
      it = list.erase(it);
      continue;
    }
    if (chip->level == level) {
      // Counted before the move, so a chip arriving now still holds the level for this tick.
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

// A group of 3 that rises to 4 fades the 3 out while the 4 fades in. An exploding group has no
// raised value, so only its own value fades in.
void MergeAnimation::MakeTwoblockPair(const DropRecord& data,
                                      const std::vector<eng::ObjectRef>& list) {
  const core::Step& step = data.step;
  if (!step.Explodes()) {
    MakeTwoblockAnimation(data, list, false, step.value);
    MakeTwoblockAnimation(data, list, true, step.raised);
  } else {
    MakeTwoblockAnimation(data, list, true, step.value);
  }
}

// Makes one fade for each chip next to the dropped cell, placed by the chip's position and the
// drop's centre. Three such chips give three fades a call, six for a merge. It must run while
// those level 1 chips are still in the list.
void MergeAnimation::MakeTwoblockAnimation(const DropRecord& data,
                                           const std::vector<eng::ObjectRef>& list, bool fadeIn,
                                           int value) {
  if (!e_twoblock) return;
  for (const eng::ObjectRef& ref : list) {
    MergeChip* chip = Chip(ref);
    if (!chip || chip->level != 1) continue;
    eng::Object* o = object().scene().Instantiate(*e_twoblock);
    auto* fade = o->GetComponent<TwoBlockAnimation>();
    if (!fade) continue;
    fade->SetPosition(chip->position, CellCentre(data.step.drop));
    fade->SetRotation(chip->near);
    fade->SetColor(value);
    fade->fadein = fadeIn;
    fade->aniIndex = 0;
    fade->isPlay = true;
    fade->startTime = engine().now();
  }
}

}  // namespace quintet
