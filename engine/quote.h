// Text from outside (a command's word, a line of a file, a stored key) quoted for
// an error line: in double quotes, control characters and bytes that are not
// UTF-8 written as escapes, so that the line cannot steer a terminal or break a
// log, and cut after `longest` characters, so that it stays readable.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

inline constexpr size_t kQuotedLongest = 40;
// A file's path is cut later: its end names the file.
inline constexpr size_t kLongestPath = 200;

std::string Quote(std::string_view text, size_t longest = kQuotedLongest);

}  // namespace eng
