// A save file the game wrote, damaged in every way one byte can damage it, cut at
// every length, or holding values the game never writes: the game still starts and
// plays, says in one line each what it had to throw away, keeps the bytes it could
// not read and goes on saving.
//
// The byte changes try one new value per byte; with QUINTET_DAMAGE_EVERY_VALUE=1
// in the environment they try all 255 (the long reliability run does).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/logical_screen.h"
#include "engine/sqlite/sql_session.h"
#include "engine/sqlite/sqlite_store.h"
#include "game/board/BoardCells.h"
#include "game/board/GameData.h"
#include "game/board/board_geometry.h"
#include "game/flow/GameState.h"
#include "game/flow/RunningGame.h"
#include "scene/scene.h"

namespace damaged_store_test {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, int>;
using quintet::EGameState;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class Folder {
 public:
  Folder() {
    char name[] = "/tmp/quintet-damaged-XXXXXX";
    if (mkdtemp(name)) path_ = name;
  }
  ~Folder() { fs::remove_all(path_); }
  const std::string& path() const { return path_; }
  std::string file() const { return path_ + "/quintet.db"; }
  void Empty() const {
    for (const auto& entry : fs::directory_iterator(path_)) fs::remove_all(entry.path());
  }
  // The one file whose name starts with "quintet.db.damaged-" and has no suffix
  // of a journal, or "".
  std::string MovedAside() const {
    std::string found;
    for (const auto& entry : fs::directory_iterator(path_)) {
      std::string name = entry.path().filename().string();
      if (name.rfind("quintet.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
          name.find("-journal") == std::string::npos && name.find("-shm") == std::string::npos)
        found = entry.path().string();
    }
    return found;
  }

 private:
  std::string path_;
};

// How many rows the file's table holds, read as another program would; -1 when
// SQLite cannot tell.
int RawRows(const std::string& path) {
  sqlite3* db = nullptr;
  std::string uri = "file:" + path + "?immutable=1";
  int rows = -1;
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
      SQLITE_OK) {
    sqlite3_stmt* count = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &count, nullptr) == SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW)
      rows = sqlite3_column_int(count, 0);
    sqlite3_finalize(count);
  }
  sqlite3_close(db);
  return rows;
}

// One run of the game over the save file at `path`: start, the home screen, a new
// game, one cell played, closed.
struct GameRun {
  std::vector<std::string> storeLines;  // error lines of the store
  std::vector<std::string> gameLines;   // error lines of the game
  Values handed;                        // what the store gave the game
  Values atClose;                       // what it held when the game closed
  EGameState state = EGameState::None;  // once the new game began
  bool saving = false;
};

GameRun PlayOver(const std::string& path) {
  GameRun run;
  eng::SqliteStore store(path, [&run](const std::string& line) { run.storeLines.push_back(line); });
  run.handed = store.All();
  run.saving = store.saving();
  {
    eng::Services services;
    services.store = &store;
    eng::Engine engine(eng::kLogicalWidth, eng::kLogicalHeight, eng::PlatformKind::Android,
                       services);
    engine.Begin(quintet::BuildScene);
    engine.Frame(1.0f);
    eng::InputEvent click;
    click.kind = eng::InputEvent::Kind::Click;
    click.control = "PlayButton";
    engine.input().Push(click);
    for (int i = 0; i < 40; ++i) engine.Frame(1.0f / 60);
    run.state = quintet::GameState::GetState(quintet::RunningGame::Of(engine));
    for (int i = 0; i < quintet::kCellCount; ++i) {
      if (quintet::RunningGame::Of(engine).gameData->GetData(i) != 0) continue;
      quintet::RunningGame::Of(engine).boardCells->SetData(i, 3);
      quintet::RunningGame::Of(engine).gameData->SetData(i, 3);
      break;
    }
    engine.Frame(1.0f / 60);
    for (const eng::LogLine& line : engine.log().Drain())
      if (line.error) run.gameLines.push_back(line.text);
  }
  run.atClose = store.All();
  return run;
}

eng::Services StoreOnly(eng::KeyValueStore& store) {
  eng::Services services;
  services.store = &store;
  return services;
}

// The game started over the save file at `path`.
struct Started {
  explicit Started(const std::string& path)
      : store(path, nullptr),
        engine(eng::kLogicalWidth, eng::kLogicalHeight, eng::PlatformKind::Android,
               StoreOnly(store)) {
    engine.Begin(quintet::BuildScene);
  }
  eng::SqliteStore store;
  eng::Engine engine;
};

// A file as the game leaves it: a game in progress, a best score and diamonds.
std::string GameFile(const Folder& folder) {
  folder.Empty();
  {
    Started game(folder.file());
    eng::Engine& engine = game.engine;
    engine.Frame(1.0f);
    const int cells[25] = {1,  2,  0, 3, 4, 5, 6, 7, 0, 1, 2, 2, 0,
                           51, 53, 0, 0, 1, 6, 5, 4, 3, 2, 1, 0};
    for (int i = 0; i < quintet::kCellCount; ++i) {
      quintet::RunningGame::Of(engine).boardCells->SetData(i, cells[i]);
      quintet::RunningGame::Of(engine).gameData->SetData(i, cells[i]);
    }
    quintet::RunningGame::Of(engine).gameData->SetMaxScore(48213);
    quintet::RunningGame::Of(engine).gameData->SetDiamond(1375);
    engine.Frame(1.0f / 60);
  }
  return ReadBytes(folder.file());
}

bool OneLine(const std::string& line) {
  return !line.empty() && line.find('\n') == std::string::npos && line.size() < 400;
}

// What went wrong with the run over `bytes`, or "".
// `rows` is how many rows the damaged file held before the game ran.
std::string Judge(const Folder& folder, const std::string& bytes, int rows, const GameRun& run) {
  for (const auto* lines : {&run.storeLines, &run.gameLines})
    for (const std::string& line : *lines)
      if (!OneLine(line)) return "an error line is not one readable line: \"" + line + "\"";
  if (run.state != EGameState::UserPlay)
    return std::string("the new game is in state ") + quintet::EGameStateName(run.state);
  if (!run.saving) return "the store stopped saving";

  std::string aside = folder.MovedAside();
  if (!aside.empty()) {
    if (run.storeLines.size() != 1)
      return "the file was moved aside with " + std::to_string(run.storeLines.size()) +
             " store lines instead of one";
    if (run.storeLines[0].find(aside) == std::string::npos)
      return "the line does not name where the file went: " + run.storeLines[0];
    if (ReadBytes(aside) != bytes) return "the file moved aside does not keep the damaged bytes";
    if (!run.handed.empty()) return "a file moved aside still handed values to the game";
  } else if (rows >= 0) {
    // Read in place: every row left out is told once.
    if (run.handed.size() > static_cast<size_t>(rows)) return "more values than rows";
    size_t left = static_cast<size_t>(rows) - run.handed.size();
    if (run.storeLines.size() != left)
      return std::to_string(left) + " rows were left out with " +
             std::to_string(run.storeLines.size()) + " store lines" +
             (run.storeLines.empty() ? "" : ": " + run.storeLines[0]);
  }

  // A stored cell that is no cell code, a count below 0, a price below the first, a
  // highest value no game reaches, a piece that is none: one line naming each.
  size_t told = 0;
  for (const auto& [key, v] : run.handed) {
    bool cell = key.size() <= 2 && key.find_first_not_of("0123456789") == std::string::npos &&
                std::stoi(key) < 25;
    auto value = [](int d) { return d >= 1 && d <= 7; };
    bool piece =
        v == 0 || value(v) || v == 8 || (v >= 10 && v < 100 && value(v / 10) && value(v % 10));
    bool bad = cell ? !((v >= 0 && v <= 8) || (v >= 51 && v <= 57))
                    : ((key == "bestScore" || key == "diamond" || key == "score") && v < 0) ||
                          (key == "soundOn" && v != 0 && v != 1) ||
                          (key == "maxData" && (v < 2 || v > 7)) ||
                          (key == "deletePrice" && v < 25) || (key == "boompPrice" && v < 100) ||
                          (key == "piece" && !piece);
    if (!bad) continue;
    ++told;
    size_t naming = 0;
    for (const std::string& line : run.gameLines)
      naming += line.find("\"" + key + "\"") != std::string::npos &&
                line.find(std::to_string(v)) != std::string::npos;
    if (naming != 1)
      return "the stored \"" + key + "\" = " + std::to_string(v) + " is told " +
             std::to_string(naming) + " times";
  }
  if (run.gameLines.size() != told)
    return std::to_string(run.gameLines.size()) + " game lines for " + std::to_string(told) +
           " values to tell: " + (run.gameLines.empty() ? "" : run.gameLines[0]);

  eng::SqliteStore::Check saved = eng::SqliteStore::CheckFile(folder.file());
  if (!saved.ok) return "the file the game went on with fails its check: " + saved.verdict;
  if (saved.values != run.atClose) return "the file does not hold what the game saved last";
  return {};
}

struct Variant {
  size_t offset;  // the byte changed, or the length cut to
  int value;      // the byte's new value; -1 for a cut
};

// The one new value a byte gets when not every value is tried: the bit patterns
// that break numbers, sizes and flags.
int NewValue(size_t offset, unsigned char old) {
  static const int kPatterns[] = {0x00, 0xff, 0x01, 0x80, 0x7f, 0x40, 0x10};
  int v = kPatterns[offset % 7];
  return v == old ? old ^ 0x01 : v;
}

std::vector<Variant> Variants(const std::string& good) {
  bool every = std::getenv("QUINTET_DAMAGE_EVERY_VALUE") != nullptr;
  std::vector<Variant> out;
  for (size_t i = 0; i < good.size(); ++i) {
    auto old = static_cast<unsigned char>(good[i]);
    if (!every) {
      out.push_back({i, NewValue(i, old)});
      continue;
    }
    for (int v = 0; v < 256; ++v)
      if (v != old) out.push_back({i, v});
  }
  for (size_t n = 0; n < good.size(); ++n) out.push_back({n, -1});
  return out;
}

constexpr int kSlices = 32;

class DamagedStore : public ::testing::TestWithParam<int> {};

TEST_P(DamagedStore, EveryByteChangeAndEveryCutStartsAndGoesOnSaving) {
  Folder folder;
  ASSERT_FALSE(folder.path().empty());
  const std::string good = GameFile(folder);
  ASSERT_EQ(good.size() % 4096, 0u) << "a closed game leaves whole pages";
  ASSERT_FALSE(fs::exists(folder.file() + "-wal")) << "a closed game leaves no journal";

  const Values goodValues = eng::SqliteStore::CheckFile(folder.file()).values;
  // 25 cells, best, diamonds, score, sound switch, piece, highest value, two prices
  ASSERT_EQ(goodValues.size(), 33u);
  std::vector<Variant> variants = Variants(good);
  int movedAside = 0, leftOut = 0, same = 0, changed = 0, tried = 0;
  std::vector<std::string> failures;
  for (size_t k = static_cast<size_t>(GetParam()); k < variants.size(); k += kSlices) {
    const Variant& v = variants[k];
    std::string bytes = good;
    if (v.value < 0) {
      bytes.resize(v.offset);
    } else {
      bytes[v.offset] = static_cast<char>(v.value);
    }
    folder.Empty();
    WriteBytes(folder.file(), bytes);
    const int rows = RawRows(folder.file());
    GameRun run = PlayOver(folder.file());
    ++tried;
    std::string aside = folder.MovedAside();
    if (!aside.empty()) {
      ++movedAside;
    } else if (!run.storeLines.empty()) {
      ++leftOut;
    } else {
      (run.handed == goodValues ? same : changed) += 1;
    }
    if (std::string problem = Judge(folder, bytes, rows, run); !problem.empty()) {
      char what[64];
      if (v.value < 0) {
        std::snprintf(what, sizeof what, "cut to %zu bytes", v.offset);
      } else {
        std::snprintf(what, sizeof what, "byte %zu set to 0x%02x", v.offset, v.value);
      }
      failures.push_back(std::string(what) + ": " + problem);
    }
  }
  std::printf(
      "damaged store, slice %d of %d: %d files (%s); %d moved aside, %d read with rows "
      "left out, %d read as written, %d read with values changed that no check can see; "
      "%zu failures\n",
      GetParam() + 1, kSlices, tried,
      std::getenv("QUINTET_DAMAGE_EVERY_VALUE") ? "every value of every byte"
                                                : "one value per byte",
      movedAside, leftOut, same, changed, failures.size());
  for (size_t i = 0; i < failures.size() && i < 20; ++i) ADD_FAILURE() << failures[i];
  EXPECT_TRUE(failures.empty()) << failures.size() << " damaged files went wrong";
}

INSTANTIATE_TEST_SUITE_P(Slice, DamagedStore, ::testing::Range(0, kSlices));

// Damage that SQLite still opens, each once found by the sweep above: a file it
// will only read, an error text quoting a line break, a table that takes no row.
struct OpenableDamage {
  const char* name;
  const char* find;  // the bytes to change, found in the file (nullptr: the header)
  size_t at;         // the byte to change, from there
  char to;
};

const OpenableDamage kOpenableDamage[] = {
    {"the write version of the header above 2", nullptr, 18, 3},
    {"the write version of the header at 255", nullptr, 18, '\xff'},
    {"a line break in the table's name", "tableprefs", 7, '\n'},
    {"a comma in the table's columns", "key TEXT", 5, ','},
};

TEST(DamagedStore, DamageThatSQLiteStillOpensIsMovedAsideAndSavingGoesOn) {
  Folder folder;
  ASSERT_FALSE(folder.path().empty());
  const std::string good = GameFile(folder);
  for (const OpenableDamage& d : kOpenableDamage) {
    SCOPED_TRACE(d.name);
    std::string bytes = good;
    size_t from = d.find ? bytes.find(d.find) : 0;
    ASSERT_NE(from, std::string::npos);
    bytes[from + d.at] = d.to;
    folder.Empty();
    WriteBytes(folder.file(), bytes);
    const int rows = RawRows(folder.file());
    GameRun run = PlayOver(folder.file());
    EXPECT_EQ(Judge(folder, bytes, rows, run), "");
    EXPECT_FALSE(folder.MovedAside().empty());
  }
}

// The texts the frame draws.
std::vector<std::string> Drawn(const eng::Engine& engine) {
  std::vector<std::string> texts;
  for (const eng::DrawItem& item : engine.BuildDrawList().items)
    if (item.kind == eng::DrawItem::Kind::Text) texts.push_back(item.text);
  return texts;
}

bool Draws(const eng::Engine& engine, const std::string& text) {
  std::vector<std::string> texts = Drawn(engine);
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The player is told on screen, and by the screen reader, where the file went,
// until the first press of any kind; a readable file tells nothing.
TEST(DamagedStore, TheGameSaysWhereTheFileWentUntilAPress) {
  struct Press {
    const char* name;
    std::vector<eng::InputEvent::Kind> kinds;
  };
  const Press presses[] = {
      {"a tap beside every control",
       {eng::InputEvent::Kind::PointerDown, eng::InputEvent::Kind::PointerUp}},
      {"a key", {eng::InputEvent::Kind::KeyTap}},
      {"a click on Play", {eng::InputEvent::Kind::Click}},
  };
  Folder folder;
  ASSERT_FALSE(folder.path().empty());
  const std::string good = GameFile(folder);
  for (const Press& press : presses) {
    for (bool damaged : {true, false}) {
      SCOPED_TRACE(std::string(press.name) + (damaged ? ", damaged" : ", readable"));
      GameFile(folder);
      if (damaged) WriteBytes(folder.file(), good.substr(0, 4097));
      Started game(folder.file());
      eng::Engine& engine = game.engine;
      engine.Frame(1.0f / 60);
      const std::string name = fs::path(folder.MovedAside()).filename().string();
      const std::string told = "The saved game could not be read. It was kept as " + name +
                               " and a new game was started.";
      std::vector<std::string> said = engine.TakeAnnouncements();
      EXPECT_EQ(std::count(said.begin(), said.end(), told), damaged ? 1 : 0);
      EXPECT_EQ(Draws(engine, name), damaged) << ::testing::PrintToString(Drawn(engine));
      EXPECT_EQ(Draws(engine, "The saved game could not be read."), damaged);
      for (int i = 0; i < 200; ++i) engine.Frame(1.0f / 60);
      EXPECT_EQ(Draws(engine, name), damaged) << "gone before a press";
      for (eng::InputEvent::Kind kind : press.kinds) {
        eng::InputEvent e;
        e.kind = kind;
        e.x = 60;
        e.y = 1000;
        e.key = 'x';
        e.control = "PlayButton";
        engine.input().Push(e);
      }
      engine.Frame(1.0f / 60);
      EXPECT_FALSE(Draws(engine, "The saved game could not be read."));
    }
  }
}

// Values the game never writes, put into its file by hand.
struct StoredValue {
  const char* key;
  const char* stored;  // as SQL
  int loads;           // what the game shows for it
  bool told;           // whether one error line names the key and the value
};

const StoredValue kStoredValues[] = {
    {"3", "9", 0, true},
    {"4", "50", 0, true},
    {"5", "58", 0, true},
    {"6", "-1", 0, true},
    {"7", "-2147483648", 0, true},
    {"8", "2147483647", 0, true},
    {"9", "55", 5, false},  // a pending cell: the value it stands for
    {"bestScore", "2147483647", 2147483647, false},
    {"diamond", "2147483647", 2147483647, false},
    {"bestScore", "-7", 0, true},
    {"bestScore", "-2147483648", 0, true},
    {"diamond", "-1", 0, true},
    {"diamond", "-2147483648", 0, true},
    {"diamond", "2147483648", 0, true},  // past the 32-bit range: the store leaves it out
    {"score", "-7", 0, true},
    {"soundOn", "0", 0, false},
    {"soundOn", "2", 1, true},  // neither off nor on: sound starts on
};

// What the game shows for `key`.
int Shown(eng::Engine& engine, const std::string& key) {
  quintet::GameData* data = quintet::RunningGame::Of(engine).gameData;
  if (key == "bestScore") return data->maxScore;
  if (key == "diamond") return data->diamond;
  if (key == "score") return data->score;
  if (key == "soundOn") return data->soundOn ? 1 : 0;
  return quintet::RunningGame::Of(engine).boardCells->GetData(quintet::Column(std::stoi(key)),
                                                              quintet::Row(std::stoi(key)));
}

TEST(StoredValues, ValuesTheGameNeverWritesLoadSafelyAndAreToldOnce) {
  Folder folder;
  ASSERT_FALSE(folder.path().empty());
  for (const StoredValue& c : kStoredValues) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
    GameFile(folder);
    ASSERT_EQ(eng::sqlite::SqlSession(folder.file())
                  .Run(std::string("UPDATE prefs SET value = ") + c.stored + " WHERE key = '" +
                       c.key + "'"),
              "");
    std::vector<std::string> lines;
    int shown = -1;
    {
      eng::SqliteStore store(folder.file(), [&](const std::string& l) { lines.push_back(l); });
      eng::Services services;
      services.store = &store;
      eng::Engine engine(eng::kLogicalWidth, eng::kLogicalHeight, eng::PlatformKind::Android,
                         services);
      engine.Begin(quintet::BuildScene);
      engine.Frame(1.0f);
      shown = Shown(engine, c.key);
      for (const eng::LogLine& line : engine.log().Drain())
        if (line.error) lines.push_back(line.text);
      quintet::GameData* data = quintet::RunningGame::Of(engine).gameData;
      EXPECT_GE(data->diamond, 0);
      EXPECT_GE(data->maxScore, data->score);
      EXPECT_EQ(store.Get("bestScore", -1), data->maxScore);
      EXPECT_EQ(store.Get("diamond", -1), data->diamond);
    }
    EXPECT_EQ(shown, c.loads);
    EXPECT_EQ(lines.size(), c.told ? 1u : 0u) << (lines.empty() ? "" : lines[0]);
    if (c.told && lines.size() == 1) {
      EXPECT_TRUE(OneLine(lines[0])) << lines[0];
      EXPECT_NE(lines[0].find(std::string("\"") + c.key + "\""), std::string::npos) << lines[0];
      EXPECT_NE(lines[0].find(c.stored), std::string::npos) << lines[0];
    }
    // The game goes on saving, and what it wrote back starts cleanly.
    GameRun again = PlayOver(folder.file());
    EXPECT_EQ(again.state, EGameState::UserPlay);
    EXPECT_TRUE(again.storeLines.empty() && again.gameLines.empty())
        << (again.storeLines.empty() ? "" : again.storeLines[0])
        << (again.gameLines.empty() ? "" : again.gameLines[0]);
  }
}

}  // namespace
}  // namespace damaged_store_test
