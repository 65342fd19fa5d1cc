/*
 * Keeps one process-wide map of text settings, filled by parsing lines and read with a fallback.
 * LoadFile() reads the whole file before handing it to Load(), so a read error changes no setting.
 * Load() adds to what is there and carries on past bad lines, so good lines take effect even when
 * it returns an error.
 */
#include "engine/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>

namespace eng {
namespace {

std::map<std::string, std::string>& Values() {
  // Built on first use, so it is ready even for callers that run during static initialisation.
  static std::map<std::string, std::string> values;
  return values;
}

std::string Trim(const std::string& s) {
  // Including \r lets files with Windows line endings load without a stray character on each
  // value.
  const char* blank = " \t\r\n";
  size_t first = s.find_first_not_of(blank);
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(blank) - first + 1);
}

}  // namespace

std::string Settings::Get(const std::string& key, const std::string& fallback) {
  auto it = Values().find(key);
  return it == Values().end() ? fallback : it->second;
}

std::string Settings::Load(const std::string& text) {
  std::string error;
  size_t start = 0;
  for (int lineNo = 1; start <= text.size(); ++lineNo) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;

    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    size_t eq = line.find('=');
    std::string key = eq == std::string::npos ? "" : Trim(line.substr(0, eq));
    if (key.empty() || key.find_first_of(" \t") != std::string::npos) {
      // The line itself is not repeated: it may hold a deployment identifier.
      if (error.empty())
        error = "settings line " + std::to_string(lineNo) + " is not of the form 'key = value'";
      continue;
    }
    // Splits at the first '=', so "a = b=c" stores "b=c". "a =" stores an empty value, which Get()
    // returns instead of the fallback.
    Values()[key] = Trim(line.substr(eq + 1));
  }
  return error;
}

std::string Settings::LoadFile(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return "cannot read the settings file " + path + ": " + std::strerror(errno);
  std::string text;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return "cannot read the settings file " + path + ": read error";
  std::string error = Load(text);
  return error.empty() ? "" : path + ": " + error;
}

void Settings::Clear() {
  Values().clear();
}

}  // namespace eng
