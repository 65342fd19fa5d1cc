#include <string>

#include "engine/button.h"
#include "engine/camera.h"
#include "engine/draw_list.h"
#include "engine/focus.h"
#include "engine/logical_screen.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "game/effects/DiamondAddCount.h"
#include "game/effects/SoundButton.h"
#include "game/flow/ButtonPosition.h"
#include "game/flow/ConfirmDialog.h"
#include "game/flow/GameOverPanel.h"
#include "game/flow/SaveNotice.h"
#include "game/flow/ScreenButton.h"
#include "game/flow/ShopDialog.h"
#include "game/piece/Booster.h"
#include "game/piece/BoosterPrice.h"
#include "game/services/LeaderboardDialog.h"
#include "game/services/RankedGames.h"
#include "scene/art.h"
#include "scene/canvas_parts.h"
#include "scene/parts.h"
#include "scene/scene.h"
#include "scene/sprites.h"

// The canvas, in pixels of the logical screen (origin bottom-left, y up).
// Children draw in order: the dim home background first, the dialogs over the rest.
namespace quintet {

namespace {

constexpr float kW = eng::kLogicalWidth, kH = eng::kLogicalHeight;
constexpr float kTopRow = 1830;     // pause, sound and diamond counter
constexpr float kBoosterRow = 330;  // delete and bomb boosters, level with the piece
constexpr float kBarRow = 300;      // the home screen's shop and rank buttons
constexpr float kBarButton = 180;
constexpr float kReplayCaptionAt = 310;  // the left end of a replay's caption

template <typename T>
eng::Object* ActionButton(eng::Scene& scene, eng::Object* parent, const std::string& name,
                          int image, Place p, bool shown) {
  eng::Object* o = Control(scene, parent, name, image, p, shown, [] {});
  T* c = o->AddComponent<T>();
  o->GetComponent<eng::Button>()->onClick = [c] { c->SetAction(); };
  return o;
}

// A button of the screens that runs `action`.
eng::Object* ScreenAction(ButtonAction action, eng::Scene& scene, eng::Object* parent,
                          const std::string& name, int image, Place p, bool shown) {
  eng::Object* o = ActionButton<ScreenButton>(scene, parent, name, image, p, shown);
  o->GetComponent<ScreenButton>()->action = action;
  return o;
}

void BuildTopBar(eng::Scene& scene, eng::Object* canvas) {
  Text(scene, canvas, "Score", "0", 150, {540, 1660, 0, 0}, false);
  // Best scores read on from their crown, whatever their length.
  Picture(scene, canvas, "BestImage2", art::kIcon, 1, {480, 1540, 64, 64}, false);
  Text(scene, canvas, "BestScore2", "0", 64, {530, 1540, 0, 0}, false)
      ->GetComponent<eng::Label>()
      ->align = eng::TextAlign::Left;
  Picture(scene, canvas, "BestImage", art::kIcon, 1, {460, 1640, 90, 90}, false);
  Text(scene, canvas, "BestScore", "0", 96, {530, 1640, 0, 0}, false)
      ->GetComponent<eng::Label>()
      ->align = eng::TextAlign::Left;

  // The counter's pill belongs to the diamond image, which the play-type screens
  // show; the button behind it is an invisible area, shown on every screen.
  eng::Object* diamondButton =
      Make(scene, canvas, "DiamondBGButton", {870, kTopRow, 360, 110}, true);
  auto* diamondArea = diamondButton->AddComponent<eng::Button>();
  diamondArea->width = 360;
  diamondArea->height = 110;
  auto* diamondAction = diamondButton->AddComponent<ScreenButton>();
  diamondAction->action = ButtonAction::DiamondArea;
  diamondArea->onClick = [diamondAction] { diamondAction->SetAction(); };
  eng::Object* diamondImage = Picture(scene, canvas, "DiamondImage", art::kButton, art::kDiamondBg,
                                      {870, kTopRow, 360, 110}, false);
  // Room for six digits between the diamond and the plus.
  Picture(scene, diamondImage, "icon", art::kIcon, 0, {745, kTopRow, 68, 68}, true);
  Text(scene, canvas, "DiamondCount", "0", 42, {958, kTopRow, 0, 0}, false)
      ->GetComponent<eng::Label>()
      ->align = eng::TextAlign::Right;
  eng::Object* gain = Text(scene, canvas, "DiamondAddCount", "+0", 52, {900, 1735, 0, 0}, false);
  gain->AddComponent<DiamondAddCount>();

  ActionButton<SoundButton>(scene, canvas, "SoundButton", art::kSoundOn, {90, kTopRow, 120, 120},
                            true)
      ->GetComponent<SoundButton>()
      ->img = {eng::Image{art::kButton, art::kSoundOn}, {art::kButton, art::kSoundOff}};
  ScreenAction(ButtonAction::Pause, scene, canvas, "PauseButton", art::kPause,
               {230, kTopRow, 120, 120}, false);
}

// A price tag: the diamond at its left end, the price centred in the room to its
// right, small enough that three digits keep as much space to the diamond as to
// the tag's end.
constexpr float kTagWidth = 150, kTagHeight = 56;
constexpr float kTagDiamondEnd = kTagHeight * 0.85f;  // the art's diamond, from the left end
constexpr float kPriceFromTag = kTagDiamondEnd / 2;   // the room's centre, from the tag's
constexpr float kPriceSize = 38;

void BuildBoosters(eng::Scene& scene, eng::Object* canvas) {
  eng::Object* del = ActionButton<Booster>(scene, canvas, "DeleteButton", art::kDelete,
                                           {150, kBoosterRow, 200, 200}, false);
  Picture(scene, del, "DeletePriceTag", art::kPriceTag, 0,
          {150, kBoosterRow - 115, kTagWidth, kTagHeight}, true);
  Text(scene, del, "DeletePrice", "25", kPriceSize, {150 + kPriceFromTag, kBoosterRow - 115, 0, 0},
       true)
      ->AddComponent<BoosterPrice>();

  eng::Object* bomb = ActionButton<Booster>(scene, canvas, "BoompButton", art::kBomb,
                                            {kW - 150, kBoosterRow, 200, 200}, false);
  bomb->GetComponent<Booster>()->kind = BoosterKind::Bomb;
  Picture(scene, bomb, "BoompPriceTag", art::kPriceTag, 0,
          {kW - 150, kBoosterRow - 115, kTagWidth, kTagHeight}, true);
  Text(scene, bomb, "BoompPrice", "100", kPriceSize,
       {kW - 150 + kPriceFromTag, kBoosterRow - 115, 0, 0}, true)
      ->AddComponent<BoosterPrice>()
      ->kind = BoosterKind::Bomb;
}

void BuildHome(eng::Scene& scene, eng::Object* canvas, ShopDialog* shop) {
  ScreenAction(ButtonAction::Play, scene, canvas, "PlayButton", art::kPlay, {540, 720, 420, 200},
               false);
  eng::Object* bar = Make(scene, canvas, "buttons", {540, kBarRow, 0, 0}, false);
  Control(scene, bar, "ShopButton", art::kShop, {380, kBarRow, kBarButton, kBarButton}, true,
          [shop] { shop->SetAction(); });
  ScreenAction(ButtonAction::Rank, scene, bar, "RankButton", art::kRank,
               {700, kBarRow, kBarButton, kBarButton}, true);
}

// What the game-over, pause and not-enough screens add to the shared dialog.
void BuildDialogFaces(eng::Scene& scene, eng::Object* pause, eng::Object* notEnough,
                      eng::Object* veil) {
  auto* face = pause->AddComponent<GameOverPanel>();
  face->veil = veil;
  // Under the board, which the lighter veil shows whole, above the row of buttons, with
  // the video button beside it; each line well inside the card's frame.
  eng::Object* summary =
      Picture(scene, pause, "gameOver", art::kPanel, 2, {375, 502, 480, 230}, false);
  Text(scene, summary, "title", "Game over", 56, {375, 546, 0, 0}, true);
  face->finalScore = Text(scene, summary, "score", "Score 0", 42, {375, 495, 0, 0}, true);
  eng::Object* best = Text(scene, summary, "newBest", "New best!", 36, {375, 451, 0, 0}, false);
  best->GetComponent<eng::Label>()->color = {1.0f, 0.79f, 0.24f, 1};
  face->summary = summary;
  face->newBest = best;
  face->pauseTitle = Text(scene, pause, "Title", "Paused", 64, {540, 1445, 0, 0}, false);
  face->resume = ScreenAction(ButtonAction::Resume, scene, pause, "ResumeButton", art::kResume,
                              {540, 1280, 480, 180}, false);
  ScreenAction(ButtonAction::Resume, scene, notEnough, "CloseButton", art::kClose,
               {900, 1400, 120, 120}, true);
}

// The pause and shop dialogs with the controls shown over them.
ShopDialog* BuildDialogs(eng::Scene& scene, eng::Object* canvas, eng::Object* veil) {
  // Tall enough for its heading above the resume button, and under the best score.
  eng::Object* pause =
      Picture(scene, canvas, "pause", art::kPanel, 0, {540, 980, 880, 1040}, false);
  eng::Object* dialog =
      Picture(scene, canvas, "shopDialog", art::kPanel, 1, {540, 900, 880, 1100}, false);
  auto* shop = dialog->AddComponent<ShopDialog>();
  Control(scene, dialog, "CloseButton", art::kClose, {900, 1400, 120, 120}, true,
          [shop] { shop->SetAction(); });
  eng::Object* notEnough =
      Picture(scene, canvas, "notEnough", art::kHint, 0, {540, 1180, 760, 220}, false);
  // Under the hint, above the shop's button: the price and the diamonds missing.
  Text(scene, notEnough, "Shortfall", "", 48, {540, 1010, 0, 0}, true);
  BuildDialogFaces(scene, pause, notEnough, veil);
  Control(scene, canvas, "StoreButton", art::kStore, {540, 800, 400, 180}, false,
          [shop] { shop->SetAction(); });

  auto* face = pause->GetComponent<GameOverPanel>();
  // On game over, in one row with the shop and rank buttons and as large.
  face->home = {ScreenAction(ButtonAction::Home, scene, canvas, "HomeButton", art::kHome,
                             {380, 780, 200, 200}, false),
                {380, 780, 0},
                {150, kBarRow, 0}};
  face->replay = {ScreenAction(ButtonAction::Replay, scene, canvas, "ReplayButton", art::kReplay,
                               {700, 780, 200, 200}, false),
                  {700, 780, 0},
                  {kW - 150, kBarRow, 0}};
  face->gameOverButtonScale = kBarButton / 200;
  eng::Object* monitor = ScreenAction(ButtonAction::Monitor, scene, canvas, "MoniterButton",
                                      art::kMonitor, {675, 1056, 180, 180}, false);
  monitor->AddComponent<ButtonPosition>();
  eng::Object* ads = ScreenAction(ButtonAction::Video, scene, canvas, "AdsButton", art::kVideo,
                                  {540, 1090, 420, 180}, false);
  ads->AddComponent<ButtonPosition>();
  face->video = ads;
  // Clear of the shop's title and of the pause screen's resume: between the shop's
  // diamond and its video button, and under the pause screen's video button.
  Picture(scene, canvas, "noVideo", art::kHint, 1, {540, 945, 612, 140}, false);
  return shop;
}

// The question before the pause screen's replay throws a scored game away: over
// the pause dialog, taking every press and key until it is answered.
void BuildConfirmDialog(eng::Scene& scene, eng::Object* canvas) {
  eng::Object* dialog = Modal(scene, canvas, "ConfirmDialog");
  auto* question = dialog->AddComponent<ConfirmDialog>();
  Picture(scene, dialog, "Panel", art::kAd, art::kAdSolid, {540, 960, 920, 640}, true)
      ->GetComponent<eng::Sprite>()
      ->color = {0.16f, 0.14f, 0.19f, 0.97f};
  Text(scene, dialog, "Title", "Start a new game?", 72, {540, 1180, 0, 0}, true);
  Text(scene, dialog, "Question", "", 40, {540, 1080, 0, 0}, true);
  TextButton(scene, dialog, "KeepButton", "Keep playing", {540, 930, 640, 130},
             {0.95f, 0.72f, 0.29f, 1}, [question] { question->KeepPlaying(); });
  TextButton(scene, dialog, "NewGameButton", "New game", {540, 760, 640, 110},
             {0.45f, 0.38f, 0.62f, 1}, [question] { question->NewGame(); });
}

// The daily challenge's button on the home screen, and the line under the game that
// says how the day's game and the games sent stand; both shown only while a score
// server is set.
void BuildRanked(eng::Scene& scene, eng::Object* canvas) {
  eng::Object* holder = scene.Create("RankedGames");
  auto* ranked = holder->AddComponent<RankedGames>();
  eng::Object* daily =
      TextButton(scene, canvas, "DailyButton", "Daily challenge", {540, 505, 560, 110},
                 {0.45f, 0.38f, 0.62f, 1}, [ranked] { ranked->PressDaily(); });
  daily->SetActive(false);
  daily->AddComponent<eng::FocusStop>()->name = [] { return "Daily challenge"; };
  ranked->dailyButton = eng::ObjectRef(daily);
  eng::Object* line = Text(scene, canvas, "RankedLine", "", 34, {540, 120, 0, 0}, false);
  line->GetComponent<eng::Label>()->color = {1.0f, 0.80f, 0.30f, 1};
  ranked->line = eng::ObjectRef(line);
}

// The leaderboard's columns: the score's right end, the date's centre, and the
// mark of the newest game clear of the longest date.
constexpr float kScoreEnd = 570, kDateAt = 720, kNewAt = 905;

// One entry of the device's leaderboard: rank, score, the highest value as a
// tile, the date, and the mark of the newest game.
void BuildEntry(eng::Scene& scene, eng::Object* dialog, LeaderboardDialog* board, int row,
                float y) {
  eng::Object* entry =
      Make(scene, dialog, "Entry" + std::to_string(row + 1), {540, y, 0, 0}, false);
  auto* area = entry->AddComponent<eng::Button>();
  area->width = 840;
  area->height = 96;
  area->onClick = [board, row] { board->PressEntry(row); };
  entry->AddComponent<eng::FocusStop>()->name = [board, row] { return board->EntryName(row); };
  Picture(scene, entry, "Back", art::kAd, art::kAdSolid, {540, y, 840, 92}, true);
  Text(scene, entry, "Rank", "", 52, {160, y, 0, 0}, true);
  Picture(scene, entry, "Tile", art::kTile, 0, {270, y, 72, 72}, true);
  Picture(scene, entry, "Numeral", art::kNumeral, 0, {270, y, 72, 72}, true);
  Text(scene, entry, "Score", "", 56, {kScoreEnd, y, 0, 0}, true)
      ->GetComponent<eng::Label>()
      ->align = eng::TextAlign::Right;
  Text(scene, entry, "Date", "", 40, {kDateAt, y, 0, 0}, true);
  Text(scene, entry, "New", "new", 34, {kNewAt, y, 0, 0}, false);
}

// The columns' names, above the first entry.
void BuildHeadings(eng::Scene& scene, eng::Object* dialog, float y) {
  eng::Object* headings = Make(scene, dialog, "Headings", {540, y, 0, 0}, true);
  struct Heading {
    const char* name;
    const char* text;
    float x;
    eng::TextAlign align;
  } columns[] = {{"Rank", "Rank", 160, eng::TextAlign::Center},
                 {"Highest", "Top", 270, eng::TextAlign::Center},
                 {"Score", "Score", kScoreEnd, eng::TextAlign::Right},
                 {"Date", "Date", kDateAt, eng::TextAlign::Center}};
  for (const Heading& h : columns)
    Text(scene, headings, h.name, h.text, 30, {h.x, y, 0, 0}, true)
        ->GetComponent<eng::Label>()
        ->align = h.align;
  for (int i = 0; i < headings->ChildCount(); ++i)
    headings->Child(i)->GetComponent<eng::Label>()->color = {0.80f, 0.76f, 0.86f, 1};
}

// Over everything else, and shown by the rank button: a full-screen area that
// takes the presses meant for what lies under it.
void BuildLeaderboardDialog(eng::Scene& scene, eng::Object* canvas) {
  eng::Object* dialog = Modal(scene, canvas, "LeaderboardDialog");
  auto* board = dialog->AddComponent<LeaderboardDialog>();
  board->buildScene = BuildScene;
  Picture(scene, dialog, "Panel", art::kPanel, 0, {540, 940, 920, 1440}, true);
  Text(scene, dialog, "Title", "Best games", 84, {540, 1570, 0, 0}, true);
  BuildHeadings(scene, dialog, 1495);
  auto* close =
      Control(scene, dialog, "CloseButton", art::kClose, {920, 1600, 120, 120}, true, [board] {
        board->Close();
      })->AddComponent<eng::FocusStop>();
  close->name = [] { return "Close"; };
  close->first = true;
  // The tabs of the shared boards take the title's place while a score server is set.
  struct TabButton {
    const char* name;
    const char* text;
    LeaderboardDialog::Tab tab;
    float x;
  } tabs[] = {{"DeviceTab", "This device", LeaderboardDialog::Tab::Device, 215},
              {"EveryoneTab", "Everyone", LeaderboardDialog::Tab::Everyone, 455},
              {"TodayTab", "Today", LeaderboardDialog::Tab::Today, 695}};
  for (const TabButton& t : tabs) {
    LeaderboardDialog::Tab tab = t.tab;
    const char* text = t.text;
    eng::Object* o = TextButton(scene, dialog, t.name, text, {t.x, 1575, 230, 90},
                                {0.45f, 0.38f, 0.62f, 1}, [board, tab] { board->ShowTab(tab); });
    o->Find("Label")->GetComponent<eng::Label>()->size = 36;
    o->AddComponent<eng::FocusStop>()->name = [text] { return text; };
    o->SetActive(false);
  }
  for (int row = 0; row < LeaderboardDialog::kRows; ++row)
    BuildEntry(scene, dialog, board, row, 1420 - 104.0f * row - (row == 10 ? 20 : 0));
  Text(scene, dialog, "Empty", "No finished games yet", 56, {540, 960, 0, 0}, false);
  // Below the last game's entry, inside the panel.
  eng::Object* message = scene.CreateTemplate("Message");
  message->SetLocalPosition({0, 272 - 960, 0});
  AddLabel(message, "", 42, {1.0f, 0.80f, 0.30f, 1});
  board->messageLine = message;

  // The replay playing: drawn by the inset, with its controls beside the score,
  // clear of the banner at the bottom.
  eng::Object* replay = Make(scene, dialog, "Replay", {540, 960, 0, 0}, false);
  Make(scene, replay, "Screen", {540, 960, 0, 0}, true)->AddComponent<eng::Inset>();
  // In the top bar, between the pause button and the diamonds, clear of any score.
  Text(scene, replay, "Caption", "", 32, {kReplayCaptionAt, kTopRow, 0, 0}, true)
      ->GetComponent<eng::Label>()
      ->align = eng::TextAlign::Left;
  eng::Object* fast = Control(scene, replay, "FastButton", 0, {850, 1660, 150, 80}, true,
                              [board] { board->ToggleSpeed(); });
  auto* face = fast->GetComponent<eng::Sprite>();
  face->image = {art::kAd, art::kAdSolid};
  face->color = {0.45f, 0.38f, 0.62f, 1};
  Text(scene, fast, "Label", "1x", 48, {850, 1660, 0, 0}, true)
      ->GetComponent<eng::Label>()
      ->onFace = true;
  fast->AddComponent<eng::FocusStop>()->name = [board] {
    return board->show().speed == 1 ? "Four times as fast" : "Normal speed";
  };
  Control(scene, replay, "StopButton", art::kClose, {990, 1660, 90, 90}, true,
          [board] { board->StopReplay(); })
      ->AddComponent<eng::FocusStop>()
      ->name = [] { return "Stop the replay"; };
}

// Below the bottom buttons and the boosters' price tags, on every screen: four
// short lines, large enough to read on a small phone, on a dark band that keeps
// them readable over the logo screen's white.
void BuildSaveNotice(eng::Scene& scene, eng::Object* canvas) {
  constexpr float kTop = 180, kPitch = 46, kSize = 38;
  eng::Object* notice = scene.CreateTemplate("SaveNotice");
  auto* band = notice->AddComponent<eng::Gradient>();
  band->top = band->bottom = {0.10f, 0.09f, 0.12f, 0.92f};
  band->width = kW - 40;
  band->height = 4 * kPitch + 8;
  notice->SetLocalPosition({540, kTop - 1.5f * kPitch, 0});
  for (int i = 0; i < 4; ++i) {
    eng::Object* line = scene.CreateTemplate("Line", notice);
    line->SetLocalPosition({0, 1.5f * kPitch - static_cast<float>(i) * kPitch, 0});
    // The third line is the name the save was kept under.
    eng::Label* label =
        AddLabel(line, "", kSize, i == 2 ? eng::Color{1, 0.85f, 0.3f, 1} : eng::Color{1, 1, 1, 1});
    label->bold = i == 2;
  }
  canvas->AddComponent<SaveNotice>()->notice = notice;
}

}  // namespace

void BuildCanvas(eng::Scene& scene) {
  eng::Object* canvas = scene.Create("Canvas");
  canvas->AddComponent<eng::Canvas>();

  Picture(scene, canvas, "BG256", art::kBackground256, 0, {540, 960, kW, kH}, false);
  // A dim layer: the game-over and pause screens show it over the board.
  eng::Object* veil = Make(scene, canvas, "bg", {540, 960, kW, kH}, false);
  auto* ramp = veil->AddComponent<eng::Gradient>();
  ramp->top = {0x24 / 255.0f, 0x1e / 255.0f, 0x2c / 255.0f, 0.85f};
  ramp->bottom = {0x19 / 255.0f, 0x17 / 255.0f, 0x1c / 255.0f, 0.85f};
  ramp->width = kW;
  ramp->height = kH;
  Picture(scene, canvas, "KeshGobelTitle", art::kTitle, 0, {540, 1560, 760, 200}, false);
  Picture(scene, canvas, "gobel_logo", art::kLogo, 0, {540, 1180, 600, 600}, true);
  BuildTopBar(scene, canvas);
  BuildBoosters(scene, canvas);
  ShopDialog* shop = BuildDialogs(scene, canvas, veil);
  BuildHome(scene, canvas, shop);
  BuildConfirmDialog(scene, canvas);
  BuildRanked(scene, canvas);
  BuildLeaderboardDialog(scene, canvas);
  BuildSaveNotice(scene, canvas);
}

}  // namespace quintet
