#include "game/piece/KeyPiece.h"

#include <algorithm>
#include <vector>

#include "engine/announce.h"
#include "engine/keys.h"
#include "engine/scene.h"
#include "game/board/board_geometry.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/GameState.h"
#include "game/piece/ShadowBlockProcess.h"
#include "game/piece/newblock.h"

namespace quintet {
namespace {

// The centre of column (or row) k, for any k: the key cursor may stand off the board.
float CellOf(int k) {
  return kFirstCentre + kCellPitch * static_cast<float>(k);
}

// Where the second numeral lies from the first, in cells, after each quarter turn.
constexpr int kSecondX[] = {1, 0, -1, 0}, kSecondY[] = {0, -1, 0, 1};

// The quarter turns the piece will stand at once its turn, if any, is done.
int FinalTurn(const newblock& p) {
  // A piece at index 3 that is still turning ends at (3 + 1) % 4 = 0.
  return (p.rotateIndex + (p.rotate ? 1 : 0)) % 4;
}

eng::Object* FirstNumeral(const newblock& p) {
  for (int i = 0; i < p.GetBlockCount(); ++i)
    if (p.IsNumber(i)) return p.object().Child(i);
  return nullptr;
}

std::string ValueWord(int v) {
  return v == kBomb ? "a bomb" : std::to_string(v);
}

}  // namespace

newblock* KeyPiece::Piece() const {
  return object().GetComponent<newblock>();
}

// A piece with `once` set does not count as turning, so its drop and speech never wait.
bool KeyPiece::Turning() const {
  newblock* p = Piece();
  return p && p->rotate && !p->once;
}

bool KeyPiece::TakesFocus() const {
  newblock* p = Piece();
  return p && p->GetBlockCount() > 0 && GameState::InPlay(GameState::GetState(GameOf(*this)));
}

std::string KeyPiece::Values(const newblock& piece) {
  std::string text;
  for (int i = 0; i < piece.GetBlockCount(); ++i)
    if (piece.IsNumber(i)) text += (text.empty() ? "" : " and ") + ValueWord(piece.GetDataIndex(i));
  return text;
}

bool KeyPiece::Busy() const {
  return Turning() || turnsQueued_ > 0;
}

void KeyPiece::Update() {
  newblock* p = Piece();
  if (!p) return;
  if (p->fade_in || p->disable || p->move || p->GetBlockCount() == 0) turnsQueued_ = 0;
  if (turnsQueued_ > 0 && !Turning()) {
    --turnsQueued_;
    Turn();
  }
  if (!placed) return;
  if (p->move || p->goBack || p->fade_in || p->GetBlockCount() == 0) {
    placed = false;
    dropPending = false;
    return;
  }
  Pin();
  if (Busy() || !sayWhenTurned_) return;
  sayWhenTurned_ = false;
  if (dropPending)
    Drop();
  else
    SayPlace();
}

bool KeyPiece::OnKey(int key) {
  newblock* p = Piece();
  // The same guard as the pointer's handlers, and none while a finger holds it.
  if (!p || p->fade_in || p->disable || p->move || p->GetBlockCount() == 0) return false;
  switch (key) {
    case eng::kKeyLeft:
      Carry(-1, 0);
      return true;
    case eng::kKeyRight:
      Carry(1, 0);
      return true;
    case eng::kKeyUp:
      Carry(0, 1);
      return true;
    case eng::kKeyDown:
      Carry(0, -1);
      return true;
    case eng::kKeyR:
      Turn();
      return true;
    case eng::kKeyEnter:
    case eng::kKeySpace:
      Drop();
      return true;
    case eng::kKeyBackspace:
      GoHome();
      return true;
    default:
      return false;
  }
}

void KeyPiece::Carry(int dx, int dy) {
  newblock* p = Piece();
  if (!placed) {
    // The first press brings it from home (or from its way home) to the middle.
    placed = true;
    cellX = cellY = 2;
    p->goBack = false;
    GameOf(*this).gameObjectManager->RotateGuide(false);
  } else {
    cellX += dx;
    cellY += dy;
  }
  Clamp();
  Pin();
  if (!Busy()) SayPlace();
}

void KeyPiece::Turn() {
  newblock* p = Piece();
  if (Turning()) {
    // Each press turns once: one made while a turn runs follows it.
    ++turnsQueued_;
    return;
  }
  p->OnPointerUp();  // without a drag this is a tap, which turns a two-cell piece
  if (!p->rotate) return;
  if (placed) {
    Clamp();
    sayWhenTurned_ = true;
  }
}

void KeyPiece::Drop() {
  if (!placed) {
    engine().Announce("Bring the piece onto the board with the arrow keys first");
    return;
  }
  if (Busy()) {
    dropPending = sayWhenTurned_ = true;
    return;
  }
  dropPending = false;
  Pin();
  newblock* p = Piece();
  bool fits = p->isPossible;
  placed = false;
  // A release after a drag, over where the piece stands.
  p->move = true;
  p->OnPointerUp();
  if (!fits) engine().Announce("Does not fit, the piece goes home");
}

void KeyPiece::GoHome() {
  newblock* p = Piece();
  if (!placed && !p->goBack) return;
  placed = dropPending = sayWhenTurned_ = false;
  p->goBack = true;
  engine().Announce("The piece goes home");
}

// The range shrinks on the side where the second numeral lies. With ox = 1, cellX runs from 0 to
// kSide - 2; with ox = -1, from 1 to kSide - 1. A single-cell piece keeps the full range.
void KeyPiece::Clamp() {
  newblock* p = Piece();
  int ox = 0, oy = 0;
  if (!p->once) {
    ox = kSecondX[FinalTurn(*p)];
    oy = kSecondY[FinalTurn(*p)];
  }
  cellX = std::clamp(cellX, std::max(0, -ox), std::min(kSide - 1, kSide - 1 - ox));
  cellY = std::clamp(cellY, std::max(0, -oy), std::min(kSide - 1, kSide - 1 - oy));
}

void KeyPiece::Pin() {
  newblock* p = Piece();
  eng::Object* first = FirstNumeral(*p);
  if (!first) return;
  // Moves the whole piece by the first numeral's distance from its cell centre: a numeral at x 3
  // with its centre at 13 shifts the piece by 10. Depth is kept.
  eng::Vec3 at = object().Position(), f = first->Position();
  object().SetPosition({at.x + CellOf(cellX) - f.x, at.y + CellOf(cellY) - f.y, at.z});
  // Looked up again only while the reference is empty.
  if (!preview_) preview_ = object().scene().FindByName("ShadowBlock");
  if (eng::Object* o = preview_.get())
    if (auto* shadow = o->GetComponent<ShadowBlockProcess>()) shadow->Process();
}

void KeyPiece::SayPlace() {
  newblock* p = Piece();
  struct Cell {
    int row, column, value;  // row 1 at the top, column 1 at the left
  };
  std::vector<Cell> cells;
  for (int i = 0; i < p->GetBlockCount(); ++i)
    if (p->IsNumber(i))
      cells.push_back({kSide - p->GetYIndex(i), p->GetXIndex(i) + 1, p->GetDataIndex(i)});
  if (cells.empty()) return;
  std::sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
  std::string values, place;
  for (const Cell& c : cells) values += (values.empty() ? "" : " and ") + ValueWord(c.value);
  const Cell& a = cells.front();
  const Cell& b = cells.back();
  if (cells.size() == 1)
    place = "row " + std::to_string(a.row) + ", column " + std::to_string(a.column);
  else if (a.row == b.row)
    place = "row " + std::to_string(a.row) + ", columns " + std::to_string(a.column) + " and " +
            std::to_string(b.column);
  else
    place = "rows " + std::to_string(a.row) + " and " + std::to_string(b.row) + ", column " +
            std::to_string(a.column);
  engine().Announce(values + " at " + place + (p->isPossible ? ", fits" : ", does not fit"));
}

}  // namespace quintet
