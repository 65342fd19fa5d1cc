// The command-line options of the reliability tools: "--name N" pairs of whole
// numbers, each with its lowest allowed value.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

namespace quintet::soak {

struct NumberOption {
  const char* name;  // with its dashes, "--kills"
  long long lowest;
  long long* value;
};

// Reads every option; on a word it cannot use, says so with the usage line and
// returns false.
inline bool ReadNumberOptions(int argc, char** argv, const char* usage,
                              std::initializer_list<NumberOption> options) {
  for (int i = 1; i < argc; ++i) {
    const NumberOption* found = nullptr;
    for (const NumberOption& o : options)
      if (argv[i] == std::string(o.name)) found = &o;
    bool ok = found && i + 1 < argc;
    if (ok) {
      const char* text = argv[++i];
      char* end = nullptr;
      long long v = std::strtoll(text, &end, 10);
      ok = *text && !*end && v >= found->lowest;
      if (ok) *found->value = v;
    }
    if (!ok) {
      std::string tool(usage, std::string(usage).find(' '));
      std::fprintf(stderr, "%s: cannot use \"%s\"\nusage: %s\n", tool.c_str(), argv[i], usage);
      return false;
    }
  }
  return true;
}

}  // namespace quintet::soak
