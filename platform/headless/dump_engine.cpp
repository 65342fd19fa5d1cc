/*
 * Copies the engine's clock, camera view, store and pending output into the dump. Values that
 * depend on the main camera become null when there is none, so their keys stay present.
 */
#include <utility>

#include "engine/camera.h"
#include "engine/object.h"
#include "platform/headless/dump.h"

namespace quintet::sim {

Json Array(eng::Vec3 v) {
  return Json::array({Num(v.x), Num(v.y), Num(v.z)});
}
Json Array(eng::Color c) {
  return Json::array({Num(c.r), Num(c.g), Num(c.b), Num(c.a)});
}

void DumpEngine(Json& j, eng::Engine& engine, RecordingAudio& audio) {
  j["time"] = engine.preciseNow();
  j["frame"] = engine.frameCount();

  eng::Camera* camera = eng::Camera::Main();
  j["background"] = camera ? Array(camera->background) : Json();
  Json view;
  view["screen"] = Json::array({engine.screenWidth(), engine.screenHeight()});
  view["cameraSize"] = camera ? Json(Num(camera->orthographicSize)) : Json();
  view["cameraY"] = camera ? Json(Num(camera->object().Position().y)) : Json();
  j["view"] = std::move(view);

  j["objects"] = engine.scene().LiveObjectCount();
  Json store = Json::object();
  // `store` starts as an object so that an empty store is written as {} rather than null.
  for (const auto& [key, value] : engine.store().All()) store[key] = value;
  j["store"] = std::move(store);

  Json sounds = Json::array();
  for (const PlayedSound& s : audio.Drain())
    sounds.push_back({{"clip", s.clip}, {"volume", Num(s.volume)}});
  j["sounds"] = std::move(sounds);

  Json log = Json::array(), errors = Json::array();
  // Each line goes to one of the two arrays. Both keep the order of the drain, but how errors and
  // ordinary lines were interleaved is not kept.
  for (const eng::LogLine& line : engine.log().Drain())
    (line.error ? errors : log).push_back(line.text);
  j["log"] = std::move(log);
  j["errors"] = std::move(errors);
  j["unloadRequested"] = engine.unloadRequested();
}

}  // namespace quintet::sim
