#include "game/flow/GameState.h"

#include "engine/platform.h"
#include "engine/store.h"
#include "game/effects/BoompButton.h"
#include "game/flow/ButtonPosition.h"
#include "game/flow/DiamondBGButton.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/GameOverPanel.h"
#include "game/flow/MainCamera.h"
#include "game/flow/PauseButton.h"
#include "game/flow/RunningGame.h"
#include "game/flow/ShopDialog.h"
#include "game/piece/DeleteButton.h"
#include "game/piece/newblock.h"
#include "game/services/AdMediator.h"

namespace quintet {

namespace {

using GOM = GameObjectManager;

template <typename T>
T* On(eng::Object* o) {
  return o ? o->GetComponent<T>() : nullptr;
}

GOM& Reg() {
  return *GOM::GetInst();
}
newblock* Piece() {
  return On<newblock>(Reg().GetNewBlock());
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
    {Element::MoniterButton, "hhhhhhhhh"}, {Element::AdsButton, "hhhhsshsh"},
    {Element::PauseButton, "hhssssshh"},   {Element::StoreButton, "---hhhhhs"},
    {Element::PauseDialog, "hhhhsshhs"},   {Element::ShopDialog, "hhhhhhhsh"},
    {Element::NotEnough, "hhhhhhhhs"},     {Element::NoVideo, "-h-h-----"},
    {Element::BestScore, "hshhhhhss"},     {Element::BestImage, "hshhhhhss"},
    {Element::BestScore2, "hhssssshh"},    {Element::BestImage2, "hhssssshh"},
    {Element::Score, "hhssssshh"},         {Element::DiamondImage, "hhsssssss"},
    {Element::DiamondCount, "hhsssssss"},  {Element::DeleteButton, "hhsshsshh"},
    {Element::BoompButton, "hhsshsshh"},
};

bool WaitsForPlayer(EGameState s) {
  switch (s) {
    case EGameState::Home_First:
    case EGameState::UserPlay:
    case EGameState::Home_GameOver:
    case EGameState::Home_Pause:
    case EGameState::Shop_Dialog:
    case EGameState::NotEnough:
      return true;
    default:
      return false;
  }
}

int ColumnOf(EGameState s) {
  switch (s) {
    case EGameState::Logo:
      return kLogo;
    case EGameState::Home_First:
      return kHome;
    case EGameState::ComPlay_NewBlock:
      return kNewBlock;
    case EGameState::UserPlay:
      return kUserPlay;
    case EGameState::Home_GameOver:
      return kGameOver;
    case EGameState::Home_Pause:
      return kPause;
    case EGameState::ComPlay_Monitor:
      return kMonitor;
    case EGameState::Shop_Dialog:
      return kShop;
    case EGameState::NotEnough:
      return kNotEnough;
    default:
      return -1;
  }
}

// The state's show/hide set; nothing for the states that keep the screen.
void Compose(EGameState s) {
  int col = ColumnOf(s);
  if (col < 0) return;
  bool board =
      col == kNewBlock || col == kUserPlay || col == kGameOver || col == kPause || col == kMonitor;
  Reg().KeshBlock(board);
  Reg().NewBlock(board);
  if (board) {
    if (newblock* p = Piece()) p->RotateGuideCheck();
  } else {
    Reg().RotateGuide(false);
  }
  for (const Row& row : kScreens) {
    char c = row.cells[col];
    if (c != '-') Reg().Show(row.element, c == 's');
  }
}

void SetBoosterFlags(bool disable) {
  if (auto* b = On<PauseButton>(Reg().GetPauseButton())) {
    if (disable)
      b->SetDisable();
    else
      b->SetEnable();
  }
  if (auto* b = On<DiamondBGButton>(Reg().GetDiamondBGButton())) b->disable = disable;
  if (auto* b = On<DeleteButton>(Reg().GetDeleteButton())) b->disable = disable;
  if (auto* b = On<BoompButton>(Reg().GetBoompButton())) b->disable = disable;
}

void PlaceAdsButton(int index) {
  if (auto* p = On<ButtonPosition>(Reg().GetAdsButton())) p->SetPositionAdButton(index);
}

ShopDialog* Shop() {
  return On<ShopDialog>(Reg().GetShopDialog());
}

// The invisible area over the diamond counter pauses a game; the screens away
// from the game switch it off, as they hide the pause button.
void SetDiamondBGOff() {
  if (auto* b = On<DiamondBGButton>(Reg().GetDiamondBGButton())) b->disable = true;
}

void SetPieceEnabled(bool enabled) {
  if (newblock* p = Piece()) {
    if (enabled)
      p->SetEnable();
    else
      p->SetDisable();
  }
}

}  // namespace

void GameState::Awake() {
  RunningGame::Of(*this).machine = {};
}

void GameState::Start() {
  SetState(EGameState::Logo);
}

void GameState::Update() {
  RunningGame::Machine& m = RunningGame::Of(*this).machine;
  float elapsed = eng::Time::Now() - m.startTime;
  bool onGameOver = m.state == EGameState::Home_GameOver;
  bool left = !onGameOver && m.state != EGameState::ComPlay_VideoAds;  // a video waits its end
  if (m.interstitialDue && ((onGameOver && elapsed >= kGainShown) || left)) {
    m.interstitialDue = false;
    if (AdMediator* ads = GameOf(*this).adMediator) ads->showInterstitial();
  }
  if (m.state == EGameState::ComPlay_Monitor && elapsed > 5.0f) {
    SetState(EGameState::Home_GameOver);
  } else if (m.state == EGameState::Logo && elapsed >= 1.0f) {
    SetState(EGameState::Home_First);
  }
  // These timers end on screens that stand still meanwhile.
  if (m.state == EGameState::ComPlay_Monitor) eng::Time::WakeIn(5.0f - elapsed);
  if (m.state == EGameState::Logo) eng::Time::WakeIn(1.0f - elapsed);
  if (m.interstitialDue && onGameOver) eng::Time::WakeIn(kGainShown - elapsed);
}

bool GameState::InMove() {
  RunningGame::Machine& m = Machine();
  int v = static_cast<int>(m.state);
  return v >= static_cast<int>(EGameState::ComPlay_CheckComplite) &&
         v <= static_cast<int>(EGameState::ComPlay_CheckGameOver);
}

void GameState::SetMoveState(EGameState _state) {
  RunningGame::Machine& m = Machine();
  if (InMove() || m.state == EGameState::UserPlay || m.state == EGameState::ComPlay_NewBlock)
    SetState(_state);
}

void GameState::SetState(EGameState _state) {
  RunningGame::Machine& m = Machine();
  m.state = _state;
  if (m.state == m.oldState) return;
  m.oldState = m.state;
  m.startTime = eng::Time::Now();
  int v = static_cast<int>(m.state);
  if (v < 1 || v > 14) return;
  Enter(m.state);
  // The game waits for the player here: a power cut should cost no more than this.
  if (WaitsForPlayer(m.state)) eng::Prefs::DurablePoint();
}

void GameState::Enter(EGameState s) {
  RunningGame::Machine& m = Machine();
  if (MainCamera* cam = MainCamera::GetInst()) {
    if (s == EGameState::Logo)
      cam->SetWhite();
    else
      cam->SetBlack();
  }
  if (!GOM::GetInst()) return;
  Compose(s);
  if (GameOverPanel* panel = GameOverPanel::GetInst()) panel->Apply(s);
  switch (s) {
    case EGameState::Logo:
      SetDiamondBGOff();
      SetPieceEnabled(false);
      break;
    case EGameState::ComPlay_NewBlock:
    case EGameState::ComPlay_CheckComplite:
    case EGameState::ComPlay_AnimationMerge:
    case EGameState::ComPlay_Boomp:
    case EGameState::ComPlay_CheckGameOver:
      SetPieceEnabled(false);
      break;
    case EGameState::Home_First:
      SetDiamondBGOff();
      SetPieceEnabled(false);
      if (ShopDialog* d = Shop()) d->SetDisable();
      break;
    case EGameState::UserPlay:
      m.interstitialAsked = false;  // the next game over is another one
      SetBoosterFlags(false);
      SetPieceEnabled(true);
      break;
    case EGameState::Home_GameOver:
      m.adIndex = 0;
      if (!m.interstitialAsked) m.interstitialDue = true;
      m.interstitialAsked = true;
      if (auto* p = On<ButtonPosition>(Reg().GetMoniterButton())) p->SetPositionByIndex4(3);
      PlaceAdsButton(0);
      SetBoosterFlags(false);
      SetPieceEnabled(false);
      break;
    case EGameState::Home_Pause:
      m.adIndex = 0;
      PlaceAdsButton(0);
      SetBoosterFlags(true);
      SetPieceEnabled(false);
      break;
    case EGameState::ComPlay_Monitor:
    case EGameState::ComPlay_VideoAds:
      SetBoosterFlags(true);
      SetPieceEnabled(false);
      break;
    case EGameState::Shop_Dialog:
      m.adIndex = 1;
      if (ShopDialog* d = Shop()) d->SetEnable();
      PlaceAdsButton(1);
      SetDiamondBGOff();
      break;
    case EGameState::NotEnough:
      if (ShopDialog* d = Shop()) d->SetDisable();
      m.adIndex = 1;
      SetDiamondBGOff();
      break;
    case EGameState::None:
      break;
  }
}

EGameState GameState::GetState() {
  RunningGame* game = RunningGame::Current();
  return game ? game->machine.state : EGameState::None;
}

float GameState::GetStartTime() {
  return Machine().startTime;
}

int GameState::AdIndex() {
  return Machine().adIndex;
}

RunningGame::Machine& GameState::Machine() {
  return RunningGame::Current()->machine;
}

}  // namespace quintet
