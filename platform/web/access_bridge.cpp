#include "platform/web/access_bridge.h"

#include <emscripten.h>

#include <cmath>

namespace {

EM_JS(void, qt_stops, (const char* stops, const char* focused),
      { QuintetAccess.stops(UTF8ToString(stops), UTF8ToString(focused)); });
EM_JS(void, qt_announce, (const char* text), { QuintetAccess.announce(UTF8ToString(text)); });

std::string Pixels(float v) {
  return std::to_string(std::lround(v));
}

}  // namespace

namespace quintet::web {

void AccessBridge::Send(eng::Engine& engine, AdScreen& adScreen) {
  // While the house ad covers the game, its close button is all there is to reach.
  bool covered = adScreen.Covers();
  // One line per stop: path, name, centre x and y, width and height, by tabs.
  std::string stops, focused;
  for (const eng::Focus::Stop& s : covered ? adScreen.Stops() : engine.FocusStops()) {
    stops += s.path + '\t' + s.name + '\t' + Pixels(s.x) + '\t' + Pixels(s.y) + '\t' + Pixels(s.w) +
             '\t' + Pixels(s.h) + '\n';
    if (covered || s.object == engine.focused()) focused = s.path;
  }
  std::string now = stops + '\f' + focused;
  if (now != sent_) {
    sent_ = now;
    qt_stops(stops.c_str(), focused.c_str());
  }
  std::string said;
  for (auto lines : {engine.TakeAnnouncements(), adScreen.TakeAnnouncements()})
    for (const std::string& line : lines) said += (said.empty() ? "" : ". ") + line;
  if (!said.empty()) qt_announce(said.c_str());
}

}  // namespace quintet::web
