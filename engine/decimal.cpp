#include "engine/decimal.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

namespace eng {
namespace {

// A nonnegative number as its significant digits: 0.digits times 10^point, with
// no leading or trailing zeros in `digits` (empty for zero).
struct Digits {
  std::string digits;
  int point = 0;
};

void StripZeros(Digits& x) {
  while (!x.digits.empty() && x.digits.back() == '0') x.digits.pop_back();
}

// The exact digits of m times 2^e.
Digits Exact(uint64_t m, int e) {
  constexpr uint32_t kBase = 1000000000;
  std::vector<uint32_t> limbs;  // base 10^9, lowest first
  for (; m != 0; m /= kBase) limbs.push_back(static_cast<uint32_t>(m % kBase));
  auto times = [&limbs](uint32_t f) {
    uint64_t carry = 0;
    for (uint32_t& l : limbs) {
      carry += uint64_t{l} * f;
      l = static_cast<uint32_t>(carry % kBase);
      carry /= kBase;
    }
    for (; carry != 0; carry /= kBase) limbs.push_back(static_cast<uint32_t>(carry % kBase));
  };
  int shift = 0;
  for (int n; e > 0; e -= n) {
    n = e < 29 ? e : 29;
    times(uint32_t{1} << n);
  }
  // m / 2^k is m 5^k / 10^k.
  for (int n; e < 0; e += n) {
    n = -e < 13 ? -e : 13;
    uint32_t five = 1;
    for (int i = 0; i < n; ++i) five *= 5;
    times(five);
    shift -= n;
  }
  Digits x;
  for (size_t i = limbs.size(); i-- > 0;) {
    char part[10];
    int len = 0;
    for (uint32_t l = limbs[i]; l != 0 || len == 0; l /= 10) part[len++] = char('0' + l % 10);
    if (i + 1 < limbs.size())
      while (len < 9) part[len++] = '0';
    while (len > 0) x.digits += part[--len];
  }
  if (x.digits.empty()) return x;
  x.point = static_cast<int>(x.digits.size()) + shift;
  StripZeros(x);
  return x;
}

// -1, 0 or 1 as a is below, equal to or above b.
int Compare(const Digits& a, const Digits& b) {
  if (a.digits.empty() || b.digits.empty()) return int(!a.digits.empty()) - int(!b.digits.empty());
  if (a.point != b.point) return a.point < b.point ? -1 : 1;
  int c = a.digits.compare(b.digits);
  return (c > 0) - (c < 0);
}

// `x` rounded to `keep` significant digits, ties to even.
Digits Round(Digits x, int keep) {
  int size = static_cast<int>(x.digits.size());
  if (size <= keep) return x;
  if (keep < 0) return {};
  char next = x.digits[keep];
  bool up = next > '5' ||
            (next == '5' && (keep + 1 < size || (keep > 0 && (x.digits[keep - 1] - '0') % 2 == 1)));
  x.digits.resize(keep);
  if (up) {
    while (!x.digits.empty() && x.digits.back() == '9') x.digits.pop_back();
    if (x.digits.empty()) {
      x.digits = "1";
      ++x.point;
    } else {
      ++x.digits.back();
    }
  }
  StripZeros(x);
  if (x.digits.empty()) x.point = 0;
  return x;
}

// The bits of the two binary formats.
template <typename T>
struct Format;
template <>
struct Format<double> {
  using Bits = uint64_t;
  static constexpr int kFraction = 52, kBias = 1023;
};
template <>
struct Format<float> {
  using Bits = uint32_t;
  static constexpr int kFraction = 23, kBias = 127;
};

template <typename T>
typename Format<T>::Bits BitsOf(T v) {
  typename Format<T>::Bits b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

template <typename T>
T FromBits(typename Format<T>::Bits b) {
  T v;
  std::memcpy(&v, &b, sizeof v);
  return v;
}

// A nonnegative finite value as m times 2^e, and its exponent field.
template <typename T>
struct Split {
  uint64_t m;
  int e;
  int field;
};

template <typename T>
Split<T> SplitOf(T v) {
  using F = Format<T>;
  uint64_t bits = BitsOf(v);
  uint64_t fraction = bits & ((uint64_t{1} << F::kFraction) - 1);
  int field = static_cast<int>(bits >> F::kFraction);
  if (field == 0) return {fraction, 1 - F::kBias - F::kFraction, 0};
  return {fraction | uint64_t{1} << F::kFraction, field - F::kBias - F::kFraction, field};
}

// The nearest T to `x`, found by stepping from the close guess `a` (nonnegative,
// finite) to the neighbour whose rounding interval holds `x`.
template <typename T>
T Nearest(const Digits& x, T a) {
  using F = Format<T>;
  for (;;) {
    Split<T> s = SplitOf(a);
    bool odd = s.m % 2 == 1;
    int c = Compare(x, Exact(2 * s.m + 1, s.e - 1));
    if (c > 0 || (c == 0 && odd)) {
      a = FromBits<T>(BitsOf(a) + 1);
      if (a == std::numeric_limits<T>::infinity()) return a;
      continue;
    }
    if (a == 0) return a;
    // Just above a power of two the gap below is half the gap above.
    bool narrow = s.m == uint64_t{1} << F::kFraction && s.field > 1;
    c = Compare(x, narrow ? Exact(4 * s.m - 1, s.e - 2) : Exact(2 * s.m - 1, s.e - 1));
    if (c < 0 || (c == 0 && odd)) {
      a = FromBits<T>(BitsOf(a) - 1);
      continue;
    }
    return a;
  }
}

bool Space(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

bool NoCaseIs(std::string_view text, size_t at, const char* word) {
  size_t n = std::strlen(word);
  if (text.size() - at != n) return false;
  for (size_t i = 0; i < n; ++i)
    if ((text[at + i] | 0x20) != word[i]) return false;
  return true;
}

// "nan" or "nan(" letters, digits and underscores ")", in any case.
bool IsNan(std::string_view text, size_t at) {
  if (text.size() - at < 3 || !NoCaseIs(text.substr(0, at + 3), at, "nan")) return false;
  at += 3;
  if (at == text.size()) return true;
  if (text[at] != '(' || text.back() != ')') return false;
  for (size_t i = at + 1; i + 1 < text.size(); ++i) {
    char c = text[i];
    if (!(c == '_' || (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z')))
      return false;
  }
  return true;
}

// The common plain number ("540", "-321.59998"): a sign, at most 19 digits with
// at most 22 after the point and no exponent, whose digits make a whole number
// below 2^53. Its value is that whole number divided by a power of ten that
// doubles hold exactly, one rounding, so it is the nearest double as Parse finds
// it. False, with *out unchanged, for any other text.
bool ParsePlainDouble(std::string_view text, double* out) {
  size_t i = 0;
  bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++i;
  uint64_t whole = 0;
  int digits = 0, decimals = 0;
  bool seenPoint = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else if (c >= '0' && c <= '9' && digits < 19) {
      whole = whole * 10 + static_cast<uint64_t>(c - '0');
      ++digits;
      if (seenPoint) ++decimals;
    } else {
      return false;
    }
  }
  if (digits == 0 || decimals > 22 || whole >= (uint64_t{1} << 53)) return false;
  static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  double v = static_cast<double>(whole);
  if (decimals > 0) v /= kTens[decimals];
  *out = (negative ? -1.0 : 1.0) * v;
  return true;
}

template <typename T>
bool Parse(std::string_view text, T* out) {
  if constexpr (std::is_same_v<T, double>)
    if (ParsePlainDouble(text, out)) return true;
  size_t i = 0;
  while (i < text.size() && Space(text[i])) ++i;
  bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  T sign = negative ? T(-1) : T(1);
  if (NoCaseIs(text, i, "inf") || NoCaseIs(text, i, "infinity")) {
    *out = sign * std::numeric_limits<T>::infinity();
    return true;
  }
  if (IsNan(text, i)) {
    *out = std::numeric_limits<T>::quiet_NaN();
    return true;
  }
  Digits x;
  bool any = false, seenPoint = false;
  int shift = 0;  // digits before the point, leading zeros left out
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '.' && !seenPoint) {
      seenPoint = true;
    } else if (c >= '0' && c <= '9') {
      any = true;
      if (c == '0' && x.digits.empty()) {
        if (seenPoint) --shift;
      } else {
        x.digits += c;
        if (!seenPoint) ++shift;
      }
    } else {
      break;
    }
  }
  if (!any) return false;
  if (i < text.size() && (text[i] | 0x20) == 'e') {
    size_t j = i + 1;
    bool down = j < text.size() && text[j] == '-';
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
    if (j == text.size()) return false;
    long exponent = 0;
    for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j)
      if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
    if (j == i + 1 || !(text[j - 1] >= '0' && text[j - 1] <= '9')) return false;
    shift += static_cast<int>(down ? -exponent : exponent);
    i = j;
  }
  if (i != text.size()) return false;
  StripZeros(x);
  x.point = shift;
  if (x.digits.empty()) {
    *out = sign * T(0);
    return true;
  }
  if (x.point > 400) {
    *out = sign * std::numeric_limits<T>::infinity();
    return true;
  }
  if (x.point < -400) {
    *out = sign * T(0);
    return true;
  }
  // A guess from the first 19 digits, off by a few units in the last place at most.
  static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  uint64_t lead = 0;
  int used = 0;
  for (; used < 19 && used < static_cast<int>(x.digits.size()); ++used)
    lead = lead * 10 + (x.digits[used] - '0');
  int k = x.point - used;
  double guess = static_cast<double>(lead);
  // Below 2^53 with a power of ten that doubles hold exactly, one rounding: exact.
  bool exact = used == static_cast<int>(x.digits.size()) && lead < (uint64_t{1} << 53) &&
               k >= -22 && k <= 22;
  for (int n; k > 0; k -= n) guess *= kTens[n = k < 22 ? k : 22];
  for (int n; k < 0; k += n) guess /= kTens[n = -k < 22 ? -k : 22];
  T a;
  if (exact && sizeof(T) == sizeof(double)) {
    a = static_cast<T>(guess);
  } else {
    constexpr T kMax = std::numeric_limits<T>::max();
    a = Nearest(x, guess >= double(kMax) ? kMax : static_cast<T>(guess));
  }
  *out = sign * a;
  return true;
}

// The exact digits of a nonnegative finite float.
Digits DigitsOf(float v) {
  Split<float> s = SplitOf(v);
  return Exact(s.m, s.e);
}

// `x` in plain decimal form with all its digits.
std::string Plain(const Digits& x) {
  const std::string& d = x.digits;
  int size = static_cast<int>(d.size());
  if (d.empty()) return "0";
  if (x.point <= 0) return "0." + std::string(-x.point, '0') + d;
  if (x.point >= size) return d + std::string(x.point - size, '0');
  return d.substr(0, x.point) + "." + d.substr(x.point);
}

// `exact` rounded to `decimals` places, with that many after the point.
std::string Fixed(const Digits& exact, int decimals) {
  Digits x = Round(exact, exact.point + decimals);
  auto digit = [&x](int i) {
    return i >= 0 && i < static_cast<int>(x.digits.size()) ? x.digits[i] : '0';
  };
  std::string text;
  for (int i = 0; i < x.point; ++i) text += digit(i);
  if (text.empty()) text = "0";
  if (decimals > 0) text += '.';
  for (int i = x.point; i < x.point + decimals; ++i) text += digit(i);
  return text;
}

// What printf prints for a float that is not a number or is infinite, or "".
std::string Special(float v, const char* sign) {
  if (v != v) return std::string(sign) + "nan";
  if (v == std::numeric_limits<float>::infinity() || v == -std::numeric_limits<float>::infinity())
    return std::string(sign) + "inf";
  return std::string();
}

bool ReadsBack(const std::string& text, float v) {
  float back = 0;
  return ParseNumber(text, &back) && back == v;
}

}  // namespace

bool ParseNumber(std::string_view text, double* out) {
  return Parse(text, out);
}

bool ParseNumber(std::string_view text, float* out) {
  return Parse(text, out);
}

namespace {

std::string MakeShortestText(float v) {
  // A whole number below a billion is its own shortest text: the least N that
  // writes it without an exponent is its count of digits.
  if (float whole = std::fabs(v); whole >= 1 && whole < 1e9f && whole == std::floor(whole))
    return (std::signbit(v) ? "-" : "") + std::to_string(static_cast<long>(whole));
  const char* sign = std::signbit(v) ? "-" : "";
  if (std::string s = Special(v, sign); !s.empty()) return s;
  Digits x = DigitsOf(std::fabs(v));
  for (int n = 1; n <= 9; ++n) {
    Digits r = Round(x, n);
    int exponent = r.digits.empty() ? 0 : r.point - 1;
    if (exponent < -4 || exponent >= n) continue;
    std::string text = sign + Plain(r);
    if (ReadsBack(text, v)) return text;
  }
  // The driver has always written these into a buffer of 48.
  return (sign + Fixed(x, 9)).substr(0, 47);
}

}  // namespace

namespace {

const std::string& KeptShortestText(float v) {
  // A game's recorder writes the same few time steps and pointer places again and
  // again, and each text takes exact arithmetic to make: each thread keeps the
  // texts it made last, by the float's bits.
  struct Kept {
    uint32_t bits = 0;
    bool made = false;
    std::string text;
  };
  thread_local std::array<Kept, 256> kept;
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  Kept& k = kept[(bits * 2654435761u) >> 24];
  if (!k.made || k.bits != bits) k = {bits, true, MakeShortestText(v)};
  return k.text;
}

}  // namespace

std::string ShortestText(float v) {
  return KeptShortestText(v);
}

void AppendShortestText(std::string& out, float v) {
  out += KeptShortestText(v);
}

std::string FewestDecimals(float v) {
  const char* sign = std::signbit(v) ? "-" : "";
  if (std::string s = Special(v, sign); !s.empty()) return s;
  Digits x = DigitsOf(std::fabs(v));
  std::string text;
  for (int decimals = 0; decimals <= 60; ++decimals) {
    text = sign + Fixed(x, decimals);
    if (ReadsBack(text, v)) break;
  }
  return text;
}

}  // namespace eng
