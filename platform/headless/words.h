// Reading a command line: its words, and strict numbers from single words.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quintet::sim {

using Words = std::vector<std::string>;
// A command's arguments: the words after its name.
using Args = std::span<const std::string>;

// Splits a line at spaces and tabs. A blank line or one whose first non-blank
// character is '#' gives no words. The second form fills `words`, reusing the
// strings it already holds.
Words Tokenize(std::string_view line);
void Tokenize(std::string_view line, Words* words);

// The word read as a whole integer or a whole finite decimal number; nothing when
// any character is left over ("1.5" is no integer, "nan" and "1e999" no number).
std::optional<long long> ReadInteger(std::string_view word);
std::optional<double> ReadNumber(std::string_view word);

// A value read from a command's word, or the sentence that says why the word is
// none: the command fails with it.
template <typename T>
struct Read {
  T value{};
  std::string error;  // empty when the word was read

  explicit operator bool() const { return error.empty(); }
  const T& operator*() const { return value; }
};

// The word read with a range; the sentence names `what` and the range.
Read<long long> IntegerIn(std::string_view word, long long lo, long long hi, std::string_view what);
// A number in (lo, hi], or [lo, hi] when `lowIncluded`.
Read<double> NumberIn(std::string_view word, double lo, double hi, bool lowIncluded,
                      std::string_view what);

}  // namespace quintet::sim
