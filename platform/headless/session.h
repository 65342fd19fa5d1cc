// One run of the driver: the set-up made before start, then the engine running
// the game's scene on virtual time, driven one command at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/logical_screen.h"
#include "platform/headless/answer.h"
#include "platform/headless/recording_audio.h"
#include "platform/headless/scene_lookup.h"
#include "platform/headless/sdks.h"
#include "platform/headless/words.h"

namespace quintet::sim {

class Session {
 public:
  // The persistent store is the durable file at `storePath`, or memory when the
  // path is empty; the replays are kept in the folder "replays" beside it. It is
  // open from launch on, so that the set-up can fill it. What goes wrong with the
  // file becomes an error line of the log; a line from before start waits for the
  // game to start.
  explicit Session(const std::string& storePath);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Carries out one command line's words; throws Failure when it cannot.
  Json Run(const Words& words);
  bool QuitRequested() const { return quit_; }
  bool Started() const { return engine_ != nullptr; }
  // Ends the game cleanly, committing what the store holds.
  void Shutdown();

 private:
  enum class Phase { SetUp, Any, Game };
  struct Command {
    std::string_view name;  // one word, or a group word and its second word
    const char* form;       // how it is written, for the arity error
    Phase phase;
    int minArgs, maxArgs;  // maxArgs < 0: no upper limit
    Json (Session::*run)(const Words& args);
  };
  static const std::vector<Command>& Commands();
  const Command& Find(const Words& words, size_t* nameWords) const;

  // Set-up and any-time commands.
  Json Screen(const Words& a);
  Json Platform(const Words& a);
  Json StoreSet(const Words& a);
  Json StoreClear(const Words& a);
  Json PushStatus(const Words& a);
  Json SocialInitialized(const Words& a);
  Json RandomSeed(const Words& a);
  Json RandomQueue(const Words& a);
  Json AdsFill(const Words& a);
  Json Quit(const Words& a);
  Json Crash(const Words& a);

  // Running the game.
  Json Start(const Words& a);
  Json Frame(const Words& a);
  Json Frames(const Words& a);
  Json RunFor(const Words& a);
  Json Down(const Words& a);
  Json Move(const Words& a);
  Json Up(const Words& a);
  Json Click(const Words& a);
  Json Key(const Words& a);
  Json AdsWatch(const Words& a);
  Json AdsClose(const Words& a);
  Json AdsEvent(const Words& a);
  Json PushToken(const Words& a);
  Json PushMessage(const Words& a);
  Json Shot(const Words& a);
  Json State(const Words& a);
  Json ReplaySave(const Words& a);

  void RunFrames(long long count, float dt);
  Json TimeAnswer() const;
  eng::InputEvent Pointer(eng::InputEvent::Kind kind, const Words& a) const;

  void StoreError(const std::string& line);

  std::vector<std::string> storeErrors_;  // reported before start
  std::unique_ptr<eng::KeyValueStore> store_;
  std::unique_ptr<eng::TextStore> texts_;  // beside the store file; none: in memory
  RecordingAudio audio_;
  SimSdks sdks_;

  int screenWidth_ = eng::kLogicalWidth, screenHeight_ = eng::kLogicalHeight;
  eng::PlatformKind platform_ = eng::PlatformKind::Desktop;
  std::optional<uint64_t> seed_;
  std::vector<int> queued_;

  std::unique_ptr<eng::Engine> engine_;
  std::unique_ptr<SceneLookup> lookup_;  // the dump's, on the engine's scene
  bool pointerHeld_ = false;
  bool quit_ = false;
};

}  // namespace quintet::sim
