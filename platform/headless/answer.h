// The driver's answers: one JSON object per command, written as one line.
#pragma once

#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quintet::sim {

using Json = nlohmann::ordered_json;

// A command that cannot be carried out; its text is the answer's error sentence.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

Json Ok();
Json Fail(const std::string& error);

// The answer as one line of JSON, ending in its newline.
std::string AnswerLine(const Json& answer);
// Writes the answer as one line and flushes it, so a reader sees it at once.
void WriteAnswer(std::FILE* out, const Json& answer);

// A word in quotes for an error sentence, cut short when it is very long.
std::string Quote(std::string_view word);

// A float as the shortest decimal that reads back as the same float, so that
// 0.1f is written 0.1 rather than 0.10000000149011612.
double Num(float value);

}  // namespace quintet::sim
