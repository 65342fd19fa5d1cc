// The engine: owns the scene and the services a game reaches, and runs frames.
//
// Every front end does the same: make an Engine with its services, build the
// scene, call Begin(), then push input events and call Frame(dt) once per frame.
#pragma once

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio.h"
#include "draw_list.h"
#include "engine/function.h"
#include "focus.h"
#include "input.h"
#include "log.h"
#include "math.h"
#include "platform.h"
#include "random.h"
#include "recorder.h"
#include "scene.h"
#include "store.h"
#include "text_store.h"

namespace eng {

namespace sdk {
class Ads;
class Push;
class Social;
class GameServices;
class ScoreServer;
}  // namespace sdk

// Services that the front end hands to the engine; any left empty falls back to a
// silent default (no sound, a memory store, SDKs that do nothing).
struct Services {
  KeyValueStore* store = nullptr;
  AudioBackend* audio = nullptr;
  sdk::Ads* ads = nullptr;
  sdk::Push* push = nullptr;
  sdk::Social* social = nullptr;
  sdk::GameServices* gameServices = nullptr;
  sdk::ScoreServer* scoreServer = nullptr;
  TextStore* texts = nullptr;
  // Today's date as YYYYMMDD; the system's local date when empty.
  Function<int()> today;
  // The time in seconds since 1970 (UTC); the system's clock when empty.
  Function<long long()> clock;
  // Runs at the start of every frame to deliver SDK events queued for it.
  Function<void()> deliverSdkEvents;
  // Nobody sees, hears or reads this game as it plays (a replay being verified):
  // what is made only for a screen reader is left out.
  bool unwatched = false;
};

// What a game keeps for one run of it. The engine owns it and frees it after the
// scene, so that every engine runs a game of its own.
class GameContext {
 public:
  virtual ~GameContext() = default;
};

class Engine {
 public:
  static constexpr float kFixedStep = 0.02f;
  // Seconds between tries of a store whose last commit could not save.
  static constexpr double kSaveRetry = 0.25;

  Engine(int screenWidth, int screenHeight, PlatformKind platform, Services services);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine whose frame (or scene start) is running; the static facades
  // (Time, Input, Random, Prefs, Log, ...) reach it.
  static Engine& Current();
  static bool HasCurrent();
  // Makes this engine the current one again, after another has run a frame.
  void MakeCurrent();

  Scene& scene() { return scene_; }
  // The running game's own state (null until the game makes it).
  GameContext* context() const { return context_.get(); }
  void SetContext(std::unique_ptr<GameContext> context) { context_ = std::move(context); }
  InputQueue& input() { return input_; }
  Rng& random() { return random_; }
  LogSink& log() { return log_; }
  KeyValueStore& store() { return *store_; }
  AudioBackend& audio() { return *audio_; }
  sdk::Ads& ads() { return *ads_; }
  sdk::Push& push() { return *push_; }
  sdk::Social& social() { return *social_; }
  sdk::GameServices& gameServices() { return *gameServices_; }
  sdk::ScoreServer& scoreServer() { return *scoreServer_; }
  TextStore& texts() { return *texts_; }
  // While held, the frames leave the store's commit to the first frame that ends
  // without the hold: writes that only make sense together (a move from its drop
  // to its end) reach the disk as one commit, or not at all.
  void HoldCommits(bool held) { commitsHeld_ = held; }
  bool commitsHeld() const { return commitsHeld_; }
  // The replay of the game in progress.
  Recorder& recorder() { return recorder_; }
  int today() const;
  // Seconds since 1970, UTC.
  long long clock() const;

  // Screen and platform.
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  void SetScreenSize(int w, int h) {
    screenWidth_ = w;
    screenHeight_ = h;
  }
  PlatformKind platform() const { return platform_; }
  bool unloadRequested() const { return unloadRequested_; }
  void RequestUnload() { unloadRequested_ = true; }

  // Builds the scene with `build`, then runs every wake hook and every start hook.
  void Begin(const Function<void(Scene&)>& build);
  // One frame of `dt` seconds: SDK events, input, ticks, routines, fixed steps,
  // deferred destruction, the store's commit (unless commits are held).
  void Frame(float dt);

  // A frame is wanted by engine time `at` even if nothing else is due then (see
  // Time::WakeIn); asked for anew in every frame.
  void WakeBy(double at) { wakeBy_ = std::min(wakeBy_, at); }
  // The same, `seconds` from now.
  void WakeIn(float seconds) { WakeBy(now_ + seconds); }
  double wakeBy() const { return wakeBy_; }
  // Less motion: as the player chose in the game (SetMotionChoice), or else as the
  // player's system or the front end's setting asks (SetReducedMotion; see Motion).
  bool reducedMotion() const {
    return motionChoice_ == Choice::System ? reducedMotion_ : motionChoice_ == Choice::On;
  }
  bool systemReducedMotion() const { return reducedMotion_; }
  void SetReducedMotion(bool reduced) { reducedMotion_ = reduced; }
  // A player's choice of a look or a motion: the system's, or on (light, reduced)
  // or off (dark, full) whatever the system says.
  enum class Choice { System, On, Off };
  void SetMotionChoice(Choice choice) { motionChoice_ = choice; }
  // The light look (light_look.h) of every draw list: chosen, or the system's when
  // the front end can tell that the system is light (SetSystemLight).
  bool light() const {
    return lightChoice_ == Choice::System ? systemLight_ : lightChoice_ == Choice::On;
  }
  void SetLightChoice(Choice choice) { lightChoice_ = choice; }
  bool systemLight() const { return systemLight_; }
  void SetSystemLight(bool light) { systemLight_ = light; }
  // Run on every draw list built, after its items and before the focus ring: the
  // game's own marks over what the scene draws.
  void SetRestyle(Function<void(DrawList&)> restyle) { restyle_ = std::move(restyle); }

  float now() const { return static_cast<float>(now_); }
  double preciseNow() const { return now_; }
  float delta() const { return inFixedStep_ ? kFixedStep : delta_; }
  long frameCount() const { return frames_; }

  // Pointer and keys as of this frame.
  Vec2 pointer() const { return pointer_; }
  bool pointerHeld() const { return held_; }
  bool keyHeld(int key) const;
  // The last frame whose input held a press: a pointer going down, a click or a
  // key (0 before any).
  long pressFrame() const { return pressFrame_; }

  // The keyboard focus: the stops shown now in reading order, and the focused one
  // (kept on a shown stop at each frame's input and end).
  std::vector<Focus::Stop> FocusStops() const;
  Object* focused() const { return focus_.focused(); }
  // Gives the focus to the shown stop at `path` (a dialog closing hands it back to
  // the control that opened it); nothing when no such stop is shown.
  void FocusOn(const std::string& path);
  // The ring is shown from a key press (or a focus event) to the next pointer press,
  // so that it marks the focus for those who use it and stays out of a touch game.
  bool ringShown() const { return ringShown_; }
  // The scene's draw list, with the focus ring over it while it is shown.
  DrawList BuildDrawList() const;

  // Lines for a screen reader, said in order; the front end takes them.
  void Announce(std::string text) { announcements_.push_back(std::move(text)); }
  // Whether anyone takes the announcements (see Services::unwatched).
  bool announced() const { return !services_.unwatched; }
  std::vector<std::string> TakeAnnouncements() { return std::exchange(announcements_, {}); }

  // The canvas control at screen pixel (x, y) that a press there would reach.
  Object* ControlAt(float x, float y) const;
  // World position of screen pixel (x, y) through the main camera.
  Vec2 ScreenToWorld(float x, float y) const;

 private:
  void HandleInput();
  void PointerDown(const InputEvent& e);
  void PointerUp(const InputEvent& e);
  void ClickControl(const std::string& path);
  void PressKey(int key);
  Object* HitObjectAt(float x, float y) const;

  int screenWidth_, screenHeight_;
  PlatformKind platform_;
  Services services_;
  std::unique_ptr<KeyValueStore> ownStore_;
  std::unique_ptr<AudioBackend> ownAudio_;
  std::unique_ptr<sdk::Ads> ownAds_;
  std::unique_ptr<sdk::Push> ownPush_;
  std::unique_ptr<sdk::Social> ownSocial_;
  std::unique_ptr<sdk::GameServices> ownGameServices_;
  std::unique_ptr<sdk::ScoreServer> ownScoreServer_;
  std::unique_ptr<TextStore> ownTexts_;
  KeyValueStore* store_;
  AudioBackend* audio_;
  sdk::Ads* ads_;
  sdk::Push* push_;
  sdk::Social* social_;
  sdk::GameServices* gameServices_;
  sdk::ScoreServer* scoreServer_;
  TextStore* texts_;

  bool commitsHeld_ = false;
  std::unique_ptr<GameContext> context_;  // outlives the scene, whose components reach it
  Scene scene_;
  InputQueue input_;
  Rng random_;
  LogSink log_;
  Recorder recorder_;

  double now_ = 0;
  float delta_ = 0;
  double fixedAccumulator_ = 0;
  bool inFixedStep_ = false;
  long frames_ = 0;
  bool unloadRequested_ = false;
  double wakeBy_ = std::numeric_limits<double>::infinity();
  bool reducedMotion_ = false;
  Choice motionChoice_ = Choice::System;
  Choice lightChoice_ = Choice::Off;
  bool systemLight_ = false;
  Function<void(DrawList&)> restyle_;

  Vec2 pointer_;
  bool held_ = false;
  long pressFrame_ = 0;
  ObjectRef pressedControl_;
  ObjectRef pressedHandler_;
  std::vector<int> keysHeld_;
  std::vector<int> keysTapped_;
  Focus focus_;
  // Every control on a canvas as of the scene's make-up controlsStructure_.
  mutable std::vector<Object*> controls_;
  mutable unsigned long controlsStructure_ = 0;
  mutable bool controlsKnown_ = false;
  bool ringShown_ = false;
  std::vector<std::string> announcements_;
};

}  // namespace eng
