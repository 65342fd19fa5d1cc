/*
 * Turns a map of integers by string key into one compact JSON object and back. EncodeStore writes
 * the pairs in the map's key order, without white space. DecodeStore runs a Reader over the text:
 * a cursor that only moves forward, where the first failure records its message and position and
 * ends the whole parse. Pairs gather in a local map that replaces the caller's once the entire
 * text has been accepted. Values must be plain integers in int range, with no nesting.
 */
#include "platform/web/store_json.h"

#include <climits>

namespace quintet::web {
namespace {

// Appends one code point as one to four bytes: the lead byte carries the length and the top bits,
// each later byte six more. U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, so C3 A9.
void AppendUtf8(unsigned cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void AppendQuoted(const std::string& s, std::string& out) {
  out += '"';
  // Unsigned, so that UTF-8 bytes from 0x80 up do not compare as negative and get escaped as
  // control characters; they are copied as they are.
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      out += "\\u00";
      out += "0123456789abcdef"[c >> 4];
      out += "0123456789abcdef"[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

class Reader {
 public:
  explicit Reader(const std::string& text) : s_(text) {}

  bool Object(std::map<std::string, int>* out) {
    Space();
    if (!Eat('{')) return Fail("it does not start with {");
    Space();
    if (Eat('}')) return End();
    // A comma leads back here, where a key must follow, so {"a":1,} fails. A key that occurs twice
    // keeps its last value.
    for (;;) {
      std::string key;
      int value = 0;
      Space();
      if (!String(&key)) return false;
      Space();
      if (!Eat(':')) return Fail("a : is missing");
      Space();
      if (!Integer(&value)) return false;
      (*out)[key] = value;
      Space();
      if (Eat('}')) return End();
      if (!Eat(',')) return Fail("a , or } is missing");
    }
  }

  std::string why;

 private:
  bool End() {
    Space();
    return pos_ == s_.size() || Fail("there is text after the closing }");
  }
  bool Fail(const char* what) {
    // The position is the cursor's zero-based byte offset, which may already be past the character
    // at fault.
    why = std::string(what) + " at character " + std::to_string(pos_);
    return false;
  }
  void Space() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\r' ||
                                s_[pos_] == '\t'))
      ++pos_;
  }
  bool Eat(char c) {
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  bool Hex4(unsigned* cp) {
    if (pos_ + 4 > s_.size()) return false;
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) {
      char c = s_[pos_++];
      v <<= 4;
      if (c >= '0' && c <= '9') v |= c - '0';
      else if (c >= 'a' && c <= 'f') v |= c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') v |= c - 'A' + 10;
      else return false;
    }
    *cp = v;
    return true;
  }
  bool String(std::string* out) {
    if (!Eat('"')) return Fail("a key in quotes is missing");
    while (pos_ < s_.size()) {
      unsigned char c = s_[pos_++];
      if (c == '"') return true;
      if (c < 0x20) return Fail("a key holds a control character");
      if (c != '\\') {
        *out += static_cast<char>(c);
        continue;
      }
      if (pos_ >= s_.size()) break;
      char e = s_[pos_++];
      unsigned cp = 0;
      switch (e) {
        case '"': case '\\': case '/': *out += e; break;
        case 'b': *out += '\b'; break;
        case 'f': *out += '\f'; break;
        case 'n': *out += '\n'; break;
        case 'r': *out += '\r'; break;
        case 't': *out += '\t'; break;
        case 'u':
          if (!Hex4(&cp)) return Fail("a \\u escape is broken");
          if (cp >= 0xD800 && cp < 0xDC00) {
            unsigned low = 0;
            if (!Eat('\\') || !Eat('u') || !Hex4(&low) || low < 0xDC00 || low >= 0xE000)
              return Fail("a surrogate pair is broken");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else if (cp >= 0xDC00 && cp < 0xE000) {
            return Fail("a surrogate pair is broken");
          }
          AppendUtf8(cp, *out);
          break;
        default:
          return Fail("a key holds an unknown escape");
      }
    }
    return Fail("a key is not closed");
  }
  bool Integer(int* out) {
    bool negative = Eat('-');
    size_t start = pos_;
    long long v = 0;
    while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') {
      v = v * 10 + (s_[pos_++] - '0');
      // Tested after each digit, so v cannot overflow however long the number is. One above
      // INT_MAX passes here because -2147483648 needs it; the check after the sign is applied
      // refuses it as a positive value.
      if (v > static_cast<long long>(INT_MAX) + 1) return Fail("a value is out of range");
    }
    if (pos_ == start) return Fail("a value is not an integer");
    // Names the real cause for 1.5 or 1e3, which would otherwise end in Object's complaint about a
    // missing , or }.
    if (pos_ < s_.size() && (s_[pos_] == '.' || s_[pos_] == 'e' || s_[pos_] == 'E'))
      return Fail("a value is not an integer");
    if (negative) v = -v;
    if (v > INT_MAX || v < INT_MIN) return Fail("a value is out of range");
    *out = static_cast<int>(v);
    return true;
  }

  const std::string& s_;
  size_t pos_ = 0;
};

}  // namespace

std::string EncodeStore(const std::map<std::string, int>& values) {
  std::string out = "{";
  for (const auto& [key, value] : values) {
    if (out.size() > 1) out += ',';
    AppendQuoted(key, out);
    out += ':';
    out += std::to_string(value);
  }
  out += '}';
  return out;
}

bool DecodeStore(const std::string& text, std::map<std::string, int>* out, std::string* why) {
  std::map<std::string, int> values;
  Reader reader(text);
  if (!reader.Object(&values)) {
    *why = reader.why;
    return false;
  }
  *out = std::move(values);
  return true;
}

}  // namespace quintet::web
