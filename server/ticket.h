// The server's signed seeds. A ranked game draws from a seed that the server
// issued: a ticket names the board the seed is for ("all", or a day's date for
// the daily game), the seed and when it was issued, signed with the server's key
// (HMAC-SHA256), so that a client can neither choose its seed nor move a daily
// seed to another day. The daily seed itself comes from the key and the date: the
// same for everybody on a UTC day, and nobody can know it before.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quintet::server {

// The signing key: read from `path`, or made there (32 random bytes, in hex, with
// mode 0600) when no file is there. "" or one line saying what went wrong.
std::string LoadOrMakeKey(const std::string& path, std::string* key);

struct Ticket {
  std::string board;  // "all", or the date of a daily game (YYYY-MM-DD)
  uint64_t seed = 0;
  int64_t issued = 0;  // seconds since 1970, UTC
};

// The UTC date of `seconds` since 1970, as YYYY-MM-DD.
std::string UtcDate(int64_t seconds);
// Whether `text` is a date as UtcDate writes it.
bool IsDate(const std::string& text);

class Tickets {
 public:
  // A ticket issued more than this long ago is refused: a game is sent when it ends.
  static constexpr int64_t kLifetime = 7 * 24 * 3600;
  // A daily game finished late in its day may arrive after midnight.
  static constexpr int64_t kDailyGrace = 3600;

  explicit Tickets(std::string key) : key_(std::move(key)) {}
  // A new seed for the all-time board, issued at `now`; none when the system has
  // no random bytes to give.
  std::optional<Ticket> Issue(int64_t now) const;
  // The daily seed of the date.
  Ticket Daily(const std::string& date, int64_t now) const;
  std::string Write(const Ticket& t) const;
  // Reads and checks a ticket at `now`; "" or why it does not count.
  std::string Read(const std::string& text, int64_t now, Ticket* out) const;

 private:
  std::string Sign(const std::string& text) const;
  std::string key_;
};

}  // namespace quintet::server
