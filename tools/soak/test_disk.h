// A disk under SQLite for the reliability tests: it passes every call on to the
// system's files and keeps, per file, what was written since that file's last
// sync, so that a power cut can be played (the writes since the last sync are
// lost, all of them or some); it can also be given a limit on the bytes its files
// may take, as a nearly full disk has.
#pragma once

#include <cstdint>
#include <random>

namespace quintet::soak {

class TestDisk {
 public:
  struct Counts {
    long long writes = 0;
    long long fileSyncs = 0;       // of save files
    long long journalSyncs = 0;    // of their write-ahead journals
    long long largestJournal = 0;  // bytes
  };

  // Becomes SQLite's default file layer, until Uninstall.
  static TestDisk& Install();
  static void Uninstall();

  // The power fails before the n-th write, sync, truncation or removal from now:
  // that call and every later one fails.
  void FailAfter(long long n) { countdown_ = n; }
  bool dead() const { return dead_; }
  // Every file is put back as it stood at its last sync, with a random share of
  // the writes since (none, half the time); then the power is back.
  void Cut(std::mt19937_64& rng);
  // The same cut, with none of the writes since the last sync kept.
  void CutAll();

  // Writes that would make the files take more than `bytes` fail as on a full
  // disk; -1 lifts the limit.
  void SetLimit(long long bytes) { limit_ = bytes; }
  // Bytes the files take now.
  long long used() const;

  Counts& counts() { return counts_; }

  // For the file layer's calls; not for tests.
  bool Spend();
  long long limit_ = -1;
  Counts counts_;

 private:
  // Puts every file back as it stood at its last sync, with the writes since that
  // `keep` picks, in order; then the power is back.
  template <typename Keep>
  void PowerBack(Keep keep);

  long long countdown_ = 0;
  bool dead_ = false;
};

}  // namespace quintet::soak
