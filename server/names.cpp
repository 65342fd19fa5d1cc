/*
 * Brings the nickname and the player's id of a request into one fixed form, or says why they can't
 * be used. Both public functions return an empty string on success and a message otherwise, and
 * write *out only on success. A nickname is decoded into code points, checked and stripped of
 * surplus spaces, then encoded again, so its length is counted in characters and not in bytes.
 */
#include "server/names.h"

#include <cctype>
#include <vector>

namespace quintet::server {
namespace {

// The code points of well-formed UTF-8 (shortest forms, no surrogates); false else.
bool Decode(const std::string& text, std::vector<char32_t>* out) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  for (size_t i = 0, n = text.size(); i < n;) {
    unsigned char c = s[i];
    // The first byte tells how many more follow; -1 stands for a byte that can't begin a
    // character.
    int extra = c < 0x80             ? 0
                : (c & 0xE0) == 0xC0 ? 1
                : (c & 0xF0) == 0xE0 ? 2
                : (c & 0xF8) == 0xF0 ? 3
                                     : -1;
    // n - i counts the bytes left, this one included, so the loop below can't read past the end of
    // the text.
    if (extra < 0 || n - i <= static_cast<size_t>(extra)) return false;
    // Keeps the value bits of the first byte: the mask is 0x1F, 0x0F or 0x07 for one, two or three
    // more bytes.
    char32_t v = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) return false;
      v = (v << 6) | (s[i + k] & 0x3F);
    }
    // The least value that needs each length. The bytes C0 80 decode to 0, which is below 0x80,
    // and are refused as a longer form of a one-byte character.
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (v < kLeast[extra] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
    out->push_back(v);
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

// Needs a code point below U+0800, which Allowed ensures. For example, U+00E9 becomes C3 A9.
void Encode(char32_t v, std::string* out) {
  if (v < 0x80) {
    *out += static_cast<char>(v);
  } else {  // the alphabet ends below U+0800
    *out += static_cast<char>(0xC0 | (v >> 6));
    *out += static_cast<char>(0x80 | (v & 0x3F));
  }
}

// Besides the ASCII characters, the accented Latin letters from U+00C0 to U+024F, without the
// multiplication and division signs that lie among them.
bool Allowed(char32_t v) {
  if (v < 0x80)
    return std::isalnum(static_cast<int>(v)) || v == '-' || v == '_' || v == '.' || v == '\'';
  return v >= 0xC0 && v <= 0x24F && v != 0xD7 && v != 0xF7;
}

}  // namespace

std::string NormalizeNickname(const std::string& text, std::string* out) {
  std::vector<char32_t> points;
  // A character takes at most 4 bytes, and 64 more leave room for spaces that will be dropped;
  // anything longer is refused before it is decoded.
  if (text.size() > 4 * kLongestNickname + 64 || !Decode(text, &points))
    return "the nickname is not " + std::to_string(kLongestNickname) + " characters of UTF-8";
  std::string name;
  int length = 0;
  bool space = false;
  for (char32_t v : points) {
    if (v == ' ' || v == 0xA0) {
      // A space is only remembered here and written before the next character. Leading and
      // trailing ones thus vanish and a run becomes one: "  Al   B " gives "Al B", of length 4. A
      // no-break space counts as a plain one.
      space = length > 0;
      continue;
    }
    if (!Allowed(v)) return "the nickname may hold only letters, digits, spaces and - _ . '";
    if (space) {
      name += ' ';
      ++length;
      space = false;
    }
    Encode(v, &name);
    ++length;
  }
  if (length == 0) return "the nickname is empty";
  // Checked after the spaces are squeezed, so it measures the name as it would be kept.
  if (length > kLongestNickname)
    return "the nickname is " + std::to_string(length) + " characters long, more than " +
           std::to_string(kLongestNickname);
  *out = name;
  return "";
}

// Lower-cases the digits, so that an id written in either case means the same player.
std::string NormalizePlayerId(const std::string& text, std::string* out) {
  if (text.size() != 32) return "the player's id is not 32 hexadecimal digits";
  std::string id;
  for (char c : text) {
    // The cast is needed because isxdigit is undefined for negative values, which a plain char
    // above 0x7F can have.
    if (!std::isxdigit(static_cast<unsigned char>(c)))
      return "the player's id is not 32 hexadecimal digits";
    id += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  *out = id;
  return "";
}

}  // namespace quintet::server
