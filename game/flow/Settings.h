// The player's settings and their dialog: sound, motion (the system's, reduced or
// full), the look (dark, light or the system's) and the marks that tell the tiles
// apart by shape as well as colour. Each is kept in the store as it changes and
// applied to the engine at once; a store without them plays as the game always
// did (dark, the system's motion, no marks). The dialog opens from the settings
// button on the home and pause screens and over them; it leaves the state as it
// is.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/draw_list.h"
#include "engine/engine.h"
#include "engine/object.h"

namespace quintet {

class Settings : public eng::ComponentOf<Settings> {
 public:
  // The store's keys and their values (a missing key is the first value).
  static constexpr const char* kThemeKey = "theme";    // 0 dark, 1 light, 2 the system's
  static constexpr const char* kMotionKey = "motion";  // 0 the system's, 1 reduced, 2 full
  static constexpr const char* kMarksKey = "marks";    // 0 or 1
  enum class Theme { Dark, Light, System };
  enum class Motion { System, Reduced, Full };

  // Set by the scene: draws the tiles' shape marks into a draw list.
  void (*drawMarks)(eng::DrawList&) = nullptr;

  void Awake() override;  // reads the store and applies what it holds
  void Start() override;
  void Update() override;

  void Open();
  void Close();
  bool IsOpen() const;

  // The dialog's rows, each pressed to take its next value.
  void ToggleSound();
  void NextMotion();
  void NextTheme();
  void ToggleMarks();

  Theme theme() const { return theme_; }
  Motion motion() const { return motion_; }
  bool marks() const { return marks_; }
  static const char* Name(Theme theme);
  static const char* Name(Motion motion);

  // What each row says (and a screen reader with it): "Look: system (light)", the
  // system's look in brackets.
  std::string SoundText() const;
  std::string MotionText() const;
  std::string ThemeText() const;
  std::string MarksText() const;

 private:
  int Load(const char* key, int count);
  void Apply();
  void Changed(const char* key, int value, const std::string& said);
  void ShowRows();
  eng::Object* Dialog();

  eng::ObjectRef dialog_, button_;
  Theme theme_ = Theme::Dark;
  Motion motion_ = Motion::System;
  bool marks_ = false;
};

}  // namespace quintet
