// The driver's answers: one JSON object per command, written as one line.
#pragma once

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace quintet::sim {

using Json = nlohmann::ordered_json;

// An answer with room for `fields` fields, "ok" the first.
Json Answer(bool ok, size_t fields);
Json Ok();
// A command that cannot be carried out; `error` is the answer's sentence.
Json Fail(std::string error);

// Writes answers as lines of JSON into one buffer that it keeps, so that once the
// buffer has grown an answer is written without making anything.
class AnswerWriter {
 public:
  AnswerWriter();
  // The answer as one line, ending in its newline; good until the next call.
  std::string_view Line(const Json& answer);
  // Writes the answer as one line and flushes it, so a reader sees it at once.
  void Write(std::FILE* out, const Json& answer);

 private:
  std::string line_;
  nlohmann::detail::output_adapter_t<char> out_;
  nlohmann::detail::serializer<Json> serializer_;
};

// A word in quotes for an error sentence, its control characters escaped and cut
// short when it is very long.
std::string Quote(std::string_view word);

// A float as the shortest decimal that reads back as the same float, so that
// 0.1f is written 0.1 rather than 0.10000000149011612.
double Num(float value);

}  // namespace quintet::sim
