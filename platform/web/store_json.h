// The browser store's text form: one JSON object of integers by key, the whole
// store in one localStorage entry, so that a write is all or nothing.
#pragma once

#include <map>
#include <string>

namespace quintet::web {

std::string EncodeStore(const std::map<std::string, int>& values);

// Reads text written by EncodeStore. On failure returns false, leaves `out`
// untouched and says in `why` what is wrong and where.
bool DecodeStore(const std::string& text, std::map<std::string, int>* out, std::string* why);

}  // namespace quintet::web
