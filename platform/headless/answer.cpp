#include "platform/headless/answer.h"

#include <charconv>

namespace quintet::sim {

Json Ok() {
  Json j;
  j["ok"] = true;
  return j;
}

Json Fail(const std::string& error) {
  Json j;
  j["ok"] = false;
  j["error"] = error;
  return j;
}

std::string AnswerLine(const Json& answer) {
  // Log lines and echoed words may hold bytes that are not UTF-8; replace them
  // rather than let the writer throw.
  std::string line = answer.dump(-1, ' ', false, Json::error_handler_t::replace);
  line += '\n';
  return line;
}

void WriteAnswer(std::FILE* out, const Json& answer) {
  std::string line = AnswerLine(answer);
  std::fwrite(line.data(), 1, line.size(), out);
  std::fflush(out);
}

std::string Quote(std::string_view word) {
  constexpr size_t kLongest = 40;
  if (word.size() > kLongest) return "\"" + std::string(word.substr(0, kLongest)) + "...\"";
  return "\"" + std::string(word) + "\"";
}

double Num(float value) {
  char buf[32];
  auto written = std::to_chars(buf, buf + sizeof buf, value);
  double d = value;
  std::from_chars(buf, written.ptr, d);
  return d;
}

}  // namespace quintet::sim
