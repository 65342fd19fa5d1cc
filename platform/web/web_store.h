// The persistent store of the browser game: the page's localStorage, all keys in
// one entry written at the end of a frame in which something changed, so that a
// closed tab leaves the state of a whole frame. The entry is one JSON object of
// integers by key; the page's own JSON.parse and JSON.stringify read and write it
// (web_layer.js), and this side keeps the values.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/store.h"

namespace quintet::web {

class WebStore : public eng::KeyValueStore {
 public:
  static constexpr const char* kKey = "quintet.store";
  // The entry's text is kept under this prefix and its time when it cannot be
  // read whole (the page keeps the newest few such copies).
  static constexpr const char* kAsidePrefix = "quintet.store.damaged-";

  // Reads the entry once. Returns the lines that say what could not be read:
  // none; one for each value left out (the others are read); or one that says
  // the entry cannot be read at all, and the game starts afresh and runs on.
  std::vector<std::string> Open();

  void Set(const std::string& key, int value) override;
  int Get(const std::string& key, int fallback) const override;
  bool Has(const std::string& key) const override;
  void Clear() override;
  std::map<std::string, int> All() const override { return values_; }
  void Commit() override;
  std::string keptAside() const override { return keptAside_; }
  bool unsaved() const override { return dirty_ && failing_; }

  // One stored pair handed over by the page while Open reads the entry.
  void Put(const std::string& key, int value) { values_[key] = value; }
  // A value that Open leaves out, as the line shows its key and value.
  void Skip(const std::string& key, const std::string& value) { skipped_.push_back({key, value}); }

 private:
  std::map<std::string, int> values_;
  bool dirty_ = false;
  bool available_ = true;
  bool failing_ = false;  // the last write failed; said once until one succeeds
  std::vector<std::pair<std::string, std::string>> skipped_;
  std::string keptAside_;
};

}  // namespace quintet::web
