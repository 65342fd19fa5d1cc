// The dump's remembered scene searches: they must answer as a new search would,
// also after the object they found is gone.
#include "platform/headless/scene_lookup.h"

#include <gtest/gtest.h>

#include "engine/scene.h"

namespace {

using quintet::sim::CountCarrying;
using quintet::sim::SceneLookup;

// Carries no behaviour; it exists to be counted by type.
class Chip : public eng::ComponentOf<Chip> {};

TEST(SceneLookup, AnswersAsANewSearchWould) {
  eng::Scene scene;
  eng::Object* canvas = scene.Create("Canvas");
  eng::Object* dialog = scene.Create("shopDialog", canvas);
  dialog->SetActive(false);
  eng::Object* piece = scene.Create("NewBlock");
  // One lookup serves the whole test, so its remembered answers have to survive each change to the
  // scene below.
  SceneLookup lookup(scene);

  EXPECT_EQ(lookup.OnCanvas("shopDialog"), dialog) << "hidden objects are found too";
  EXPECT_EQ(lookup.Anywhere("NewBlock"), piece);
  EXPECT_EQ(lookup.OnCanvas("nothing"), nullptr);

  scene.Destroy(piece);
  // Nothing has been swept yet, so the lookup must notice the destruction itself. The new object
  // of the same name must then replace the remembered one.
  EXPECT_EQ(lookup.Anywhere("NewBlock"), nullptr) << "a destroyed object is gone at once";
  eng::Object* again = scene.Create("NewBlock");
  EXPECT_EQ(lookup.Anywhere("NewBlock"), again);

  scene.Destroy(canvas);
  EXPECT_EQ(lookup.OnCanvas("shopDialog"), nullptr) << "its parent was destroyed";
  // The inner call creates a second canvas, so the search must not stay tied to the destroyed one.
  eng::Object* later = scene.Create("late", scene.Create("Canvas"));
  EXPECT_EQ(lookup.OnCanvas("late"), later) << "a path first missing is searched again";
}

// Two objects count: the chip under parent, and twice, despite its two components.
TEST(SceneLookup, CountsLiveObjectsCarryingAComponent) {
  eng::Scene scene;
  eng::Object* parent = scene.Create("parent");
  scene.Create("chip", parent)->AddComponent<Chip>();
  eng::Object* twice = scene.Create("twice");
  twice->AddComponent<Chip>();
  twice->AddComponent<Chip>();
  scene.Create("plain");
  scene.CreateTemplate("template")->AddComponent<Chip>();
  EXPECT_EQ(CountCarrying<Chip>(scene), 2) << "one per object, templates excluded";

  scene.Destroy(parent);
  EXPECT_EQ(CountCarrying<Chip>(scene), 1) << "a destroyed parent takes its children";
  // The count is the same before and after Sweep(), so a caller need not sweep first.
  scene.Sweep();
  EXPECT_EQ(CountCarrying<Chip>(scene), 1);
}

}  // namespace
