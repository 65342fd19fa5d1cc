/*
 * Builds the driver's answers as ordered JSON objects and writes each as one line through a buffer
 * that is used again.
 */
#include "platform/headless/answer.h"

#include <charconv>

#include "engine/quote.h"

namespace quintet::sim {

Json Answer(bool ok, size_t fields) {
  Json j(Json::value_t::object);
  auto& object = j.get_ref<Json::object_t&>();
  // The ordered object is a vector underneath, so reserving avoids moving the fields as later ones
  // are added.
  object.reserve(fields);
  object.emplace("ok", ok);
  return j;
}

Json Ok() {
  return Answer(true, 1);
}

Json Fail(std::string error) {
  Json j = Answer(false, 2);
  j.get_ref<Json::object_t&>().emplace("error", std::move(error));
  return j;
}

// Log lines and echoed words may hold bytes that are not UTF-8; the writer
// replaces them rather than fail.
AnswerWriter::AnswerWriter()
    : out_(std::make_shared<nlohmann::detail::output_string_adapter<char, std::string>>(line_)),
      serializer_(out_, ' ', Json::error_handler_t::replace) {}

std::string_view AnswerWriter::Line(const Json& answer) {
  // Clearing keeps the capacity, and the serializer appends to this same string.
  line_.clear();
  serializer_.dump(answer, false, false, 0);
  line_ += '\n';
  return line_;
}

void AnswerWriter::Write(std::FILE* out, const Json& answer) {
  std::string_view line = Line(answer);
  std::fwrite(line.data(), 1, line.size(), out);
  std::fflush(out);
}

std::string Quote(std::string_view word) {
  return eng::Quote(word);
}

double Num(float value) {
  char buf[32];
  auto written = std::to_chars(buf, buf + sizeof buf, value);
  // Keeps the widened value should the parse fail; otherwise 0.3f, printed as "0.3", comes back as
  // 0.3.
  double d = value;
  std::from_chars(buf, written.ptr, d);
  return d;
}

}  // namespace quintet::sim
