/*
 * Takes the waiting piece from its deal to its drop. Initialize, InitializeBoomp and a successful
 * RestorePiece clear the old children, build new tiles and numerals and end in Dealt, which adds
 * the hit area, starts the growing-in and saves the piece. The pointer handlers mostly set flags
 * that the steps of Update act on: a tap turns a two-cell piece, a drag carries it, and a release
 * drops it or sends it home. Whether it may be dropped is told from outside through SetPossible
 * and SetImpossible. While fade_in is set, the handlers start no turn, drag or drop.
 */
#include "game/piece/newblock.h"

#include <algorithm>
#include <string_view>

#include "engine/button.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "game/board/CheckComplete.h"
#include "game/board/CheckGameOver.h"
#include "game/board/GameData.h"
#include "game/board/SaveData.h"
#include "game/board/board_geometry.h"
#include "game/core/game.h"
#include "game/effects/SoundManager.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/GameState.h"
#include "game/piece/E_BlockDelete.h"
#include "game/piece/PointerPosition.h"
#include "game/piece/RotateGuide.h"
#include "game/piece/nblock.h"

namespace quintet {
namespace {

constexpr float kNumeralZ = -10.0f;

}  // namespace

void newblock::Start() {
  // A restart goes on with the piece that was waiting, without a draw.
  if (!RestorePiece()) Initialize();
}

void newblock::Update() {
  RotateProcess();
  MoveProcess();
  GoBackProcess();
  FadeInProcess();
}

void newblock::OnPointerDown() {
  if (fade_in || disable) return;
  eng::Vec2 p = PointerPosition::Screen(engine());
  firstMousePosition = {p.x, p.y, 0};
}

// Makes a press a drag once the finger is far enough from where it went down: on a screen 800
// pixels wide the threshold is 400, a distance of 20 pixels. A shorter move stays a tap for
// OnPointerUp.
void newblock::OnPointerDrag() {
  if (fade_in || disable) return;
  eng::Vec2 p = PointerPosition::Screen(engine());
  nowMousePosition = {p.x, p.y, 0};
  // A squared pixel distance against half the screen width, as the game has it.
  if (eng::SqrDistance(firstMousePosition, nowMousePosition) >=
      0.5f * static_cast<float>(engine().screenWidth())) {
    // A piece in the middle of a quarter turn stands at no cell pair: the turn
    // ends first, so that the numerals follow the finger side by side.
    if (rotate && !once && !move) {
      EndTurn();
      KeepNumeralsUpright();
    }
    move = true;
    GameOf(*this).gameObjectManager->RotateGuide(false);
  }
}

void newblock::OnPointerUp() {
  if (fade_in || disable) {
    // The finger has left whatever the piece is doing: a drag ends and the piece
    // goes home, instead of following a finger that is no longer down.
    if (move) {
      move = false;
      goBack = true;
    }
    return;
  }
  if (!move) {
    if (!once) rotate = true;
    return;
  }
  move = false;
  if (!isPossible) {
    goBack = true;
    return;
  }
  // The cells are worked out afresh and compared with the ones last approved through SetPossible,
  // since the piece may have moved after that. With a single numeral b stays -1, which is also
  // what the preview passes as its second index.
  int a = -1, b = -1;
  bool firstFound = false;
  for (int i = 0; i < GetBlockCount(); ++i) {
    if (!IsNumber(i)) continue;
    int index = Index(GetXIndex(i), GetYIndex(i));
    if (!firstFound) {
      a = index;
      firstFound = true;
    } else {
      b = index;
    }
  }
  if (a != possibleIndex1 || b != possibleIndex2) {
    goBack = true;
    return;
  }
  GameOf(*this).soundManager->PlayDrop();
  GameOf(*this).checkComplete->SettingDataByNewBlock();
  GameOf(*this).gameData->ResetPoint();
  GameOf(*this).checkComplete->SetCheck();
  // Comes last because it destroys the numerals that have just been placed.
  Initialize();
}

void newblock::RotateProcess() {
  if (!rotate || once || fade_in || disable) return;
  eng::Object& o = object();
  // The angle counts down: from 0, a step of 5 degrees reads 355 and the turn goes on until 270.
  // The fourth turn starts at 90 and passes 0, so there a reading such as 358 means it is done.
  o.SetLocalEulerZ(o.LocalEulerZ() - rotateSpeed * engine().delta());
  float z = o.LocalEulerZ();
  // Past 0 the angle wraps to just below 360.
  bool reached = (rotateIndex == 0 && z <= 270) || (rotateIndex == 1 && z <= 180) ||
                 (rotateIndex == 2 && z <= 90) || (rotateIndex == 3 && z >= 270);
  if (reached) EndTurn();
  // Needed after EndTurn too, because snapping the piece to its final angle tilts the numerals
  // once more.
  KeepNumeralsUpright();
}

// Sets the exact angle of the next quarter turn, so that overshoot from the frame steps does not
// add up. A drag calls it as well, to skip the rest of a running turn.
void newblock::EndTurn() {
  static constexpr float kAngle[] = {0, 270, 180, 90};  // by rotateIndex
  rotateIndex = (rotateIndex + 1) % 4;
  object().SetLocalEulerZ(kAngle[rotateIndex]);
  // After an odd number of quarter turns the two cells stand one above the other.
  x2height = rotateIndex % 2 == 1;
  rotate = false;
  GameOf(*this).soundManager->PlayClick();
}

void newblock::KeepNumeralsUpright() {
  for (int i = 0; i < GetBlockCount(); ++i)
    if (nblock* c = Cell(i)) c->FixRotateProcess();
}

void newblock::MoveProcess() {
  if (!move || fade_in || disable) return;
  // The piece is held above the pointer, by a different amount when its two cells stand upright.
  float lift = x2height ? 26.0f : kCellPitch;
  object().SetLocalPosition(PointerPosition::World(engine()) + eng::Vec3{0, lift, kEffectDepth});
}

// Runs on while the piece is disabled, unlike the turn and the drag, so a piece on its way home
// still arrives. Within 5 units of home it snaps there, and a two-cell piece gets its guide back
// from angle 0.
void newblock::GoBackProcess() {
  if (!goBack || fade_in) return;
  eng::Object& o = object();
  o.SetLocalPosition(eng::Lerp(o.LocalPosition(), defaultPosition, goBackSpeed * engine().delta()));
  if (eng::SqrDistance(o.LocalPosition(), defaultPosition) > 25) return;
  o.SetLocalPosition(defaultPosition);
  goBack = false;
  if (once) return;
  GameObjectManager* gom = GameOf(*this).gameObjectManager;
  gom->RotateGuide(true);
  if (eng::Object* guide = gom->GetRotateGuide())
    if (auto* spin = guide->GetComponent<RotateGuide>()) spin->Reset();
}

void newblock::FadeInProcess() {
  if (fade_in) {
    eng::Object& o = object();
    o.SetLocalScale(eng::Lerp(o.LocalScale(), defaultScale, fadeInSpeed * engine().delta()));
    // The scale nears defaultScale without quite reaching it, so it is snapped from 0.8 on. A
    // defaultScale of less than 0.8 would leave fade_in set and the piece deaf to the pointer.
    if (o.LocalScale().x >= 0.8f) {
      o.SetLocalScale(defaultScale);
      fade_in = false;
      if (GameState::GetState(GameOf(*this)) == EGameState::ComPlay_NewBlock)
        GameState::SetState(GameOf(*this), EGameState::UserPlay);
    }
  }
  // Covers a new-block state that is entered when the piece has already grown in: the turn still
  // passes to the player.
  if (!fade_in && GameState::GetState(GameOf(*this)) == EGameState::ComPlay_NewBlock)
    GameState::SetState(GameOf(*this), EGameState::UserPlay);
}

void newblock::Initialize() {
  ClearPiece();
  MakeBlock();
  Dealt();
}

void newblock::InitializeBoomp() {
  ClearPiece();
  MakeBoompBlock();
  Dealt();
}

void newblock::ClearPiece() {
  DestroyChildList();
  DestroyBoundBox();
  SetDefaultPos();
  SetDefaultRotate();
}

// Has to follow the making of the children, since both the hit area and the saved code are read
// from them.
void newblock::Dealt() {
  MakeBoundBox();
  SetMinScale();
  if (SaveData* save = GameOf(*this).saveData) save->SavePiece(PieceCode());
}

// Packs the numerals in child order as digits in base kPieceDigit: a lone 3 gives 3, a 1 and a 2
// give kPieceDigit + 2, and an empty piece gives 0. RestorePiece undoes this.
int newblock::PieceCode() const {
  int code = 0;
  for (int i = 0; i < GetBlockCount(); ++i)
    if (IsNumber(i)) code = code * kPieceDigit + GetDataIndex(i);
  return code;
}

bool newblock::RestorePiece() {
  SaveData* save = GameOf(*this).saveData;
  if (!save || !save->HasPiece()) return false;
  int code = save->LoadPiece();
  int first = code / kPieceDigit, second = code % kPieceDigit;
  // A first digit of 0 means a single numeral, and only a single one may be a bomb.
  bool one = first == 0 && (IsValue(second) || second == kBomb);
  bool two = IsValue(first) && IsValue(second);
  if (!one && !two) {
    // No piece (the board was full) is dealt again like any other: a board that has
    // room now gets one.
    if (code != 0)
      engine().log().Error("Saved \"" + std::string(SaveData::kPieceKey) + "\" holds " +
                           std::to_string(code) + ", which is no piece; a new one is dealt.");
    return false;
  }
  CheckGameOver* over = GameOf(*this).checkGameOver;
  // Each refusal comes before ClearPiece, so the object is still untouched when Start falls back
  // on Initialize.
  if (over->IsGameOver() || (two && over->IsOnlyOneBlock())) return false;
  ClearPiece();
  if (one) {
    MakeOnceBlock(second);
    GameOf(*this).gameObjectManager->RotateGuide(false);
  } else {
    MakeTwoBlock(first, second);
    GameOf(*this).gameObjectManager->RotateGuide(true);
  }
  Dealt();
  return true;
}

int newblock::GetBlockCount() const {
  return object().ChildCount();
}

// Tile and numeral of a cell both carry an nblock with the same value, so loops over the children
// use this test to count each cell once. It depends on the name the clone gets from its template:
// under another name, the drop, the preview and the save would find no numerals.
bool newblock::IsNumber(int i) const {
  if (i < 0 || i >= GetBlockCount()) return false;
  // Compared as a view, the length first: the preview and the narrator ask every frame.
  return std::string_view(object().Child(i)->Name()) == std::string_view("number(Clone)");
}

nblock* newblock::Cell(int i) const {
  if (i < 0 || i >= GetBlockCount()) return nullptr;
  return object().Child(i)->GetComponent<nblock>();
}

int newblock::GetXIndex(int i) const {
  nblock* c = Cell(i);
  return c ? c->GetXIndex() : -1;
}

int newblock::GetYIndex(int i) const {
  nblock* c = Cell(i);
  return c ? c->GetYIndex() : -1;
}

int newblock::GetDataIndex(int i) const {
  nblock* c = Cell(i);
  return c ? c->GetDataIndex() : 0;
}

// For a single numeral index2 is -1. OnPointerUp accepts the drop only on exactly these cells.
void newblock::SetPossible(int index1, int index2) {
  isPossible = true;
  possibleIndex1 = index1;
  possibleIndex2 = index2;
}

void newblock::DestroyChildList() {
  for (int i = 0; i < object().ChildCount(); ++i) object().scene().Destroy(object().Child(i));
  // Empties the child list at once, so that the counts, the hit area and the saved code of the
  // next piece see its own children only.
  object().DetachChildren();
}

void newblock::DestroyBoundBox() {
  object().RemoveComponent<eng::HitArea>();
}

void newblock::SetDefaultPos() {
  object().SetLocalPosition(defaultPosition);
}

void newblock::SetDefaultRotate() {
  // A new piece is at rest: a turn of the piece it replaces is not handed on.
  rotate = false;
  rotateIndex = 0;
  object().SetLocalEulerZ(0);
  x2height = false;
}

void newblock::SetMinScale() {
  object().SetLocalScale(minScale);
  fade_in = true;
}

void newblock::MakeBlock() {
  GameData& data = *GameOf(*this).gameData;
  core::Dealt dealt =
      core::Deal(data.Mirror(), data.GetMaxData(),
                 [&rng = engine().random()](int min, int max) { return rng.Range(min, max); });
  if (dealt.capped[0]) engine().log().Info("MakeTwoBlock gen Count 100!!!!!!!!");
  if (dealt.capped[1]) engine().log().Info("MakeTwoBlock gen Count 100!!!!!!!!!!!!2");
  const core::Piece& piece = dealt.piece;
  // An empty deal leaves the piece without children. Dealt then saves code 0, which makes
  // RestorePiece deal afresh at the next start.
  if (piece.count == 0) {
    GameOf(*this).gameObjectManager->RotateGuide(false);  // nothing left to turn
    return;
  }
  if (piece.count == 1) {
    MakeOnceBlock(piece.values[0]);
    GameOf(*this).gameObjectManager->RotateGuide(false);
  } else {
    MakeTwoBlock(piece.values[0], piece.values[1]);
    GameOf(*this).gameObjectManager->RotateGuide(true);
  }
}

eng::Object* newblock::MakeCell(eng::Object* tmpl, eng::Vec3 offset, int value, bool fix) {
  if (!tmpl) return nullptr;
  eng::Object* o = object().scene().Instantiate(*tmpl, &object());
  o->SetLocalPosition(offset);
  o->SetLocalEulerZ(0);
  o->SetLocalScale({1, 1, 1});
  if (auto* cell = o->GetComponent<nblock>()) {
    // Numerals are held upright by FixRotateProcess, while tiles turn with the piece.
    if (fix) cell->fixRotate = true;
    cell->SetData(value);
  }
  return o;
}

void newblock::MakeOnceBlock(int value) {
  once = true;
  MakeCell(color, {0, 0, 0}, value, false);
  MakeCell(number, {0, 0, kNumeralZ}, value, true);
}

// The lo cell is made first and stands on the left. Child order is what PieceCode saves and what
// the preview and the drop compare, so both must keep finding lo before hi.
void newblock::MakeTwoBlock(int lo, int hi) {
  once = false;
  MakeCell(color, {-kHalfCell, 0, 0}, lo, false);
  MakeCell(number, {-kHalfCell, 0, kNumeralZ}, lo, true);
  MakeCell(color, {kHalfCell, 0, 0}, hi, false);
  MakeCell(number, {kHalfCell, 0, kNumeralZ}, hi, true);
}

void newblock::MakeBoompBlock() {
  if (GameOf(*this).checkGameOver->IsGameOver()) {
    GameOf(*this).gameObjectManager->RotateGuide(false);
    return;
  }
  MakeOnceBlock(kBomb);
  GameOf(*this).gameObjectManager->RotateGuide(false);
}

void newblock::MakeBoundBox() {
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (int i = 0; i < object().ChildCount(); ++i) {
    eng::Vec3 p = object().Child(i)->LocalPosition();
    if (i == 0) {
      minX = maxX = p.x;
      minY = maxY = p.y;
    } else {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  }
  auto* box = object().AddComponent<eng::HitArea>();
  // Positions are cell centres, so one pitch is added for the two outer halves: a pair measures 2
  // * kHalfCell + kCellPitch by kCellPitch, and an empty piece still gets one cell.
  box->width = maxX - minX + kCellPitch;
  box->height = maxY - minY + kCellPitch;
  box->radius = 30;
}

// Brings the guide in line with the piece, and calls RotateGuide only when the two disagree.
void newblock::RotateGuideCheck() {
  GameObjectManager* gom = GameOf(*this).gameObjectManager;
  eng::Object* guide = gom->GetRotateGuide();
  bool shown = guide && guide->ActiveSelf();
  // An empty piece (the board is full) has nothing to turn, whatever it was before.
  bool turns = !once && GetBlockCount() > 0;
  if (!turns && shown) gom->RotateGuide(false);
  if (turns && !shown) gom->RotateGuide(true);
}

void newblock::MakeEblockDelete() {
  if (!e_blockdelete) return;
  for (int i = 0; i < GetBlockCount(); ++i) {
    if (!IsNumber(i)) continue;
    int v = GetDataIndex(i);
    // Made without the piece as parent, so that the effect outlives the clearing of the piece's
    // children.
    eng::Object* o = object().scene().Instantiate(*e_blockdelete);
    auto* effect = o->GetComponent<E_BlockDelete>();
    if (!effect) continue;
    effect->SetData(v);
    effect->SetPosition(object().Child(i)->Position());
    effect->SetAction();
  }
}

}  // namespace quintet
