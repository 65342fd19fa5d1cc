/*
 * Stands between SQLite and the real file system as its default VFS, passing each call on while
 * recording what a power cut could undo. Writes and truncations reach the real file at once and
 * also queue in that file's state in gFiles; a sync folds the queue into the image held as
 * durable. Writes, truncations, syncs and deletes first ask Spend, which fails them once the
 * countdown has run out. A cut then rebuilds the tracked files from their durable images plus
 * whichever queued changes survive.
 */
#include "tools/soak/test_disk.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quintet::soak {
namespace {

namespace fs = std::filesystem;

// A write (bytes at an offset) or a truncation (to `offset`) not yet synced.
struct Change {
  bool truncate = false;
  sqlite3_int64 offset = 0;
  std::string bytes;
};

struct FileState {
  // Set but empty is a file that exists with no bytes; unset makes a power cut remove the file.
  std::optional<std::string> synced;  // none: not on the disk at its last sync
  std::vector<Change> since;
  // Length as the running program sees it, unsynced changes included; the space limit and the
  // largest journal figure are taken from it.
  sqlite3_int64 size = 0;
  bool journal = false;
};

// SQLite allocates szOsFile bytes and hands back a pointer to their start, so base has to stay the
// first member for the casts to work. The real VFS's own file object lies right behind the struct
// in the same block.
struct Shim {
  sqlite3_file base;
  sqlite3_file* real;
  FileState* state;  // null for files without a name
};

TestDisk* gDisk = nullptr;
sqlite3_vfs* gReal = nullptr;
sqlite3_vfs gVfs;
sqlite3_io_methods gMethods;
// Open files point into these entries, which a map does not move as others are added. Entries
// outlive a close, so unsynced writes can still be lost afterwards. Clearing the map needs every
// tracked file closed.
std::map<std::string, FileState> gFiles;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Apply(std::string& content, const Change& c) {
  if (c.truncate) {
    content.resize(static_cast<size_t>(c.offset));
    return;
  }
  size_t end = static_cast<size_t>(c.offset) + c.bytes.size();
  // A change may land past the end when an earlier one was dropped; the gap fills with zero bytes.
  // With 4 bytes present, 2 bytes at offset 6 give a length of 8, with bytes 4 and 5 zero.
  if (content.size() < end) content.resize(end);
  std::memcpy(content.data() + c.offset, c.bytes.data(), c.bytes.size());
}

sqlite3_file* Real(sqlite3_file* f) {
  return reinterpret_cast<Shim*>(f)->real;
}
FileState* State(sqlite3_file* f) {
  return reinterpret_cast<Shim*>(f)->state;
}

int Close(sqlite3_file* f) {
  int rc = Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK;
  return rc;
}
int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
  return Real(f)->pMethods->xRead(Real(f), out, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
  // The call that uses up the countdown fails too, before anything reaches the real file or the
  // queue.
  if (!gDisk->Spend()) return SQLITE_IOERR_WRITE;
  FileState* s = State(f);
  sqlite3_int64 end = offset + amount;
  // Only growth counts against the limit, and a negative limit means none. With limit and use both
  // at 8192, rewriting the first 4096 bytes of an 8192-byte file passes, while appending one byte
  // returns SQLITE_FULL.
  if (s && end > s->size && gDisk->limit_ >= 0 && gDisk->used() + (end - s->size) > gDisk->limit_)
    return SQLITE_FULL;
  int rc = Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
  if (rc != SQLITE_OK || !s) return rc;
  ++gDisk->counts_.writes;
  s->since.push_back({false, offset, std::string(static_cast<const char*>(data), amount)});
  s->size = std::max(s->size, end);
  if (s->journal) gDisk->counts_.largestJournal = std::max(gDisk->counts_.largestJournal, s->size);
  return SQLITE_OK;
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  if (!gDisk->Spend()) return SQLITE_IOERR_TRUNCATE;
  int rc = Real(f)->pMethods->xTruncate(Real(f), size);
  if (FileState* s = State(f); rc == SQLITE_OK && s) {
    s->since.push_back({true, size, {}});
    s->size = std::min(s->size, size);
  }
  return rc;
}
int Sync(sqlite3_file* f, int) {
  // If the power fails here the queue stays as it is, so the cut may still keep some of those
  // changes.
  if (!gDisk->Spend()) return SQLITE_IOERR_FSYNC;
  // Nothing waits for the real disk: the runs are about the order of writes.
  if (FileState* s = State(f)) {
    std::string content = s->synced.value_or("");
    for (const Change& c : s->since) Apply(content, c);
    s->synced = std::move(content);
    s->since.clear();
    ++(s->journal ? gDisk->counts_.journalSyncs : gDisk->counts_.fileSyncs);
  }
  return SQLITE_OK;
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
  return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
  return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
  return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
  return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
  return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
  Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int remove) {
  return Real(f)->pMethods->xShmUnmap(Real(f), remove);
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  Shim* shim = reinterpret_cast<Shim*>(f);
  shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
  shim->state = nullptr;
  // SQLite calls xClose after a failed open when pMethods is set, so it stays null until the open
  // has succeeded.
  shim->base.pMethods = nullptr;
  int rc = gReal->xOpen(gReal, name, shim->real, flags, outFlags);
  if (rc != SQLITE_OK) return rc;
  // Just the database and its write-ahead log are tracked. Other files pass straight through with
  // a null state, though changes to them still spend the countdown.
  if (name && (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_WAL))) {
    auto [it, added] = gFiles.try_emplace(name);
    FileState& s = it->second;
    // Reopening a file with a known image or queued changes keeps that record; reading the real
    // file again would turn unsynced writes into durable ones.
    if (added || (!s.synced && s.since.empty())) {
      // A file found on the disk is as durable as the disk is.
      s.synced = fs::exists(name) ? std::optional<std::string>(ReadAll(name)) : std::nullopt;
      s.since.clear();
    }
    s.journal = (flags & SQLITE_OPEN_WAL) != 0;
    std::error_code error;
    s.size = static_cast<sqlite3_int64>(fs::file_size(name, error));
    if (error) s.size = 0;
    shim->state = &s;
  }
  shim->base.pMethods = &gMethods;
  return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  if (!gDisk->Spend()) return SQLITE_IOERR_DELETE;
  int rc = gReal->xDelete(gReal, name, syncDir);
  if (auto it = gFiles.find(name); rc == SQLITE_OK && it != gFiles.end()) {
    // A delete counts as durable at once: a later cut cannot bring the old content back.
    it->second.synced.reset();
    it->second.since.clear();
    it->second.size = 0;
  }
  return rc;
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  return gReal->xAccess(gReal, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
  return gReal->xFullPathname(gReal, name, n, out);
}
int Randomness(sqlite3_vfs*, int n, char* out) {
  return gReal->xRandomness(gReal, n, out);
}
int Sleep(sqlite3_vfs*, int us) {
  return gReal->xSleep(gReal, us);
}
int CurrentTime(sqlite3_vfs*, double* out) {
  return gReal->xCurrentTime(gReal, out);
}
int LastError(sqlite3_vfs*, int n, char* out) {
  return gReal->xGetLastError(gReal, n, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
  return gReal->xCurrentTimeInt64(gReal, out);
}

}  // namespace

TestDisk& TestDisk::Install() {
  static TestDisk disk;
  // Looked up once only: on a second call the default may be this shim itself, which would then
  // forward to itself without end.
  if (!gReal) {
    sqlite3_initialize();
    gReal = sqlite3_vfs_find(nullptr);
    // Version 2 includes the shared memory calls that the write-ahead log uses, but not the
    // memory-mapped page calls, hence the two nulls at the end.
    gMethods = {2,
                Close,
                Read,
                Write,
                Truncate,
                Sync,
                FileSize,
                Lock,
                Unlock,
                CheckReservedLock,
                FileControl,
                SectorSize,
                DeviceCharacteristics,
                ShmMap,
                ShmLock,
                ShmBarrier,
                ShmUnmap,
                nullptr,
                nullptr};
    gVfs = {};
    gVfs.iVersion = 2;
    gVfs.szOsFile = static_cast<int>(sizeof(Shim)) + gReal->szOsFile;
    gVfs.mxPathname = gReal->mxPathname;
    gVfs.zName = "quintet-test-disk";
    gVfs.xOpen = Open;
    gVfs.xDelete = Delete;
    gVfs.xAccess = Access;
    gVfs.xFullPathname = FullPathname;
    gVfs.xRandomness = Randomness;
    gVfs.xSleep = Sleep;
    gVfs.xCurrentTime = CurrentTime;
    gVfs.xGetLastError = LastError;
    gVfs.xCurrentTimeInt64 = CurrentTimeInt64;
  }
  gDisk = &disk;
  disk = TestDisk();
  gFiles.clear();
  sqlite3_vfs_register(&gVfs, 1);
  return disk;
}

void TestDisk::Uninstall() {
  if (!gReal) return;
  sqlite3_vfs_unregister(&gVfs);
  sqlite3_vfs_register(gReal, 1);
  gFiles.clear();
}

bool TestDisk::Spend() {
  // With a countdown of 3, two changes succeed, and the third and all later ones fail until power
  // returns. Zero means no cut is set.
  if (countdown_ > 0 && --countdown_ == 0) dead_ = true;
  return !dead_;
}

long long TestDisk::used() const {
  long long total = 0;
  for (const auto& [name, s] : gFiles) total += s.size;
  return total;
}

template <typename Keep>
void TestDisk::PowerBack(Keep keep) {
  // Each queued change is kept or dropped on its own, in order, so a later write can survive an
  // earlier one that is lost. The result becomes the new durable image.
  for (auto& [name, s] : gFiles) {
    std::optional<std::string> content = s.synced;
    for (const Change& c : s.since) {
      if (!keep()) continue;
      if (!content) content.emplace();
      Apply(*content, c);
    }
    std::error_code error;
    if (content) {
      std::ofstream(name, std::ios::binary | std::ios::trunc) << *content;
    } else {
      fs::remove(name, error);
    }
    s.synced = content;
    s.since.clear();
    s.size = content ? static_cast<sqlite3_int64>(content->size()) : 0;
  }
  countdown_ = 0;
  dead_ = false;
}

void TestDisk::Cut(std::mt19937_64& rng) {
  // A share of 0 keeps nothing, as no draw is below 0; a share of 0.25 keeps about one change in
  // four. All draws come from the caller's generator, so a seed repeats the same cut.
  const double share = std::uniform_int_distribution<int>(0, 1)(rng)
                           ? 0
                           : std::uniform_real_distribution<>(0, 1)(rng);
  PowerBack([&] { return std::uniform_real_distribution<>(0, 1)(rng) < share; });
}

void TestDisk::CutAll() {
  PowerBack([] { return false; });
}

}  // namespace quintet::soak
