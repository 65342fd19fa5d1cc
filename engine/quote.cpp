#include "engine/quote.h"

namespace eng {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void Escape(std::string& out, char form, unsigned value, int digits) {
  out += '\\';
  out += form;
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kHex[(value >> shift) & 0xf];
}

// The length of the UTF-8 character at the start of `s` and its code point, or 0
// when the bytes there are not one.
size_t Utf8(std::string_view s, unsigned* code) {
  auto b = [&s](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned lead = b(0);
  size_t size = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
  if (size == 0 || lead > 0xf4 || s.size() < size) return 0;
  unsigned c = lead & (0x7f >> size);
  for (size_t i = 1; i < size; ++i) {
    if ((b(i) & 0xc0) != 0x80) return 0;
    c = (c << 6) | (b(i) & 0x3f);
  }
  // Overlong forms, surrogates and code points past Unicode are no characters.
  if ((size == 3 && c < 0x800) || (size == 4 && (c < 0x10000 || c > 0x10ffff)) ||
      (c >= 0xd800 && c <= 0xdfff))
    return 0;
  *code = c;
  return size;
}

// Characters that reorder or control what a terminal shows: C1 controls and the
// bidirectional overrides and isolates.
bool Steers(unsigned c) {
  return (c >= 0x80 && c <= 0x9f) || (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069) ||
         c == 0x2028 || c == 0x2029;
}

}  // namespace

std::string Quote(std::string_view text, size_t longest) {
  std::string out;
  out.reserve(std::min(text.size(), longest) + 8);
  out += '"';
  size_t shown = 0;
  size_t at = 0;
  for (; at < text.size() && shown < longest; ++shown) {
    unsigned char c = static_cast<unsigned char>(text[at]);
    unsigned code = 0;
    if (c < 0x80) {
      if (c == '\n') {
        out += "\\n";
      } else if (c == '\t') {
        out += "\\t";
      } else if (c == '\r') {
        out += "\\r";
      } else if (c == '\\' || c == '"') {
        out += '\\';
        out += static_cast<char>(c);
      } else if (c < 0x20 || c == 0x7f) {
        Escape(out, 'x', c, 2);
      } else {
        out += static_cast<char>(c);
      }
      ++at;
    } else if (size_t size = Utf8(text.substr(at), &code); size > 0) {
      if (Steers(code)) {
        Escape(out, 'u', code, 4);
      } else {
        out.append(text.substr(at, size));
      }
      at += size;
    } else {
      Escape(out, 'x', c, 2);
      ++at;
    }
  }
  if (at < text.size()) out += "...";
  out += '"';
  return out;
}

}  // namespace eng
