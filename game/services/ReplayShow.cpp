#include "game/services/ReplayShow.h"

#include "engine/draw_list.h"
#include "engine/engine.h"
#include "engine/platform.h"
#include "game/board/GameData.h"
#include "game/flow/GameState.h"

namespace quintet {
namespace {

// Frames of the replay run in one frame of the game, so that the game keeps
// drawing and answering whatever the replay holds: the screens without the board
// pass in a few frames of the game each, and a replay too fast to keep up with
// falls behind.
constexpr long kMostSkipped = 2000;
constexpr long kMostPlayed = 500;

}  // namespace

template <typename F>
void ReplayShow::InReplay(F f) {
  if (eng::Engine* replay = playback_.engine()) replay->MakeCurrent();
  f();
  if (running_) running_->MakeCurrent();
}

std::string ReplayShow::Start(const std::string& text, void (*build)(eng::Scene&),
                              eng::Object* screen, eng::Object* keep) {
  Stop();
  if (!build || !screen || !screen->scene().engine()) return "no scene to play the replay in";
  running_ = screen->scene().engine();
  playback_ = eng::Playback();
  if (std::string problem = playback_.Load(text); !problem.empty()) return problem;
  InReplay([this, build] {
    playback_.Begin(build);
    SkipScreensWithoutBoard();
    Look();
  });
  if (std::string problem = playback_.problem(); !problem.empty()) {
    InReplay([this] { playback_.End(); });
    return problem;
  }

  // Hide everything of the running scene that is not on the way to `keep`.
  eng::Scene& scene = running_->scene();
  auto hide = [this](eng::Object* o) {
    hidden_.emplace_back(eng::ObjectRef(o), o->ActiveSelf());
    o->SetActive(false);
  };
  for (eng::Object* o = keep; o && o->Parent(); o = o->Parent()) {
    eng::Object* parent = o->Parent();
    for (int i = 0; i < parent->ChildCount(); ++i)
      if (parent->Child(i) != o) hide(parent->Child(i));
  }
  eng::Object* top = keep;
  while (top && top->Parent()) top = top->Parent();
  for (int i = 0; i < scene.RootCount(); ++i)
    if (scene.Root(i) != top) hide(scene.Root(i));

  screen_ = eng::ObjectRef(screen);
  if (auto* inset = screen->GetComponent<eng::Inset>()) inset->scene = &playback_.engine()->scene();
  playing_ = true;
  speed = 1;
  endShown_ = 0;
  return "";
}

void ReplayShow::SkipScreensWithoutBoard() {
  for (long i = 0; i < kMostSkipped && playback_.engine(); ++i) {
    // Screens without the board pass in no time: the logo, the home screen, the shop.
    if (GameState::ShowsBoard(RunningGame::Of(*playback_.engine()).machine.state)) break;
    if (!playback_.Step()) break;
  }
}

void ReplayShow::Look() {
  if (!playback_.engine()) return;
  const RunningGame& replayed = RunningGame::Of(*playback_.engine());
  if (GameData* data = replayed.gameData) {
    seen_.board = data->data;
    seen_.score = data->GetScore();
    seen_.maxData = data->GetMaxData();
  }
  seen_.state = EGameStateName(replayed.machine.state);
  seen_.frame = playback_.framesRun();
  seen_.frames = playback_.frames();
}

bool ReplayShow::Update(float dt) {
  if (!playing_) return false;
  if (!playback_.problem().empty()) {
    Stop();
    return false;
  }
  if (!playback_.Done()) {
    InReplay([this, dt] {
      playback_.Advance(static_cast<double>(dt) * speed, kMostPlayed);
      SkipScreensWithoutBoard();
      Look();
    });
    running_->WakeIn(0);  // the replay's inputs come on its frames, not on the player's
    return true;
  }
  endShown_ += dt;
  if (endShown_ < kEndShown) {
    running_->WakeIn(kEndShown - endShown_);
    return true;
  }
  Stop();
  return false;
}

void ReplayShow::Stop() {
  if (!playing_) return;
  playing_ = false;
  if (eng::Object* s = screen_.get())
    if (auto* inset = s->GetComponent<eng::Inset>()) inset->scene = nullptr;
  InReplay([this] { playback_.End(); });
  for (auto& [ref, wasActive] : hidden_)
    if (eng::Object* o = ref.get()) o->SetActive(wasActive);
  hidden_.clear();
}

}  // namespace quintet
