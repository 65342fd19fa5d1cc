/*
 * Checks that a replay's text sets up a ranked game, and provides the hash and the zlib packing
 * for such a text. CheckRankedStart walks the lines up to `start`, splits them into words and
 * compares the seed and store values with the expected ones; it plays nothing. Its empty string
 * means that it found nothing to object to, whereas Compress and Decompress return one for
 * failure. The functions share no state.
 */
#include "server/ranked_game.h"

#include <openssl/sha.h>
#include <zlib.h>

#include <charconv>
#include <vector>

#include "game/board/board_geometry.h"
#include "game/core/game.h"

namespace quintet::server {
namespace {

// The words point into `line`, so they last only as long as the text behind it. Counting \r as
// blank makes lines that end in \r\n split the same way.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (i < line.size()) {
    while (i < line.size() && blank(line[i])) ++i;
    size_t from = i;
    while (i < line.size() && !blank(line[i])) ++i;
    if (i > from) words.push_back(line.substr(from, i - from));
  }
  return words;
}

// The whole word must be the number: "12x" stops before its end, and a value too large for long
// long sets ec. A minus sign is taken, a plus sign is not.
bool Whole(std::string_view w, long long* out) {
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), *out);
  return !w.empty() && ec == std::errc() && end == w.data() + w.size();
}

// The value a new game's store holds under `key`, when it is one the start fixes.
bool NewGameValue(std::string_view key, long long* value) {
  long long cell = 0;
  // Writing the number back refuses other spellings of a cell: "07" reads as 7, but "7" is not
  // "07".
  if (Whole(key, &cell) && cell >= 0 && cell < kCellCount && std::to_string(cell) == key) {
    *value = kEmpty;
    return true;
  }
  if (key == "score" || key == "piece")
    *value = 0;
  else if (key == "deletePrice")
    *value = core::kFirstDeletePrice;
  else if (key == "boompPrice")
    *value = core::kFirstBombPrice;
  else if (key == "maxData")
    *value = core::kFirstMaxData;
  else if (key == "diamond")
    *value = kRankedDiamonds;
  else
    return false;
  return true;
}

}  // namespace

std::string CheckRankedStart(std::string_view replay, uint64_t seed) {
  bool seeded = false, diamonds = false;
  for (size_t at = 0; at < replay.size();) {
    // The last line may lack its newline: find then gives npos, which min cuts to the text's size,
    // and the next `at` ends the loop.
    size_t end = std::min(replay.find('\n', at), replay.size());
    std::vector<std::string_view> w = Words(replay.substr(at, end - at));
    at = end + 1;
    if (w.empty() || w[0][0] == '#') continue;
    if (w[0] == "start") break;
    long long v = 0;
    if (w.size() == 3 && w[0] == "random" && w[1] == "seed") {
      // Each seed line before `start` is compared, so a second one cannot replace a first that
      // matched.
      if (!Whole(w[2], &v) || static_cast<uint64_t>(v) != seed)
        return "the replay draws from the seed " + std::string(w[2].substr(0, 20)) +
               ", not from the seed " + std::to_string(seed) + " of its ticket";
      seeded = true;
    } else if (w.size() == 4 && w[0] == "store" && w[1] == "set") {
      long long fixed = 0;
      // Cut to keep the message short; NewGameValue is given the whole key.
      std::string key(w[2].substr(0, 20));
      // They change no score.
      if (key == "bestScore" || key == "soundOn" || key == "howToPlay") continue;
      if (!NewGameValue(w[2], &fixed))
        return "the replay's store sets \"" + key + "\", which a new game does not hold";
      if (!Whole(w[3], &v) || v != fixed)
        return "the replay's store sets \"" + key + "\" to " + std::string(w[3].substr(0, 20)) +
               ", and a ranked game starts it at " + std::to_string(fixed);
      // Other store values may be left out, but the diamonds must be set outright.
      diamonds = diamonds || key == "diamond";
    }
  }
  if (!seeded) return "the replay sets no seed before its start";
  if (!diamonds)
    return "the replay's store holds no diamonds, and a ranked game starts with " +
           std::to_string(kRankedDiamonds);
  return "";
}

std::string Sha256Hex(std::string_view text) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : digest) {
    // Two digits a byte, high half first: 0xAF gives "af", and the 32 bytes give 64 digits.
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

std::string Compress(std::string_view text) {
  // compressBound is the most that the result can take, so one call is enough; compress2 then puts
  // the true length in `size`.
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()),
                Z_BEST_COMPRESSION) != Z_OK)
    return "";
  out.resize(size);
  return out;
}

std::string Decompress(std::string_view bytes, size_t most) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return "";
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  std::string out;
  char buffer[65536];
  int rc = Z_OK;
  // The size is tested after each piece, so a small input that swells is given up at most one
  // buffer, 65536 bytes, past `most`.
  while (rc == Z_OK && out.size() <= most) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    rc = inflate(&z, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - z.avail_out);
  }
  inflateEnd(&z);
  // Input that is cut short never reaches Z_STREAM_END, so part of a text is not returned as the
  // whole.
  return rc == Z_STREAM_END && out.size() <= most ? out : "";
}

}  // namespace quintet::server
