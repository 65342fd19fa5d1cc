// Requests meant to hurt: hostile replays, bodies too large or too slow, floods.
// Each is answered at once with a 4xx (or 503 when every verifier is busy) and
// one line of reason, and the server goes on answering.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <future>

#include "server/names.h"
#include "server/tests/server_fixture.h"
#include "tests/support/hostile_replays.h"

namespace quintet::server::test {
namespace {

using Clock = std::chrono::steady_clock;

// A connection that sends what a test writes, when it writes it.
class RawClient {
 public:
  explicit RawClient(int port) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    timeval wait{15, 0};
    setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  }
  ~RawClient() { close(fd_); }
  bool Write(const std::string& s) { return send(fd_, s.data(), s.size(), MSG_NOSIGNAL) > 0; }
  // One answer, its headers and its body; what came when the connection closed.
  std::string ReadAnswer() {
    std::string all;
    char buffer[4096];
    for (ssize_t n; (n = recv(fd_, buffer, sizeof buffer, 0)) > 0;) {
      all.append(buffer, n);
      size_t end = all.find("\r\n\r\n");
      size_t length = all.find("Content-Length: ");
      if (end != std::string::npos && length != std::string::npos &&
          all.size() >= end + 4 + std::stoul(all.substr(length + 16)))
        break;
    }
    return all;
  }

 private:
  int fd_ = -1;
};

std::string GameHeaders(size_t length) {
  return "POST /v1/games HTTP/1.1\r\nHost: localhost\r\nContent-Type: application/json\r\n"
         "Content-Length: " +
         std::to_string(length) + "\r\n\r\n";
}

TEST(Abuse, EveryHostileReplayIsRefusedWithTheReadersReason) {
  auto store = TempStore("hostile");
  ServerOptions options = RunningServer::Quiet();
  options.limits = eng::Playback::Limits();  // those of every replay, as the table says them
  RunningServer server(*store, options);
  const int64_t now = time(nullptr);
  const std::string ticket = server.tickets().Write(Ticket{"all", 5, now});
  const std::string first = quintet::test::kFirst;
  for (const quintet::test::Hostile& c : quintet::test::HostileReplays("/tmp/never-written")) {
    if (c.kind == quintet::test::Kind::Fifo || c.kind == quintet::test::Kind::DevZero) continue;
    SCOPED_TRACE(c.name);
    std::string text = c.kind == quintet::test::Kind::Huge
                           ? first + "start\n" + quintet::test::Repeat("frame 0.1\n", 300'000)
                           : c.text;
    // As a ranked game's start, so that the reader judges the rest.
    auto began = Clock::now();
    if (text.size() > options.bodyLimit) {
      RawClient raw(server.port());
      ASSERT_TRUE(raw.Write(GameHeaders(text.size() + 100)));
      std::string answer = raw.ReadAnswer();
      EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << answer;
      EXPECT_NE(answer.find("that a game may be"), std::string::npos) << answer;
      continue;
    }
    if (text.rfind(first, 0) == 0)
      text = WithTheSeedsDraws(text.insert(first.size(), "random seed 5\nstore set diamond 100\n"));
    auto [status, answer] = server.Send(text, 0, ticket);
    EXPECT_LT(Clock::now() - began, std::chrono::seconds(10));
    std::string reason = answer.value("reason", "");
    if (!c.error) {
      EXPECT_EQ(status, 422);
      EXPECT_EQ(answer["code"], "unfinished") << reason;
    } else {
      EXPECT_EQ(status, 422);
      EXPECT_NE(reason.find(c.error), std::string::npos) << reason;
    }
    for (unsigned char ch : reason) EXPECT_GE(ch, 0x20) << reason;
  }
  EXPECT_EQ(server.Client().Get("/healthz")->status, 200);
}

TEST(Abuse, ABodyOverTheLimitIsRefusedBeforeItIsSent) {
  auto store = TempStore("large");
  RunningServer server(*store);
  RawClient raw(server.port());
  auto began = Clock::now();
  ASSERT_TRUE(raw.Write(GameHeaders(size_t{4} << 30)));  // 4 GB announced, none sent
  std::string answer = raw.ReadAnswer();
  EXPECT_LT(Clock::now() - began, std::chrono::seconds(2));
  EXPECT_EQ(answer.rfind("HTTP/1.1 413", 0), 0u) << answer;
  EXPECT_NE(answer.find("more than the"), std::string::npos) << answer;
}

TEST(Abuse, SlowSendersAreCutOff) {
  auto store = TempStore("slow");
  ServerOptions options = RunningServer::Quiet();
  options.readTimeout = 1;
  options.bodySeconds = 2;
  RunningServer server(*store, options);
  struct Case {
    const char* name;
    std::string head;
    bool dripBody;
  } cases[] = {
      {"headers that stop half way", "POST /v1/games HTTP/1.1\r\nHost: local", false},
      {"a body sent a byte at a time", GameHeaders(1000), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawClient raw(server.port());
    auto began = Clock::now();
    ASSERT_TRUE(raw.Write(c.head));
    // A byte every half second: each read is quick, the whole far too slow.
    std::atomic<bool> answered = false;
    std::future<void> drip = std::async(std::launch::async, [&] {
      for (int i = 0; c.dripBody && !answered && i < 20 && raw.Write("x"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    });
    std::string answer = raw.ReadAnswer();
    answered = true;
    EXPECT_LT(Clock::now() - began, std::chrono::seconds(4)) << answer;
    EXPECT_EQ(answer.rfind("HTTP/1.1 4", 0), 0u) << answer;
    drip.wait();
  }
  EXPECT_EQ(server.Client().Get("/healthz")->status, 200);
}

TEST(Abuse, FloodsAreToldWhenToComeBack) {
  auto store = TempStore("flood");
  ServerOptions options = RunningServer::Quiet();
  options.requestsPerMinute = 60;
  options.requestBurst = 3;
  RunningServer byAddress(*store, options);
  int refused = 0;
  for (int i = 0; i < 4; ++i) {
    auto r = byAddress.Client().Get("/v1/daily");
    if (r->status == 429) {
      ++refused;
      EXPECT_EQ(r->get_header_value("Retry-After"), "1");
    }
  }
  EXPECT_EQ(refused, 1);

  options = RunningServer::Quiet();
  options.gamesPerMinute = 1;
  options.gameBurst = 2;
  RunningServer byPlayer(*store, options);
  const std::string ticket = byPlayer.tickets().Write(Ticket{"all", 5, time(nullptr)});
  std::vector<int> statuses;
  for (int i = 0; i < 3; ++i) statuses.push_back(byPlayer.Send("no replay", 0, ticket).first);
  EXPECT_EQ(statuses, (std::vector<int>{422, 422, 429}));
  EXPECT_EQ(byPlayer.Send("no replay", 0, ticket, Player2()).first, 422);  // another player
}

TEST(Abuse, GamesBeyondTheQueueAreToldToComeBack) {
  auto store = TempStore("busy");
  ServerOptions options = RunningServer::Quiet();
  options.workers = 1;
  options.queue = 1;
  RunningServer server(*store, options);
  const int64_t now = time(nullptr);
  RankedGame game = PlayRanked(9);
  const std::string ticket = server.tickets().Write(Ticket{"all", 9, now});
  std::vector<std::future<std::pair<int, Json>>> sent;
  for (int i = 0; i < 12; ++i)
    sent.push_back(std::async(std::launch::async,
                              [&] { return server.Send(game.replay, game.score, ticket); }));
  std::map<int, int> statuses;
  for (auto& f : sent) ++statuses[f.get().first];
  EXPECT_EQ(statuses[200], 1);
  EXPECT_GT(statuses[503], 0);
  EXPECT_EQ(statuses[200] + statuses[409] + statuses[503], 12);
  auto metrics = server.Client().Get("/metrics")->body;
  EXPECT_NE(metrics.find("quintet_games_refused_total{reason=\"busy\"}"), std::string::npos);
}

// A stop that comes before the listeners' threads listen (a test that ends at
// once, a signal at start-up) must still end Run, on every address.
TEST(ServerLife, AStopBeforeRunBeganEndsIt) {
  auto store = TempStore("stop");
  ServerOptions options = RunningServer::Quiet();
  options.host = "localhost";  // two listeners
  ScoreServer server(options, *store, Tickets(kKey));
  std::string error;
  ASSERT_GT(server.Bind(&error), 0) << error;
  server.Stop();
  auto ran = std::async(std::launch::async, [&] { server.Run(); });
  if (ran.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << "Run went on answering after Stop";
    std::_Exit(1);  // the listener never ends: nothing else can be run
  }
}

TEST(Nickname, IsTrimmedAndKeptToItsAlphabetAndLength) {
  struct Case {
    const char* sent;
    const char* kept;  // null: refused
  } cases[] = {
      {"  Ada   Lovelace ", "Ada Lovelace"},
      {"Zo\u00eb_O'Neil-2.0", "Zo\u00eb_O'Neil-2.0"},
      {"\u00a0Ren\u00e9\u00a0", "Ren\u00e9"},
      {"", nullptr},
      {"    ", nullptr},
      {"tab\there", nullptr},
      {"bell\a", nullptr},
      {"\x1b[2Jowned", nullptr},
      {"e\u0301", nullptr},   // a combining accent: only composed letters are kept
      {"\xc3\x28", nullptr},  // broken UTF-8
      {"\xc0\xa0", nullptr},  // an overlong form of a space
      {"<script>", nullptr},
      {"\u202eevil", nullptr},  // a change of writing direction
      {"abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},
      {"abcdefghijklmnopqrstu", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    std::string kept;
    std::string why = NormalizeNickname(c.sent, &kept);
    if (c.kept)
      EXPECT_EQ(kept, c.kept) << why;
    else
      EXPECT_NE(why, "") << kept;
  }
}

}  // namespace
}  // namespace quintet::server::test
