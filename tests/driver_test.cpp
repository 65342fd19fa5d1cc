// End-to-end tests of quintet-sim: its commands, its answers and its store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "tests/sim_harness.h"

namespace quintet::test {
namespace {

using nlohmann::json;

// The answer comes in by value because reading a missing field with [] on a non-const json adds a
// null. That way an answer without "ok" or "error" fails a check here and the caller's answers
// stay unchanged.
void ExpectFailure(json answer, const std::string& line) {
  // Indexing a non-object by a field name would throw, so the kind is checked first. ASSERT leaves
  // only this helper, and the calling test goes on with its next line.
  ASSERT_TRUE(answer.is_object()) << line << " -> " << answer;
  EXPECT_EQ(answer["ok"], false) << line << " -> " << answer;
  // Turning a json value that is not a string into std::string throws, so this must come before
  // the conversion.
  ASSERT_TRUE(answer["error"].is_string()) << line;
  std::string error = answer["error"];
  EXPECT_FALSE(error.empty()) << line;
  // Messages have to fit on one line, even when the bad input they quote is odd.
  EXPECT_EQ(error.find('\n'), std::string::npos) << line;
}

// Both lists go through one run, so each bad line must also leave the driver fit to answer the
// ones after it.
TEST(Driver, BadLinesFailAndTheDriverGoesOn) {
  // Some of these are malformed: a missing or extra word, a number out of range, bytes that are
  // not UTF-8, a name in capitals. The game commands at the end are mostly well formed and fail
  // because no game is running yet.
  const std::vector<std::string> beforeStart = {
      "fly", "store", "store get x", "random", "random queue", "random queue 1 x", "random seed -1",
      "random seed 1.5", "screen 0 0", "screen 1080", "screen 1e3 5", "screen 99999999999 5",
      "screen 1080 -1920", "platform ios", "platform", "store set k", "store set k 1.5",
      "store set k 99999999999", "store set k 0x10", "store clear now", "push", "push status x",
      "social initialized maybe", "social", "ads fill banner maybe", "ads fill video on",
      "ads fill banner", "quit now", "crash 3", "\xff\xfe\x80", "FRAME",
      // game commands before start
      "frame", "frames 2", "run 1", "state", "click PlayButton", "down 1 2", "move 1 2", "up 1 2",
      "key back", "ads watch", "ads close", "ads event reward X", "push token abc",
      "push message someone", "shot /nowhere/x.png"};
  // The first few lines are valid set-up commands that come too late, because the game is already
  // running. "move 1 2" and "up 1 2" are well formed too, but no "down" before them has succeeded,
  // so there is no press to move or end.
  const std::vector<std::string> afterStart = {"start",
                                               "screen 10 10",
                                               "platform web",
                                               "store set a 1",
                                               "store clear",
                                               "push status 1",
                                               "social initialized yes",
                                               "frame abc",
                                               "frame -1",
                                               "frame nan",
                                               "frame inf",
                                               "frame 1e300",
                                               "frame 1 2",
                                               "frame 0x1",
                                               "frame +1",
                                               "frame 1,5",
                                               "frames",
                                               "frames 1.5",
                                               "frames 0",
                                               "frames -3",
                                               "frames 99999999999999999999",
                                               "frames 1000000 1",
                                               "frames 2 nan",
                                               "run",
                                               "run 0",
                                               "run -1",
                                               "run 1e9",
                                               "run 1 0",
                                               "down 1",
                                               "down a b",
                                               "down 1 2 3",
                                               "down 1e300 5",
                                               "move 1 2",
                                               "up 1 2",
                                               "click",
                                               "click NoSuchControl",
                                               "click a b",
                                               "key",
                                               "key f1",
                                               "key back now",
                                               "ads watch",
                                               "ads close",
                                               "state now",
                                               "shot"};

  // The one good "start" sits between the lists, and the closing "state" shows what the failed
  // lines left behind.
  std::vector<std::string> lines = beforeStart;
  lines.push_back("start");
  lines.insert(lines.end(), afterStart.begin(), afterStart.end());
  lines.push_back("state");
  SimRun run = RunSim(lines);

  EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
  // Answers are matched to lines by position, so one answer too few or too many would shift every
  // check below.
  ASSERT_EQ(run.answers.size(), lines.size());
  for (size_t i = 0; i < beforeStart.size(); ++i) ExpectFailure(run.answers[i], beforeStart[i]);
  EXPECT_EQ(run.answers[beforeStart.size()]["ok"], true);
  // The extra 1 steps over the answer to "start", which lies between the two lists.
  for (size_t i = 0; i < afterStart.size(); ++i)
    ExpectFailure(run.answers[beforeStart.size() + 1 + i], afterStart[i]);
  EXPECT_EQ(run.last()["ok"], true);
  // The second list is full of bad frame, frames and run lines; had one of them run even a single
  // frame before failing, the count would not be 0.
  EXPECT_EQ(run.last()["frame"], 0) << "a failed frame command ran a frame";
}

TEST(Driver, ErrorsSayWhatWentWrong) {
  // The length is given because a string built from the literal alone would end at the zero byte
  // and hold just "f".
  const std::string nul("f\0ly", 4);
  // Answers 1 and 4 are both to "start": the first succeeds, the second is refused while the game
  // from the first keeps running.
  SimRun run = RunSim({"frame", "start", "frame abc", "fly", "start", nul});
  ASSERT_EQ(run.answers.size(), 6u);
  EXPECT_EQ(run.answers[0]["error"], "\"frame\" needs a running game; send start first");
  EXPECT_EQ(run.answers[2]["error"],
            "the frame time in seconds must be a number from 0 to 60, not \"abc\"");
  EXPECT_EQ(run.answers[3]["error"], "unknown command \"fly\"");
  EXPECT_EQ(run.answers[4]["error"], "the game has already started");
  // The whole sentence, past a word's zero byte, which is shown as an escape.
  EXPECT_EQ(run.answers[5]["error"], "unknown command \"f\\x00ly\"");
}

TEST(Driver, FramesAdvanceVirtualTime) {
  // The first four lines are comments or blank and get no answer, so the nine commands from
  // "start" on line up with the nine expected rows.
  SimRun run =
      RunSim({"# a comment", "", "   ", "  # indented comment", "start", "frame", "frame 0.5",
              "frames 3 0.1", "run 1 0.25", "run 0.1", "frame 0", "frames 2 0", "state"});
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.answers.size(), 9u) << "blank and comment lines are answered";
  // Each row is the time and frame count after one command. "frame" alone adds 1/60 s; "frames 3
  // 0.1" adds 0.3 s in 3 frames; "run 1 0.25" needs 4 frames for its second; "run 0.1" takes 6
  // frames of 1/60 s, from 9 to 15. A frame of length 0 still counts, so the last commands raise
  // the count to 18 while the time stays.
  const std::vector<std::pair<double, int>> expected = {{0, 0},
                                                        {1.0 / 60, 1},
                                                        {0.5 + 1.0 / 60, 2},
                                                        {0.8 + 1.0 / 60, 5},
                                                        {1.8 + 1.0 / 60, 9},
                                                        {1.9 + 1.0 / 60, 15},
                                                        {1.9 + 1.0 / 60, 16},
                                                        {1.9 + 1.0 / 60, 18},
                                                        {1.9 + 1.0 / 60, 18}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(run.answers[i]["ok"], true) << i;
    // Times are sums of many small steps, so they are compared with a tolerance; frame counts must
    // match exactly.
    EXPECT_NEAR(run.answers[i]["time"].get<double>(), expected[i].first, 1e-5) << i;
    EXPECT_EQ(run.answers[i]["frame"], expected[i].second) << i;
  }
}

TEST(Driver, StateHasTheEngineFields) {
  // Screen and platform come before "start", since both are refused once the game runs. The two
  // dumps in a row are for the log check at the end.
  SimRun run = RunSim({"screen 720 1280", "platform web", "start", "state", "state"});
  ASSERT_EQ(run.answers.size(), 5u);
  json& s = run.answers[3];
  for (const char* field : {"time", "frame", "background", "view", "objects", "store", "sounds",
                            "log", "errors", "unloadRequested", "shown", "labels"})
    EXPECT_TRUE(s.contains(field)) << field;
  EXPECT_EQ(s["view"]["screen"], json::array({720, 1280}));
  EXPECT_EQ(s["unloadRequested"], false);
  // Log lines are handed out once: with no frame between the two dumps, the second has nothing new
  // to list.
  EXPECT_TRUE(run.answers[4]["log"].empty()) << "a dump repeats the lines of the one before";
}

TEST(Driver, QuitEndsCleanlyAndCrashExitsThree) {
  // "quit" itself is answered, which makes two answers with "start"; the two lines after it must
  // be left unread or unanswered.
  SimRun quit = RunSim({"start", "quit", "frame", "state"});
  EXPECT_EQ(quit.exitCode, 0);
  EXPECT_EQ(quit.answers.size(), 2u) << "lines after quit were answered";

  // "crash" is answered before the process ends with code 3, so three of the four lines get an
  // answer.
  SimRun crash = RunSim({"start", "frame", "crash", "frame"});
  EXPECT_EQ(crash.exitCode, 3);
  EXPECT_EQ(crash.answers.size(), 3u);

  // Crashing needs no running game, unlike the frame and pointer commands.
  SimRun early = RunSim({"crash"});
  EXPECT_EQ(early.exitCode, 3);
}

TEST(Driver, ReadsAScriptFile) {
  std::string script = TempPath("script.txt");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the driver opens it.
  std::ofstream(script) << "start\nframes 2\n";
  // "state" on standard input is bait: with a script given it must not be read, so just the
  // script's two lines are answered.
  SimRun run = RunSimArgs({"--script", script}, {"state"});
  EXPECT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.answers.size(), 2u) << "standard input was read beside the script";
  EXPECT_EQ(run.answers[1]["frame"], 2);

  // Nothing was written under this name, so the run must fail and mention the script on the error
  // output.
  SimRun missing = RunSimArgs({"--script", script + ".none"}, {});
  EXPECT_NE(missing.exitCode, 0);
  EXPECT_NE(missing.errorOutput.find("script"), std::string::npos);
  EXPECT_NE(RunSimArgs({"--unknown"}, {}).exitCode, 0);
  RemoveTempPath(script);
}

TEST(Driver, StoreSetSurvivesACrash) {
  std::string store = TempPath("store.db");
  // The values are set before the game starts, and the run ends by "crash" rather than "quit", so
  // they can reach the file only if saving does not wait for a clean end.
  SimRun first = RunSim(
      {"store set bestScore 77", "store set custom -5", "start", "frames 30", "crash"}, store);
  // Exit code 3 proves the run really crashed; after an ordinary exit the rest would show nothing
  // about crashes.
  ASSERT_EQ(first.exitCode, 3) << first.errorOutput;

  SimRun second = RunSim({"start", "state"}, store);
  ASSERT_EQ(second.answers.size(), 2u);
  EXPECT_EQ(second.last()["store"]["bestScore"], 77);
  EXPECT_EQ(second.last()["store"]["custom"], -5);
  EXPECT_TRUE(second.last()["errors"].empty()) << second.last()["errors"];

  // No "start" here: clearing and setting must reach the file even when the game never ran.
  SimRun cleared = RunSim({"store clear", "store set only 1", "crash"}, store);
  ASSERT_EQ(cleared.exitCode, 3);
  SimRun third = RunSim({"start", "state"}, store);
  EXPECT_EQ(third.last()["store"]["only"], 1);
  // "custom" was in the file before the clear, so its absence shows that the clear was saved along
  // with the new value.
  EXPECT_FALSE(third.last()["store"].contains("custom"));
  RemoveTempPath(store);
}

// With no path given, a value lives as long as its run: the first run sees it, the next does not.
TEST(Driver, WithoutAStoreFileTheStoreStartsEmpty) {
  SimRun run = RunSim({"store set a 1", "start", "state"});
  EXPECT_EQ(run.last()["store"]["a"], 1);
  SimRun next = RunSim({"start", "state"});
  EXPECT_FALSE(next.last()["store"].contains("a"));
}

TEST(Driver, AStoreFileOfRandomBytesIsAnErrorLineNotACrash) {
  std::string store = TempPath("garbage.db");
  {
    // A fixed seed gives the same bytes in every test run, so a failure can be repeated.
    std::mt19937 gen(7);
    std::ofstream out(store, std::ios::binary);
    for (int i = 0; i < 8192; ++i) out.put(static_cast<char>(gen() & 0xff));
  }
  // Two dumps in a row show that errors, like log lines, are reported once: the first lists them
  // and the second is empty.
  SimRun run = RunSim({"start", "frames 5", "state", "state"}, store);
  EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
  ASSERT_EQ(run.answers.size(), 4u);
  EXPECT_EQ(run.answers[2]["ok"], true);
  EXPECT_FALSE(run.answers[2]["errors"].empty());
  EXPECT_TRUE(run.answers[3]["errors"].empty());
  RemoveTempPath(store);
}

// The player is told, in one line on screen that stays until a press, and the
// press still does what it would have done.
TEST(Driver, AnUnreadableStoreFileIsToldOnScreenUntilAPress) {
  std::string store = TempPath("garbage.db");
  {
    // The bytes follow a fixed formula cut to 8 bits: 11, 48, 85 and so on, repeating every 256
    // bytes. The inner block closes the file before the run begins.
    std::ofstream out(store, std::ios::binary);
    for (int i = 0; i < 8192; ++i) out.put(static_cast<char>(i * 37 + 11));
  }
  // Three dumps are compared: answer 2 soon after the start, answer 4 three seconds later with no
  // press, and answer 7 one frame after the key.
  SimRun run =
      RunSim({"start", "frames 5", "state", "run 3", "state", "key m", "frame", "state"}, store);
  ASSERT_EQ(run.answers.size(), 8u) << run.errorOutput;
  // The end of the kept file's name is not known beforehand, so the folder is searched; rfind with
  // position 0 tests for a prefix.
  std::vector<std::string> aside;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(store).parent_path()))
    if (entry.path().filename().string().rfind("garbage.db.damaged-", 0) == 0)
      aside.push_back(entry.path().filename().string());
  // The name found is used in the expected message, so there must be exactly one; none would make
  // aside[0] invalid.
  ASSERT_EQ(aside.size(), 1u);
  const std::string told = "The saved game could not be read. It was kept as " + aside[0] +
                           " and a new game was started.";
  json first = run.answers[2], later = run.answers[4], pressed = run.answers[7];
  EXPECT_EQ(first["notice"], told);
  EXPECT_EQ(first["announced"], json::array({told}));
  EXPECT_EQ(later["notice"], told) << "it went before a press";
  EXPECT_EQ(later["state"], "Home_First");
  EXPECT_EQ(pressed["notice"], nullptr);
  // "m" switches the sound off, so the one press both removes the notice and does its usual work.
  EXPECT_EQ(pressed["soundOn"], false) << "the key that dismissed it did nothing";

  // A second run on the same path shows that the damaged file was moved out of the way and a
  // readable save took its place.
  SimRun again = RunSim({"start", "frames 5", "state"}, store);
  EXPECT_EQ(again.last()["notice"], nullptr) << "the new save is read";
  RemoveTempPath(store);
}

TEST(DriverGame, SetUpReachesTheSimulatedSdks) {
  const std::vector<std::string> tail = {
      "start", "frames 2", "state", "push token t", "push message someone", "state"};
  // This run without set-up gives the defaults; each check below pairs it with the run that has
  // the set-up lines.
  SimRun plain = RunSim(tail);
  // They go in front of "start" because the push and social lines are refused after it.
  std::vector<std::string> lines = {"push status 1", "social initialized yes",
                                    "ads fill rewarded off"};
  lines.insert(lines.end(), tail.begin(), tail.end());
  SimRun set = RunSim(lines);
  ASSERT_EQ(plain.answers.size(), tail.size());
  ASSERT_EQ(set.answers.size(), lines.size());

  json& p = plain.answers[2];
  // Three set-up lines shift the answers, so the first dump is number 5 here and number 2 in the
  // plain run.
  json& s = set.answers[5];
  EXPECT_EQ(p["push"]["subscribed"], true);
  EXPECT_EQ(s["push"]["subscribed"], false);
  EXPECT_EQ(p["social"]["initCalls"], 1);
  EXPECT_EQ(s["social"]["initCalls"], 0);
  EXPECT_EQ(p["ads"]["rewardedReady"], json::array({true, true}));
  EXPECT_EQ(s["ads"]["rewardedReady"], json::array({false, false}));
  // The dump before the push lines has already taken the start's log lines, so just these two
  // remain.
  EXPECT_EQ(plain.last()["log"].size(), 2u) << "the token and the message each log a line";
}

TEST(DriverGame, ShotWritesAPngOrSaysWhyNot) {
  std::string png = TempPath("home.png");
  // On Linux every write to /dev/full fails for lack of space, which gives a full disk without
  // filling one.
  SimRun run = RunSim({"start", "frame 1", "shot " + png, "shot /dev/full"});
  ASSERT_EQ(run.answers.size(), 4u);
  // Pictures depend on the renderer in use. If the first shot fails, the second must fail as well,
  // with a message naming the desktop renderer.
  if (run.answers[2]["ok"] == true) {
    // These eight bytes are the signature that begins every PNG file.
    EXPECT_EQ(ReadWholeFile(png).substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(run.last()["ok"], false) << "a full disk is no written picture";
    EXPECT_NE(run.last()["error"].get<std::string>().find("No space left on device"),
              std::string::npos)
        << run.last();
  } else {
    EXPECT_NE(run.last()["error"].get<std::string>().find("desktop renderer"), std::string::npos);
  }
  RemoveTempPath(png);
}

// Screen pixel of a world point, as the dump's view describes it.
std::pair<double, double> Pixel(json& state, double wx, double wy) {
  // cameraSize is half the height of the view in world units, so one unit is h / (2 * size) pixels
  // on both axes. With a 1080 by 1920 screen and size 96 that is 10 pixels: a point 10 units right
  // of the middle and level with the camera lands on (640, 960).
  json& v = state["view"];
  double w = v["screen"][0], h = v["screen"][1], size = v["cameraSize"], y = v["cameraY"];
  return {wx * h / (2 * size) + w / 2, (wy - y) * h / (2 * size) + h / 2};
}

// Builds a pointer command such as "down 640.000000 960.000000".
std::string At(const char* command, std::pair<double, double> p) {
  return std::string(command) + " " + std::to_string(p.first) + " " + std::to_string(p.second);
}

TEST(DriverGame, LogoThenHomeThenPlay) {
  // Four dumps, answers 2, 4, 6 and 10, follow the logo, half a second, a full second and the
  // press on play; answer 12 comes 60 frames later.
  SimRun run =
      RunSim({"random queue 999", "start", "state", "frame 0.5", "state", "frame 0.5", "state",
              "click ReplayButton", "click PlayButton", "frame", "state", "frames 60", "state"});
  ASSERT_EQ(run.answers.size(), 13u) << run.errorOutput;
  EXPECT_NE(run.errorOutput.find("999"), std::string::npos) << "a skipped queued value is told";

  json& logo = run.answers[2];
  EXPECT_EQ(logo["state"], "Logo");
  EXPECT_EQ(logo["background"], json::array({1, 1, 1, 1}));
  EXPECT_EQ(logo["shown"]["Gobel_Logo"], true);
  EXPECT_EQ(logo["shown"]["PlayButton"], false);
  // Half a second in, the logo must still be up; the second half ends it.
  EXPECT_EQ(run.answers[4]["state"], "Logo");

  json& home = run.answers[6];
  EXPECT_EQ(home["state"], "Home_First") << "one second of logo is enough";
  EXPECT_NE(home["background"], json::array({1, 1, 1, 1}));
  EXPECT_EQ(home["shown"]["PlayButton"], true);
  // The replay button cannot be clicked from the home screen, and the failed click must not spoil
  // the click on play that follows.
  ExpectFailure(run.answers[7], "click ReplayButton");
  EXPECT_EQ(run.answers[8]["ok"], true);

  EXPECT_EQ(run.answers[10]["state"], "ComPlay_NewBlock");
  EXPECT_EQ(run.answers[10]["shown"]["KeshBlock"], true);
  // The 60 frames give the new piece a second to come in, after which the player has the turn.
  EXPECT_EQ(run.answers[12]["state"], "UserPlay");
  EXPECT_EQ(run.answers[12]["flags"]["newblock"], false);
}

TEST(DriverGame, ThePointerReachesThePiece) {
  const std::vector<std::string> toPlay = {"start", "frame 1", "click PlayButton", "frames 60",
                                           "state"};
  // A first run finds where the piece rests; the second repeats the same commands and adds the
  // drag, since the commands of a run are fixed before it starts.
  SimRun first = RunSim(toPlay);
  ASSERT_EQ(first.last()["state"], "UserPlay");
  json& piece = first.last()["piece"];
  auto home = Pixel(first.last(), piece["position"][0], piece["position"][1]);

  std::vector<std::string> lines = toPlay;
  // The press lands on the piece, then the pointer moves 300 pixels up, y growing upwards. The
  // frame between lets the game see the press before the move, and the 30 after it give the piece
  // time to follow.
  for (const std::string& l :
       {At("down", home), std::string("frame"), At("move", {home.first, home.second + 300}),
        std::string("frames 30"), std::string("state")})
    lines.push_back(l);
  SimRun drag = RunSim(lines);
  ASSERT_EQ(drag.answers.size(), lines.size());
  // The bound of 10 is in world units, well clear of any small drift at rest.
  EXPECT_GT(drag.last()["piece"]["position"][1].get<double>(),
            piece["position"][1].get<double>() + 10)
      << "the piece did not follow the pointer";
}

}  // namespace
}  // namespace quintet::test
