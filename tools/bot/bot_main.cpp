// quintet-bot: the balancing bot. Plays N seeded games through the real engine,
// headless and as fast as the frames run, with the strategy of strategy.h, and prints
// how the scores fall out; writes a histogram of the scores as a PNG.
//
//   quintet-bot [--games N] [--first-seed K] [--jobs J] [--diamonds D]
//               [--png PATH] [--replays DIR]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/bot/game_play.h"
#include "tools/bot/histogram.h"
#include "tools/soak/workers.h"

namespace {

using quintet::bot::GameResult;

// The four numbers share the type long long so that ReadOptions can reach them through one kind of
// pointer. An empty png or replays means that output was not asked for.
struct Options {
  long long games = 1000, firstSeed = 1, jobs = 8, diamonds = 0;
  std::string png, replays;
};

constexpr const char* kUsage =
    "usage: quintet-bot [--games N] [--first-seed K] [--jobs J] [--diamonds D] [--png PATH] "
    "[--replays DIR]\n";

// Reads the arguments in pairs of name and value, so a name given twice keeps its last value. On
// the first bad pair it prints the reason and the usage to stderr and returns false, which main
// turns into exit status 2.
bool ReadOptions(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // This comes before the name is looked at, so argv[++i] below stays in range; an unknown name
    // standing last is told that it needs a value.
    if (i + 1 >= argc) {
      std::fprintf(stderr, "quintet-bot: %s needs a value\n%s", a.c_str(), kUsage);
      return false;
    }
    std::string v = argv[++i];
    // Null here means the name is not one of the numeric options, and the text options are tried
    // next.
    long long* number = a == "--games"        ? &o->games
                        : a == "--first-seed" ? &o->firstSeed
                        : a == "--jobs"       ? &o->jobs
                        : a == "--diamonds"   ? &o->diamonds
                                              : nullptr;
    if (number) {
      char* end = nullptr;
      *number = std::strtoll(v.c_str(), &end, 10);
      // strtoll stops at the first character it cannot use, so "12x" leaves end at the x and is
      // refused. An empty value leaves *end at zero too and would pass as 0 for --diamonds, hence
      // the test of its own. Only --diamonds may be 0.
      if (v.empty() || *end || *number < (a == "--diamonds" ? 0 : 1)) {
        std::fprintf(stderr, "quintet-bot: %s needs a whole number, not \"%s\"\n%s", a.c_str(),
                     v.c_str(), kUsage);
        return false;
      }
    } else if (a == "--png") {
      o->png = v;
    } else if (a == "--replays") {
      o->replays = v;
    } else {
      std::fprintf(stderr, "quintet-bot: unknown option %s\n%s", a.c_str(), kUsage);
      return false;
    }
  }
  return true;
}

// Every game on a thread of its own engine, the seeds shared out as the threads
// come free; the results in the seeds' order, whatever the number of jobs.
std::vector<GameResult> PlayAll(const Options& o, long long& failed) {
  // One set of options serves all the threads, which only read it. Its replay stays null, so no
  // two games write their text into the same string.
  quintet::bot::PlayOptions play;
  play.diamonds = static_cast<int>(o.diamonds);
  return quintet::soak::PlaySeedsOnThreads<GameResult>(
      "quintet-bot", o.firstSeed, o.games, o.jobs,
      [&play](long long seed) { return quintet::bot::PlayGame(seed, play); },
      [&o](long long seed) {
        // The command that plays this one seed again. The diamonds belong in it because they
        // change what the game can buy, and so how it goes.
        return "quintet-bot --games 1 --first-seed " + std::to_string(seed) + " --diamonds " +
               std::to_string(o.diamonds);
      },
      failed);
}

double Quantile(const std::vector<int>& sorted, double q) {
  if (sorted.empty()) return 0;
  double at = q * static_cast<double>(sorted.size() - 1);
  size_t lo = static_cast<size_t>(at);
  // At the last score there is no next one, so hi stays on it and the interpolation adds nothing.
  size_t hi = std::min(lo + 1, sorted.size() - 1);
  return sorted[lo] + (sorted[hi] - sorted[lo]) * (at - static_cast<double>(lo));
}

// The first seeds of the games that broke a check, so that each can be played again.
template <typename Broke>
void SaySeeds(const char* what, const std::vector<GameResult>& games, Broke broke) {
  constexpr int kMostSaid = 10;
  std::string seeds;
  int count = 0;
  for (const GameResult& g : games) {
    if (!broke(g)) continue;
    // The count goes on past the tenth seed, since the line printed below ends in "..." when more
    // were found than said.
    if (++count <= kMostSaid) seeds += (seeds.empty() ? "" : ", ") + std::to_string(g.seed);
  }
  if (count > 0)
    std::printf("%s: seeds %s%s\n", what, seeds.c_str(), count > kMostSaid ? " ..." : "");
}

// Plays the game a second time to get its text, so the main run need not hold a replay for each
// seed. The file matches the game in the report only as long as the seed and the diamonds settle
// the whole game.
void KeepReplay(const Options& o, const char* which, long long seed) {
  std::string text;
  quintet::bot::PlayOptions play;
  play.diamonds = static_cast<int>(o.diamonds);
  play.replay = &text;
  quintet::bot::PlayGame(seed, play);
  std::filesystem::create_directories(o.replays);
  std::string path = o.replays + "/" + which + "-seed-" + std::to_string(seed) + ".txt";
  std::ofstream(path, std::ios::binary) << text;
  std::printf("replay of the %s game: %s\n", which, path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ReadOptions(argc, argv, &o)) return 2;
  // More threads than games would have nothing to do; the lowered number is also the one the
  // report prints.
  o.jobs = std::min(o.jobs, o.games);
  auto start = std::chrono::steady_clock::now();
  long long failed = 0;
  std::vector<GameResult> games = PlayAll(o, failed);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The pointers and averages below need at least one result.
  if (games.empty()) return 1;

  std::vector<int> scores;
  long long frames = 0, bombs = 0, deletes = 0, misjudged = 0, unfinished = 0, moves = 0;
  // Slot i of merges stands for groups of i + 3 cells, the last for 10 and more; reached is
  // indexed by the highest value itself, 0 to 8.
  long long merges[8] = {};
  int reached[9] = {};
  // These point into games, which must not grow or be reordered from here on. The strict
  // comparisons below keep the earliest game, and so the lowest seed, on a tie.
  const GameResult* longest = &games[0];
  const GameResult *best = &games[0], *worst = &games[0];
  double sum = 0;
  for (const GameResult& g : games) {
    scores.push_back(g.score);
    sum += g.score;
    frames += g.frames;
    moves += g.moves;
    bombs += g.bombs;
    deletes += g.deletes;
    misjudged += g.misjudged;
    unfinished += !g.finished;
    for (int i = 0; i < 8; ++i) merges[i] += g.merges[i];
    ++reached[std::clamp(g.maxValue, 0, 8)];
    if (g.moves > longest->moves) longest = &g;
    if (g.score > best->score) best = &g;
    if (g.score < worst->score) worst = &g;
  }
  // Quantile, front, back and WriteHistogram rely on this order. Only the copied scores are
  // sorted, so games stays in seed order.
  std::sort(scores.begin(), scores.end());
  double n = static_cast<double>(games.size());
  std::printf(
      "%zu games (seeds %lld to %lld) in %.1f s on %lld threads: %lld frames, %.0f "
      "frames/s\n",
      games.size(), o.firstSeed, o.firstSeed + o.games - 1, seconds, o.jobs, frames,
      static_cast<double>(frames) / seconds);
  std::printf(
      "score: mean %.1f; min %d, 10%% %.0f, 25%% %.0f, median %.0f, 75%% %.0f, 90%% %.0f, "
      "99%% %.0f, max %d\n",
      sum / n, scores.front(), Quantile(scores, 0.10), Quantile(scores, 0.25),
      Quantile(scores, 0.5), Quantile(scores, 0.75), Quantile(scores, 0.90), Quantile(scores, 0.99),
      scores.back());
  std::printf(
      "moves: %.1f a game; longest game %d moves (seed %lld, score %d, %.0f s of game "
      "time)\n",
      static_cast<double>(moves) / n, longest->moves, longest->seed, longest->score,
      longest->seconds);
  std::printf("highest value reached:");
  // Each game counts once, under its final highest value: a game that got to 5 is not in the share
  // for 4.
  for (int v = 2; v <= 7; ++v) std::printf(" %d in %.1f%%", v, 100.0 * reached[v] / n);
  std::printf("\nmerges by group size:");
  for (int i = 0; i < 8; ++i) std::printf(" %d%s: %lld", i + 3, i == 7 ? "+" : "", merges[i]);
  std::printf(
      "\nboosters bought: %lld bombs, %lld deletes (%lld diamonds at the start of each "
      "game)\n",
      bombs, deletes, o.diamonds);
  std::printf("moves the model misjudged: %lld; games cut short: %lld\n", misjudged, unfinished);
  SaySeeds("games with a misjudged move", games,
           [](const GameResult& g) { return g.misjudged > 0; });
  SaySeeds("games cut short", games, [](const GameResult& g) { return !g.finished; });
  if (failed > 0) std::printf("games that failed: %lld\n", failed);

  if (!o.png.empty()) {
    // An empty string means success. A histogram that fails is reported but leaves the exit status
    // alone.
    std::string problem = quintet::bot::WriteHistogram(scores, o.png);
    if (!problem.empty())
      std::fprintf(stderr, "quintet-bot: %s\n", problem.c_str());
    else
      std::printf("histogram: %s\n", o.png.c_str());
  }
  if (!o.replays.empty()) {
    KeepReplay(o, "best", best->seed);
    KeepReplay(o, "worst", worst->seed);
  }
  // Status 1 also covers a run whose games all ended but where the model foresaw a wrong score, so
  // a script notices when the model and the game drift apart.
  return failed == 0 && misjudged == 0 && unfinished == 0 ? 0 : 1;
}
