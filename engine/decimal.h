// Numbers as decimal text and back, exact and without the C library's formatted
// input and output, whose code (long double arithmetic included) would otherwise
// make up a tenth of the browser game's download.
#pragma once

#include <string>
#include <string_view>

namespace eng {

// Reads a whole text as a number, as strtod and strtof read it: optional leading
// white space, a sign, then decimal digits with an optional point and exponent
// ("12", "-.5", "3e-2"), or "inf", "infinity", "nan" in any case; rounded to the
// nearest value, ties to even. False, with *out unchanged, when any part of the
// text is not the number. (Hexadecimal numbers are not read.)
bool ParseNumber(std::string_view text, double* out);
bool ParseNumber(std::string_view text, float* out);

// The text of `v` that printf's "%.Ng" gives for the least N from 1 to 9 whose
// text has no exponent and reads back as `v`; "%.9f" when there is none.
std::string ShortestText(float v);
// Appends ShortestText(v) to `out`, without a string of its own.
void AppendShortestText(std::string& out, float v);

// The text of `v` that printf's "%.Nf" gives for the least N from 0 to 60 whose
// text reads back as `v` (that of 60 when there is none).
std::string FewestDecimals(float v);

}  // namespace eng
