/*
 * Shows a notice when the store reports a save it has kept aside. Start copies the template, fills
 * in its lines and announces the same words as one sentence; Update takes the copy away at a later
 * press. A non-empty text_ marks the notice as shown, so it is cleared together with the copy.
 */
#include "game/flow/SaveNotice.h"

#include <array>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/store.h"

namespace quintet {

namespace {

constexpr const char* kRead = "The saved game could not be read.";
constexpr const char* kKept = "It was kept as";
constexpr const char* kStarted = "and a new game was started.";

}  // namespace

std::string SaveNotice::Sentence(const std::string& keptAs) {
  return std::string(kRead) + " " + kKept + " " + keptAs + " " + kStarted;
}

void SaveNotice::Awake() {
  text_.clear();
  shown_ = eng::ObjectRef();
}

void SaveNotice::Start() {
  std::string keptAs = engine().store().keptAside();
  if (keptAs.empty() || !notice) return;
  eng::Engine& engine = this->engine();
  eng::Object* shown = engine.scene().Instantiate(*notice, &object());
  const std::array<std::string, 4> lines = {kRead, kKept, keptAs, kStarted};
  size_t next = 0;
  // Children that have another name or no label use up no line.
  for (int i = 0; i < shown->ChildCount() && next < lines.size(); ++i) {
    eng::Object* line = shown->Child(i);
    if (auto* label = line->GetComponent<eng::Label>(); label && line->Name() == "Line")
      label->text = lines[next++];
  }
  shown_ = shown;
  text_ = Sentence(keptAs);
  shownAt_ = engine.frameCount();
  engine.Announce(text_);
}

void SaveNotice::Update() {
  eng::Engine& engine = this->engine();
  // Only a press after the showing frame counts: shown in frame 5, the notice ignores a press of
  // frame 5 and goes at one of frame 6.
  if (text_.empty() || engine.pressFrame() <= shownAt_) return;
  if (eng::Object* shown = shown_.get()) engine.scene().Destroy(shown);
  shown_ = eng::ObjectRef();
  text_.clear();
}

}  // namespace quintet
