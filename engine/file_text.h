// Reads a file that comes from outside (a replay, a script) without trusting
// it: only a regular file is opened, without blocking, so that a FIFO or a device
// in its place is refused at once; its size is checked before anything is read,
// so that the text kept in memory is at most `most` bytes.
#pragma once

#include <cstddef>
#include <string>

namespace eng {

// Returns "" with the whole file in *text, or one line that says why it cannot be
// read, naming `what` ("the replay") and the path.
std::string ReadFileText(const std::string& path, size_t most, const std::string& what,
                         std::string* text);

// The same check for a file read a piece at a time: the open descriptor, or -1
// with the line in *problem.
int OpenFileToRead(const std::string& path, size_t most, const std::string& what,
                   std::string* problem);

}  // namespace eng
