#include "game/flow/GameState.h"

#include "engine/platform.h"
#include "engine/store.h"
#include "game/flow/ButtonPosition.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/GameOverPanel.h"
#include "game/flow/MainCamera.h"
#include "game/flow/RunningGame.h"
#include "game/flow/ScreenButton.h"
#include "game/flow/ShopDialog.h"
#include "game/piece/Booster.h"
#include "game/piece/newblock.h"
#include "game/services/AdMediator.h"

namespace quintet {

namespace {

using GOM = GameObjectManager;

template <typename T>
T* On(eng::Object* o) {
  // Passes a null object through as null, so callers need a single test for a missing object or a
  // missing component.
  return o ? o->GetComponent<T>() : nullptr;
}

newblock* Piece(GOM& reg) {
  return On<newblock>(reg.GetNewBlock());
}

// The screens that show the board, in the order of the columns below.
enum Column { kLogo, kHome, kNewBlock, kUserPlay, kGameOver, kPause, kMonitor, kShop, kNotEnough };

struct Row {
  Element element;
  const char* cells;  // one per column: 's' show, 'h' hide, '-' leave as it is
};

// Everything but the board, the piece and the rotation guide.
constexpr Row kScreens[] = {
    {Element::GobelLogo, "sshhhhhhh"},     {Element::HomeBackGround, "-shhsshss"},
    {Element::BottomButtons, "hshhshhhh"}, {Element::PlayButton, "hshhhhhhh"},
    {Element::HomeButton, "hhhhsshhh"},    {Element::ReplayButton, "hhhhsshhh"},
    {Element::MonitorButton, "hhhhhhhhh"}, {Element::AdsButton, "hhhhsshsh"},
    {Element::PauseButton, "hhssssshh"},   {Element::StoreButton, "---hhhhhs"},
    {Element::PauseDialog, "hhhhsshhs"},   {Element::ShopDialog, "hhhhhhhsh"},
    {Element::NotEnough, "hhhhhhhhs"},     {Element::NoVideo, "-h-h-----"},
    {Element::BestScore, "hshhhhhss"},     {Element::BestImage, "hshhhhhss"},
    {Element::BestScore2, "hhssssshh"},    {Element::BestImage2, "hhssssshh"},
    {Element::Score, "hhssssshh"},         {Element::DiamondImage, "hhsssssss"},
    {Element::DiamondCount, "hhsssssss"},  {Element::DeleteButton, "hhsshsshh"},
    {Element::BombButton, "hhsshsshh"},
};

enum class Switch : char { Leave, On, Off };
enum class Interstitial : char { Leave, Rearm, Due };

// A state that leaves by itself once it has been up `seconds` (or, with `orAt`,
// exactly that long).
struct Timeout {
  float seconds = 0;
  bool orAt = false;
  EGameState to = EGameState::None;
};

// The video button's place on game over, beside the card under the board; the
// others are ButtonPosition::SetPositionAdButton's indices.
constexpr int kAdsBesideCard = 2;

// What each state is, what entering it does, and where it goes by itself: the
// state machine in one table, a row per state. A state with no row (None, or a
// value outside the enum) is taken but enters nothing.
struct StateRow {
  EGameState state;
  int screen = -1;              // its column in kScreens; -1 leaves the screen as it is
  bool lightCamera = false;     // the logo's white background; every other state is dark
  bool inPlay = false;          // a piece is dealt, played or resolved: a move may change state
  bool inMove = false;          // a move's resolution, merge animation or explosion runs
  bool showsBoard = false;      // the board is on screen, or under what is on top of it
  bool waitsForPlayer = false;  // the store is made durable: a power cut costs no more
  Interstitial interstitial = Interstitial::Leave;
  int adIndex = -1;  // the placement the video button asks for; -1 leaves it
  Switch shop = Switch::Leave;
  int monitorButton = -1;           // its place in the two-by-two grid; -1 leaves it
  int adsButton = -1;               // the video button's place; -1 leaves it
  Switch boosters = Switch::Leave;  // pause, diamond area, delete and bomb
  bool diamondAreaOff = false;      // the area over the diamonds no longer pauses
  Switch piece = Switch::Leave;
  Timeout leave{};
};

using S = EGameState;
constexpr Switch kOn = Switch::On, kOff = Switch::Off;

constexpr StateRow kStates[] = {
    {.state = S::Logo,
     .screen = kLogo,
     .lightCamera = true,
     .diamondAreaOff = true,
     .piece = kOff,
     .leave = {1.0f, true, S::Home_First}},
    {.state = S::Home_First,
     .screen = kHome,
     .waitsForPlayer = true,
     .shop = kOff,
     .diamondAreaOff = true,
     .piece = kOff},
    {.state = S::ComPlay_NewBlock,
     .screen = kNewBlock,
     .inPlay = true,
     .showsBoard = true,
     .piece = kOff},
    {.state = S::UserPlay,
     .screen = kUserPlay,
     .inPlay = true,
     .showsBoard = true,
     .waitsForPlayer = true,
     .interstitial = Interstitial::Rearm,
     .boosters = kOn,
     .piece = kOn},
    {.state = S::ComPlay_CheckComplite,
     .inPlay = true,
     .inMove = true,
     .showsBoard = true,
     .piece = kOff},
    {.state = S::ComPlay_AnimationMerge,
     .inPlay = true,
     .inMove = true,
     .showsBoard = true,
     .piece = kOff},
    {.state = S::ComPlay_Boomp, .inPlay = true, .inMove = true, .showsBoard = true, .piece = kOff},
    {.state = S::ComPlay_CheckGameOver,
     .inPlay = true,
     .inMove = true,
     .showsBoard = true,
     .piece = kOff},
    {.state = S::Home_GameOver,
     .screen = kGameOver,
     .showsBoard = true,
     .waitsForPlayer = true,
     .interstitial = Interstitial::Due,
     .adIndex = 0,
     .monitorButton = 3,
     .adsButton = kAdsBesideCard,
     .boosters = kOn,
     .piece = kOff},
    {.state = S::Home_Pause,
     .screen = kPause,
     .showsBoard = true,
     .waitsForPlayer = true,
     .adIndex = 0,
     .adsButton = 0,
     .boosters = kOff,
     .piece = kOff},
    {.state = S::ComPlay_Monitor,
     .screen = kMonitor,
     .showsBoard = true,
     .boosters = kOff,
     .piece = kOff,
     .leave = {5.0f, false, S::Home_GameOver}},
    {.state = S::ComPlay_VideoAds, .showsBoard = true, .boosters = kOff, .piece = kOff},
    {.state = S::Shop_Dialog,
     .screen = kShop,
     .waitsForPlayer = true,
     .adIndex = 1,
     .shop = kOn,
     .adsButton = 1,
     .diamondAreaOff = true},
    {.state = S::NotEnough,
     .screen = kNotEnough,
     .waitsForPlayer = true,
     .adIndex = 1,
     .shop = kOff,
     .diamondAreaOff = true},
};

const StateRow* RowOf(EGameState s) {
  for (const StateRow& row : kStates)
    if (row.state == s) return &row;
  return nullptr;
}

// The state's show/hide set; nothing for the states that keep the screen.
void Compose(GOM& reg, int col) {
  if (col < 0) return;
  bool board =
      col == kNewBlock || col == kUserPlay || col == kGameOver || col == kPause || col == kMonitor;
  reg.KeshBlock(board);
  reg.NewBlock(board);
  if (board) {
    if (newblock* p = Piece(reg)) p->RotateGuideCheck();
  } else {
    reg.RotateGuide(false);
  }
  for (const Row& row : kScreens) {
    char c = row.cells[col];
    if (c != '-') reg.Show(row.element, c == 's');
  }
}

void SetBoosterFlags(GOM& reg, bool disable) {
  if (auto* b = On<ScreenButton>(reg.GetPauseButton())) {
    if (disable)
      b->SetDisable();
    else
      b->SetEnable();
  }
  if (auto* b = On<ScreenButton>(reg.GetDiamondBGButton())) b->disable = disable;
  if (auto* b = On<Booster>(reg.GetDeleteButton())) b->disable = disable;
  if (auto* b = On<Booster>(reg.GetBombButton())) b->disable = disable;
}

void PlaceAdsButton(GOM& reg, int index) {
  if (auto* p = On<ButtonPosition>(reg.GetAdsButton())) {
    if (index == kAdsBesideCard)
      p->SetPositionGameOver();
    else
      p->SetPositionAdButton(index);
  }
}

ShopDialog* Shop(GOM& reg) {
  return On<ShopDialog>(reg.GetShopDialog());
}

// The invisible area over the diamond counter pauses a game; the screens away
// from the game switch it off, as they hide the pause button.
void SetDiamondBGOff(GOM& reg) {
  if (auto* b = On<ScreenButton>(reg.GetDiamondBGButton())) b->disable = true;
}

void SetPieceEnabled(GOM& reg, bool enabled) {
  if (newblock* p = Piece(reg)) {
    if (enabled)
      p->SetEnable();
    else
      p->SetDisable();
  }
}

void Enter(RunningGame& game, const StateRow& row) {
  RunningGame::Machine& m = game.machine;
  if (MainCamera* cam = game.mainCamera) {
    if (row.lightCamera)
      cam->SetWhite();
    else
      cam->SetBlack();
  }
  if (!game.gameObjectManager) return;
  GOM& reg = *game.gameObjectManager;
  Compose(reg, row.screen);
  if (GameOverPanel* panel = game.gameOverPanel) panel->Apply(row.state);
  if (row.adIndex >= 0) m.adIndex = row.adIndex;
  if (row.interstitial == Interstitial::Rearm) m.interstitialAsked = false;
  if (row.interstitial == Interstitial::Due) {
    // Once per game over, however often its screen comes back.
    if (!m.interstitialAsked) m.interstitialDue = true;
    m.interstitialAsked = true;
  }
  if (row.shop != Switch::Leave)
    if (ShopDialog* d = Shop(reg)) {
      if (row.shop == Switch::On)
        d->SetEnable();
      else
        d->SetDisable();
    }
  if (row.monitorButton >= 0)
    if (auto* p = On<ButtonPosition>(reg.GetMonitorButton()))
      p->SetPositionByIndex4(row.monitorButton);
  if (row.adsButton >= 0) PlaceAdsButton(reg, row.adsButton);
  if (row.boosters != Switch::Leave) SetBoosterFlags(reg, row.boosters == Switch::Off);
  if (row.diamondAreaOff) SetDiamondBGOff(reg);
  if (row.piece != Switch::Leave) SetPieceEnabled(reg, row.piece == Switch::On);
}

}  // namespace

void GameState::Awake() {
  RunningGame::Of(*this).machine = {};
}

void GameState::Start() {
  SetState(GameOf(*this), EGameState::Logo);
}

void GameState::Update() {
  RunningGame& game = GameOf(*this);
  RunningGame::Machine& m = game.machine;
  float elapsed = engine().now() - m.startTime;
  bool onGameOver = m.state == EGameState::Home_GameOver;
  bool left = !onGameOver && m.state != EGameState::ComPlay_VideoAds;  // a video waits its end
  if (m.interstitialDue && ((onGameOver && elapsed >= kGainShown) || left)) {
    m.interstitialDue = false;
    if (AdMediator* ads = game.adMediator) ads->showInterstitial();
  }
  // These timers end on screens that stand still meanwhile.
  if (m.interstitialDue && onGameOver) engine().WakeIn(kGainShown - elapsed);
  const StateRow* row = RowOf(m.state);
  if (!row || row->leave.to == EGameState::None) return;
  const Timeout& t = row->leave;
  if (t.orAt ? elapsed >= t.seconds : elapsed > t.seconds)
    SetState(game, t.to);
  else
    engine().WakeIn(t.seconds - elapsed);
}

bool GameState::InPlay(EGameState s) {
  const StateRow* row = RowOf(s);
  return row && row->inPlay;
}

bool GameState::ShowsBoard(EGameState s) {
  const StateRow* row = RowOf(s);
  return row && row->showsBoard;
}

bool GameState::InMove(const RunningGame& game) {
  const StateRow* row = RowOf(game.machine.state);
  return row && row->inMove;
}

void GameState::SetMoveState(RunningGame& game, EGameState _state) {
  if (InPlay(game.machine.state)) SetState(game, _state);
}

void GameState::SetState(RunningGame& game, EGameState _state) {
  RunningGame::Machine& m = game.machine;
  m.state = _state;
  if (m.state == m.oldState) return;
  m.oldState = m.state;
  m.startTime = game.engine.now();
  const StateRow* row = RowOf(m.state);
  if (!row) return;
  Enter(game, *row);
  // The game waits for the player here: a power cut should cost no more than this.
  if (row->waitsForPlayer) game.engine.store().DurablePoint();
}

EGameState GameState::GetState(const RunningGame& game) {
  return game.machine.state;
}

float GameState::GetStartTime(const RunningGame& game) {
  return game.machine.startTime;
}

int GameState::AdIndex(const RunningGame& game) {
  return game.machine.adIndex;
}

}  // namespace quintet
