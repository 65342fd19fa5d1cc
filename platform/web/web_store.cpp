#include "platform/web/web_store.h"

#include <emscripten.h>

#include <cstdlib>

#include "engine/log.h"
#include "platform/web/store_json.h"

namespace {

// Each returns a malloc'd text or null.
EM_JS(char*, qt_store_problem, (), { return Quintet.store.problem(); });
EM_JS(char*, qt_store_read, (const char* key), { return Quintet.store.read(key); });
EM_JS(char*, qt_store_write, (const char* key, const char* text),
      { return Quintet.store.write(key, text); });

std::string Take(char* text) {
  if (!text) return "";
  std::string s = text;
  std::free(text);
  return s;
}

}  // namespace

namespace quintet::web {

std::string WebStore::Open() {
  std::string problem = Take(qt_store_problem());
  if (!problem.empty()) {
    available_ = false;
    return "localStorage cannot be used (" + problem +
           "): the game runs on but keeps nothing after the page closes";
  }
  char* raw = qt_store_read(kKey);
  if (!raw) return "";
  std::string text = Take(raw);
  std::string why;
  if (DecodeStore(text, &values_, &why)) return "";
  std::string aside = Take(qt_store_write(kUnreadableKey, text.c_str()));
  std::string kept = aside.empty() ? "kept as \"" + std::string(kUnreadableKey) + "\""
                                   : "could not be kept aside (" + aside + ")";
  return "the saved game in localStorage \"" + std::string(kKey) + "\" is unreadable (" + why +
         "); it is " + kept + " and the game starts afresh";
}

void WebStore::Set(const std::string& key, int value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  values_[key] = value;
  dirty_ = true;
}

int WebStore::Get(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

bool WebStore::Has(const std::string& key) const { return values_.count(key) != 0; }

void WebStore::Clear() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

void WebStore::Commit() {
  if (!dirty_ || !available_) return;
  std::string problem = Take(qt_store_write(kKey, EncodeStore(values_).c_str()));
  if (problem.empty()) {
    dirty_ = false;
    failing_ = false;
    return;
  }
  // The values stay in memory and the store stays dirty: every later frame tries
  // again, and the first write that succeeds holds all that was missed.
  if (!failing_)
    eng::Log::Error("the game could not be saved to localStorage (" + problem +
                    "): it runs on and keeps trying");
  failing_ = true;
}

}  // namespace quintet::web
