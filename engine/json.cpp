/*
 * Turns JSON text into a tree of JsonValue by recursive descent, and writes strings in JSON's
 * quoted form. Parse runs a JsonReader, whose Value picks a kind by the next character and calls
 * itself for members and items. Its methods share the cursor at_, and a false from a nested call
 * fails the whole parse, so a half-filled tree never gets out. The accessors convert nothing
 * between kinds: one that doesn't fit yields the fallback.
 */
#include "engine/json.h"

#include <cerrno>
#include <cstdlib>

namespace eng {

class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : s_(text) {}

  std::optional<JsonValue> Whole() {
    JsonValue v;
    if (!Value(v, 0)) return std::nullopt;
    Blank();
    // Blanks may follow the value but nothing else: "{} x" fails.
    if (at_ != s_.size()) return std::nullopt;
    return v;
  }

 private:
  // Bounds the recursion, and so the stack that a hostile nesting can use. The outermost value has
  // depth 0, so 33 nested arrays parse and a 34th is refused.
  static constexpr int kDeepest = 32;

  void Blank() {
    while (at_ < s_.size() &&
           (s_[at_] == ' ' || s_[at_] == '\n' || s_[at_] == '\r' || s_[at_] == '\t'))
      ++at_;
  }
  // Skips blanks even when `c` is not found, so after a false at_ stands on the next character
  // that is not blank, or at the end.
  bool Take(char c) {
    Blank();
    if (at_ < s_.size() && s_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  // Moves at_ only on a match. Near the end substr gives a shorter piece, which compares unequal.
  bool Word(std::string_view w) {
    if (s_.substr(at_, w.size()) != w) return false;
    at_ += w.size();
    return true;
  }
  // Appends code point `c` in one to four bytes, six bits in each byte after the first: 0xe9
  // becomes c3 a9.
  static void Utf8(std::string& out, unsigned c) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xc0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xe0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
      out += static_cast<char>(0xf0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
      out += static_cast<char>(0x80 | (c & 0x3f));
    }
  }
  bool Hex4(unsigned* c) {
    // Checked once for all four digits, so the loop can index freely.
    if (at_ + 4 > s_.size()) return false;
    *c = 0;
    for (int i = 0; i < 4; ++i) {
      char h = s_[at_++];
      int d = h >= '0' && h <= '9'   ? h - '0'
              : h >= 'a' && h <= 'f' ? h - 'a' + 10
              : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                     : -1;
      if (d < 0) return false;
      *c = *c * 16 + static_cast<unsigned>(d);
    }
    return true;
  }
  // Appends to `out`, so callers pass an empty string.
  bool String(std::string& out) {
    if (!Take('"')) return false;
    while (at_ < s_.size()) {
      char c = s_[at_++];
      if (c == '"') return true;
      // The cast matters where char is signed: bytes of UTF-8 from 0x80 up would be negative and
      // be refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= s_.size()) return false;
      char e = s_[at_++];
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          unsigned c1 = 0;
          if (!Hex4(&c1)) return false;
          if (c1 >= 0xd800 && c1 < 0xdc00 && Word("\\u")) {
            unsigned c2 = 0;
            if (!Hex4(&c2) || c2 < 0xdc00 || c2 > 0xdfff) return false;
            c1 = 0x10000 + ((c1 - 0xd800) << 10) + (c2 - 0xdc00);
          }
          Utf8(out, c1);
          break;
        }
        default:
          return false;
      }
    }
    return false;
  }
  // Also where Value ends up for a character that begins no value: nothing is gathered, and the
  // empty text fails the parse.
  bool Number(JsonValue& v) {
    size_t from = at_;
    if (at_ < s_.size() && s_[at_] == '-') ++at_;
    while (at_ < s_.size() &&
           std::string_view("0123456789.eE+-").find(s_[at_]) != std::string_view::npos)
      ++at_;
    // Kept as written: the server's numbers are whole, and a seed needs all 64 bits.
    v.text_ = std::string(s_.substr(from, at_ - from));
    v.kind_ = JsonValue::Kind::Number;
    return !v.text_.empty() && v.text_ != "-";
  }
  bool Value(JsonValue& v, int depth) {
    if (depth > kDeepest) return false;
    Blank();
    if (at_ >= s_.size()) return false;
    char c = s_[at_];
    if (c == '{') {
      ++at_;
      v.kind_ = JsonValue::Kind::Object;
      // The empty object is settled here because the loop demands a member each time round, which
      // also makes "{"a":1,}" fail.
      if (Take('}')) return true;
      do {
        std::string key;
        JsonValue member;
        if (!String(key) || !Take(':') || !Value(member, depth + 1)) return false;
        // A repeated key replaces the earlier member: {"a":1,"a":2} keeps 2.
        v.members_[key] = std::move(member);
      } while (Take(','));
      return Take('}');
    }
    if (c == '[') {
      ++at_;
      v.kind_ = JsonValue::Kind::Array;
      if (Take(']')) return true;
      do {
        v.items_.emplace_back();
        // The nested call grows the item's own items_, not this list, so the reference to the last
        // item holds.
        if (!Value(v.items_.back(), depth + 1)) return false;
      } while (Take(','));
      return Take(']');
    }
    if (c == '"') {
      v.kind_ = JsonValue::Kind::String;
      return String(v.text_);
    }
    if (Word("true") || Word("false")) {
      v.kind_ = JsonValue::Kind::Bool;
      // at_ is already past the word, and both words end in "e"; the letter before it, "u" or "s",
      // tells them apart.
      v.truth_ = s_[at_ - 1] == 'e' && s_[at_ - 2] == 'u';
      return true;
    }
    // `v` stays as constructed: a default JsonValue stands for null.
    if (Word("null")) return true;
    return Number(v);
  }

  std::string_view s_;
  size_t at_ = 0;
};

std::optional<JsonValue> JsonValue::Parse(std::string_view text) {
  return JsonReader(text).Whole();
}

// A missing key, or a value that has no members, gives a shared null, so v["a"]["b"] can be
// chained without checks. Otherwise the reference points into this value and lasts no longer than
// it.
const JsonValue& JsonValue::operator[](const std::string& key) const {
  static const JsonValue kNull;
  auto it = members_.find(key);
  return it == members_.end() ? kNull : it->second;
}

long long JsonValue::Integer(long long fallback) const {
  if (kind_ != Kind::Number) return fallback;
  // strtoll sets errno on overflow but doesn't clear it on success, so an old error would look
  // like a new one.
  errno = 0;
  char* end = nullptr;
  long long whole = std::strtoll(text_.c_str(), &end, 10);
  // The whole text must be used up: "1.5" and "1e3" stop early and give the fallback, as does a
  // number beyond 64 signed bits.
  return errno == 0 && end == text_.c_str() + text_.size() ? whole : fallback;
}

std::string JsonValue::Text(const std::string& fallback) const {
  return kind_ == Kind::String ? text_ : fallback;
}

bool JsonValue::Truth(bool fallback) const {
  return kind_ == Kind::Bool ? truth_ : fallback;
}

std::string JsonString(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (char c : text) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (u < 0x20) {
      out += "\\u00";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

}  // namespace eng
