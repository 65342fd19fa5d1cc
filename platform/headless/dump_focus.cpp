/*
 * Lists the engine's focus stops, finds the focused one among them and takes the pending
 * announcements.
 */
#include <utility>

#include "platform/headless/dump.h"

namespace quintet::sim {

void DumpFocus(Json& j, eng::Engine& engine) {
  Json stops = Json::array();
  Json focus;
  for (const eng::Focus::Stop& s : engine.FocusStops()) {
    stops.push_back({{"path", s.path}, {"name", s.name}});
    // `focus` stays null when the focused object is not among the stops.
    if (s.object == engine.focused()) focus = s.path;
  }
  j["focus"] = std::move(focus);
  j["stops"] = std::move(stops);
  j["ring"] = engine.ringShown();
  Json said = Json::array();
  for (std::string& line : engine.TakeAnnouncements()) said.push_back(std::move(line));
  j["announced"] = std::move(said);
}

}  // namespace quintet::sim
