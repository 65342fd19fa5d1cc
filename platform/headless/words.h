// Reading a command line: its words, and strict numbers from single words.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quintet::sim {

using Words = std::vector<std::string>;

// Splits a line at spaces and tabs. A blank line or one whose first non-blank
// character is '#' gives no words.
Words Tokenize(std::string_view line);

// The word read as a whole integer or a whole finite decimal number; nothing when
// any character is left over ("1.5" is no integer, "nan" and "1e999" no number).
std::optional<long long> ReadInteger(std::string_view word);
std::optional<double> ReadNumber(std::string_view word);

// The same with a range: throws Failure with a sentence naming `what` and the range.
long long IntegerIn(std::string_view word, long long lo, long long hi, const std::string& what);
// A number in (lo, hi], or [lo, hi] when `lowIncluded`.
double NumberIn(std::string_view word, double lo, double hi, bool lowIncluded,
                const std::string& what);

}  // namespace quintet::sim
