// Texts kept as files in a folder beside the save file (the replays of the native
// builds): each is written to a new file and renamed over the old one, so that a
// killed game leaves the whole old text or the whole new one.
#pragma once

#include <string>

#include "engine/text_store.h"

namespace eng {

class FolderTexts : public TextStore {
 public:
  // The folder "replays" beside `savePath`; made when the first text is kept.
  static std::string FolderBeside(const std::string& savePath);

  // No text is read that is larger than `most` bytes.
  explicit FolderTexts(std::string folder, size_t most = kLargestText)
      : folder_(std::move(folder)), most_(most) {}
  std::string Put(const std::string& name, const std::string& text) override;
  std::optional<std::string> Get(const std::string& name,
                                 std::string* problem = nullptr) const override;
  void Remove(const std::string& name) override;

 private:
  std::string folder_;
  size_t most_;
};

}  // namespace eng
