// Texts kept by name beside the persistent store, such as the replays of games.
// A front end gives the durable one of its platform; the engine's default keeps
// them in memory.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

namespace eng {

// The largest text that is kept or read back: more than a day's replay.
inline constexpr size_t kLargestText = 16 << 20;

class TextStore {
 public:
  virtual ~TextStore() = default;
  // Keeps `text` under `name` (letters, digits, '-' and '.'), replacing any text
  // of that name. Returns "" or one line that says why it could not be kept.
  virtual std::string Put(const std::string& name, const std::string& text) = 0;
  // The text kept under `name`, or nothing; when there is a file or entry of that
  // name that cannot be read, *problem (if given) says why in one line.
  virtual std::optional<std::string> Get(const std::string& name,
                                         std::string* problem = nullptr) const = 0;
  virtual void Remove(const std::string& name) = 0;
};

class MemoryTextStore : public TextStore {
 public:
  std::string Put(const std::string& name, const std::string& text) override {
    texts_[name] = text;
    return "";
  }
  std::optional<std::string> Get(const std::string& name, std::string* = nullptr) const override {
    auto it = texts_.find(name);
    if (it == texts_.end()) return std::nullopt;
    return it->second;
  }
  void Remove(const std::string& name) override { texts_.erase(name); }

 private:
  std::map<std::string, std::string> texts_;
};

}  // namespace eng
