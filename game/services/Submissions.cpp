/*
 * Keeps finished games in a queue that survives restarts and sends them to the score server one at
 * a time, oldest first. Add writes a game's text and then moves the queue's end; Update, once any
 * pause is over, has SendFirst post the first game, and Answered either drops it or sets a longer
 * pause. The ids in the store bound the queue, while the pause and the number of tries live only
 * in memory and concern the first game alone. Update also deletes a dropped game's text, in a
 * later frame than the drop.
 */
#include "game/services/Submissions.h"

#include <algorithm>
#include <cstdint>
#include <random>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/store.h"

namespace quintet {

namespace {

// The queue's ends in the store: the ids of the first waiting game and of the
// next one to come; the player's id as four words. Each waiting game's text is
// "send-ID.txt": its ticket, its score, then its replay.
constexpr const char* kFirst = "netFirst";
// The waiting ids run from kFirst up to but not including kNext, so equal ends mean an empty
// queue.
constexpr const char* kNext = "netNext";
constexpr const char* kPlayer = "netPlayer";
constexpr const char* kNicknameText = "nickname.txt";

std::string TextName(int id) {
  return "send-" + std::to_string(id) + ".txt";
}

struct Kept {
  std::string ticket;
  int score = 0;
  std::string replay;
};

// A kept game's text read back; false when it is not one the game wrote.
bool ReadKept(const std::string& text, Kept* kept) {
  size_t first = text.find('\n');
  size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
  if (second == std::string::npos) return false;
  kept->ticket = text.substr(0, first);
  std::string score = text.substr(first + 1, second - first - 1);
  // Nine digits at most, so std::stoi below cannot go out of range: 999999999 still fits an int.
  if (score.empty() || score.size() > 9 ||
      !std::all_of(score.begin(), score.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  kept->score = std::stoi(score);
  kept->replay = text.substr(second + 1);
  return !kept->ticket.empty() && !kept->replay.empty();
}

// The board a ticket is for: its first field ("all" or the day).
std::string BoardOf(const std::string& ticket) {
  return ticket.substr(0, ticket.find('.'));
}

}  // namespace

bool Submissions::IsOwnKey(const std::string& key) {
  // Searching backwards from position 0 can match only at the start of the key, so these are
  // prefix tests.
  return key.rfind("net", 0) == 0 || key.rfind("daily", 0) == 0 || key.rfind("main", 0) == 0;
}

void Submissions::Awake() {
  RunningGame::Of(*this).submissions = this;
  // Callbacks hold only weak pointers to this flag, so replacing or destroying it expires them and
  // their answers are ignored.
  alive_ = std::make_shared<bool>(true);
  sending_ = false;
  sentText_ = 0;
  tries_ = 0;
  nextTry_ = 0;
  message_.clear();
  lastRanked_ = {};
}

bool Submissions::Online() const {
  return !engine().scoreServer().address().empty();
}

std::string Submissions::Grouped(long long n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  // Commas go in from the right, so the positions still to come stay valid: "1234567" becomes
  // "1234,567", then "1,234,567".
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<size_t>(at), ",");
  return (n < 0 ? "-" : "") + digits;
}

std::string Submissions::PlayerId() {
  eng::KeyValueStore& store = engine().store();
  static constexpr char kHex[] = "0123456789abcdef";
  if (!store.Has(std::string(kPlayer) + "0")) {
    std::random_device entropy;
    for (int i = 0; i < 4; ++i)
      store.Set(kPlayer + std::to_string(i), static_cast<int>(static_cast<uint32_t>(entropy())));
  }
  std::string id;
  for (int i = 0; i < 4; ++i) {
    uint32_t word = static_cast<uint32_t>(store.Get(kPlayer + std::to_string(i), 0));
    // The highest four bits come first and zeros are kept, so each word gives eight digits: 0x2a
    // becomes "0000002a".
    for (int shift = 28; shift >= 0; shift -= 4) id += kHex[(word >> shift) & 15];
  }
  return id;
}

std::string Submissions::Nickname() const {
  std::optional<std::string> kept = engine().texts().Get(kNicknameText);
  return kept.value_or("");
}

std::string Submissions::SetNickname(const std::string& nickname) {
  // As the boards show it: no spaces at the ends, one for each run of them.
  std::string shown;
  for (char c : nickname) {
    if (c == ' ' && (shown.empty() || shown.back() == ' ')) continue;
    shown += c;
  }
  // The loop above leaves one trailing space at most, so one pop is enough.
  if (!shown.empty() && shown.back() == ' ') shown.pop_back();
  size_t characters = 0;
  for (char c : shown) {
    unsigned char u = static_cast<unsigned char>(c);
    // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so a two-byte letter
    // counts once toward the limit.
    if ((u & 0xc0) != 0x80) ++characters;
    bool allowed = u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                   (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '_' || c == '.' ||
                   c == '\'';
    if (!allowed)
      return "A nickname holds only letters, digits, spaces and - _ . ' (not \"" +
             std::string(1, c) + "\")";
  }
  if (characters == 0 || characters > static_cast<size_t>(kLongestNickname))
    return "A nickname is 1 to " + std::to_string(kLongestNickname) + " characters long";
  if (std::string problem = engine().texts().Put(kNicknameText, shown); !problem.empty())
    return "The nickname could not be kept: " + problem;
  // A game held for want of a nickname goes now.
  if (message_ == kNeedsNickname) {
    // Clearing the pause lets Update send on its next run rather than wait out kLongestPause.
    message_.clear();
    nextTry_ = 0;
  }
  return "";
}

void Submissions::Add(const std::string& ticket, int score, const std::string& replay) {
  eng::KeyValueStore& store = engine().store();
  int first = store.Get(kFirst, 1), next = store.Get(kNext, 1);
  // Ends that make no sense restart as an empty queue at `next`: 5 and 3 become 3 and 3.
  if (first < 1 || next < first) first = next = std::max(1, next);
  // The replay comes last because it may itself hold newlines: ReadKept splits only at the first
  // two.
  std::string text = ticket + "\n" + std::to_string(score) + "\n" + replay;
  // The text is stored before the ends move, so a failure here leaves the queue as it was.
  if (std::string problem = engine().texts().Put(TextName(next), text); !problem.empty()) {
    engine().log().Error("The finished game could not be kept to be sent: " + problem);
    message_ = "This game could not be kept to be sent: " + problem;
    return;
  }
  store.Set(kFirst, first);
  store.Set(kNext, next + 1);
  // The game is in the save once this frame's commit is: a point worth keeping.
  store.DurablePoint();
  // A new game also cuts short the pause of the one at the front.
  tries_ = 0;
  nextTry_ = 0;
}

std::vector<Submissions::Pending> Submissions::Queue() const {
  std::vector<Pending> queue;
  eng::Engine& engine = this->engine();
  int first = engine.store().Get(kFirst, 1), next = engine.store().Get(kNext, 1);
  for (int id = first; id < next && queue.size() < 1000; ++id) {
    Kept kept;
    std::optional<std::string> text = engine.texts().Get(TextName(id));
    // A game that cannot be read is only passed over here; SendFirst is what drops it.
    if (!text || !ReadKept(*text, &kept)) continue;
    Pending p{id, BoardOf(kept.ticket), kept.score, 0, 0};
    // Only the first game is ever tried, so the others show no tries.
    if (id == first) {
      p.tries = tries_;
      p.nextTry = nextTry_;
    }
    queue.push_back(p);
  }
  return queue;
}

void Submissions::Start() {
  // A text that a power cut left behind, its entry gone from the queue.
  int first = engine().store().Get(kFirst, 1);
  if (first > 1 && engine().texts().Get(TextName(first - 1)))
    engine().texts().Remove(TextName(first - 1));
}

void Submissions::Update() {
  eng::Engine& engine = this->engine();
  // Comes before the early returns, so a dropped game's text is deleted even when nothing more is
  // to be sent.
  if (sentText_ > 0 && engine.frameCount() > sentFrame_) {
    engine.texts().Remove(TextName(sentText_));
    sentText_ = 0;
  }
  if (sending_ || !Online()) return;
  int first = engine.store().Get(kFirst, 1), next = engine.store().Get(kNext, 1);
  if (first >= next) return;
  if (engine.preciseNow() < nextTry_) {
    engine.WakeBy(nextTry_);
    return;
  }
  SendFirst();
}

void Submissions::Drop() {
  eng::KeyValueStore& store = engine().store();
  int first = store.Get(kFirst, 1);
  // The text goes once the queue's new end is in the save: a power cut before
  // that finds it again and sends it again, which the server answers as sent.
  store.Set(kFirst, first + 1);
  sentText_ = first;
  sentFrame_ = engine().frameCount();
  // The next game starts with no pause inherited from this one.
  tries_ = 0;
  nextTry_ = 0;
}

void Submissions::SendFirst() {
  eng::Engine& engine = this->engine();
  int first = engine.store().Get(kFirst, 1);
  Kept kept;
  std::string problem;
  std::optional<std::string> text = engine.texts().Get(TextName(first), &problem);
  if (!text || !ReadKept(*text, &kept)) {
    // A power cut between the queue's end and its text, or a damaged file.
    engine.log().Error("The finished game " + std::to_string(first) +
                       " waiting to be sent cannot be read" +
                       (problem.empty() ? std::string() : ": " + problem) + "; it is left out");
    Drop();
    return;
  }
  std::string nickname = Nickname();
  if (nickname.empty()) {
    // While the message still says a nickname is needed, the retry every 300 seconds does not ask
    // again.
    if (message_ != kNeedsNickname) {
      std::weak_ptr<bool> alive = alive_;
      engine.scoreServer().AskNickname(kNicknameRules, [this, alive](const std::string& name) {
        return alive.expired() ? std::string("The game has closed") : SetNickname(name);
      });
    }
    message_ = kNeedsNickname;
    nextTry_ = engine.preciseNow() + kLongestPause;
    return;
  }
  std::string body = "{\"player\": " + eng::JsonString(PlayerId()) +
                     ", \"nickname\": " + eng::JsonString(nickname) +
                     ", \"ticket\": " + eng::JsonString(kept.ticket) +
                     ", \"score\": " + std::to_string(kept.score) +
                     ", \"replay\": " + eng::JsonString(kept.replay) + "}";
  // Set before the call, so that an answer arriving during Ask is not overwritten by this line.
  sending_ = true;
  Ask("POST", "/v1/games", body,
      [this](const eng::sdk::ServerAnswer& a, const eng::JsonValue& j) { Answered(a, j); });
}

void Submissions::Answered(const eng::sdk::ServerAnswer& answer, const eng::JsonValue& json) {
  sending_ = false;
  std::string verdict = json["verdict"].Text();
  std::string code = json["code"].Text();
  // A 200 that is not the server's verdict (a captive portal's page) is no answer.
  bool counted = (answer.status == 200 && verdict == "accepted") ||
                 (answer.status == 409 && code == "duplicate" && json["rank"].Integer() > 0);
  // Practice is settled too, so the game leaves the queue like a counted one.
  bool practice = answer.status == 409 && code == "practice";
  if (counted || practice) {
    lastRanked_ = {json["board"].Text(), static_cast<int>(json["rank"].Integer()),
                   static_cast<int>(json["of"].Integer()),
                   static_cast<int>(json["score"].Integer()), practice};
    std::string rank = "rank " + Grouped(lastRanked_.rank) + " of " + Grouped(lastRanked_.of);
    message_ = practice ? "Practice: your first game of the day counts, " + rank : "Sent: " + rank;
    engine().Announce(message_);
    Drop();
    return;
  }
  // No answer, a 200 without a verdict, a timeout, too many requests or a server error leave the
  // game in the queue; other statuses refuse it for good.
  bool later = answer.status == 0 || answer.status == 200 || answer.status == 408 ||
               answer.status == 429 || answer.status >= 500;
  if (later) {
    ++tries_;
    double pause = kFirstPause;
    // The pause doubles with each try: 5, 10, 20 and on to 160 seconds after the sixth; the
    // seventh reaches 320 and is cut to 300.
    for (int i = 1; i < tries_ && pause < kLongestPause; ++i) pause *= 2;
    pause = std::min(pause, kLongestPause);
    nextTry_ = engine().preciseNow() + pause;
    // Announced only when the message changes, not after each failed try.
    if (message_ != kWaiting) engine().Announce(kWaiting);
    message_ = kWaiting;
    return;
  }
  message_ = "Not ranked: " + Reason(answer, json);
  engine().log().Info("The score server refused a finished game: " + Reason(answer, json));
  engine().Announce(message_);
  // Dropping a refused game keeps it from blocking those behind it.
  Drop();
}

std::string Submissions::Reason(const eng::sdk::ServerAnswer& answer, const eng::JsonValue& json) {
  std::string reason = json["reason"].Text();
  if (!reason.empty()) return reason;
  if (answer.status == 0)
    return answer.problem.empty() ? std::string("the server did not answer") : answer.problem;
  return "the server answered " + std::to_string(answer.status);
}

void Submissions::Ask(
    const std::string& method, const std::string& path, const std::string& body,
    eng::Function<void(const eng::sdk::ServerAnswer&, const eng::JsonValue&)> done) {
  std::weak_ptr<bool> alive = alive_;
  engine().scoreServer().Send(
      method, path, body, [alive, done](const eng::sdk::ServerAnswer& answer) {
        // Checked before `done`, whose captures may point to a component that is gone.
        if (alive.expired()) return;
        std::optional<eng::JsonValue> json = eng::JsonValue::Parse(answer.body);
        // A body that is not JSON still reaches `done`, as a default value, so that the status can
        // be judged.
        done(answer, json ? *json : eng::JsonValue());
      });
}

}  // namespace quintet
