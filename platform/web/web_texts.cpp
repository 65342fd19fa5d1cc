/*
 * Keeps each named text in its own localStorage entry by calling the page's script, with kPrefix
 * before the name as the key.
 */
#include "platform/web/web_texts.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

// Each returns a malloc'd text or null.
EM_JS(char*, qt_text_read, (const char* key), { return Quintet.store.read(key); });
EM_JS(char*, qt_text_write, (const char* prefix, const char* key, const char* text),
      { return Quintet.store.writeMakingRoom(prefix, key, text); });
EM_JS(void, qt_text_remove, (const char* key), { Quintet.store.remove(key); });

}  // namespace

namespace quintet::web {

std::string WebTexts::Put(const std::string& name, const std::string& text) {
  char* problem = qt_text_write(kPrefix, (kPrefix + name).c_str(), text.c_str());
  // Null means the text was written, which the caller sees as an empty string.
  if (!problem) return "";
  std::string why = problem;
  std::free(problem);
  return "localStorage " + why;
}

std::optional<std::string> WebTexts::Get(const std::string& name, std::string*) const {
  char* text = qt_text_read((kPrefix + name).c_str());
  // Null becomes nullopt, while an empty text that is not null still counts as found.
  if (!text) return std::nullopt;
  std::string s = text;
  std::free(text);
  return s;
}

void WebTexts::Remove(const std::string& name) {
  qt_text_remove((kPrefix + name).c_str());
}

}  // namespace quintet::web
