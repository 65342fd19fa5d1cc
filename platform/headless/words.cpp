/*
 * Turns a command line into words and single words into checked numbers. The readers at the bottom
 * accept a word only when it is used up to its last character; the range checks build on them and
 * return either the value or a complete error sentence, which a command can pass on unchanged.
 * Nothing here throws on bad input.
 */
#include "platform/headless/words.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/headless/answer.h"

namespace quintet::sim {

Words Tokenize(std::string_view line) {
  Words words;
  Tokenize(line, &words);
  return words;
}

void Tokenize(std::string_view line, Words* words) {
  size_t n = 0;
  size_t i = 0;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (i < line.size()) {
    while (i < line.size() && blank(line[i])) ++i;
    if (i == line.size()) break;
    // The mark counts only before the first word: "seed #5" still gives two words.
    if (n == 0 && line[i] == '#') break;
    size_t start = i;
    while (i < line.size() && !blank(line[i])) ++i;
    // Grows only past the strings already held, so that repeated calls with one vector reuse their
    // memory.
    if (n == words->size()) words->emplace_back();
    (*words)[n++].assign(line.substr(start, i - start));
  }
  // Drops what a longer earlier line left behind: after five words, a line of two must not keep
  // the other three.
  words->resize(n);
}

std::optional<long long> ReadInteger(std::string_view word) {
  long long v = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  // A number too large for the type sets ec, while a leading '+' is not accepted by from_chars at
  // all.
  if (ec != std::errc() || end != word.data() + word.size() || word.empty()) return {};
  return v;
}

std::optional<double> ReadNumber(std::string_view word) {
  double v = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (ec != std::errc() || end != word.data() + word.size() || word.empty()) return {};
  // from_chars itself accepts "inf" and "nan", so they have to be turned away here.
  if (!std::isfinite(v)) return {};
  return v;
}

Read<long long> IntegerIn(std::string_view word, long long lo, long long hi,
                          std::string_view what) {
  Read<long long> read;
  auto v = ReadInteger(word);
  if (v && *v >= lo && *v <= hi) {
    read.value = *v;
    return read;
  }
  read.error.append(what)
      .append(" must be a whole number from ")
      .append(std::to_string(lo))
      .append(" to ")
      .append(std::to_string(hi))
      .append(", not ")
      .append(Quote(word));
  return read;
}

namespace {

std::string Plain(double v) {
  // Whole limits are printed as integers, since the stream would write 1000000 as 1e+06; 0.25 goes
  // to the stream.
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  std::ostringstream s;
  s << v;
  return s.str();
}

}  // namespace

Read<double> NumberIn(std::string_view word, double lo, double hi, bool lowIncluded,
                      std::string_view what) {
  Read<double> read;
  auto v = ReadNumber(word);
  if (v && *v <= hi && *v >= lo && (lowIncluded || *v != lo)) {
    read.value = *v;
    return read;
  }
  read.error.append(what)
      .append(lowIncluded ? " must be a number from " : " must be a number above ")
      .append(Plain(lo))
      .append(lowIncluded ? " to " : " and at most ")
      .append(Plain(hi))
      .append(", not ")
      .append(Quote(word));
  return read;
}

}  // namespace quintet::sim
