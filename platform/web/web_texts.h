// The replays of the browser game: one localStorage entry each, "quintet.replay."
// and the name. When the quota is used up, the oldest replays give way.
#pragma once

#include "engine/text_store.h"

namespace quintet::web {

class WebTexts : public eng::TextStore {
 public:
  static constexpr const char* kPrefix = "quintet.replay.";

  std::string Put(const std::string& name, const std::string& text) override;
  std::optional<std::string> Get(const std::string& name, std::string* = nullptr) const override;
  void Remove(const std::string& name) override;
};

}  // namespace quintet::web
