// `quintet-sim --replays DIR --jobs N`: verifies every replay file of a folder in
// this one process, N at a time on threads of their own, and writes each file's
// verdict as `--replay` gives it, with the file's name, in the files' sorted
// order, then one line that sums them up.
#pragma once

#include <cstdio>
#include <string>

namespace quintet::sim {

// The most threads a folder is verified on: each may hold a replay as large as
// the reader takes.
constexpr long kMostReplayJobs = 256;

// Returns the exit status: 0 when every replay is valid, 1 when one is not, 2
// when the folder cannot be read (said on `err`).
int VerifyReplayFolder(const std::string& folder, long jobs, std::FILE* out, std::FILE* err);

}  // namespace quintet::sim
