/*
 * Counts what the server does and writes the counts in Prometheus' text format. The totals by
 * reason and by status live in maps, changed and read under mutex_; the accepted count and the two
 * histograms are atomics that threads update without a lock. Text gathers them all for one answer,
 * and takes the queue's length and the number of workers from its caller, since they are not kept
 * here. The values are read one after another, not as a single snapshot.
 */
#include "server/metrics.h"

#include <cstdio>

namespace quintet::server {

// A reason seen for the first time starts at zero and gets a line of its own in Text. It is
// written there between quotes as it is, so it should be a short fixed name without quotes,
// backslashes or line breaks.
void Metrics::Refused(const std::string& reason) {
  std::lock_guard lock(mutex_);
  ++refused_[reason];
}

void Metrics::Answered(int status) {
  std::lock_guard lock(mutex_);
  ++statuses_[status];
}

// Counts the time in the first bucket whose bound is not below it: 0.03 passes 0.005, 0.01 and
// 0.025 and lands at index 3, up to 0.05. A time equal to a bound belongs to that bucket, as the
// label "le" demands. Above 30 seconds i is 12, the extra last slot.
void Metrics::Histogram::Add(double seconds) {
  size_t i = 0;
  while (i < kBounds.size() && seconds > kBounds[i]) ++i;
  ++counts[i];
  ++total;
  // The sum is kept in whole microseconds, so that it can be an atomic integer.
  microseconds += static_cast<long long>(seconds * 1e6);
}

void Metrics::Histogram::Write(std::string* out, const char* name, const char* help) const {
  char line[160];
  *out += std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " histogram\n";
  // Add counts a time in one bucket only, while the format wants each bucket to include all
  // smaller ones, hence the running sum. Counts of 2, 1 and 0 are written as 2, 3 and 3.
  long running = 0;
  // Goes one past the bounds, to the slot for everything above the last, which is written as +Inf.
  for (size_t i = 0; i <= kBounds.size(); ++i) {
    running += counts[i];
    if (i < kBounds.size())
      std::snprintf(line, sizeof line, "%s_bucket{le=\"%g\"} %ld\n", name, kBounds[i], running);
    else
      std::snprintf(line, sizeof line, "%s_bucket{le=\"+Inf\"} %ld\n", name, running);
    *out += line;
  }
  std::snprintf(line, sizeof line, "%s_sum %.6f\n%s_count %ld\n", name,
                static_cast<double>(microseconds.load()) / 1e6, name, total.load());
  *out += line;
}

std::string Metrics::Text(size_t queued, int workers) {
  std::string out;
  out += "# HELP quintet_games_accepted_total Games verified and kept.\n";
  out += "# TYPE quintet_games_accepted_total counter\n";
  out += "quintet_games_accepted_total " + std::to_string(accepted_.load()) + "\n";
  out += "# HELP quintet_games_refused_total Games refused, by reason.\n";
  out += "# TYPE quintet_games_refused_total counter\n";
  {
    // One lock covers both maps, and its scope ends before the histograms, which don't need it.
    std::lock_guard lock(mutex_);
    for (const auto& [reason, n] : refused_)
      out += "quintet_games_refused_total{reason=\"" + reason + "\"} " + std::to_string(n) + "\n";
    out += "# HELP quintet_http_responses_total Answers, by status.\n";
    out += "# TYPE quintet_http_responses_total counter\n";
    for (const auto& [status, n] : statuses_)
      out += "quintet_http_responses_total{status=\"" + std::to_string(status) + "\"} " +
             std::to_string(n) + "\n";
  }
  out += "# HELP quintet_verify_queue_length Games waiting for a verifier.\n";
  out += "# TYPE quintet_verify_queue_length gauge\n";
  out += "quintet_verify_queue_length " + std::to_string(queued) + "\n";
  out += "# HELP quintet_verify_workers Verifier threads.\n";
  out += "# TYPE quintet_verify_workers gauge\n";
  out += "quintet_verify_workers " + std::to_string(workers) + "\n";
  verify_.Write(&out, "quintet_verify_seconds", "Time to play one submitted game again.");
  submit_.Write(&out, "quintet_submit_seconds", "Time to answer one POST /v1/games.");
  return out;
}

}  // namespace quintet::server
