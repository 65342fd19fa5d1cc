// The finished games on their way to the score server, and what the device tells
// it about its player. Each waiting game is kept in the save (its ticket, board,
// score and replay in the engine's texts, the queue's ends in the store), so that
// it survives a restart, a crash and a power cut, and is sent in the background,
// tried again with a growing pause while no answer comes. The player's id is
// random, made once on the device; the nickname is the one thing the player gives.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/function.h"
#include "engine/json.h"
#include "engine/sdk/score_server.h"
#include "game/flow/RunningGame.h"

namespace quintet {

class Submissions : public eng::ComponentOf<Submissions> {
 public:
  static constexpr const char* kNoServer = "No score server is set";
  static constexpr const char* kWaiting = "Waiting for the network";
  static constexpr const char* kNeedsNickname =
      "Choose a nickname to send your game: 1 to 20 letters, digits, spaces and - _ . '";
  static constexpr const char* kNicknameRules = "1 to 20 letters, digits, spaces and - _ . '";
  static constexpr double kFirstPause = 5, kLongestPause = 300;  // seconds between tries
  static constexpr int kLongestNickname = 20;

  struct Pending {
    int id = 0;
    std::string board;  // "all" or the day, as the ticket names it
    int score = 0;
    int tries = 0;
    double nextTry = 0;  // engine time
  };

  void Awake() override;
  void Start() override;
  void Update() override;

  // Whether a score server is set.
  bool Online() const;
  // Keeps a finished game for the board of `ticket`, to be sent.
  void Add(const std::string& ticket, int score, const std::string& replay);
  std::vector<Pending> Queue() const;
  // What happened to the last game sent: "Sent: rank 1,234 of 56,789", the wait for
  // the network, the server's reason for a refusal; "" before any.
  const std::string& message() const { return message_; }
  // The board and the rank of the last game the server took (rank 0 before any).
  struct Ranked {
    std::string board;
    int rank = 0, of = 0, score = 0;
    bool practice = false;
  };
  const Ranked& lastRanked() const { return lastRanked_; }

  // The player's id, 32 hexadecimal digits, made on first use.
  std::string PlayerId();
  std::string Nickname() const;
  // Sets the nickname shown on the boards; "" or why it cannot be one.
  std::string SetNickname(const std::string& nickname);

  // Asks the server, unless the scene has gone by the time the answer comes.
  void Ask(const std::string& method, const std::string& path, const std::string& body,
           eng::Function<void(const eng::sdk::ServerAnswer&, const eng::JsonValue&)> done);
  // The server's one line on a refusal, or a line of the game's when there is none.
  static std::string Reason(const eng::sdk::ServerAnswer& answer, const eng::JsonValue& json);
  // A count as the player reads it: 1,234.
  static std::string Grouped(long long n);

  // Whether a store key is one of those kept here or by the daily challenge, which
  // replays leave out.
  static bool IsOwnKey(const std::string& key);

 private:
  void SendFirst();
  void Answered(const eng::sdk::ServerAnswer& answer, const eng::JsonValue& json);
  void Drop();

  std::shared_ptr<bool> alive_;  // false once the scene has gone
  bool sending_ = false;
  int sentText_ = 0;    // the text of a game sent, removed in a frame after
  long sentFrame_ = 0;  // the frame that sent it, whose commit keeps the queue's end
  int tries_ = 0;
  double nextTry_ = 0;
  std::string message_;
  Ranked lastRanked_;
};

}  // namespace quintet
