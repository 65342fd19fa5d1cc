// Replays made to hang, crash or write, and files that are no replay: each with a
// part of the one error line that the replay reader answers it with. The reader's
// tests play them from files, the score server's receives them over HTTP.
#pragma once

#include <string>
#include <vector>

#include "engine/playback.h"

namespace quintet::test {

// Most entries begin with this so that they get past the check of the first line and fail at a
// later command. The entries that test that check itself leave it out or write another.
inline const std::string kFirst = std::string(eng::Playback::kFormatLine) + "\n";
// The load, the dismissal and the reward all name this one unit, so those replays are refused for
// the order of their events and not for a unit that differs.
inline const char* const kShopUnit = "0000000000000000000000000000D001";

// Adds nothing between the copies, so a caller that wants separate lines must end `line` with a
// newline. "frame " 100000 times is therefore one line of 6 × 100000 = 600000 characters, the
// length its error names.
inline std::string Repeat(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

// Tells what the test must put in the replay's place. An empty text does not tell it: the empty
// file is a Text too, while the other three kinds leave `text` empty.
enum class Kind { Text, Fifo, DevZero, Huge };

// `error` is looked for inside the reader's line, not compared with the whole of it. Check it for
// null before use: the last entry has none.
struct Hostile {
  const char* name;
  Kind kind;
  std::string text;
  const char* error;  // a part of the error line; null for a replay that plays
};

// `written` is a file that the replay would write if any command of the driver
// but a replay's ran.
inline std::vector<Hostile> HostileReplays(const std::string& written) {
  // For commands that come once the game runs. Entries with a screen, platform or ads line build
  // on kFirst instead, since those lines stand before "start".
  const std::string start = kFirst + "start\n";
  // The shop's video, loaded, then shown by the ad button.
  const std::string ads =
      kFirst + "ads replayed\nstart\nads event rewarded-loaded " + kShopUnit + "\n";
  const std::string video =
      "frame 1\nclick buttons/ShopButton\nframes 10\nclick AdsButton\nframe\n";
  // Brings no frame of its own, so two of them can stand before the same frame; the entries add
  // that frame.
  const std::string reward = std::string("ads event reward ") + kShopUnit + "\n";
  std::string units;
  // A "frame 0" follows unit 0 and then every 900th, so at most 900 events stand between two
  // frames. That stays under the limit of 1000 lines before a frame, and the replay gets as far as
  // its reward.
  for (int i = 0; i < 200000; ++i)
    units += "ads event rewarded-loaded U" + std::to_string(i) + (i % 900 ? "\n" : "\nframe 0\n");
  // The counts sit just past their limits, so change them together. Four lines of 1000000 frames
  // reach 4000000 and the fifth passes it; 24 lines of 60 frames of 60 s make 86400 s and the 25th
  // passes it; 1001 keys are one more than 1000. An hour in frames of 1e-40 s has an allowed
  // length and fails on its number of frames.
  return {
      {"a FIFO", Kind::Fifo, "", "it is a pipe, not a file"},
      {"a link to /dev/zero", Kind::DevZero, "", "it is a device, not a file"},
      {"200 MB of frame lines", Kind::Huge, "", "it is 190 MB, more than the"},
      {"binary bytes and escape codes", Kind::Text,
       kFirst + std::string("\0\x1b]0;owned\x07\x1b[2J\xff\xfe\n", 14), "no command that"},
      {"a script without the format line", Kind::Text, "start\nframes 10\n", "it is not a replay"},
      {"a replay of another version", Kind::Text,
       "# Quintet replay 3: play it with quintet-sim --replay FILE\nstart\n", "version \"3\""},
      {"an empty file", Kind::Text, "", "it is empty"},
      {"only the format line", Kind::Text, kFirst, "never starts the game"},
      {"a very long line", Kind::Text, start + "# " + std::string(100000, 'x') + "\n",
       "more than the 4096"},
      {"a very long line of many words", Kind::Text, start + Repeat("frame ", 100000) + "\nframe\n",
       "is 600000 characters long, more than the 4096"},
      {"a replay that saves itself", Kind::Text, start + "replay save " + written + "\n",
       "no command that a replay holds"},
      {"a replay that takes a shot", Kind::Text, start + "shot " + written + "\n",
       "no command that a replay holds"},
      {"a time to run of 1e300 seconds", Kind::Text, start + "run 1e300\n", "the time to run"},
      {"frames of 1e-40 seconds for 1e10", Kind::Text, start + "run 1e10 1e-40\n",
       "the time to run"},
      {"frames of 1e-40 seconds for an hour", Kind::Text, start + "run 3600 1e-40\n",
       "more than 1000000 frames"},
      {"a huge screen", Kind::Text, kFirst + "screen 99999999999 1e30\nstart\n", "the screen size"},
      {"the most frames a count holds", Kind::Text, start + "frames 9223372036854775807\n",
       "the frame count"},
      {"a negative count", Kind::Text, start + "frames -5\n", "the frame count"},
      {"a frame time that is no number", Kind::Text, start + "frame nan\n", "the frame time"},
      {"a pointer far away", Kind::Text, start + "down 1e300 0\n", "the pointer's place"},
      {"more frames than any game", Kind::Text, start + Repeat("frames 1000000 0\n", 5),
       "past 4000000 frames"},
      {"more time than any game", Kind::Text, start + Repeat("frames 60 60\n", 25),
       "past 86400 seconds"},
      {"more input than any frame takes in", Kind::Text,
       start + Repeat("key r\n", 1001) + "frame\n", "more than 1000 lines before a frame"},
      {"a control named with escape codes", Kind::Text, start + "click \x1b[2JPlay\n",
       "the control's path"},
      {"an unknown platform", Kind::Text, kFirst + "platform amiga\nstart\n", "the platform"},
      {"an ad event named with escape codes", Kind::Text,
       kFirst + "ads replayed\nstart\nads event \x1b]0;owned\x07 U\nframe\n", "unknown ad event"},
      {"a reward with no video shown", Kind::Text, ads + "frame 1\n" + reward + "frame\n",
       "shows no rewarded video"},
      {"two rewards for one video", Kind::Text, ads + video + reward + reward + "frame\n",
       "shows no rewarded video"},
      {"a reward for a video closed early", Kind::Text,
       ads + video + "ads event rewarded-dismissed " + kShopUnit + "\n" + reward + "frame\n",
       "shows no rewarded video"},
      {"ad events of 200,000 units, then a reward", Kind::Text, ads + units + reward + "frame\n",
       "shows no rewarded video"},
      {"a replay of another platform", Kind::Text,
       kFirst + "platform android\nstart\nrun 1.5\nclick PlayButton\nframes 30\n", nullptr},
  };
}

}  // namespace quintet::test
