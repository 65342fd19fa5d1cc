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

  // Carries out one command line's words: its answer, a failure when it cannot.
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
    Json (Session::*run)(Args args);
  };
  static const std::vector<Command>& Commands();
  // The command the words name, or nullptr when they name none.
  static const Command* Find(const Words& words, size_t* nameWords);
  static std::string NoSuchCommand(const Words& words);

  // Set-up and any-time commands.
  Json Screen(Args a);
  Json Platform(Args a);
  Json StoreSet(Args a);
  Json StoreClear(Args a);
  Json PushStatus(Args a);
  Json SocialInitialized(Args a);
  Json RandomSeed(Args a);
  Json RandomQueue(Args a);
  Json AdsFill(Args a);
  Json AdsReplayed(Args a);
  Json Quit(Args a);
  Json Crash(Args a);

  // Running the game.
  Json Start(Args a);
  Json Frame(Args a);
  Json Frames(Args a);
  Json RunFor(Args a);
  Json Down(Args a);
  Json Move(Args a);
  Json Up(Args a);
  Json Click(Args a);
  Json Key(Args a);
  Json AdsWatch(Args a);
  Json AdsClose(Args a);
  Json AdsEvent(Args a);
  Json PushToken(Args a);
  Json PushMessage(Args a);
  Json Shot(Args a);
  Json State(Args a);
  Json ReplaySave(Args a);
  Json ServerAddress(Args a);
  Json ServerQueue(Args a);
  Json ServerNickname(Args a);
  Json ServerWait(Args a);

  void RunFrames(long long count, float dt);
  Json TimeAnswer() const;
  Read<eng::InputEvent> Pointer(eng::InputEvent::Kind kind, Args a) const;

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
