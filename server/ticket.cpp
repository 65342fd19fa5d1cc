/*
 * Turns tickets into text of four dotted fields, board, seed, issue time and MAC, and back. Write
 * signs the first three fields, and Read signs the same three as received before it judges what
 * they mean, so both have to join them alike. Issue draws a seed at random, while Daily derives
 * one from the key, which lets Read recompute a daily seed instead of looking it up. LoadOrMakeKey
 * hands out the key as hex text, not as decoded bytes. An empty returned string means success in
 * the functions that report errors.
 */
#include "server/ticket.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <vector>

#include "engine/random.h"

namespace quintet::server {
namespace {

constexpr size_t kKeyBytes = 32;

std::string Hex(const unsigned char* bytes, size_t n) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

// Reads the first 8 bytes, high byte first, so the caller must supply that many. The mask keeps
// the result at or below kMaxSeed, the limit Read enforces.
uint64_t FirstWord(const unsigned char* bytes) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v = (v << 8) | bytes[i];
  return v & eng::kMaxSeed;
}

std::vector<std::string> SplitDots(const std::string& text) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == '.')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

// The number must fill the word: "12x", " 12" and out-of-range values fail, but "007" passes as 7.
template <typename T>
bool Whole(const std::string& w, T* out) {
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), *out);
  return !w.empty() && ec == std::errc() && end == w.data() + w.size();
}

}  // namespace

std::string LoadOrMakeKey(const std::string& path, std::string* key) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // Other errors fall through to the report below, so a key that exists but cannot be opened is
  // not replaced.
  if (fd < 0 && errno == ENOENT) {
    unsigned char bytes[kKeyBytes];
    if (RAND_bytes(bytes, sizeof bytes) != 1) return "no random bytes for a new signing key";
    std::string text = Hex(bytes, sizeof bytes) + "\n";
    // O_EXCL makes this fail if another process made the file meanwhile, rather than overwrite its
    // key.
    int out = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) return "the signing key " + path + " cannot be made: " + std::strerror(errno);
    bool written = write(out, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    bool synced = fsync(out) == 0;
    close(out);
    if (!written || !synced) return "the signing key " + path + " cannot be written";
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (fd < 0) return "the signing key " + path + " cannot be read: " + std::strerror(errno);
  struct stat st {};
  fstat(fd, &st);
  char buffer[256];
  ssize_t n = read(fd, buffer, sizeof buffer);
  close(fd);
  if ((st.st_mode & 077) != 0)
    return "the signing key " + path + " may be read by others: make it mode 0600";
  std::string text(buffer, n > 0 ? static_cast<size_t>(n) : 0);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (text.size() < 2 * kKeyBytes || text.size() > 128 ||
      text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    return "the signing key " + path + " is not 64 to 128 hexadecimal digits";
  *key = text;
  return "";
}

std::string UtcDate(int64_t seconds) {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &tm);
  return text;
}

bool IsDate(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  std::tm tm{};
  int y = 0, m = 0, d = 0;
  if (!Whole(text.substr(0, 4), &y) || !Whole(text.substr(5, 2), &m) ||
      !Whole(text.substr(8, 2), &d))
    return false;
  tm.tm_year = y - 1900;
  tm.tm_mon = m - 1;
  tm.tm_mday = d;
  // timegm normalizes impossible days, so 2023-02-30 comes back as 2023-03-02 and no longer equals
  // the text.
  return y >= 2000 && m >= 1 && m <= 12 && d >= 1 && d <= 31 && UtcDate(timegm(&tm)) == text;
}

std::string Tickets::Sign(const std::string& text) const {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()),
       reinterpret_cast<const unsigned char*>(text.data()), text.size(), mac, &size);
  return Hex(mac, size);
}

std::optional<Ticket> Tickets::Issue(int64_t now) const {
  unsigned char bytes[8] = {};
  if (RAND_bytes(bytes, sizeof bytes) != 1) return std::nullopt;
  return Ticket{"all", FirstWord(bytes), now};
}

Ticket Tickets::Daily(const std::string& date, int64_t now) const {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  // This text has one dot when the date has none, while a ticket body has at least two, so the two
  // uses of the key never hash the same text.
  std::string text = "daily." + date;
  HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()),
       reinterpret_cast<const unsigned char*>(text.data()), text.size(), mac, &size);
  return Ticket{date, FirstWord(mac), now};
}

std::string Tickets::Write(const Ticket& t) const {
  std::string body = t.board + "." + std::to_string(t.seed) + "." + std::to_string(t.issued);
  return body + "." + Sign(body);
}

std::string Tickets::Read(const std::string& text, int64_t now, Ticket* out) const {
  std::vector<std::string> parts = SplitDots(text);
  Ticket t;
  if (text.size() > 200 || parts.size() != 4 || !Whole(parts[1], &t.seed) ||
      !Whole(parts[2], &t.issued) || t.seed > eng::kMaxSeed)
    return "the ticket is not one the server issues";
  t.board = parts[0];
  // Built from the words received, not the parsed numbers: a seed respelled "007" does not match
  // the MAC made for "7".
  std::string body = parts[0] + "." + parts[1] + "." + parts[2];
  std::string mac = Sign(body);
  // CRYPTO_memcmp takes the same time wherever the bytes differ, and needs equal lengths, hence
  // the size test first.
  if (parts[3].size() != mac.size() || CRYPTO_memcmp(parts[3].data(), mac.data(), mac.size()) != 0)
    return "the ticket's seed was not issued by this server";
  if (t.board == "all") {
    if (t.issued > now + 300) return "the ticket was issued in the future";
    if (now - t.issued > kLifetime) return "the ticket is more than 7 days old";
  } else {
    if (!IsDate(t.board) || Daily(t.board, now).seed != t.seed)
      return "the ticket's seed is no daily seed of this server";
    // At 00:30 UTC an hour back is still yesterday, so yesterday's ticket passes; from 01:00 on it
    // is refused.
    if (t.board != UtcDate(now) && t.board != UtcDate(now - kDailyGrace))
      return "the daily game of " + t.board + " is over: today's is " + UtcDate(now);
  }
  *out = t;
  return "";
}

}  // namespace quintet::server
