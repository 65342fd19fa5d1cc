// Whether a text is one JSON value and nothing else (RFC 8259), its strings in
// well-formed UTF-8: the command fuzzer's check of every answer, run on each of
// them, so it reads the text once and makes nothing.
#pragma once

#include <cstddef>
#include <string_view>

namespace quintet::fuzz {

// A recursive-descent reader passes over the text once with a single cursor, at_, which moves
// forward and never back. Is() skips outer white space, has Value read one value and then demands
// that the cursor stand at the end. Value picks a reader by the first byte, and Items calls Value
// again for what is nested. A reader that succeeds leaves the cursor just past what it took; after
// a failure the cursor may stand anywhere, so a false must end the whole check.
class JsonText {
 public:
  static bool Is(std::string_view text) {
    JsonText t(text);
    t.Space();
    if (!t.Value(0)) return false;
    t.Space();
    return t.at_ == text.size();
  }

 private:
  // Bounds the recursion, and so the stack. The outermost value has depth 0, so 257 nested
  // brackets pass when the innermost is empty, and a value inside that one, at depth 257, is
  // refused.
  static constexpr int kDeepest = 256;

  explicit JsonText(std::string_view text) : s_(text) {}

  bool More() const { return at_ < s_.size(); }
  // The cast keeps bytes from 0x80 up above ASCII where char is signed. Callers test More() first,
  // since this reads without a bounds check.
  unsigned char Peek() const { return static_cast<unsigned char>(s_[at_]); }
  bool Take(char c) {
    if (!More() || s_[at_] != c) return false;
    ++at_;
    return true;
  }
  void Space() {
    while (More() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++at_;
  }
  bool Digits() {
    size_t start = at_;
    while (More() && Peek() >= '0' && Peek() <= '9') ++at_;
    return at_ > start;
  }

  bool Value(int depth) {
    if (!More() || depth > kDeepest) return false;
    switch (Peek()) {
      case '{':
        return Items('}', depth, true);
      case '[':
        return Items(']', depth, false);
      case '"':
        return String();
      case 't':
        return Word("true");
      case 'f':
        return Word("false");
      case 'n':
        return Word("null");
      default:
        return Number();
    }
  }

  // An object's members or an array's elements, from the opening bracket on.
  bool Items(char close, int depth, bool named) {
    ++at_;
    Space();
    // An empty pair of brackets is accepted here only. After a comma a member or value must
    // follow, so "[1,]" fails when Number meets the ']'.
    if (Take(close)) return true;
    for (;;) {
      if (named) {
        if (!More() || Peek() != '"' || !String()) return false;
        Space();
        if (!Take(':')) return false;
        Space();
      }
      if (!Value(depth + 1)) return false;
      Space();
      if (Take(close)) return true;
      if (!Take(',')) return false;
      Space();
    }
  }

  bool Word(std::string_view word) {
    // Near the end substr gives a shorter piece, which compares unequal, so no length test is
    // needed.
    if (s_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  bool Number() {
    Take('-');
    // A leading zero stands alone: "01" ends here after the 0, and the caller then fails on the 1
    // left over.
    if (!Take('0') && !(More() && Peek() >= '1' && Peek() <= '9' && Digits())) return false;
    if (Take('.') && !Digits()) return false;
    if (More() && (Peek() == 'e' || Peek() == 'E')) {
      ++at_;
      if (!Take('+')) Take('-');
      if (!Digits()) return false;
    }
    return true;
  }

  bool String() {
    ++at_;
    while (More()) {
      unsigned char c = Peek();
      if (c == '"') {
        ++at_;
        return true;
      }
      if (c < 0x20) return false;
      if (c == '\\') {
        if (!Escape()) return false;
      } else if (c >= 0x80) {
        if (!Utf8()) return false;
      } else {
        ++at_;
      }
    }
    return false;
  }

  bool Escape() {
    ++at_;
    if (!More()) return false;
    char c = s_[at_++];
    if (c != 'u') return std::string_view("\"\\/bfnrt").find(c) != std::string_view::npos;
    for (int i = 0; i < 4; ++i, ++at_) {
      if (!More()) return false;
      char h = s_[at_];
      if (!((h >= '0' && h <= '9') || (h >= 'a' && h <= 'f') || (h >= 'A' && h <= 'F')))
        return false;
    }
    return true;
  }

  // One character of two to four bytes: no overlong forms, no surrogates, none
  // past U+10FFFF.
  bool Utf8() {
    unsigned char lead = Peek();
    int more = 0;
    // Only the second byte has a narrowed range. With lead 0xED it ends at 0x9F, so ED 9F BF
    // (U+D7FF) passes and ED A0 80 (U+D800) does not.
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      more = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 2;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 3;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    ++at_;
    for (int i = 0; i < more; ++i, ++at_) {
      if (!More()) return false;
      unsigned char c = Peek();
      if (c < (i == 0 ? low : 0x80) || c > (i == 0 ? high : 0xBF)) return false;
    }
    return true;
  }

  std::string_view s_;
  size_t at_ = 0;
};

}  // namespace quintet::fuzz
