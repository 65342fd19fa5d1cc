// A small reader and writer of JSON, for the score server's answers and requests.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class JsonValue {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };

  // The value of `text`, or nothing when it is not one JSON value (or nests too deep).
  static std::optional<JsonValue> Parse(std::string_view text);

  Kind kind() const { return kind_; }
  bool IsObject() const { return kind_ == Kind::Object; }
  // The member `key` of an object; a null value for anything else.
  const JsonValue& operator[](const std::string& key) const;
  const std::vector<JsonValue>& items() const { return items_; }
  // The value as a whole number (a number with a fraction or an exponent is none),
  // a text or a truth; `fallback` when it is none.
  long long Integer(long long fallback = 0) const;
  std::string Text(const std::string& fallback = "") const;
  bool Truth(bool fallback = false) const;

 private:
  friend class JsonReader;
  Kind kind_ = Kind::Null;
  bool truth_ = false;
  std::string text_;
  std::vector<JsonValue> items_;
  std::map<std::string, JsonValue> members_;
};

// `text` as a JSON string, quotes included.
std::string JsonString(std::string_view text);

}  // namespace eng
