// The persistent store: integers by string key. Reads are served from memory;
// writes are committed together at the end of each frame.
#pragma once

#include <map>
#include <string>

namespace eng {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual void Set(const std::string& key, int value) = 0;
  virtual int Get(const std::string& key, int fallback) const = 0;
  virtual bool Has(const std::string& key) const = 0;
  virtual void Clear() = 0;
  // Every key with its value, in key order.
  virtual std::map<std::string, int> All() const = 0;
  // Makes the writes since the last commit durable, all or nothing.
  virtual void Commit() = 0;
  // A point the player would not want to lose, such as the end of a move: the
  // next commit, and every one before it, is to survive a power cut. A store
  // may reach the disk's stable storage only at these points.
  virtual void DurablePoint() {}
  // The name under which a save that could not be read at open was kept, for the
  // player to look for, or "" when the save was read (or there was none).
  virtual std::string keptAside() const { return {}; }
  // Writes that the last commit could not save (a full disk or storage): the
  // engine comes back to try again even while nothing else is due.
  virtual bool unsaved() const { return false; }
};

// A store that lives in memory only.
class MemoryStore : public KeyValueStore {
 public:
  void Set(const std::string& key, int value) override { values_[key] = value; }
  int Get(const std::string& key, int fallback) const override {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
  }
  bool Has(const std::string& key) const override { return values_.count(key) != 0; }
  void Clear() override { values_.clear(); }
  std::map<std::string, int> All() const override { return values_; }
  void Commit() override {}

 private:
  std::map<std::string, int> values_;
};

// The game's view of the store.
class Prefs {
 public:
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int fallback = 0);
  static bool HasKey(const std::string& key);
  // See KeyValueStore::DurablePoint.
  static void DurablePoint();
  // See Engine::HoldCommits.
  static void HoldCommits(bool held);
  // See KeyValueStore::keptAside.
  static std::string KeptAside();
};

}  // namespace eng
