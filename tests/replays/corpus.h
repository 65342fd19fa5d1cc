// The replay corpus: recorded games (NAME.replay, as `replay save` writes them) and
// the end each one played to when it was recorded (NAME.end.json). A replay is played
// by the built quintet-sim on an empty store, one frame at a time with a state dump
// after each, so that the end holds the final board, score and the rest, and a trace:
// a running hash of what every frame showed, written down every kTraceEvery frames.
// A frame that moves, a random draw that moves, a log line or a sound that comes a
// frame early, all change the trace even when the game ends the same.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace quintet::test::corpus {

using Json = nlohmann::ordered_json;

inline constexpr int kTraceEvery = 60;  // frames between two written hashes of the trace
inline constexpr size_t kLogTail = 8;   // the log's last lines kept in the end

// The dump's fields that a frame's hash covers: the game as the player and the
// platform meet it. The number of live scene objects is left out (how the effects
// are built is free), and so is every field the driver may add later.
inline const char* const kTraced[] = {"time",
                                      "frame",
                                      "state",
                                      "stateValue",
                                      "background",
                                      "view",
                                      "board",
                                      "sprite",
                                      "temp",
                                      "mirror",
                                      "score",
                                      "best",
                                      "diamond",
                                      "maxData",
                                      "point",
                                      "pointCount",
                                      "deletePrice",
                                      "boompPrice",
                                      "soundOn",
                                      "checkNo",
                                      "check",
                                      "effects",
                                      "boomp",
                                      "labels",
                                      "diamondAddAlpha",
                                      "shown",
                                      "flags",
                                      "placed",
                                      "piece",
                                      "rotateGuideAngle",
                                      "store",
                                      "sounds",
                                      "log",
                                      "errors",
                                      "focus",
                                      "stops",
                                      "ring",
                                      "announced",
                                      "ads",
                                      "push",
                                      "social",
                                      "gameServices",
                                      "unloadRequested"};

// The fields of the final dump that the end keeps, in the order they are compared.
inline const char* const kEndFields[] = {"state",      "board",   "mirror",     "score",
                                         "best",       "maxData", "diamond",    "deletePrice",
                                         "boompPrice", "point",   "pointCount", "store"};

inline uint64_t Fnv(uint64_t h, const std::string& text) {
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return (h ^ 0xff) * 1099511628211ull;  // a separator, so that "ab","c" differs from "a","bc"
}

inline std::string Hex(uint64_t h) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The replay with each `frames N` line spelt as N `frame` lines and a `state` after
// every frame; `from[i]` is the replay's line (counted from 1) behind script line i.
struct Traced {
  std::vector<std::string> lines;
  std::vector<int> from;
};

inline Traced TraceScript(const std::string& replay) {
  Traced t;
  int number = 0;
  auto add = [&t, &number](const std::string& line) {
    t.lines.push_back(line);
    t.from.push_back(number);
  };
  for (const std::string& line : SplitLines(replay)) {
    ++number;
    size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;  // the driver skips them
    std::istringstream words(line);
    std::string command, count, dt;
    words >> command >> count >> dt;
    if (command == "frames" && !count.empty() &&
        count.find_first_not_of("0123456789") == std::string::npos) {
      for (long i = std::stol(count); i > 0; --i) {
        add(dt.empty() ? "frame" : "frame " + dt);
        add("state");
      }
    } else if (command == "frame" || command == "frames" || command == "run") {
      add(line);
      add("state");
    } else {
      add(line);
    }
  }
  add("state");  // a replay that ends before its first frame still has an end
  return t;
}

// A finished game writes the day it was played into the store and the leaderboard,
// from the clock and not from the replay: today's date, as a number and as text,
// becomes "DATE" in every dump, so that a replay ends the same on any day.
inline void MaskToday(std::string* answer) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char number[16], text[16];
  std::strftime(number, sizeof number, "%Y%m%d", &local);
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  // The number stands as a JSON value, the text inside strings.
  for (auto [date, mask] :
       {std::pair<std::string, std::string>{number, "\"DATE\""}, {text, "DATE"}})
    for (size_t at = answer->find(date); at != std::string::npos; at = answer->find(date, at))
      answer->replace(at, date.size(), mask);
}

// Plays the replay and returns its end; `error` says why there is none (quintet-sim
// did not run, or refused a line of the replay).
inline Json Play(const std::string& simPath, const std::filesystem::path& replay,
                 std::string* error) {
  Traced t = TraceScript(ReadFile(replay));
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("quintet-corpus-" + std::to_string(::getpid()) + "-" + replay.stem().string());
  std::filesystem::create_directories(dir);
  std::filesystem::path script = dir / "script.txt", out = dir / "out.txt";
  {
    std::ofstream s(script, std::ios::binary);
    for (const std::string& line : t.lines) s << line << '\n';
  }
  std::string command =
      "'" + simPath + "' --script '" + script.string() + "' > '" + out.string() + "' 2>/dev/null";
  int status = std::system(command.c_str());
  std::vector<std::string> answers = SplitLines(ReadFile(out));
  std::filesystem::remove_all(dir);
  if (status != 0 || answers.size() != t.lines.size()) {
    *error = "quintet-sim stopped after " + std::to_string(answers.size()) + " of " +
             std::to_string(t.lines.size()) + " lines (status " + std::to_string(status) + ")";
    return {};
  }

  Json last, traceList = Json::array(), logTail = Json::array();
  uint64_t hash = 14695981039346656037ull;
  long frames = 0, logLines = 0, errorLines = 0, soundsPlayed = 0;
  for (size_t i = 0; i < answers.size(); ++i) {
    if (t.lines[i] != "state") {
      if (answers[i].rfind("{\"ok\":true", 0) != 0) {
        *error = "line " + std::to_string(t.from[i]) + " (\"" + t.lines[i] +
                 "\") was refused: " + answers[i];
        return {};
      }
      continue;
    }
    MaskToday(&answers[i]);
    Json dump = Json::parse(answers[i], nullptr, false);
    if (dump.is_discarded() || !dump.contains("frame")) {
      *error = "a state dump could not be read: " + answers[i].substr(0, 200);
      return {};
    }
    for (const char* field : kTraced)
      if (dump.contains(field)) hash = Fnv(hash, dump[field].dump());
    for (const Json& line : dump["log"]) {
      logTail.push_back(line);
      if (logTail.size() > kLogTail) logTail.erase(logTail.begin());
    }
    logLines += static_cast<long>(dump["log"].size());
    errorLines += static_cast<long>(dump["errors"].size());
    soundsPlayed += static_cast<long>(dump["sounds"].size());
    frames = dump["frame"].get<long>();
    bool checkpoint = frames % kTraceEvery == 0 && frames > 0 &&
                      (traceList.empty() || traceList.back().get<std::string>().rfind(
                                                std::to_string(frames) + " ", 0) != 0);
    if (checkpoint) traceList.push_back(std::to_string(frames) + " " + Hex(hash));
    last = std::move(dump);
  }

  Json end;
  end["frames"] = frames;
  end["time"] = last["time"];
  for (const char* field : kEndFields) end[field] = last[field];
  Json piece = Json::array();
  for (const Json& cell : last["piece"]["cells"])
    if (cell["number"] == true) piece.push_back(cell["value"]);
  end["piece"] = piece;
  Json shown = Json::array();
  for (auto it = last["shown"].begin(); it != last["shown"].end(); ++it)
    if (it.value() == true) shown.push_back(it.key());
  end["shown"] = shown;
  end["effects"] = last["effects"];
  end["boomp"] = last["boomp"];
  Json motion = Json::array();
  for (const char* flag : {"fadeIn", "move", "goBack", "rotate"})
    if (last["piece"][flag] == true) motion.push_back(flag);
  end["pieceMotion"] = motion;
  end["log"] = logTail;
  end["logLines"] = logLines;
  end["errorLines"] = errorLines;
  end["sounds"] = soundsPlayed;
  end["trace"] = traceList;
  end["hash"] = Hex(hash);
  return end;
}

// The end as its file holds it: one field a line, so that a re-recording diffs well.
inline std::string EndText(const Json& end) {
  std::string text = "{\n";
  size_t n = 0;
  for (auto it = end.begin(); it != end.end(); ++it) {
    text += "  " + Json(it.key()).dump() + ": " + it.value().dump();
    text += ++n < end.size() ? ",\n" : "\n";
  }
  return text + "}\n";
}

inline std::string Short(const Json& value) {
  std::string text = value.dump();
  return text.size() > 160 ? text.substr(0, 157) + "..." : text;
}

// Where two values first differ ("" for the value itself, else ".key" or "[index]"),
// with both values there.
struct Difference {
  std::string where;
  Json was, is;
};

inline Difference DifferingPart(const Json& a, const Json& b) {
  if (a.is_object() && b.is_object()) {
    for (auto it = a.begin(); it != a.end(); ++it) {
      auto there = b.find(it.key());
      if (there == b.end()) break;
      if (*there == it.value()) continue;
      Difference d = DifferingPart(it.value(), *there);
      d.where = "." + it.key() + d.where;
      return d;
    }
  } else if (a.is_array() && b.is_array() && a.size() == b.size()) {
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i] == b[i]) continue;
      Difference d = DifferingPart(a[i], b[i]);
      d.where = "[" + std::to_string(i) + "]" + d.where;
      return d;
    }
  }
  return {"", a, b};
}

// "" when the two ends are the same; else the first field that differs, with both
// values, and where the trace first parts.
inline std::string FirstDifference(const Json& recorded, const Json& played) {
  std::string what;
  for (auto it = recorded.begin(); it != recorded.end() && what.empty(); ++it) {
    if (it.key() == "trace" || it.key() == "hash") continue;
    auto there = played.find(it.key());
    Json now = there == played.end() ? Json() : *there;
    if (now == it.value()) continue;
    Difference d = DifferingPart(it.value(), now);
    what = it.key() + d.where + ": recorded " + Short(d.was) + ", played " + Short(d.is);
  }
  if (recorded.value("hash", "") == played.value("hash", "")) return what;
  // The first checkpoint whose hash differs, and the one before it that agreed.
  const Json a = recorded.value("trace", Json::array());
  const Json b = played.value("trace", Json::array());
  std::string since = "0", until = "the end";
  for (size_t i = 0; i < a.size(); ++i) {
    if (i < b.size() && a[i] == b[i]) {
      since = a[i].get<std::string>().substr(0, a[i].get<std::string>().find(' '));
      continue;
    }
    until = a[i].get<std::string>().substr(0, a[i].get<std::string>().find(' '));
    break;
  }
  std::string where = "the frames first differ after frame " + since + ", by frame " + until;
  return what.empty() ? "the end is the same, but " + where : what + "; " + where;
}

}  // namespace quintet::test::corpus
