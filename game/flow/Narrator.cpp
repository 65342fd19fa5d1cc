/*
 * Turns changes in the running game into spoken lines by comparing each frame with values
 * remembered from the last. Start takes the first values; Update then looks at the move, the
 * screen, the piece and the numbers, in that order. Merge steps gather in steps_ while a move
 * resolves and are spoken as one sentence when it ends. The helpers that read gameData rely on
 * Update having checked it for null.
 */
#include "game/flow/Narrator.h"

#include <cstdint>

#include "engine/announce.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "game/board/CheckComplete.h"
#include "game/board/GameData.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/GameState.h"
#include "game/flow/ShopDialog.h"
#include "game/piece/Booster.h"
#include "game/piece/KeyPiece.h"
#include "game/piece/newblock.h"

namespace quintet {
namespace {

bool Resolving(EGameState s) {
  return s == EGameState::ComPlay_CheckComplite || s == EGameState::ComPlay_AnimationMerge ||
         s == EGameState::ComPlay_Boomp || s == EGameState::ComPlay_CheckGameOver;
}

// Words for 0 to 12, digits for anything else: 3 gives "three", 13 gives "13".
std::string Count(int n) {
  static const char* const kWords[] = {"no",    "one",   "two",  "three", "four",   "five",  "six",
                                       "seven", "eight", "nine", "ten",   "eleven", "twelve"};
  return n >= 0 && n <= 12 ? kWords[n] : std::to_string(n);
}

std::string Capital(std::string text) {
  // Lower and upper case letters are 32 apart in ASCII; text that starts with a digit, such as "5
  // diamonds", is left alone.
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  return text;
}

void Say(eng::Engine& engine, const std::string& text) {
  engine.Announce(Capital(text));
}

newblock* Piece(const RunningGame& game) {
  GameObjectManager* gom = game.gameObjectManager;
  eng::Object* o = gom ? gom->GetNewBlock() : nullptr;
  return o ? o->GetComponent<newblock>() : nullptr;
}

std::string Diamonds(int n) {
  return std::to_string(n) + (n == 1 ? " diamond" : " diamonds");
}

}  // namespace

std::string Narrator::StepText(int value, int cells, int cleared) {
  // A negative count drops the clearing part, while 0 is a real result and reads "clearing no
  // cells around it".
  std::string around = cleared < 0 ? ""
                                   : ", clearing " + Count(cleared) +
                                         (cleared == 1 ? " cell" : " cells") + " around it";
  if (cells == 0) return "the bomb exploded" + around;
  std::string group = Count(cells) + " " + std::to_string(value) + "s";
  if (value >= kTopValue) return group + " exploded" + around;
  return group + " into a " + std::to_string(value + 1);
}

// The cells that the next explosion of the move clears around its dropped cell.
int Narrator::NextExplosionCleared() {
  CheckComplete* rules = GameOf(*this).checkComplete;
  if (!rules) return -1;
  size_t seen = 0;
  // seen counts only the steps that explode. With explosionsSeen_ at 1, the first explosion is
  // passed over and the second one's count is returned.
  for (const core::Step& step : rules->Move().steps)
    if (step.Explodes() && seen++ == explosionsSeen_) {
      ++explosionsSeen_;
      return step.blast.count;
    }
  return -1;
}

// Takes the current values as the baseline, so that the first Update does not announce them as
// changes.
void Narrator::Start() {
  GameData* data = GameOf(*this).gameData;
  if (!data) return;
  diamond_ = data->diamond;
  deletePrice_ = data->deletePrice;
  boompPrice_ = data->boompPrice;
  bestAtStart_ = data->GetMaxScore();
  pointCount_ = data->pointCount;
  soundOn_ = data->GetSoundOn();
}

void Narrator::Update() {
  GameData* data = GameOf(*this).gameData;
  // It only watches: with nobody to hear it, it has nothing to do.
  if (!data || !engine().announced()) return;
  EGameState now = GameState::GetState(GameOf(*this));
  // While the score is 0 the best score cannot include this game; once points come in, the value
  // stays fixed for the "new best" check.
  if (data->GetScore() == 0) bestAtStart_ = data->GetMaxScore();
  // This has to run before state_ is updated, since the end of a move shows only as a difference
  // between state_ and now. It also puts the move's summary ahead of the next screen's name.
  WatchMove(now);
  if (now != state_) {
    EGameState from = state_;
    state_ = now;
    SayScreen(from, now);
  }
  WatchPiece(now);
  WatchNumbers();
}

void Narrator::SayScreen(EGameState from, EGameState to) {
  GameData& data = *GameOf(*this).gameData;
  std::string score = "score " + std::to_string(data.GetScore());
  switch (to) {
    case EGameState::Home_First:
      Say(engine(), "Home, best score " + std::to_string(data.GetMaxScore()));
      break;
    case EGameState::ComPlay_NewBlock:
    case EGameState::UserPlay:
      // Going from one piece to the next stays within play and is not announced; coming from home
      // or a pause is.
      if (GameState::InPlay(from)) return;
      Say(engine(), "Play, " + score);
      piece_.clear();  // said again on this screen
      // Clearing piece_ is not enough: with the cells still known, WatchPiece would return before
      // it compares the text.
      pieceCellsKnown_ = false;
      break;
    case EGameState::Home_Pause:
      Say(engine(), "Paused");
      break;
    case EGameState::Home_GameOver:
      Say(engine(),
          "Game over, " + score +
              (data.GetScore() > bestAtStart_ && data.GetScore() > 0 ? ", new best" : ""));
      break;
    case EGameState::ComPlay_Monitor:
      Say(engine(), "The board");
      break;
    case EGameState::ComPlay_VideoAds:
      Say(engine(), "Video");
      break;
    case EGameState::Shop_Dialog:
      Say(engine(), "Shop, " + Diamonds(data.diamond));
      break;
    case EGameState::NotEnough:
      Say(engine(), "Not enough diamonds");
      Say(engine(), ShortfallText(GameOf(*this)));
      break;
    default:
      break;
  }
}

// The merge steps as they are found (at most one a frame, while the previous one
// is animated), said together when the move ends.
void Narrator::WatchMove(EGameState now) {
  GameData& data = *GameOf(*this).gameData;
  CheckComplete* rules = GameOf(*this).checkComplete;
  DropRecord* r = rules ? &rules->Current() : nullptr;
  // A rise in pointCount marks a newly found step; its size is the number of cells checked in the
  // current record.
  if (data.pointCount > pointCount_ && r) {
    int cells = 0;
    for (int i = 0; i < kCellCount; ++i) cells += r->GetCheck(i) ? 1 : 0;
    steps_.push_back({r->GetDropData(), cells});
  }
  // Copied even when the count has fallen, so that a rise from the lower value is noticed.
  pointCount_ = data.pointCount;
  // True only in the frame that enters the explosion state. A bomb has no merge step, so it adds
  // its own; otherwise the count goes to the latest step, which may have been added just above.
  if (now == EGameState::ComPlay_Boomp && state_ != now) {
    int cleared = NextExplosionCleared();
    if (r && r->GetDropData() == kBomb)
      steps_.push_back({kBomb, 0, cleared});
    else if (!steps_.empty())
      steps_.back().cleared = cleared;
  }
  if (!Resolving(state_) || Resolving(now)) return;
  explosionsSeen_ = 0;
  if (steps_.empty()) return;
  // "Merged three 2s into a 3, then three 3s into a 4": one verb for a run of merges.
  std::string text;
  bool merging = false;
  for (const Step& s : steps_) {
    // An explosion ends a run of merges, so a merge after it gets the verb "merged" again.
    bool merge = s.cells > 0 && s.value < 7;
    text += (text.empty() ? "" : ", then ") + std::string(merge && !merging ? "merged " : "") +
            StepText(s.value, s.cells, s.cleared);
    merging = merge;
  }
  steps_.clear();
  Say(engine(), text + ", score " + std::to_string(data.GetScore()));
}

void Narrator::WatchPiece(EGameState state) {
  newblock* p = Piece(GameOf(*this));
  if (!p || !GameState::InPlay(state)) return;
  // The cheap comparison comes first, so that no text is built in frames where the piece has not
  // changed.
  if (SamePieceCells(*p)) return;
  std::string values = KeyPiece::Values(*p);
  // The cells' objects tell a new piece from an old one with the same numbers.
  std::string key = values;
  for (int i = 0; i < p->GetBlockCount(); ++i)
    key += " " + std::to_string(reinterpret_cast<uintptr_t>(p->object().Child(i)));
  if (key == piece_) return;
  // Remembered even when values is empty; such a piece is not spoken.
  piece_ = key;
  if (!values.empty()) Say(engine(), "Next piece: " + values);
}

bool Narrator::SamePieceCells(const newblock& piece) {
  size_t count = static_cast<size_t>(piece.GetBlockCount());
  bool same = pieceCellsKnown_ && pieceCells_.size() == count;
  pieceCells_.resize(count);
  // The loop goes on after a mismatch, because every cell must be stored for the next frame's
  // comparison.
  for (size_t i = 0; i < count; ++i) {
    int at = static_cast<int>(i);
    bool number = piece.IsNumber(at);
    PieceCell cell{piece.object().Child(at), number, number ? piece.GetDataIndex(at) : 0};
    same = same && pieceCells_[i] == cell;
    pieceCells_[i] = cell;
  }
  pieceCellsKnown_ = true;
  return same;
}

void Narrator::WatchNumbers() {
  GameData& data = *GameOf(*this).gameData;
  if (data.diamond != diamond_) Say(engine(), Diamonds(data.diamond));
  if (data.deletePrice != deletePrice_) Say(engine(), "Delete costs " + Diamonds(data.deletePrice));
  if (data.boompPrice != boompPrice_) Say(engine(), "Bomb costs " + Diamonds(data.boompPrice));
  if (data.GetSoundOn() != soundOn_) Say(engine(), data.GetSoundOn() ? "Sound on" : "Sound off");
  soundOn_ = data.GetSoundOn();
  diamond_ = data.diamond;
  deletePrice_ = data.deletePrice;
  boompPrice_ = data.boompPrice;

  GameObjectManager* gom = GameOf(*this).gameObjectManager;
  eng::Object* o = gom ? gom->GetShopDialog() : nullptr;
  auto* shop = o ? o->GetComponent<ShopDialog>() : nullptr;
  bool open = shop && !shop->disable;
  // The shop can open over NotEnough without a change of state, which SayScreen would miss.
  // shopOpen_ limits this to the frame in which it opens.
  if (open && !shopOpen_ && state_ == EGameState::NotEnough)
    Say(engine(), "Shop, " + Diamonds(data.diamond));
  shopOpen_ = open;
}

}  // namespace quintet
