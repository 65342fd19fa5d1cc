#include "platform/sdl/desktop/game_window.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/draw_list.h"
#include "engine/engine.h"
#include "engine/logical_screen.h"
#include "engine/redraw.h"
#include "engine/sdk/sim_ads.h"
#include "engine/settings.h"
#include "engine/sqlite/folder_texts.h"
#include "engine/sqlite/sqlite_store.h"
#include "game/flow/HowToPlay.h"
#include "game/flow/RunningGame.h"
#include "game/services/Submissions.h"
#include "platform/sdl/desktop/art_loader.h"
#include "platform/sdl/desktop/control_watch.h"
#include "platform/sdl/desktop/curl_score_server.h"
#include "platform/sdl/desktop/deal.h"
#include "platform/sdl/desktop/key_codes.h"
#include "platform/sdl/desktop/log_file.h"
#include "platform/sdl/desktop/main_window.h"
#include "platform/sdl/desktop/pointer_input.h"
#include "platform/sdl/desktop/sdl_audio.h"
#include "platform/sdl/render/data_dir.h"
#include "platform/sdl/render/draw_list_renderer.h"
#include "platform/sdl/render/frame_painter.h"
#include "platform/sdl/render/shot.h"
#include "scene/ad_screen.h"
#include "scene/scene.h"

#ifndef QUINTET_CONFIG_DIR
#define QUINTET_CONFIG_DIR "config"
#endif

namespace quintet::desktop {
namespace {

constexpr int kLogicalW = eng::kLogicalWidth, kLogicalH = eng::kLogicalHeight;

double SecondsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

std::string StorePath(const Options& o) {
  if (!o.store.empty()) return o.store;
  char* dir = SDL_GetPrefPath("Quintet", "Quintet");
  if (!dir) return "";
  std::string path = std::string(dir) + "quintet.db";
  SDL_free(dir);
  return path;
}

void PrintError(const std::string& line) {
  std::fprintf(stderr, "quintet: %s\n", line.c_str());
}

// The log and the window's place live beside the saved game.
std::string Beside(const std::string& storePath, const char* name) {
  if (storePath.empty()) return "";
  return (std::filesystem::path(storePath).parent_path() / name).string();
}

// The durable store, or one in memory when the system names no folder for it.
std::unique_ptr<eng::KeyValueStore> OpenStore(const std::string& path) {
  if (path.empty()) {
    PrintError("no folder for the saved game; this run keeps nothing");
    return std::make_unique<eng::MemoryStore>();
  }
  return std::make_unique<eng::SqliteStore>(path, PrintError);
}

// A line at the top of the window while progress is not being saved, so that the
// player learns it from the game and not only from a terminal.
void AppendSaveNotice(const eng::KeyValueStore& store, eng::DrawList& list) {
  auto* sqlite = dynamic_cast<const eng::SqliteStore*>(&store);
  if (!sqlite || sqlite->notice().empty()) return;
  eng::DrawItem line;
  line.kind = eng::DrawItem::Kind::Text;
  line.text = sqlite->notice();
  line.x = kLogicalW / 2.0f;
  line.y = kLogicalH - 180.0f;  // below the sound button, above the best score
  line.height = 30;
  line.color = {1, 0.85f, 0.3f, 1};
  list.items.push_back(std::move(line));
}

void LoadSettings() {
  const char* env = std::getenv("QUINTET_CONFIG");
  std::string installed = eng::InstalledDataDir();
  std::string path = env && *env          ? env
                     : !installed.empty() ? installed + "/services.conf"
                                          : QUINTET_CONFIG_DIR "/services.conf";
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  if (std::string e = eng::Settings::LoadFile(path); !e.empty()) PrintError(e);
}

// Output pixels per logical pixel, so that text is rendered at the size it shows.
float TextScale(SDL_Renderer* r) {
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(r, &ow, &oh);
  float s = std::min(ow / float(kLogicalW), oh / float(kLogicalH));
  return std::clamp(s, 0.25f, 4.0f);
}

std::string SaveScreenshot(SDL_Renderer* r, const std::string& path) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return std::string("cannot make the screenshot: ") + SDL_GetError();
  std::string error;
  // The whole window, letterbox bars included: the logical size is set aside
  // while reading, so that the read covers every output pixel.
  SDL_RenderSetLogicalSize(r, 0, 0);
  SDL_Rect all{0, 0, w, h};
  if (SDL_RenderReadPixels(r, &all, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0)
    error = std::string("cannot read the frame back: ") + SDL_GetError();
  SDL_RenderSetLogicalSize(r, kLogicalW, kLogicalH);
  if (error.empty()) error = eng::WritePng(s, path);
  SDL_FreeSurface(s);
  return error;
}

// The art's images are many small blocks, freed once they are textures; the
// allocator would keep the pages they leave in its heap.
void GiveBackFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

// Events after which the window shows garbage or nothing until drawn again.
bool LosesPixels(const SDL_Event& e) {
  if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) return true;
  if (e.type != SDL_WINDOWEVENT) return false;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      return true;
    default:
      return false;
  }
}

// One run of the game in its window, from the loaded art to the last frame: what
// the game holds, made in the order each piece needs (and released in reverse),
// and the steps of one pass of the loop.
class Game {
 public:
  Game(const Options& options, const std::string& storePath, MainWindow& window,
       const std::string& assets, ArtLoader& art)
      : options_(options),
        window_(window),
        renderer_(window.renderer()),
        art_(art),
        drawer_(renderer_),
        painter_(renderer_, drawer_),
        audio_(assets + "/sounds"),
        input_(kLogicalW, kLogicalH),
        adScreen_(ads_),
        watch_(options.watch) {
    if (std::string e = drawer_.Load(assets, art_.First(ArtScale(renderer_))); !e.empty())
      PrintError(e);
    GiveBackFreedMemory();
    LoadSettings();
    if (std::string e = scores_.SetAddress(eng::Settings::Get("scores.server", "")); !e.empty())
      PrintError("services.conf: " + e + "; the game plays without one");
    // An answer that comes in while the window sleeps wakes it for a frame.
    scores_.answered = [] {
      SDL_Event wake{};
      wake.type = SDL_USEREVENT;
      SDL_PushEvent(&wake);
    };
    store_ = OpenStore(storePath);
    logFile_ = std::make_unique<LogFile>(Beside(storePath, "quintet.log"), PrintError);
    if (!storePath.empty())
      replays_ = std::make_unique<eng::FolderTexts>(eng::FolderTexts::FolderBeside(storePath));
    StartEngine();
    frameStart_ = std::chrono::steady_clock::now();
  }

  // Takes the window's events and hands the pointer's to the ad screen or the
  // engine. Returns true when the window was closed.
  bool TakeEvents() {
    bool closed = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      window_.Track(e);
      WindowKey command = e.type == SDL_KEYDOWN ? WindowCommand(e.key) : WindowKey::None;
      if (e.type == SDL_QUIT || command == WindowKey::Quit)
        closed = true;
      else if (command == WindowKey::FullScreen)
        window_.ToggleFullScreen();
      else if (LosesPixels(e))
        painter_.redraw().Invalidate();
      else
        input_.Take(e);
    }
    for (eng::InputEvent& ev : input_.Flush())
      if (!adScreen_.Take(ev)) engine_->input().Push(ev);
    return closed;
  }

  // Runs one frame of the engine and the ad screen for the time since the last.
  void Advance() {
    auto now = std::chrono::steady_clock::now();
    double elapsed = std::chrono::duration<double>(now - frameStart_).count();
    float dt = std::max(0.001f, painter_.redraw().Step(elapsed, 0.1));
    frameStart_ = now;
    adScreen_.Update(dt);
    engine_->Frame(dt);
    engine_->log().Drain();        // the echo has printed the lines; they need not pile up
    engine_->TakeAnnouncements();  // no screen reader is spoken to on the desktop
    audio_.Rest();
    ++frame_;
  }

  // The game asks to be unloaded, or the frames of --frames have run.
  bool Finished() const {
    return engine_->unloadRequested() || (options_.frames > 0 && frame_ >= options_.frames);
  }

  // Art at the scale the window shows it: read again when the window's size or
  // density has changed, and drawn with once it is ready.
  void KeepArtSharp() {
    std::optional<eng::AtlasPixels> pixels = art_.Poll(ArtScale(renderer_), drawer_.atlas());
    if (!pixels) return;
    if (std::string e = drawer_.SetArt(std::move(*pixels)); !e.empty())
      PrintError(e);
    else
      watch_.ArtCut(ArtScale(renderer_));
    GiveBackFreedMemory();
    painter_.redraw().Invalidate();
  }

  // Draws what differs from the frame shown, or the whole frame when the
  // screenshot is taken from it; nothing while the window is minimised or hidden.
  void Show(bool screenshot) {
    eng::DrawList list = engine_->BuildDrawList();
    AppendSaveNotice(*store_, list);
    adScreen_.AppendTo(list);
    double now = engine_->preciseNow();
    bool hidden = SDL_GetWindowFlags(SDL_RenderGetWindow(renderer_)) &
                  (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN);
    if (hidden_ && !hidden) painter_.redraw().Invalidate();
    hidden_ = hidden;
    if (hidden && !screenshot) {
      painter_.redraw().Changed(list, now);  // only to know when the screen is still
      return;
    }
    if (painter_.Paint(list, now, TextScale(renderer_), screenshot) ==
        eng::FramePainter::Painted::Nothing)
      return;
    painter_.ToWindow();
    if (screenshot) {
      if (std::string err = SaveScreenshot(renderer_, options_.screenshot); !err.empty()) {
        PrintError(err);
        status_ = 1;
      }
    }
    SDL_RenderPresent(renderer_);
  }

  void ReportWatchedControls() { watch_.Check(engine_->scene(), renderer_, kLogicalH); }

  // The line the start-up time is read from; sound starts once the game shows.
  void AfterFirstFrame(std::chrono::steady_clock::time_point launched) {
    if (frame_ != 1) return;
    std::printf("first frame shown %.1f ms after launch\n", SecondsSince(launched) * 1000);
    std::fflush(stdout);
    if (std::string err = audio_.Start(); !err.empty()) PrintError(err);
  }

  // About 60 frames a second where vertical sync does not pace the drawing (or
  // nothing was drawn); while the screen is still, sleeps until something is
  // due (a spin's next step among them) or input comes.
  void WaitForNextFrame() {
    double idle =
        painter_.redraw().IdleWait(*engine_, hidden_ ? 0 : 1 / eng::FramePainter::kSpinRate);
    idle = std::min({idle, adScreen_.WakeIn(), audio_.RestIn()});
    if (art_.Reading()) idle = std::min(idle, 0.05);  // the art read for a new size
    double wait = std::max(1 / 60.0 - SecondsSince(frameStart_), idle);
    if (wait == eng::Redraw::kForever)
      SDL_WaitEvent(nullptr);
    else if (wait > 0)
      SDL_WaitEventTimeout(nullptr, static_cast<int>(wait * 1000));
  }

  int status() const { return status_; }

 private:
  void StartEngine() {
    eng::Services services;
    services.store = store_.get();
    services.texts = replays_.get();
    services.audio = &audio_;
    services.ads = &ads_;
    services.deliverSdkEvents = [this] { ads_.Deliver(); };
    services.scoreServer = &scores_;
    engine_ =
        std::make_unique<eng::Engine>(kLogicalW, kLogicalH, eng::PlatformKind::Desktop, services);
    // The game's log goes to its file; only its errors reach the terminal too.
    engine_->log().SetEcho([this](const eng::LogLine& line) {
      logFile_->Write(line.text);
      if (line.error) PrintError(line.text);
    });
    engine_->SetReducedMotion(options_.reducedMotion);
    engine_->SetSystemLight(options_.systemLight);
    engine_->log().Write(
        false, std::string("system look ") + (options_.systemLight ? "light" : "dark") +
                   (options_.schemeGiven ? ", as asked" : ": SDL cannot tell it, so dark"));
    uint64_t seed = StartSeed(options_);
    engine_->random().Seed(seed);
    engine_->log().Write(false, "random seed " + std::to_string(seed));
    quintet::HowToPlay::Offer(*store_);
    engine_->Begin(quintet::BuildScene);
    if (!options_.nickname.empty())
      if (quintet::Submissions* sent = quintet::RunningGame::Of(*engine_).submissions)
        if (std::string e = sent->SetNickname(options_.nickname); !e.empty())
          PrintError("--nickname: " + e);
  }

  const Options& options_;
  MainWindow& window_;
  SDL_Renderer* renderer_;
  ArtLoader& art_;
  eng::DrawListRenderer drawer_;
  eng::FramePainter painter_;
  std::unique_ptr<eng::KeyValueStore> store_;
  std::unique_ptr<LogFile> logFile_;
  std::unique_ptr<eng::TextStore> replays_;
  SdlAudio audio_;
  eng::sdk::SimAds ads_;
  CurlScoreServer scores_;
  std::unique_ptr<eng::Engine> engine_;
  PointerInput input_;
  AdScreen adScreen_;
  ControlWatch watch_;
  bool hidden_ = false;
  long frame_ = 0;
  std::chrono::steady_clock::time_point frameStart_;
  int status_ = 0;
};

std::string StartSdl() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // touches come as mouse events
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // and the mouse not as touches
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  // A software renderer draws straight into the window's pixels; without this SDL
  // would start OpenGL behind it, which costs most of the first frame's time.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return std::string("cannot start SDL: ") + SDL_GetError();
  return "";
}

}  // namespace

int RunGame(const Options& options, std::chrono::steady_clock::time_point launched) {
  // The art is decoded while SDL starts and the window opens.
  std::string assets = options.assets.empty() ? eng::DefaultAssetsDir() : options.assets;
  std::error_code missing;
  if (!std::filesystem::is_directory(assets, missing)) {
    // A blank window that plays on would hide the mistake.
    PrintError("no art folder " + assets + " (see --assets)");
    return 2;
  }
  // SDL finds out the processor's features on first use, without a lock. Asked
  // here once, before the art's threads start, so that no thread reads them half
  // found: the audio's converters, chosen from them once, would stay unset and no
  // sound would load.
  SDL_HasSSE2();
  ArtLoader art(assets);
  if (std::string e = StartSdl(); !e.empty()) {
    PrintError(e);
    return 1;
  }
  int status = 0;
  {
    std::string storePath = StorePath(options);
    MainWindow win(Beside(storePath, "window.conf"), PrintError);
    if (std::string e = win.Open(options, assets, kLogicalW, kLogicalH); !e.empty()) {
      PrintError(e);
      SDL_Quit();
      return 1;
    }
    Game game(options, storePath, win, assets, art);
    if (options.deal > 0) PrintDeals(options.deal);
    while (options.deal == 0) {
      bool closed = game.TakeEvents();
      game.Advance();
      game.KeepArtSharp();
      bool lastFrame = closed || game.Finished();
      game.Show(lastFrame && !options.screenshot.empty());
      game.ReportWatchedControls();
      game.AfterFirstFrame(launched);
      if (lastFrame) break;
      game.WaitForNextFrame();
    }
    status = game.status();
    if (options.deal == 0) win.Remember();
  }
  SDL_Quit();
  return status;
}

}  // namespace quintet::desktop
