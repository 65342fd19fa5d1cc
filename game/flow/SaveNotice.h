// Tells the player, on screen and to a screen reader, that the saved game could
// not be read and where it was kept, until the next tap or key. The line covers
// no control and takes no input: the press that dismisses it does what it would
// have done anyway.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"

namespace quintet {

class SaveNotice : public eng::ComponentOf<SaveNotice> {
 public:
  // The notice's look, copied below this component's object when it is shown:
  // the lines are its children named "Line", in reading order.
  eng::Object* notice = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;

  // The sentence shown now, or "" when no notice is shown.
  const std::string& text() const { return text_; }
  static std::string Sentence(const std::string& keptAs);

 private:
  eng::ObjectRef shown_;
  std::string text_;
  long shownAt_ = 0;
};

}  // namespace quintet
