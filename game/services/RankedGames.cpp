#include "game/services/RankedGames.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "engine/store.h"
#include "game/board/BoardCells.h"
#include "game/board/CheckComplete.h"
#include "game/board/CheckGameOver.h"
#include "game/board/GameData.h"
#include "game/board/SaveData.h"
#include "game/board/board_geometry.h"
#include "game/core/game.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/GameState.h"
#include "game/flow/ScreenButton.h"
#include "game/piece/newblock.h"
#include "game/services/Submissions.h"

namespace quintet {

namespace {

// The store's keys of the daily challenge: whether the game's keys hold the daily
// game now, the day of that game (YYYYMMDD), whether it counts, and the last day
// whose counting game has ended. The main game waits under "main" + its key.
// The line under the game: its largest size, the width it may take and a bold
// glyph's mean width in its size.
constexpr float kLineSize = 34, kLineWidth = 1020, kGlyphWidth = 0.62f;

constexpr const char* kActive = "dailyActive";
constexpr const char* kDate = "dailyDate";
constexpr const char* kCounts = "dailyCounts";
constexpr const char* kDone = "dailyDone";
// A game of the all-time board plays with the diamonds of every ranked game; the
// player's own wait here (with "netPurse" at 1) and take the game's gains and costs
// when it ends.
constexpr const char* kPurse = "netPurse";
constexpr const char* kWallet = "netWallet";
// The tickets at hand, in the engine's texts: "SEED\nTICKET", the daily one with
// its day first.
constexpr const char* kDailyTicket = "daily-ticket.txt";
constexpr const char* kSeedTicket = "seed-ticket.txt";
constexpr const char* kGameTicket = "game-ticket.txt";  // the game in progress's

struct Ticket {
  std::string date;  // the daily ticket's day, YYYY-MM-DD
  uint64_t seed = 0;
  std::string text;
};

std::optional<Ticket> ReadTicket(eng::Engine& engine, const char* name, bool dated) {
  std::optional<std::string> kept = engine.texts().Get(name);
  if (!kept) return std::nullopt;
  std::vector<std::string> lines;
  size_t at = 0;
  while (at <= kept->size() && lines.size() < 3) {
    size_t end = std::min(kept->find('\n', at), kept->size());
    lines.push_back(kept->substr(at, end - at));
    at = end + 1;
  }
  Ticket t;
  size_t first = dated ? 1 : 0;
  if (lines.size() < first + 2 || !eng::ParseSeed(lines[first], &t.seed) ||
      lines[first + 1].empty())
    return std::nullopt;
  if (dated) t.date = lines[0];
  t.text = lines[first + 1];
  return t;
}

// YYYY-MM-DD as YYYYMMDD, or 0 for any other text.
int DateNumber(const std::string& date) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return 0;
  int n = 0;
  for (size_t i = 0; i < date.size(); ++i) {
    if (i == 4 || i == 7) continue;
    if (date[i] < '0' || date[i] > '9') return 0;
    n = n * 10 + (date[i] - '0');
  }
  return n;
}

// A ticket the server issued, as it is kept (see ReadTicket), or nothing when the
// answer holds none.
std::optional<std::string> TicketText(const eng::sdk::ServerAnswer& a, const eng::JsonValue& j,
                                      bool dated) {
  uint64_t seed = 0;
  std::string date = j["date"].Text(), ticket = j["ticket"].Text();
  if (a.status != 200 || ticket.empty() || ticket.find('\n') != std::string::npos ||
      (dated && DateNumber(date) == 0) ||
      !eng::ParseSeed(std::to_string(j["seed"].Integer(-1)), &seed))
    return std::nullopt;
  return (dated ? date + "\n" : std::string()) + std::to_string(seed) + "\n" + ticket;
}

// The keys of a game in progress, with what a new game holds under each.
struct SlotKey {
  std::string key;
  int fresh;
};
std::vector<SlotKey> SlotKeys() {
  std::vector<SlotKey> keys;
  for (int i = 0; i < kCellCount; ++i) keys.push_back({SaveData::CellKey(i), kEmpty});
  keys.push_back({"score", 0});
  keys.push_back({"diamond", 0});
  keys.push_back({SaveData::kPieceKey, 0});
  keys.push_back({"deletePrice", core::kFirstDeletePrice});
  keys.push_back({"boompPrice", core::kFirstBombPrice});
  keys.push_back({"maxData", core::kFirstMaxData});
  return keys;
}

}  // namespace

void RankedGames::Awake() {
  RunningGame::Of(*this).rankedGames = this;
  askingDaily_ = askingSeed_ = startWhenHere_ = startingDaily_ = seedKept_ = false;
  dailyDate_.clear();
  nextDaily_ = nextSeed_ = 0;
  status_.clear();
}

void RankedGames::SettlePurse() {
  eng::KeyValueStore& store = engine().store();
  GameData* data = GameOf(*this).gameData;
  if (store.Get(kPurse, 0) != 1 || !data) return;
  long long own =
      static_cast<long long>(store.Get(kWallet, 0)) + data->diamond - core::kRankedDiamonds;
  data->SetDiamond(static_cast<int>(std::clamp<long long>(own, 0, INT_MAX)));
  store.Set(kPurse, 0);
}

void RankedGames::Start() {
  // A game that went on after a restart is no longer one recorded from its start:
  // the server would refuse it, so it is not sent.
  engine().texts().Remove(kGameTicket);
  if (!dailyActive()) SettlePurse();
  std::optional<Ticket> daily = ReadTicket(engine(), kDailyTicket, true);
  dailyDate_ = daily ? daily->date : "";
  seedKept_ = ReadTicket(engine(), kSeedTicket, false).has_value();
  if (engine().store().Get(kActive, 0) == 1 && engine().store().Get(kCounts, 0) == 1)
    engine().store().Set(kCounts, 0);
}

bool RankedGames::CouldCount() const {
  Submissions* sent = GameOf(*this).submissions;
  GameData* data = GameOf(*this).gameData;
  if (!sent || !sent->Online() || dailyActive() || !data || data->GetScore() != 0) return false;
  if (data->Mirror() != rules::Board{}) return false;
  return seedKept_;
}

bool RankedGames::dailyActive() const {
  return engine().store().Get(kActive, 0) == 1;
}

bool RankedGames::dailyPractice() const {
  return dailyActive() && engine().store().Get(kCounts, 0) != 1;
}

std::string RankedGames::UtcToday() const {
  long long days = engine().clock() / 86400;
  // From days since 1970 to the civil date (proleptic Gregorian).
  long long z = days + 719468;
  long long era = (z >= 0 ? z : z - 146096) / 146097;
  long long doe = z - era * 146097;
  long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long long y = yoe + era * 400;
  long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long long mp = (5 * doy + 2) / 153;
  long long d = doy - (153 * mp + 2) / 5 + 1;
  long long m = mp < 10 ? mp + 3 : mp - 9;
  if (m <= 2) ++y;
  auto digits = [](long long v, size_t width) {
    std::string text = std::to_string(v);
    return std::string(text.size() < width ? width - text.size() : 0, '0') + text;
  };
  return digits(y, 4) + "-" + digits(m, 2) + "-" + digits(d, 2);
}

std::string RankedGames::Line() const {
  Submissions* sent = GameOf(*this).submissions;
  if (!sent || !sent->Online()) return "";
  EGameState state = GameState::GetState(GameOf(*this));
  if (state == EGameState::Home_GameOver) return sent->message();
  if (!status_.empty()) return status_;
  if (dailyActive()) return dailyPractice() ? kPractice : kDaily;
  if (state == EGameState::Home_First) return sent->message();
  return "";
}

void RankedGames::Update() {
  Submissions* sent = GameOf(*this).submissions;
  bool online = sent && sent->Online();
  EGameState state = GameState::GetState(GameOf(*this));
  if (eng::Object* button = dailyButton.get())
    button->SetActive(online && state == EGameState::Home_First && !dailyActive());
  if (eng::Object* shown = line.get()) {
    std::string text = Line();
    shown->SetActive(!text.empty());
    if (auto* label = shown->GetComponent<eng::Label>(); label && label->text != text) {
      label->text = text;
      // One line across the screen: a long reason of the server's is set smaller.
      size_t characters = 0;
      for (char c : text) characters += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
      label->size =
          std::min(kLineSize, kLineWidth / (kGlyphWidth * static_cast<float>(characters)));
    }
  }
  if (!online) return;
  double now = engine().preciseNow();
  bool today = dailyDate_ == UtcToday();
  if (!today && !askingDaily_ && now >= nextDaily_) AskDaily();
  if (!seedKept_ && !askingSeed_ && now >= nextSeed_) AskSeed();
  if (startWhenHere_ && today) {
    startWhenHere_ = false;
    if (state == EGameState::Home_First) StartDaily();
  }
}

void RankedGames::AskDaily() {
  askingDaily_ = true;
  GameOf(*this).submissions->Ask("GET", "/v1/daily", "",
                                 [this](const eng::sdk::ServerAnswer& a, const eng::JsonValue& j) {
                                   askingDaily_ = false;
                                   std::optional<std::string> kept = TicketText(a, j, true);
                                   if (!kept) {
                                     nextDaily_ = engine().preciseNow() + kRetry;
                                     if (startWhenHere_) status_ = kNeedsNetwork;
                                     return;
                                   }
                                   if (engine().texts().Put(kDailyTicket, *kept).empty())
                                     dailyDate_ = kept->substr(0, kept->find('\n'));
                                   if (status_ == kFetching || status_ == kNeedsNetwork)
                                     status_.clear();
                                 });
}

void RankedGames::AskSeed() {
  askingSeed_ = true;
  GameOf(*this).submissions->Ask("POST", "/v1/seeds", "",
                                 [this](const eng::sdk::ServerAnswer& a, const eng::JsonValue& j) {
                                   askingSeed_ = false;
                                   std::optional<std::string> kept = TicketText(a, j, false);
                                   if (kept && engine().texts().Put(kSeedTicket, *kept).empty())
                                     seedKept_ = true;
                                   else
                                     nextSeed_ = engine().preciseNow() + kRetry;
                                 });
}

void RankedGames::PressDaily() {
  Submissions* sent = GameOf(*this).submissions;
  if (!sent || !sent->Online()) {
    status_ = Submissions::kNoServer;
    engine().Announce(status_);
    return;
  }
  std::optional<Ticket> daily = ReadTicket(engine(), kDailyTicket, true);
  if (daily && daily->date == UtcToday()) {
    StartDaily();
    return;
  }
  startWhenHere_ = true;
  status_ = askingDaily_ || engine().preciseNow() >= nextDaily_ ? kFetching : kNeedsNetwork;
  nextDaily_ = 0;
  engine().Announce(status_);
}

void RankedGames::SwapSlot(const char* from, const char* to) {
  eng::KeyValueStore& store = engine().store();
  for (const SlotKey& k : SlotKeys()) store.Set(to + k.key, store.Get(from + k.key, k.fresh));
}

void RankedGames::StartDaily() {
  std::optional<Ticket> daily = ReadTicket(engine(), kDailyTicket, true);
  if (!daily) return;
  RunningGame& game = GameOf(*this);
  eng::KeyValueStore& store = engine().store();
  int date = DateNumber(daily->date);
  if (!dailyActive()) SwapSlot("", "main");
  store.Set(kActive, 1);
  store.Set(kDate, date);
  store.Set(kCounts, store.Get(kDone, 0) == date ? 0 : 1);
  status_.clear();
  startingDaily_ = true;
  StartNewGame(game);
  engine().Announce(dailyPractice() ? kPractice : kDaily);
}

std::optional<uint64_t> RankedGames::SeedForNewGame() {
  engine().texts().Remove(kGameTicket);
  startingDaily_ = false;
  // A new game while the daily one is up is the day's game dealt again.
  if (dailyActive()) {
    std::optional<Ticket> daily = ReadTicket(engine(), kDailyTicket, true);
    if (!daily || DateNumber(daily->date) != engine().store().Get(kDate, 0)) return std::nullopt;
    GameOf(*this).gameData->SetDiamond(core::kRankedDiamonds);
    return daily->seed;
  }
  SettlePurse();
  Submissions* sent = GameOf(*this).submissions;
  if (!sent || !sent->Online()) return std::nullopt;
  std::optional<Ticket> ticket = ReadTicket(engine(), kSeedTicket, false);
  if (!ticket) return std::nullopt;
  // A seed draws one game: it goes with this one.
  engine().texts().Put(kGameTicket, std::to_string(ticket->seed) + "\n" + ticket->text);
  engine().texts().Remove(kSeedTicket);
  seedKept_ = false;
  GameData* data = GameOf(*this).gameData;
  engine().store().Set(kWallet, data->diamond);
  engine().store().Set(kPurse, 1);
  data->SetDiamond(core::kRankedDiamonds);
  return ticket->seed;
}

void RankedGames::Finished(int score, const std::string& replay) {
  Submissions* sent = GameOf(*this).submissions;
  if (!sent) return;
  eng::KeyValueStore& store = engine().store();
  if (dailyActive()) {
    if (store.Get(kCounts, 0) != 1) return;
    store.Set(kCounts, 0);
    std::optional<Ticket> daily = ReadTicket(engine(), kDailyTicket, true);
    if (!daily || DateNumber(daily->date) != store.Get(kDate, 0)) return;
    store.Set(kDone, store.Get(kDate, 0));
    sent->Add(daily->text, score, replay);
    return;
  }
  std::optional<Ticket> ticket = ReadTicket(engine(), kGameTicket, false);
  engine().texts().Remove(kGameTicket);
  if (ticket) sent->Add(ticket->text, score, replay);
  SettlePurse();
}

bool RankedGames::LeaveFinishedDaily() {
  RunningGame& game = GameOf(*this);
  if (!dailyActive() || !game.checkGameOver->IsGameOver()) return false;
  game.checkComplete->StopMove();
  SwapSlot("main", "");
  engine().store().Set(kActive, 0);
  Reload();
  GameState::SetState(game, EGameState::Home_First);
  // The main game's replay begins again here, as a start with its save would show it.
  engine().recorder().Retake({"run 1.5"});
  return true;
}

void RankedGames::Reload() {
  RunningGame& game = GameOf(*this);
  game.boardCells->Start();
  game.gameData->Start();
  if (eng::Object* o = game.gameObjectManager->GetNewBlock())
    if (auto* piece = o->GetComponent<newblock>()) piece->Start();
}

}  // namespace quintet
