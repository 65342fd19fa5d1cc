// Numbers as text: the replays and the driver's answers print floats and read
// numbers with the engine's own routines; they must give what the C library gives,
// so that old replays read back to the same values and printed texts stay the same.
#include "engine/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace eng {
namespace {

// What the recorder and the ad log printed before the engine had its own routines.
std::string PrintedShortest(float v) {
  char buf[48];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
    if (std::strchr(buf, 'e') == nullptr && std::strtof(buf, nullptr) == v) return buf;
  }
  std::snprintf(buf, sizeof buf, "%.9f", static_cast<double>(v));
  return buf;
}

std::string PrintedFewest(float v) {
  char text[128];
  for (int decimals = 0; decimals <= 60; ++decimals) {
    std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(v));
    if (std::strtof(text, nullptr) == v) break;
  }
  return text;
}

// Both readings of `text` agree with strtod and strtof, bit for bit.
void ExpectReadsAsLibrary(const std::string& text) {
  char* end = nullptr;
  double d = std::strtod(text.c_str(), &end);
  bool whole = !text.empty() && *end == 0;
  float f = std::strtof(text.c_str(), &end);
  double ours = -7;
  float oursF = -7;
  ASSERT_EQ(ParseNumber(text, &ours), whole) << text;
  ASSERT_EQ(ParseNumber(text, &oursF), whole) << text;
  if (!whole) return;
  if (std::isnan(d)) {
    EXPECT_TRUE(std::isnan(ours) && std::isnan(oursF)) << text;
  } else {
    EXPECT_EQ(std::memcmp(&d, &ours, sizeof d), 0) << text << ": " << d << " read as " << ours;
    EXPECT_EQ(std::memcmp(&f, &oursF, sizeof f), 0) << text << ": " << f << " read as " << oursF;
  }
}

TEST(Decimal, ReadsTextsAsTheCLibrary) {
  for (const char* text :
       {"0", "-0", "1", "1.", "-.5", "+3", "  2.5", "\t7", "00012.5000e-0001", "1e5", "1E-3",
        "0.016666668", "inf", "-Infinity", "nan", "NaN(abc_1)",
        // not numbers, or not only a number
        "", "-", ".", "e5", "..5", "1.2.3", "2.5 ", "1e", "1e+", "1ex", "infin", "nan(", "nan(a)b",
        // past the ends of the ranges, and the ties at them
        "1e400", "1e-400", "1e00000000000000000000000001", "4.9e-324", "2.4703282292062327e-324",
        "2.4703282292062328e-324", "1.7976931348623157e308", "1.7976931348623158e308",
        "1.7976931348623159e308", "3.4028235e38", "3.40282357e38", "7.0064923e-46", "7.0064924e-46",
        // one more digit than a double holds, halfway
        "9007199254740993", "9007199254740992.5", "123456789012345678901234567890e-20"})
    ExpectReadsAsLibrary(text);
}

TEST(Decimal, ReadsPrintedNumbersAndHalfwayPointsAsTheCLibrary) {
  std::mt19937_64 random(16);
  char text[80];
  for (int i = 0; i < 20000; ++i) {
    uint64_t bits = random();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    float f;
    uint32_t fbits = static_cast<uint32_t>(bits) & 0x7fffffff;
    std::memcpy(&f, &fbits, sizeof f);
    switch (i % 3) {
      case 0:
        if (!std::isfinite(d)) continue;
        std::snprintf(text, sizeof text, "%.*g", static_cast<int>(random() % 20) + 1, d);
        break;
      case 1:
        std::snprintf(text, sizeof text, "%llu.%llue%d",
                      static_cast<unsigned long long>(random() % 100000000000ULL),
                      static_cast<unsigned long long>(random() % 1000000000000ULL),
                      static_cast<int>(random() % 700) - 350);
        break;
      default: {
        // The exact middle between two floats: rounds to the even one.
        float next = std::nextafter(f, INFINITY);
        if (!std::isfinite(next)) continue;
        std::snprintf(text, sizeof text, "%.40g", (double{f} + double{next}) / 2);
      }
    }
    ExpectReadsAsLibrary(text);
  }
}

TEST(Decimal, PrintsFloatsAsTheCLibrary) {
  std::vector<float> values = {0.0f,      -0.0f,    1.0f / 60, 0.5f,          0.1f,
                               123456.0f, 1e9f,     1e-5f,     0.0001f,       9.96f,
                               0.125f,    2.5f,     -0.4f,     3.4028235e38f, 1e-45f,
                               -1.5e-40f, INFINITY, -INFINITY, 8.12002364e37f};
  std::mt19937 random(16);
  for (int i = 0; i < 20000; ++i) {
    uint32_t bits = random();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isnan(v)) values.push_back(v);
    values.push_back(static_cast<float>(random() % 100000) /
                     static_cast<float>(1 + random() % 1000));
  }
  for (float v : values) {
    EXPECT_EQ(ShortestText(v), PrintedShortest(v)) << std::hexfloat << v;
    EXPECT_EQ(FewestDecimals(v), PrintedFewest(v)) << std::hexfloat << v;
  }
}

}  // namespace
}  // namespace eng
