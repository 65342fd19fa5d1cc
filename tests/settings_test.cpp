// The settings: their dialog over the home and pause screens, each setting kept in
// the store across a restart, and what keys and a screen reader meet in it.
#include <string>

#include "tests/acceptance_script.h"

namespace quintet::test::acceptance {
namespace {

// Drives the game with scripts of command lines and checks the state dumped at named points. Each
// test builds a Script with Add and Dump, calls Run, and only then reads the dumps by their
// labels. The two lists here are the shared openings that bring a script to the pause or home
// screen. Only the restart test hands Run a store path, so that two scripts work on the same
// store.
const Lines kToPause = {"start", "frame 1", "click PlayButton", "frames 30", "key p", "frame"};
const Lines kToHome = {"start", "frames 70"};

TEST(PlayerSettings, OpenOverHomeAndPauseAndCloseBackToTheSameScreen) {
  struct Case {
    const char* screen;
    // A reference, so the list must outlive the table; both lists are constants at namespace
    // scope.
    const Lines& to;
    const char* close;
  } cases[] = {{"Home_First", kToHome, "click SettingsDialog/CloseButton"},
               {"Home_Pause", kToPause, "click SettingsDialog/CloseButton"},
               {"Home_First", kToHome, "key escape"},
               {"Home_Pause", kToPause, "key escape"}};
  for (const Case& c : cases) {
    Script s;
    s.Add(c.to).Add({"click SettingsButton", "frame"}).Dump("open");
    // The dialog takes the presses meant for what lies under it.
    s.Add({"down 540 720", "frame", "up 540 720", "frame", "key p", "frame"}).Dump("pressed under");
    s.Add({c.close, "frame"}).Dump("closed");
    s.Run();
    // Tells which of the four cases failed, as the checks are the same for each.
    std::string what = std::string(c.screen) + ", " + c.close;
    EXPECT_EQ(s["open"]["settings"]["open"], true) << what;
    EXPECT_EQ(s["open"]["focus"], "SettingsDialog/SoundButton") << what;
    EXPECT_EQ(s["open"]["announced"].back(), "Settings") << what;
    // The p key is the one that ends kToPause, so a key that got through to the screen could show
    // here as another state.
    EXPECT_EQ(s["pressed under"]["state"], c.screen) << what;
    EXPECT_EQ(s["pressed under"]["settings"]["open"], true) << what;
    EXPECT_EQ(s["closed"]["settings"]["open"], false) << what;
    EXPECT_EQ(s["closed"]["state"], c.screen) << what;
    EXPECT_EQ(s["closed"]["focus"], "SettingsButton") << what;
  }
}

TEST(PlayerSettings, EveryRowIsAStopNamedByWhatItSays) {
  Script s;
  s.Add(kToHome).Add({"click SettingsButton", "frame"}).Dump("open");
  // Focus starts on SoundButton, so the first tab reaches MotionButton and the second ThemeButton,
  // where enter turns dark into light.
  s.Add({"key tab", "frame", "key tab", "frame", "key enter", "frame"}).Dump("by keys");
  s.Run();
  Lines stops;
  for (const json& stop : s["open"]["stops"])
    stops.push_back(std::string(stop["path"]) + " " + std::string(stop["name"]));
  // The order counts as well as the text: the close button is the first stop, although focus
  // starts on Sound.
  EXPECT_EQ(stops,
            (Lines{"SettingsDialog/CloseButton Close", "SettingsDialog/SoundButton Sound: on",
                   "SettingsDialog/MotionButton Motion: system (full)",
                   "SettingsDialog/ThemeButton Look: dark",
                   "SettingsDialog/MarksButton Shape marks: off"}));
  EXPECT_EQ(s["by keys"]["settings"]["theme"], "light") << "two tabs from Sound is the look";
  EXPECT_EQ(s["by keys"]["announced"].back(), "Look: light");
}

TEST(PlayerSettings, EachIsKeptAcrossARestart) {
  // Each kept value differs from the default, so a press that was never saved cannot pass. Two
  // presses reach the third value: motion goes from system to reduced to full.
  struct Case {
    const char* row;
    int presses;
    const char* field;
    json kept;
  } cases[] = {{"SoundButton", 1, "soundOn", false},  {"MotionButton", 1, "motion", "reduced"},
               {"MotionButton", 2, "motion", "full"}, {"ThemeButton", 1, "theme", "light"},
               {"ThemeButton", 2, "theme", "system"}, {"MarksButton", 1, "marks", true}};
  for (const Case& c : cases) {
    // A fresh store for each case, so that no press carries over into the next.
    std::string store = TempPath("settings.db");
    Script first;
    first.Add(kToHome).Add({"click SettingsButton", "frame"});
    for (int i = 0; i < c.presses; ++i)
      first.Add({std::string("click SettingsDialog/") + c.row, "frame"});
    first.Add({"quit"});
    first.Run(store);
    Script again;
    again.Add({"start", "frame"}).Dump("restarted");
    again.Run(store);
    RemoveTempPath(store);
    json& restarted = again["restarted"];
    // The dump has sound at its top level and the other settings under "settings".
    json& kept =
        std::string(c.field) == "soundOn" ? restarted["soundOn"] : restarted["settings"][c.field];
    EXPECT_EQ(kept, c.kept) << c.row << " pressed " << c.presses << " times";
    EXPECT_EQ(restarted["errors"].size(), 0u) << restarted["errors"];
  }
}

TEST(PlayerSettings, AStoreWithoutThemPlaysAsBeforeAndABadValueIsReadAsTheFirst) {
  Script s;
  s.Add({"start", "frame"}).Dump("none");
  s.Run();
  // Compares the whole object, so a field added to the settings has to be added here too.
  EXPECT_EQ(s["none"]["settings"], (json{{"open", false},
                                         {"theme", "dark"},
                                         {"motion", "system"},
                                         {"marks", false},
                                         {"light", false},
                                         {"reducedMotion", false}}));
  EXPECT_EQ(s["none"]["store"].count("theme"), 0u) << "nothing is written until it changes";

  Script bad;
  // The bad values are stored before "start", so that starting has to read them: 7 is above the
  // last theme, 2, and -1 is below zero.
  bad.Add({"store set theme 7", "store set motion -1", "store set marks 2", "start", "frame"})
      .Dump("bad");
  bad.Run();
  EXPECT_EQ(bad["bad"]["settings"]["theme"], "dark");
  EXPECT_EQ(bad["bad"]["settings"]["motion"], "system");
  EXPECT_EQ(bad["bad"]["settings"]["marks"], false);
  // Stops the test here if the count is wrong, since the next check reads the first entry.
  ASSERT_EQ(bad["bad"]["errors"].size(), 3u) << bad["bad"]["errors"];
  EXPECT_EQ(bad["bad"]["errors"][0],
            "Saved \"theme\" holds 7, which is not a setting from 0 to 2; it is read as 0.");
}

}  // namespace
}  // namespace quintet::test::acceptance
