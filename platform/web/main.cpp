// The browser game: the page's layer (web_layer.js) calls qt_frame once per
// animation frame (on a timer while the screen is still), draws the frames that
// changed on the canvas, plays the sounds and turns pointer events on the canvas
// into the engine's input queue; its access layer (access_layer.js) brings the
// keys, the focus and the screen reader. With no ad service in the browser, the
// simulated one plays the house video behind the ad screen. Driving the
// loop from the page keeps emscripten's browser library out of the download.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/engine.h"
#include "engine/light_look.h"
#include "engine/logical_screen.h"
#include "engine/quote.h"
#include "engine/redraw.h"
#include "engine/sdk/sim_ads.h"
#include "game/flow/HowToPlay.h"
#include "platform/web/access_bridge.h"
#include "platform/web/draw_bridge.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_score_server.h"
#include "platform/web/web_store.h"
#include "platform/web/web_texts.h"
#include "scene/ad_screen.h"
#include "scene/scene.h"

namespace {

constexpr int kWidth = eng::kLogicalWidth, kHeight = eng::kLogicalHeight;
// A background tab pauses the animation frames; the frame after it is not allowed
// to jump the game ahead by more than this.
constexpr float kMaxFrameTime = 0.1f;

EM_JS(void, qt_log, (int error, const char* text), { Quintet.log(error, UTF8ToString(text)); });
EM_JS(void, qt_start, (), { Quintet.start(); });
EM_JS(char*, qt_seed_param, (), { return Quintet.seedParam(); });
EM_JS(uint32_t, qt_entropy, (), { return Quintet.entropy(); });

struct Game {
  quintet::web::WebStore store;
  quintet::web::WebTexts replays;
  quintet::web::WebAudio audio;
  quintet::web::DrawBridge draw;
  quintet::web::AccessBridge access;
  quintet::web::WebScoreServer scores;
  // Made again with the engine: the game's handlers hold on to the ads' events.
  std::unique_ptr<eng::sdk::SimAds> ads;
  std::unique_ptr<quintet::AdScreen> adScreen;
  std::unique_ptr<eng::Engine> engine;
  eng::Redraw redraw;
  double lastMs = -1;
  bool reducedMotion = false;  // the page's prefers-reduced-motion
  bool systemLight = false;    // the page's prefers-color-scheme is light
};

// Made by main and kept for the page's whole life: main returns at once, and the
// page calls in through the exported functions from then on.
Game* game = nullptr;

void WriteLog() {
  for (const eng::LogLine& line : game->engine->log().Drain())
    qt_log(line.error ? 1 : 0, line.text.c_str());
}

// The seed asked for with ?seed=N, or else one from the browser's entropy, so
// that every visit deals its own pieces.
uint64_t StartSeed(eng::LogSink& log) {
  if (char* param = qt_seed_param()) {
    std::string text = param;
    std::free(param);
    uint64_t seed = 0;
    if (eng::ParseSeed(text, &seed)) return seed;
    log.Write(true, "the page's seed " + eng::Quote(text) +
                        " is not a whole number from 0 to 9223372036854775807: a random seed "
                        "is used instead");
  }
  return eng::SeedFromWords(qt_entropy(), qt_entropy());
}

// Reads the store and starts the game on what it holds.
void StartGame() {
  std::vector<std::string> storeProblems = game->store.Open();
  quintet::HowToPlay::Offer(game->store);
  eng::Services services;
  services.store = &game->store;
  services.texts = &game->replays;
  services.audio = &game->audio;
  // Only the rewarded video is filled: the house banner and the house ad after a
  // game over would show the player the game they are already playing, and the
  // latter would cost a tap for nothing.
  game->ads = std::make_unique<eng::sdk::SimAds>();
  game->ads->SetFill(eng::sdk::AdKind::Banner, false);
  game->ads->SetFill(eng::sdk::AdKind::Interstitial, false);
  game->adScreen = std::make_unique<quintet::AdScreen>(*game->ads);
  services.ads = game->ads.get();
  services.deliverSdkEvents = [] { game->ads->Deliver(); };
  services.scoreServer = &game->scores;
  game->engine = std::make_unique<eng::Engine>(kWidth, kHeight, eng::PlatformKind::Web, services);
  game->engine->SetReducedMotion(game->reducedMotion);
  game->engine->SetSystemLight(game->systemLight);
  for (const std::string& line : storeProblems) game->engine->log().Write(true, line);
  uint64_t seed = StartSeed(game->engine->log());
  game->engine->random().Seed(seed);
  game->engine->log().Write(false, "random seed " + std::to_string(seed));
  game->engine->Begin(quintet::BuildScene);
  WriteLog();
}

// The page's input, to the house ad while it covers the game, else to the game.
void Push(const eng::InputEvent& e) {
  if (!game->adScreen->Take(e)) game->engine->input().Push(e);
}

}  // namespace

extern "C" {

// One frame at the time stamp `nowMs`, drawn when it differs from the one on the
// canvas (the page turns a spinning image itself). Returns how many milliseconds
// the page may wait for input before the next frame: Infinity when nothing is due.
EMSCRIPTEN_KEEPALIVE double qt_frame(double nowMs) {
  if (!game) return 0;
  double elapsed = game->lastMs < 0 ? 0 : (nowMs - game->lastMs) / 1000.0;
  game->lastMs = nowMs;
  eng::Engine& engine = *game->engine;
  float dt = game->redraw.Step(elapsed, kMaxFrameTime);
  game->adScreen->Update(dt);
  engine.Frame(dt);
  WriteLog();
  eng::DrawList list = game->engine->BuildDrawList();
  game->adScreen->AppendTo(list);
  if (game->redraw.Changed(list, engine.preciseNow())) game->draw.Send(list);
  game->access.Send(engine, *game->adScreen);
  return std::min(game->redraw.IdleWait(engine), game->adScreen->WakeIn()) * 1000;
}

// The page's prefers-reduced-motion: 1 asks for less motion.
EMSCRIPTEN_KEEPALIVE void qt_motion(int reduced) {
  if (!game) return;
  game->reducedMotion = reduced != 0;
  game->engine->SetReducedMotion(game->reducedMotion);
}

// The page's prefers-color-scheme: 1 is light, which the system's look follows.
EMSCRIPTEN_KEEPALIVE void qt_color_scheme(int light) {
  if (!game) return;
  game->systemLight = light != 0;
  game->engine->SetSystemLight(game->systemLight);
}

// The light look of `count` RGBA colours of the art's description at `colours`,
// in place (inked with `ink`): the page paints its light copies of the art with
// them, as the desktop paints its own.
EMSCRIPTEN_KEEPALIVE void qt_lighten(unsigned char* colours, int count, int ink) {
  if (count > 0) eng::LightenColours(colours, static_cast<size_t>(count), ink != 0);
}

// The page is shown again: the next frame draws in full.
EMSCRIPTEN_KEEPALIVE void qt_redraw() {
  if (game) game->redraw.Invalidate();
}

// kind: 0 down, 1 move, 2 up; source: 0 mouse, 1 touch, 2 pen; x and y in
// logical pixels from the bottom-left corner.
EMSCRIPTEN_KEEPALIVE void qt_pointer(int kind, int id, int source, float x, float y) {
  if (!game) return;
  eng::InputEvent e;
  e.kind = kind == 0   ? eng::InputEvent::Kind::PointerDown
           : kind == 2 ? eng::InputEvent::Kind::PointerUp
                       : eng::InputEvent::Kind::PointerMove;
  e.pointerId = id;
  e.source = source == 0   ? eng::PointerSource::Mouse
             : source == 2 ? eng::PointerSource::Pen
                           : eng::PointerSource::Touch;
  e.x = x;
  e.y = y;
  Push(e);
}

// kind: 0 up, 1 down, 2 a press without a release to wait for (engine/keys.h codes).
EMSCRIPTEN_KEEPALIVE void qt_key(int kind, int key) {
  if (!game) return;
  eng::InputEvent e;
  e.kind = kind == 2   ? eng::InputEvent::Kind::KeyTap
           : kind == 1 ? eng::InputEvent::Kind::KeyDown
                       : eng::InputEvent::Kind::KeyUp;
  e.key = key;
  Push(e);
}

// The focus goes to the stop at `path`, as the page's own focus did.
EMSCRIPTEN_KEEPALIVE void qt_focus(const char* path) {
  if (!game || !path) return;
  eng::InputEvent e;
  e.kind = eng::InputEvent::Kind::Focus;
  e.control = path;
  Push(e);
}

// The page has taken the save over from another tab: this tab's game, played
// without saving, gives way to the one the save holds now.
// The page's answer to the score server's request `id`: its status (0 when none
// came), its text and, without one, why not.
EMSCRIPTEN_KEEPALIVE void qt_score_answer(int id, int status, const char* body,
                                          const char* problem) {
  game->scores.Answer(id, {status, body, problem});
}

// The nickname entered in the page's field; "" (malloced) or why it is none.
EMSCRIPTEN_KEEPALIVE char* qt_nickname(const char* nickname) {
  std::string problem = game->scores.Entered(nickname);
  char* out = static_cast<char*>(std::malloc(problem.size() + 1));
  if (out) std::memcpy(out, problem.c_str(), problem.size() + 1);
  return out;
}

EMSCRIPTEN_KEEPALIVE void qt_take_over() {
  if (!game) return;
  game->engine.reset();
  game->store = quintet::web::WebStore();
  StartGame();
  game->redraw.Invalidate();
}

}  // extern "C"

int main() {
  game = new Game;
  quintet::web::WebAudio::Preload();
  StartGame();
  qt_start();
  return 0;
}
