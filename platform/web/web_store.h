// The persistent store of the browser game: the page's localStorage, all keys in
// one entry written at the end of a frame in which something changed, so that a
// closed tab leaves the state of a whole frame. The entry is one JSON object of
// integers by key; the page's own JSON.parse and JSON.stringify read and write it
// (web_layer.js), and this side keeps the values.
#pragma once

#include <map>
#include <string>

#include "engine/store.h"

namespace quintet::web {

class WebStore : public eng::KeyValueStore {
 public:
  static constexpr const char* kKey = "quintet.store";
  static constexpr const char* kUnreadableKey = "quintet.store.unreadable";

  // Reads the entry once. Returns "" or the one line that says why the saved
  // values could not be read (the game then starts afresh and runs on).
  std::string Open();

  void Set(const std::string& key, int value) override;
  int Get(const std::string& key, int fallback) const override;
  bool Has(const std::string& key) const override;
  void Clear() override;
  std::map<std::string, int> All() const override { return values_; }
  void Commit() override;

  // One stored pair handed over by the page while Open reads the entry.
  void Put(const std::string& key, int value) { values_[key] = value; }

 private:
  std::map<std::string, int> values_;
  bool dirty_ = false;
  bool available_ = true;
  bool failing_ = false;  // the last write failed; said once until one succeeds
};

}  // namespace quintet::web
