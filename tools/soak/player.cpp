/*
 * Acts as a random player: once per frame it may turn a few random draws into pointer, key, click
 * or ad events, and it returns how long that frame lasts. A press that spans frames lives in
 * gesture_, which DragPiece, PressAnywhere and TapControl fill and Continue moves along until the
 * release. While a gesture is active no other main action starts, so each press is released before
 * the next begins. What was done is noted in a ring of recent actions, which Recent returns in
 * order for a report.
 */
#include "tools/soak/player.h"

#include <array>

#include "engine/button.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/logical_screen.h"
#include "engine/object.h"
#include "game/board/BoardCells.h"
#include "game/board/board_geometry.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/GameState.h"
#include "game/flow/RunningGame.h"
#include "game/piece/newblock.h"
#include "game/services/AdMediator.h"
#include "tests/support/screen_map.h"

namespace quintet::soak {
namespace {

constexpr size_t kRecent = 24;

// The object is borrowed from the scene, so a Control is good only while that object lives. The
// path is what a Click event names.
struct Control {
  eng::Object* object;
  std::string path;
};

// Every shown control below the canvas, with its path below "Canvas".
void ShownControls(eng::Object& o, const std::string& path, std::vector<Control>& out) {
  // Returning before the loop leaves out everything below a hidden or destroyed object, even
  // children that are active themselves.
  if (o.Destroyed() || !o.ActiveSelf()) return;
  // The canvas itself has an empty path and is not listed. A button "Play" inside "Menu" gets the
  // path "Menu/Play".
  if (!path.empty() && o.GetComponent<eng::Button>()) out.push_back({&o, path});
  for (int i = 0; i < o.ChildCount(); ++i) {
    eng::Object* child = o.Child(i);
    ShownControls(*child, path.empty() ? child->Name() : path + "/" + child->Name(), out);
  }
}

std::vector<Control> ShownControls(eng::Scene& scene) {
  std::vector<Control> out;
  for (int i = 0; i < scene.RootCount(); ++i)
    if (scene.Root(i)->GetComponent<eng::Canvas>()) ShownControls(*scene.Root(i), "", out);
  return out;
}

// The screen pixel of a world point, through the main camera.
eng::Vec2 Pixel(const eng::Engine& engine, float wx, float wy) {
  auto [x, y] = test::Pixel(test::ViewOf(engine), wx, wy);
  return {static_cast<float>(x), static_cast<float>(y)};
}

std::string Num(float v) {
  // Six significant digits keep the notes short: 1234.5678 becomes "1234.57".
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", static_cast<double>(v));
  return text;
}

}  // namespace

// Mixes steady frame rates with uneven and very long frames. A roll of 20 gives 1/60 s, 60 gives
// 1/30 s, 97 gives half a second and 99 one millisecond.
float Player::FrameTime() {
  int roll = Int(0, 99);
  if (roll < 55) return 1.0f / 60;
  if (roll < 65) return 1.0f / 30;
  if (roll < 82) return Real(0.001f, 0.05f);
  if (roll < 95) return Real(0.05f, 0.5f);
  return roll < 98 ? 0.5f : 0.001f;
}

float Player::Next(eng::Engine& engine, eng::sdk::SimAds& ads) {
  // Counted first, so that notes made during this call carry this frame's number.
  ++frame_;
  // While the piece can be played the player mostly plays it; elsewhere mostly taps.
  bool playing =
      GameState::GetState(RunningGame::Of(eng::Engine::Current())) == EGameState::UserPlay;
  // Each chance below is drawn only if the ones above it failed. While the piece can be played, a
  // press anywhere therefore comes in 0.75 * 0.005, about 0.4% of the frames without a gesture. A
  // new branch lowers the odds of those after it.
  if (gesture_.active) {
    Continue(engine);
  } else if (Chance(playing ? 0.25 : 0.01)) {
    DragPiece(engine);
  } else if (Chance(0.005)) {
    PressAnywhere(engine);
  } else if (Chance(playing ? 0.003 : 0.04)) {
    TapControl(engine);
  } else if (Chance(playing ? 0.0003 : 0.002)) {
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::KeyTap;
    e.key = 27;
    engine.input().Push(e);
    Note("back key");
  } else if (Chance(ads.Showing() ? 0.05 : 0.005)) {
    AdEvent(ads);
  }
  // Now and then a second finger, which the game ignores.
  if (Chance(0.002)) {
    // Down and up are pushed in the same call and leave gesture_ alone, so the extra finger can
    // come in the middle of a drag without ending it.
    Pointer(engine, eng::InputEvent::Kind::PointerDown, Real(0, eng::kLogicalWidth),
            Real(0, eng::kLogicalHeight), 1);
    Pointer(engine, eng::InputEvent::Kind::PointerUp, Real(0, eng::kLogicalWidth),
            Real(0, eng::kLogicalHeight), 1);
  }
  return FrameTime();
}

void Player::Pointer(eng::Engine& engine, eng::InputEvent::Kind kind, float x, float y, int id) {
  eng::InputEvent e;
  e.kind = kind;
  e.pointerId = id;
  // Drawn anew for each event, so one gesture can mix touch and mouse events.
  e.source = Chance(0.5) ? eng::PointerSource::Touch : eng::PointerSource::Mouse;
  e.x = x;
  e.y = y;
  engine.input().Push(e);
}

// Each step covers the remaining way divided by the frames left. With 100 pixels to go and 4
// frames left it moves 25, then 75 / 3, again 25. The tremble does not add up, because the next
// step starts from where the last one landed.
void Player::Continue(eng::Engine& engine) {
  Gesture& g = gesture_;
  // Releases at the exact target, not at the last trembling position. Leaving here also keeps the
  // divisions below from dividing by 0.
  if (g.framesLeft <= 0) {
    Pointer(engine, eng::InputEvent::Kind::PointerUp, g.toX, g.toY);
    g.active = false;
    Note("up " + Num(g.toX) + " " + Num(g.toY));
    return;
  }
  // Straight toward the target, with a little tremble.
  g.x += (g.toX - g.x) / static_cast<float>(g.framesLeft) + Real(-3, 3);
  g.y += (g.toY - g.y) / static_cast<float>(g.framesLeft) + Real(-3, 3);
  --g.framesLeft;
  Pointer(engine, eng::InputEvent::Kind::PointerMove, g.x, g.y);
}

// Aims in world units and converts to pixels only for the events. Without a piece it does nothing,
// and the frame passes without a drag.
void Player::DragPiece(eng::Engine& engine) {
  GameObjectManager* registry = RunningGame::Of(eng::Engine::Current()).gameObjectManager;
  eng::Object* pieceObject = registry ? registry->GetNewBlock() : nullptr;
  auto* piece = pieceObject ? pieceObject->GetComponent<newblock>() : nullptr;
  if (!piece) return;
  eng::Vec3 at = pieceObject->Position();
  eng::Vec2 from = Pixel(engine, at.x + Real(-8, 8), at.y + Real(-8, 8));

  // This cell stands when the board is missing or full, and in the one drag out of five that does
  // not look for a free cell.
  int x = Int(0, 4), y = Int(0, 4);
  // Mostly a free cell, as a player aims; the piece's second cell may still miss.
  if (BoardCells* board = RunningGame::Of(eng::Engine::Current()).boardCells;
      board && Chance(0.8)) {
    std::vector<int> free;
    for (int i = 0; i < kCellCount; ++i)
      if (board->GetData(Column(i), Row(i)) == kEmpty) free.push_back(i);
    // Without this test a full board would index into an empty list.
    if (!free.empty()) {
      int i = free[static_cast<size_t>(Int(0, static_cast<int>(free.size()) - 1))];
      x = Column(i);
      y = Row(i);
    }
  }
  // The first numeral onto that cell; the piece rides above the finger.
  eng::Vec3 first = at;
  // If no part is a numeral, `first` stays at the piece's own position and the offset below is 0.
  // Child i of the piece's object is taken to be its block i.
  for (int i = 0; i < piece->GetBlockCount(); ++i) {
    if (!piece->IsNumber(i)) continue;
    first = pieceObject->Child(i)->Position();
    break;
  }
  // The finger has to stop below the cell by as much as the piece rides above it, and short of it
  // by the numeral's offset. For a numeral 30 units right of the piece's centre, the finger aims
  // 30 units left of the cell's centre, give or take 4.
  float lift = piece->x2height ? 26.0f : kCellPitch;
  float wx = kFirstCentre + kCellPitch * static_cast<float>(x) - (first.x - at.x) + Real(-4, 4);
  float wy =
      kFirstCentre + kCellPitch * static_cast<float>(y) - (first.y - at.y) - lift + Real(-4, 4);
  eng::Vec2 to = Pixel(engine, wx, wy);
  if (Chance(0.1)) to = {Real(-200, 1300), Real(-200, 2100)};  // dropped anywhere
  // With 0 frames the release follows on the next frame with no move between, so the pointer jumps
  // to the target.
  gesture_ = {true, Chance(0.1) ? 0 : Int(1, 20), from.x, from.y, to.x, to.y};
  Pointer(engine, eng::InputEvent::Kind::PointerDown, from.x, from.y);
  Note("drag piece from " + Num(from.x) + " " + Num(from.y) + " to " + Num(to.x) + " " + Num(to.y));
}

void Player::PressAnywhere(eng::Engine& engine) {
  float w = static_cast<float>(engine.screenWidth()), h = static_cast<float>(engine.screenHeight());
  // The range reaches a tenth of the screen past each edge: a width of 1000 gives -100 to 1100.
  // The release point is drawn separately, so this is usually a swipe.
  float x = Real(-0.1f * w, 1.1f * w), y = Real(-0.1f * h, 1.1f * h);
  gesture_ = {true, Int(0, 30), x, y, Real(-0.1f * w, 1.1f * w), Real(-0.1f * h, 1.1f * h)};
  Pointer(engine, eng::InputEvent::Kind::PointerDown, x, y);
  if (Chance(0.2)) {  // released in the same frame
    Pointer(engine, eng::InputEvent::Kind::PointerUp, x, y);
    // The release is already queued, so the gesture is ended here to keep Continue from sending a
    // second one.
    gesture_.active = false;
  }
  Note("press " + Num(x) + " " + Num(y));
}

void Player::TapControl(eng::Engine& engine) {
  std::vector<Control> controls = ShownControls(engine.scene());
  if (controls.empty()) return;
  const Control& c = controls[static_cast<size_t>(Int(0, static_cast<int>(controls.size()) - 1))];
  // Half the time the control is named by its path and no pointer is involved; otherwise pointer
  // events have to find it.
  if (Chance(0.5)) {
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::Click;
    e.control = c.path;
    engine.input().Push(e);
    Note("click " + c.path);
    return;
  }
  // A real press and release on it, sometimes over several frames.
  eng::Vec3 p = c.object->Position();
  gesture_ = {true, Int(0, 3), p.x, p.y, p.x + Real(-10, 10), p.y + Real(-10, 10)};
  Pointer(engine, eng::InputEvent::Kind::PointerDown, p.x, p.y);
  Note("tap " + c.path);
}

// With an ad on screen, 80% of the calls end it, 4% change the fill and 16% inject an event. With
// none showing, the split is 20% fill and 80% events.
void Player::AdEvent(eng::sdk::SimAds& ads) {
  if (ads.Showing() && Chance(0.8)) {
    bool watch = Chance(0.6);
    (void)(watch ? ads.Watch() : ads.Close());
    Note(watch ? "ad watched" : "ad closed");
    return;
  }
  if (Chance(0.2)) {
    // The range 0 to 2 has to match the values of AdKind.
    auto kind = static_cast<eng::sdk::AdKind>(Int(0, 2));
    bool filled = Chance(0.7);
    ads.SetFill(kind, filled);
    Note("ad fill " + std::to_string(static_cast<int>(kind)) + (filled ? " on" : " off"));
    return;
  }
  const AdMediator::Units& u = AdMediator::units();
  // Needs at least two rewarded units to be configured. The last entry sends events for a unit
  // that is not taken from the mediator.
  const std::array<std::string, 5> units = {u._bannerAdUnit, u._interstitialAdUnit,
                                            u._rewardedVideoAdUnits[0], u._rewardedVideoAdUnits[1],
                                            "unknown-unit"};
  const std::string& unit = units[static_cast<size_t>(Int(0, 4))];
  // No reward out of the blue: a reward comes only with a watched video (above),
  // since the game's replay refuses one for a video that is not on screen.
  static const std::array<const char*, 10> kEvents = {
      "rewarded-loaded",        "rewarded-failed",    "rewarded-dismissed",
      "banner-loaded",          "banner-failed",      "interstitial-loaded",
      "interstitial-failed",    "interstitial-shown", "interstitial-dismissed",
      "interstitial-all-loaded"};
  // The upper bound is the last index of kEvents and has to follow its size, as the 4 above
  // follows `units`.
  std::string name = kEvents[static_cast<size_t>(Int(0, 9))];
  // Nor is a video dismissed while it is still on screen: its reward would then
  // come after its dismissal, which the game refuses.
  if (ads.Showing() && name == "rewarded-dismissed") name = "rewarded-loaded";
  std::vector<std::string> args = {unit};
  // This event carries a flag ahead of the unit, so its arguments are "true" or "false" and then
  // the unit.
  if (name == "interstitial-all-loaded") args.insert(args.begin(), Chance(0.5) ? "true" : "false");
  ads.Inject(name, args);
  Note("ad event " + name + " " + unit);
}

// Until the ring is full, next_ equals its size and notes are appended. After the 24th note next_
// wraps to 0, the oldest entry, so the 25th replaces the first.
void Player::Note(std::string action) {
  action = "frame " + std::to_string(frame_) + ": " + action;
  if (recent_.size() < kRecent) {
    recent_.push_back(std::move(action));
  } else {
    recent_[next_] = std::move(action);
  }
  next_ = (next_ + 1) % kRecent;
}

std::vector<std::string> Player::Recent() const {
  std::vector<std::string> out;
  // Starts at the oldest note in both cases. With 3 notes next_ is 3, and 3 % 3 is 0; in a full
  // ring next_ is already the oldest. An empty ring skips the loop, so there is no remainder by 0.
  for (size_t i = 0; i < recent_.size(); ++i) out.push_back(recent_[(next_ + i) % recent_.size()]);
  return out;
}

}  // namespace quintet::soak
