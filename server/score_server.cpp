/*
 * Serves the scores over HTTP: it issues seeds with their tickets, takes finished games, replays
 * them to compute their score, and shows the boards. Bind makes one listener an address and gives
 * each the same routes, Run then answers until Stop writes to a pipe. A sent game passes through
 * Games, which reads the body within its limits, then Judge, which has a pool worker play the
 * replay and stores the computed score. The listeners share one Impl, and with it the store, the
 * rate limits and the metrics, so the handlers run on many threads at once.
 */
#include "server/score_server.h"

#include <fcntl.h>
#include <httplib.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <future>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/headless/replay_verdict.h"
#include "server/metrics.h"
#include "server/names.h"
#include "server/ranked_game.h"
#include "server/rate_limit.h"
#include "server/verify_pool.h"

namespace quintet::server {
namespace {

using Json = nlohmann::ordered_json;
constexpr int kRetryBusy = 2;       // seconds: a verifier is free again soon
constexpr int kRetryStoreDown = 5;  // seconds: the database may take a while
constexpr int kMostEntries = 100;
constexpr int kAroundEach = 2;  // entries above and below the player's own

double SystemNow() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void Send(httplib::Response& res, int status, const Json& body) {
  res.status = status;
  res.set_content(body.dump() + "\n", "application/json");
}

// A request refused: the status, a short code and the reason in one line.
void Refuse(httplib::Response& res, int status, const std::string& code, const std::string& reason,
            int retryAfter = 0) {
  // A wait of 0 means that trying again later is not known to help, so no header is sent.
  if (retryAfter > 0) res.set_header("Retry-After", std::to_string(retryAfter));
  Send(res, status, Json{{"verdict", "refused"}, {"code", code}, {"reason", reason}});
}

// The player's id stays out of the answer; the asker only sees which entry is their own.
Json EntryJson(const Entry& e, const std::string& own) {
  Json j{{"rank", e.rank},
         {"nickname", e.nickname},
         {"score", e.score},
         {"game", e.game},
         {"at", e.at}};
  if (!own.empty() && e.player == own) j["own"] = true;
  return j;
}

}  // namespace

struct ScoreServer::Impl {
  Impl(ServerOptions o, Store& s, Tickets t)
      : options(std::move(o)),
        store(s),
        tickets(std::move(t)),
        pool(options.workers > 0
                 ? options.workers
                 : static_cast<int>(std::max(1u, std::thread::hardware_concurrency())),
             options.queue),
        byAddress(options.requestsPerMinute, options.requestBurst),
        byPlayer(options.gamesPerMinute, options.gameBurst) {
    // Set before any listener exists, so the handlers can call options.now without testing it.
    if (!options.now) options.now = SystemNow;
    // A failure is only noted here as -1, because a constructor has no error to return; Bind
    // reports it.
    if (pipe2(stopPipe, O_CLOEXEC) != 0) stopPipe[0] = stopPipe[1] = -1;
  }
  ~Impl() {
    for (int fd : stopPipe)
      if (fd >= 0) close(fd);
  }

  // Members are built in the order of declaration, and the pool and both rate limits read
  // `options`, so it has to stay ahead of them.
  ServerOptions options;
  // Held by reference: the store must outlive the server.
  Store& store;
  Tickets tickets;
  VerifyPool pool;
  RateLimit byAddress, byPlayer;
  Metrics metrics;
  // One listener an address (127.0.0.1 and ::1 for localhost), with the same routes.
  std::vector<std::unique_ptr<httplib::Server>> listeners;
  // Stop writes a byte here and Run, waiting on the other end, stops the listeners:
  // a write is all a signal handler may do, and a listener told to stop before its
  // thread began listening would not hear it.
  int stopPipe[2] = {-1, -1};

  int64_t Now() const { return static_cast<int64_t>(options.now()); }

  // The rate limit of the request's address; false once the answer is 429.
  bool Admit(const httplib::Request& req, httplib::Response& res) {
    // Behind a proxy on this machine, the client's address is the one it names.
    std::string address = req.remote_addr;
    // The header counts only on a connection from this machine; otherwise a client could name a
    // new address, and so get a full bucket, with each request. The cut to 64 characters bounds
    // the size of the key.
    if (options.behindProxy && (address == "127.0.0.1" || address == "::1") &&
        req.has_header("X-Real-IP"))
      address = req.get_header_value("X-Real-IP").substr(0, 64);
    int wait = byAddress.Take(address, options.now());
    if (wait == 0) return true;
    Refuse(res, 429, "rate",
           "too many requests from this address: try again in " + std::to_string(wait) + " s",
           wait);
    return false;
  }

  // Runs `serve`, answering 503 when the store is down.
  template <typename F>
  void WithStore(httplib::Response& res, F serve) {
    // Only StoreDown is caught. Any other exception goes on to the handler set in Routes and
    // becomes a 500. A `return` inside `serve` leaves just the lambda, so callers put nothing
    // after this call that depends on its success.
    try {
      serve();
    } catch (const StoreDown& e) {
      Refuse(res, 503, "store", "the scores cannot be reached: try again shortly", kRetryStoreDown);
    }
  }

  void Routes(httplib::Server& http);
  void Games(const httplib::Request& req, httplib::Response& res,
             const httplib::ContentReader& reader);
  void Judge(const Json& body, httplib::Response& res);
  void Board(const httplib::Request& req, httplib::Response& res);
  Json Ranking(const std::string& board, const std::string& player);
};

// Called once for each listener. The handlers capture `this`, so a client that uses both addresses
// of localhost meets the same state behind them.
void ScoreServer::Impl::Routes(httplib::Server& http) {
  http.set_payload_max_length(options.bodyLimit);
  http.set_read_timeout(options.readTimeout, 0);
  http.set_write_timeout(options.readTimeout, 0);
  http.set_keep_alive_timeout(5);
  http.set_keep_alive_max_count(1000);
  // Copied into the lambda, which httplib calls when it starts to listen; httplib then owns the
  // pool. Each listener has a pool of its own, so localhost may use twice this number of threads.
  int threads = options.httpThreads;
  http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  http.set_exception_handler(
      [](const httplib::Request&, httplib::Response& res, std::exception_ptr e) {
        // The exception's text goes to stderr only. The client gets a fixed sentence, so details
        // of the database or the system stay in the log.
        std::string what = "the server failed";
        try {
          std::rethrow_exception(e);
        } catch (const std::exception& x) {
          what = x.what();
        } catch (...) {
        }
        std::fprintf(stderr, "quintet-server: %s\n", what.c_str());
        Refuse(res, 500, "server", "the server failed on this request");
      });
  http.set_logger([this](const httplib::Request&, const httplib::Response& res) {
    metrics.Answered(res.status);
  });
  // The browser game is served from an origin of its own: every page may read the
  // boards and send games (no cookie or credential is ever taken), and a POST's
  // question before it is answered at once.
  http.set_default_headers({{"Access-Control-Allow-Origin", "*"}});
  // The browser's preflight question is answered without Admit, so it uses up no token, and the
  // browser may keep the answer for 86400 seconds, one day.
  http.Options(".*", [](const httplib::Request&, httplib::Response& res) {
    res.status = 204;
    res.set_header("Access-Control-Allow-Methods", "GET, POST");
    res.set_header("Access-Control-Allow-Headers", "Content-Type");
    res.set_header("Access-Control-Max-Age", "86400");
  });

  // Nothing is stored here. The ticket carries the board and the seed out to the client, and Judge
  // reads both back from it when the game is sent.
  http.Post("/v1/seeds", [this](const httplib::Request& req, httplib::Response& res) {
    if (!Admit(req, res)) return;
    std::optional<Ticket> t = tickets.Issue(Now());
    if (!t) return Refuse(res, 503, "random", "no seed can be made now", kRetryBusy);
    Send(res, 200,
         Json{{"board", t->board},
              {"seed", t->seed},
              {"issued", t->issued},
              {"diamonds", kRankedDiamonds},
              {"ticket", tickets.Write(*t)}});
  });
  http.Get("/v1/daily", [this](const httplib::Request& req, httplib::Response& res) {
    if (!Admit(req, res)) return;
    // The time is read once, so that the date, the ticket and the end of the day agree even when
    // midnight passes during the request.
    int64_t now = Now();
    Ticket t = tickets.Daily(UtcDate(now), now);
    // The next midnight in UTC: at 100000 the division gives day 1, so the day ends at 2 * 86400 =
    // 172800. Exactly at midnight it is the end of the day that begins.
    int64_t ends = (now / 86400 + 1) * 86400;
    Send(res, 200,
         Json{{"date", t.board},
              {"seed", t.seed},
              {"ends", ends},
              {"diamonds", kRankedDiamonds},
              {"ticket", tickets.Write(t)}});
  });
  http.Post("/v1/games", [this](const httplib::Request& req, httplib::Response& res,
                                const httplib::ContentReader& reader) { Games(req, res, reader); });
  http.Get(R"(/v1/boards/([^/]+))",
           [this](const httplib::Request& req, httplib::Response& res) { Board(req, res); });
  // At most 18 digits always fit in a long long, so stoll below cannot overflow.
  http.Get(R"(/v1/games/(\d{1,18})/replay)",
           [this](const httplib::Request& req, httplib::Response& res) {
             if (!Admit(req, res)) return;
             WithStore(res, [&] {
               std::optional<std::string> z = store.Replay(std::stoll(req.matches[1]));
               // The limit is the one that the verifier is given for a sent replay. Lowering it
               // later would turn longer games that are already stored into 404s, since Decompress
               // gives "" for them too.
               std::string text = z ? Decompress(*z, options.limits.bytes) : "";
               if (text.empty()) return Refuse(res, 404, "game", "no game of that number is kept");
               res.set_content(text, "text/plain; charset=utf-8");
             });
           });
  // Neither this route nor /healthz calls Admit, so polling them takes nothing from an address's
  // bucket.
  http.Get("/metrics", [this](const httplib::Request&, httplib::Response& res) {
    res.set_content(metrics.Text(pool.Queued(), pool.workers()), "text/plain; version=0.0.4");
  });
  http.Get("/healthz", [this](const httplib::Request&, httplib::Response& res) {
    WithStore(res, [&] {
      store.Check();
      Send(res, 200, Json{{"ok", true}});
    });
  });
}

// Runs before the body is read, since the route takes a ContentReader. The checks go from the
// headers to the body to its content, so an oversized game is turned away before it takes up
// memory.
void ScoreServer::Impl::Games(const httplib::Request& req, httplib::Response& res,
                              const httplib::ContentReader& reader) {
  auto started = std::chrono::steady_clock::now();
  // Refused before the body is read: the connection closes on what is left of it.
  auto refuseUnread = [&](int status, const std::string& code, const std::string& why) {
    res.set_header("Connection", "close");
    metrics.Refused(code);
    Refuse(res, status, code, why);
  };
  // Admit has already written the 429; only the count is left to do.
  if (!Admit(req, res)) return metrics.Refused("rate");
  // A chunked body has no such header. The length is needed twice: to refuse by size now, and to
  // tell a broken-off body from a whole one later.
  if (!req.has_header("Content-Length"))
    return refuseUnread(411, "length", "a game is sent with its Content-Length");
  size_t length = 0;
  std::string declared = req.get_header_value("Content-Length");
  // Tested by hand because stoull would take a sign or leading blanks, and would throw when the
  // number is too large; 18 digits always fit.
  if (declared.empty() || declared.size() > 18 ||
      declared.find_first_not_of("0123456789") != std::string::npos)
    return refuseUnread(400, "length", "the Content-Length is no number");
  length = std::stoull(declared);
  if (length > options.bodyLimit)
    return refuseUnread(413, "size",
                        "the body is " + declared + " bytes, more than the " +
                            std::to_string(options.bodyLimit) + " that a game may be");
  std::string body;
  // The length is known to be within bodyLimit here, so this cannot reserve more than that.
  body.reserve(length);
  auto deadline = started + std::chrono::seconds(options.bodySeconds);
  bool late = false;
  // Returning false ends the read. The deadline is needed beside the read timeout, which starts
  // anew with each piece: with the default limits, one byte every 4 seconds never meets the 5
  // second timeout, but the byte that comes at 32 seconds is past the 30.
  reader([&](const char* data, size_t size) {
    if (body.size() + size > options.bodyLimit) return false;
    body.append(data, size);
    late = std::chrono::steady_clock::now() > deadline;
    return !late;
  });
  if (late) return refuseUnread(408, "slow", "the body took too long to arrive");
  // A connection that broke off, or a read that was stopped for its size, shows up here as a body
  // of the wrong length.
  if (body.size() != length) return refuseUnread(400, "length", "the body ends before its length");
  // With exceptions off, text that is not JSON parses to a discarded value. That is no object, so
  // Judge answers 400 instead of the handler for exceptions answering 500.
  Judge(nlohmann::ordered_json::parse(body, nullptr, false), res);
  // Timed whatever the verdict was, from the first header check on; requests refused above are not
  // timed.
  metrics.Submitted(
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

// Goes from cheap checks to the dear one: the fields, the names, the player's rate and the ticket
// are settled before a verifier is asked to play. Each refusal is counted under its code and ends
// the request, and nothing is stored before the computed score has matched the one sent.
void ScoreServer::Impl::Judge(const Json& body, httplib::Response& res) {
  auto refuse = [&](int status, const std::string& code, const std::string& why, int retry = 0) {
    metrics.Refused(code);
    Refuse(res, status, code, why, retry);
  };
  // Gives a pointer into `body`, valid while that lives, or null when the field is absent or no
  // string.
  auto text = [&](const char* key) -> const std::string* {
    auto it = body.is_object() ? body.find(key) : body.end();
    return it != body.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
  };
  if (!body.is_object()) return refuse(400, "json", "the body is no JSON object");
  const std::string *player = text("player"), *nickname = text("nickname"),
                    *ticketText = text("ticket"), *replay = text("replay");
  // Only a JSON integer will do: 120.0 is refused even though it is a whole number.
  auto score = body.find("score");
  if (!player || !nickname || !ticketText || !replay || score == body.end() ||
      !score->is_number_integer())
    return refuse(
        400, "fields",
        "a game is sent as {\"player\", \"nickname\", \"ticket\", \"score\", \"replay\"}");
  GameRecord game;
  if (std::string why = NormalizePlayerId(*player, &game.player); !why.empty())
    return refuse(400, "player", why);
  if (std::string why = NormalizeNickname(*nickname, &game.nickname); !why.empty())
    return refuse(400, "nickname", why);
  // Taken by the normalized id, so that the same id in upper and lower case shares one bucket. The
  // token is spent before the ticket and the replay are looked at, so games refused later count as
  // well.
  if (int wait = byPlayer.Take(game.player, options.now()); wait > 0)
    return refuse(429, "rate",
                  "too many games from this player: try again in " + std::to_string(wait) + " s",
                  wait);
  Ticket ticket;
  if (std::string why = tickets.Read(*ticketText, Now(), &ticket); !why.empty())
    return refuse(422, "ticket", why);

  // Played on a verifier; this thread waits for its verdict.
  auto verdict = std::make_shared<std::promise<sim::Json>>();
  // A promise cannot be copied, but a job that holds it by shared_ptr can. The job also has its
  // own copy of the replay's text.
  std::future<sim::Json> ready = verdict->get_future();
  sim::VerifyOptions verify{.drawFromSeed = true, .oneGame = true, .limits = options.limits};
  auto job = [this, verdict, verify, text = *replay] {
    auto t0 = std::chrono::steady_clock::now();
    verdict->set_value(sim::VerifyReplayText(text, "sent", verify));
    metrics.Verified(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  };
  // When the pool takes no more, the game is refused at once with a Retry-After and the promise is
  // dropped; waiting on `ready` without a job would never end.
  if (!pool.Post(std::move(job)))
    return refuse(503, "busy", "every verifier is busy: try again shortly", kRetryBusy);
  sim::Json played = ready.get();
  if (!played["valid"].get<bool>())
    return refuse(422, "replay", played["error"].get<std::string>());
  // After the play, so that a file that is no replay is told what the reader saw.
  if (std::string why = CheckRankedStart(*replay, ticket.seed); !why.empty())
    return refuse(422, "start", why);
  if (played["state"] != "Home_GameOver")
    return refuse(422, "unfinished", "the replay's game has not ended");
  // Compared as long long, so that a sent score too large for int is not cut down to a match:
  // 4294967396 would become 100 in 32 bits. The record gets the computed score.
  int computed = played["score"].get<int>();
  if (computed != score->get<long long>())
    return refuse(422, "score",
                  "the replay plays to a score of " + std::to_string(computed) + ", not the " +
                      score->dump() + " sent");

  game.hash = Sha256Hex(*replay);
  game.board = ticket.board;
  // A seed above the largest int64_t becomes negative but keeps its 64 bits, so casting it back
  // gives the same seed.
  game.seed = static_cast<int64_t>(ticket.seed);
  game.score = computed;
  game.frames = played["frames"].get<long>();
  game.at = Now();
  game.replayZlib = Compress(*replay);
  WithStore(res, [&] {
    Submitted kept = store.Submit(game);
    using O = Submitted::Outcome;
    if (kept.outcome == O::SeedUsed)
      return refuse(409, "seed-used", "the seed of this game was used by an earlier game");
    // The same player sending a replay again goes on to an answer that names the earlier game,
    // which helps a client that lost the first answer.
    if (kept.outcome == O::Duplicate && kept.player != game.player)
      return refuse(409, "duplicate", "this replay was sent before by another player");
    Json answer{
        {"verdict", "accepted"}, {"game", kept.game}, {"board", game.board}, {"score", computed}};
    if (kept.outcome == O::Practice) {
      metrics.Refused("practice");
      // Replaces the whole answer, since a practice game is given no game number.
      answer =
          Json{{"verdict", "practice"},
               {"code", "practice"},
               {"reason", "your first daily game of " + game.board + " is the one that counts"},
               {"board", game.board},
               {"score", computed}};
    } else if (kept.outcome == O::Duplicate) {
      metrics.Refused("duplicate");
      answer["verdict"] = "duplicate";
      answer["code"] = "duplicate";
      answer["reason"] = "this replay was accepted before, as game " + std::to_string(kept.game);
    } else {
      metrics.Accepted();
      answer["best"] = kept.best;
    }
    // Read after Submit, so that the rank takes in what this game changed. The keys are added to
    // the answer beside the verdict.
    answer.update(Ranking(game.board, game.player));
    // Practice and duplicate games answer 409 with a full body, so a client has to read the
    // verdict and not treat each 409 as a bare refusal.
    Send(res, kept.outcome == O::Accepted ? 200 : 409, answer);
  });
}

// A player without an entry on the board gets null for the rank and the best score, while `of`
// still tells how many entries there are.
Json ScoreServer::Impl::Ranking(const std::string& board, const std::string& player) {
  std::optional<Entry> own = store.RankOf(board, player);
  return Json{{"rank", own ? Json(own->rank) : Json()},
              {"bestScore", own ? Json(own->score) : Json()},
              {"of", store.Count(board)}};
}

void ScoreServer::Impl::Board(const httplib::Request& req, httplib::Response& res) {
  if (!Admit(req, res)) return;
  std::string board = req.matches[1];
  int64_t now = Now();
  // Replaced before the check, so the answer names the actual day and not "today".
  if (board == "today") board = UtcDate(now);
  if (board != "all" && !IsDate(board))
    return Refuse(res, 404, "board", "the boards are \"all\", \"today\" and the days (YYYY-MM-DD)");
  int limit = 10;
  if (req.has_param("limit")) {
    std::string l = req.get_param_value("limit");
    // The order matters: stoi runs only on one to three digits, so it can neither throw nor
    // overflow. "0" and "101" fail on the range, while "007" passes as 7.
    if (l.empty() || l.size() > 3 || l.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(l) < 1 || std::stoi(l) > kMostEntries)
      return Refuse(res, 400, "limit", "the limit is a number from 1 to 100");
    limit = std::stoi(l);
  }
  std::string player;
  if (req.has_param("around"))
    if (std::string why = NormalizePlayerId(req.get_param_value("around"), &player); !why.empty())
      return Refuse(res, 400, "player", why);
  WithStore(res, [&] {
    // Made as arrays so that an empty board answers [] and not null. The answer is sent only after
    // the last read from the store, so a store that fails midway leaves nothing half written
    // before the 503.
    Json top = Json::array(), around = Json::array();
    for (const Entry& e : store.Ranks(board, 1, limit)) top.push_back(EntryJson(e, player));
    // Stays null when no player was asked for or the player has no entry; `around` is then empty.
    Json own;
    if (!player.empty()) {
      if (std::optional<Entry> e = store.RankOf(board, player)) {
        own = EntryJson(*e, player);
        for (const Entry& n : store.Around(board, *e, kAroundEach))
          around.push_back(EntryJson(n, player));
      }
    }
    Send(res, 200,
         Json{{"board", board},
              {"total", store.Count(board)},
              {"top", top},
              {"own", own},
              {"around", around}});
  });
}

ScoreServer::ScoreServer(ServerOptions options, Store& store, Tickets tickets)
    : impl_(std::make_unique<Impl>(std::move(options), store, std::move(tickets))) {}

// Stop only wakes Run and does not wait for it, so Run must have returned before the server is
// destroyed.
ScoreServer::~ScoreServer() {
  Stop();
}

int ScoreServer::Bind(std::string* error) {
  std::vector<std::string> hosts = {impl_->options.host};
  // localhost is both addresses: clients that try only the first find the server.
  if (hosts[0] == "localhost") hosts = {"127.0.0.1", "::1"};
  int port = impl_->options.port;
  // Without the pipe, the read in Run would fail at once and the server would stop as soon as it
  // started.
  if (impl_->stopPipe[0] < 0) {
    *error = std::string("cannot make the pipe that stops the server: ") + std::strerror(errno);
    return -1;
  }
  for (const std::string& host : hosts) {
    auto http = std::make_unique<httplib::Server>();
    impl_->Routes(*http);
    bool bound =
        port == 0 ? (port = http->bind_to_any_port(host)) > 0 : http->bind_to_port(host, port);
    if (bound) {
      impl_->listeners.push_back(std::move(http));
    } else if (impl_->listeners.empty()) {
      *error = "cannot listen on " + host + ":" + std::to_string(impl_->options.port);
      return -1;
    }
  }
  return port;
}

// Needs a Bind that succeeded. Each listener blocks on a thread of its own, while this one waits
// for the byte from Stop.
void ScoreServer::Run() {
  std::vector<std::future<bool>> listening;
  for (auto& http : impl_->listeners)
    listening.push_back(std::async(std::launch::async,
                                   [server = http.get()] { return server->listen_after_bind(); }));
  char byte = 0;
  // A signal may interrupt the read, which is then repeated; if its handler called Stop, the next
  // read finds the byte.
  while (read(impl_->stopPipe[0], &byte, 1) < 0 && errno == EINTR) {
  }
  for (size_t i = 0; i < listening.size(); ++i) {
    // httplib hears stop() only once it listens: ask until it does, then once.
    httplib::Server& http = *impl_->listeners[i];
    // Also ends when the listener has returned by itself, in which case it never runs again and
    // there is nothing to stop.
    while (listening[i].wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) {
      if (http.is_running()) {
        http.stop();
        break;
      }
    }
    listening[i].wait();
  }
}

void ScoreServer::Stop() {
  const char byte = 1;
  if (write(impl_->stopPipe[1], &byte, 1) < 0) {
    // A full pipe already holds a stop; a closed one has no Run to tell.
  }
}

}  // namespace quintet::server
