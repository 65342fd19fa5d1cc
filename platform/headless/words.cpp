#include "platform/headless/words.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/headless/answer.h"

namespace quintet::sim {

Words Tokenize(std::string_view line) {
  Words words;
  size_t i = 0;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (i < line.size()) {
    while (i < line.size() && blank(line[i])) ++i;
    if (i == line.size()) break;
    if (words.empty() && line[i] == '#') break;
    size_t start = i;
    while (i < line.size() && !blank(line[i])) ++i;
    words.emplace_back(line.substr(start, i - start));
  }
  return words;
}

std::optional<long long> ReadInteger(std::string_view word) {
  long long v = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (ec != std::errc() || end != word.data() + word.size() || word.empty()) return {};
  return v;
}

std::optional<double> ReadNumber(std::string_view word) {
  double v = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (ec != std::errc() || end != word.data() + word.size() || word.empty()) return {};
  if (!std::isfinite(v)) return {};
  return v;
}

long long IntegerIn(std::string_view word, long long lo, long long hi, const std::string& what) {
  auto v = ReadInteger(word);
  if (!v || *v < lo || *v > hi) {
    std::ostringstream s;
    s << what << " must be a whole number from " << lo << " to " << hi << ", not " << Quote(word);
    throw Failure(s.str());
  }
  return *v;
}

namespace {

std::string Plain(double v) {
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  std::ostringstream s;
  s << v;
  return s.str();
}

}  // namespace

double NumberIn(std::string_view word, double lo, double hi, bool lowIncluded,
                const std::string& what) {
  auto v = ReadNumber(word);
  if (!v || *v > hi || *v < lo || (!lowIncluded && *v == lo)) {
    std::ostringstream s;
    s << what << " must be a number " << (lowIncluded ? "from " : "above ") << Plain(lo)
      << (lowIncluded ? " to " : " and at most ") << Plain(hi) << ", not " << Quote(word);
    throw Failure(s.str());
  }
  return *v;
}

}  // namespace quintet::sim
