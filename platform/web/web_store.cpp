#include "platform/web/web_store.h"

#include <emscripten.h>

#include <cstdlib>

#include "engine/log.h"

namespace {

// Each returns a malloc'd text or null.
EM_JS(char*, qt_store_problem, (), { return Quintet.store.problem(); });
// Hands every stored pair to qt_store_pair and each value it leaves out to
// qt_store_skip, or none and says why the entry cannot be read.
EM_JS(char*, qt_store_load, (), { return Quintet.store.load(); });
// The key the entry's text is kept under now, or why it could not be kept.
EM_JS(char*, qt_store_keep_aside, (), { return Quintet.store.keepAside(); });
EM_JS(void, qt_store_put, (const char* key, int value), { Quintet.store.put(key, value); });
// Writes the pairs put since the last save as the entry.
EM_JS(char*, qt_store_save, (), { return Quintet.store.save(); });
// Shows the text on the page until it is called with null.
EM_JS(void, qt_store_notice, (const char* text), { Quintet.store.notice(text); });

quintet::web::WebStore* opening = nullptr;

std::string Take(char* text) {
  if (!text) return "";
  std::string s = text;
  std::free(text);
  return s;
}

}  // namespace

namespace quintet::web {

std::vector<std::string> WebStore::Open() {
  std::string problem = Take(qt_store_problem());
  if (!problem.empty()) {
    available_ = false;
    qt_store_notice(
        "Saving is off in this browser: the game plays on but keeps nothing after the page "
        "closes.");
    return {"localStorage cannot be used (" + problem +
            "): the game runs on but keeps nothing after the page closes"};
  }
  opening = this;
  std::string why = Take(qt_store_load());
  opening = nullptr;
  if (why.empty() && skipped_.empty()) return {};
  std::string aside = Take(qt_store_keep_aside());
  bool kept = aside.rfind(kAsidePrefix, 0) == 0;
  std::string where =
      kept ? "kept as \"" + aside + "\"" : "could not be kept aside (" + aside + ")";
  const std::string entry = "localStorage \"" + std::string(kKey) + "\"";
  if (!why.empty()) {
    if (kept) keptAside_ = aside;
    return {"the saved game in " + entry + " is unreadable (" + why + "); it is " + where +
            " and the game starts afresh"};
  }
  // The next commit writes the entry without them.
  dirty_ = true;
  std::vector<std::string> lines;
  for (const auto& [key, value] : skipped_)
    lines.push_back("the saved value of " + key + " in " + entry +
                    " is not a whole number from -2147483648 to 2147483647 (" + value +
                    "): it is left out, and the saved text is " + where);
  skipped_.clear();
  return lines;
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

bool WebStore::Has(const std::string& key) const {
  return values_.count(key) != 0;
}

void WebStore::Clear() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

void WebStore::Commit() {
  if (!dirty_ || !available_) return;
  for (const auto& [key, value] : values_) qt_store_put(key.c_str(), value);
  std::string problem = Take(qt_store_save());
  if (problem.empty()) {
    dirty_ = false;
    if (failing_) {
      eng::Log::Info("the game is saved to localStorage again");
      qt_store_notice(nullptr);
    }
    failing_ = false;
    return;
  }
  // The values stay in memory and the store stays dirty: every later frame tries
  // again, and the first write that succeeds holds all that was missed.
  if (!failing_) {
    eng::Log::Error("the game could not be saved to localStorage (" + problem +
                    "): it runs on and keeps trying");
    qt_store_notice(("Saving has stopped (" + problem +
                     "). The game plays on and saves again as soon as it can.")
                        .c_str());
  }
  failing_ = true;
}

}  // namespace quintet::web

extern "C" EMSCRIPTEN_KEEPALIVE void qt_store_pair(const char* key, int value) {
  if (opening) opening->Put(key, value);
}

extern "C" EMSCRIPTEN_KEEPALIVE void qt_store_skip(const char* key, const char* value) {
  if (opening) opening->Skip(key, value);
}
