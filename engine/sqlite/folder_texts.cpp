/*
 * Writes, reads and deletes texts as files in one folder, turning a name into a path only after
 * the same name check. A write goes through a ".new" file that is flushed, then renamed into
 * place; if one of those steps fails, that file is removed and the reason returned.
 */
#include "engine/sqlite/folder_texts.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/file_text.h"
#include "engine/quote.h"

namespace eng {
namespace {

// Without slashes or a leading dot a name cannot lead out of the folder: "run-1.txt" passes,
// "../save" fails at its first dot and "a/b" at the slash.
bool PlainName(const std::string& name) {
  if (name.empty() || name[0] == '.') return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') return false;
  return true;
}

}  // namespace

std::string FolderTexts::FolderBeside(const std::string& savePath) {
  std::filesystem::path dir = std::filesystem::path(savePath).parent_path();
  return (dir / "replays").string();
}

std::string FolderTexts::Put(const std::string& name, const std::string& text) {
  if (!PlainName(name)) return Quote(name) + " is not a plain file name";
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (ec) return "cannot make the folder " + folder_ + ": " + ec.message();
  std::string path = folder_ + "/" + name, fresh = path + ".new";
  int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot write " + fresh + ": " + std::strerror(errno);
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  // The error is copied here because close and remove below may change errno.
  int err = done == text.size() ? 0 : errno;
  // The bytes must reach the disk before the rename, or a power cut could leave the final name on
  // an incomplete text.
  if (err == 0 && ::fsync(fd) != 0) err = errno;
  ::close(fd);
  if (err == 0 && std::rename(fresh.c_str(), path.c_str()) != 0) err = errno;
  if (err == 0) return "";
  std::remove(fresh.c_str());
  return "cannot write " + path + ": " + std::strerror(err);
}

std::optional<std::string> FolderTexts::Get(const std::string& name, std::string* problem) const {
  if (!PlainName(name)) return std::nullopt;
  std::string path = folder_ + "/" + name, text;
  // Whatever is in the folder's place of the text, a FIFO or a link to a device
  // among them, is refused at once rather than waited on or read without end.
  std::string why = ReadFileText(path, most_, "the file", &text);
  if (why.empty()) return text;
  // A text that does not exist is no problem to report, just an empty result.
  if (problem && ::access(path.c_str(), F_OK) == 0) *problem = why;
  return std::nullopt;
}

void FolderTexts::Remove(const std::string& name) {
  if (PlainName(name)) std::remove((folder_ + "/" + name).c_str());
}

}  // namespace eng
