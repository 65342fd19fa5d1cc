/*
 * Adds what is shown around the board to the dump: label texts, which scene elements are active,
 * the settings and the save notice. DumpScene goes through fixed lists of labels and elements, so
 * the keys under "labels" and "shown" stay the same whatever the scene holds at the moment.
 */
#include <array>
#include <utility>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "game/flow/RunningGame.h"
#include "game/flow/SaveNotice.h"
#include "game/flow/SceneElements.h"
#include "game/flow/Settings.h"
#include "game/piece/BoosterPrice.h"
#include "platform/headless/dump.h"
#include "platform/headless/scene_lookup.h"

namespace quintet::sim {
namespace {

// The canvas labels whose text the dump shows, by their path below "Canvas".
constexpr std::array<const char*, 5> kCanvasLabels = {"Score", "BestScore", "BestScore2",
                                                      "DiamondCount", "DiamondAddCount"};

}  // namespace

void DumpScene(Json& j, SceneLookup& scene) {
  Json labels = Json::object();
  for (const char* path : kCanvasLabels) {
    const eng::Label* label = On<eng::Label>(scene.OnCanvas(path));
    labels[path] = label ? Json(label->text) : Json();
  }
  // The two price labels are reached through the running game's BoosterPrice components, since
  // each label sits on the same object as its component.
  const BoosterPrice* deletePrice = RunningGame::Of(eng::Engine::Current()).deletePrice;
  const BoosterPrice* boompPrice = RunningGame::Of(eng::Engine::Current()).bombPrice;
  const eng::Label* price = On<eng::Label>(deletePrice ? &deletePrice->object() : nullptr);
  labels["DeletePrice"] = price ? Json(price->text) : Json();
  price = On<eng::Label>(boompPrice ? &boompPrice->object() : nullptr);
  labels["BoompPrice"] = price ? Json(price->text) : Json();
  j["labels"] = std::move(labels);
  const eng::Label* gain = On<eng::Label>(scene.OnCanvas("DiamondAddCount"));
  // A missing label counts as fully transparent, so the field is a number in both cases.
  j["diamondAddAlpha"] = gain ? Num(gain->color.a) : 0.0;

  Json shown = Json::object();
  for (const SceneElement& e : kSceneElements) {
    eng::Object* o =
        e.lookup == Lookup::UnderCanvas ? scene.OnCanvas(e.path) : scene.Anywhere(e.path);
    // A missing object gives false, just as one that is switched off does.
    shown[e.name] = o && o->ActiveSelf();
  }
  j["shown"] = std::move(shown);
  eng::Engine& engine = eng::Engine::Current();
  // Without settings the key is left out, not set to null.
  if (const Settings* settings = RunningGame::Of(engine).settings)
    j["settings"] = {{"open", settings->IsOpen()},
                     {"theme", Settings::Name(settings->theme())},
                     {"motion", Settings::Name(settings->motion())},
                     {"marks", settings->marks()},
                     {"light", engine.light()},
                     {"reducedMotion", engine.reducedMotion()}};
  // The notice is a component of the Canvas object itself; no component and an empty text both
  // give null.
  const SaveNotice* notice = On<SaveNotice>(scene.Anywhere("Canvas"));
  j["notice"] = notice && !notice->text().empty() ? Json(notice->text()) : Json();
}

}  // namespace quintet::sim
