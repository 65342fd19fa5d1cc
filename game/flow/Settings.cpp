/*
 * Keeps the player's settings in step between the store, the engine and the dialog's rows. Awake
 * loads and applies them, and Start finds the dialog and its button under the canvas. A press on a
 * motion, look or marks row changes the field, applies it, then stores, shows and announces it
 * through Changed. Sound is the exception: it is handed to the SoundButton component and read back
 * from GameData. Update follows the game's state, showing the button only where settings are
 * offered and closing the dialog elsewhere.
 */
#include "game/flow/Settings.h"

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "game/board/GameData.h"
#include "game/effects/SoundButton.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/GameState.h"

namespace quintet {
namespace {

// The screens that show the settings button, and under which its dialog stays open.
bool OffersSettings(EGameState state) {
  return state == EGameState::Home_First || state == EGameState::Home_Pause;
}

// A missing row or label is passed over. Update calls this for an open dialog, so the text is
// written only when it differs.
void SetText(eng::Object* row, const std::string& text) {
  eng::Object* o = row ? row->Find("Label") : nullptr;
  if (auto* label = o ? o->GetComponent<eng::Label>() : nullptr; label && label->text != text)
    label->text = text;
}

// The settings button's place in the top bar: where the pause button stands during
// play, and on the pause screen, where that button still stands, one further.
constexpr float kButtonX = 230, kPauseShift = 140;

}  // namespace

void Settings::Awake() {
  RunningGame::Of(*this).settings = this;
  // Load returns only 0 to 2 here, which keeps the cast within the enumeration and the later table
  // lookups within their arrays.
  theme_ = static_cast<Theme>(Load(kThemeKey, 3));
  motion_ = static_cast<Motion>(Load(kMotionKey, 3));
  marks_ = Load(kMarksKey, 2) == 1;
  Apply();
}

// A value outside the key's range is reported and read as the first one.
int Settings::Load(const char* key, int count) {
  int stored = engine().store().Get(key, 0);
  // With a count of 3, a stored 2 is accepted and a stored 3 is logged and read as 0. The store
  // itself is not corrected here.
  if (stored >= 0 && stored < count) return stored;
  engine().log().Error("Saved \"" + std::string(key) + "\" holds " + std::to_string(stored) +
                       ", which is not a setting from 0 to " + std::to_string(count - 1) +
                       "; it is read as 0.");
  return 0;
}

void Settings::Apply() {
  using Choice = eng::Engine::Choice;
  // In the order of Theme. The engine's choice is about the light look, so Dark is Off and Light
  // is On.
  constexpr Choice kThemes[] = {Choice::Off, Choice::On, Choice::System};
  // In the order of Motion, which starts with the system's. The choice is about reduced motion, so
  // Full is Off.
  constexpr Choice kMotions[] = {Choice::System, Choice::On, Choice::Off};
  engine().SetLightChoice(kThemes[static_cast<int>(theme_)]);
  engine().SetMotionChoice(kMotions[static_cast<int>(motion_)]);
  // With the marks off, or no drawing function set by the scene, a null function replaces any
  // earlier one.
  engine().SetRestyle(marks_ && drawMarks ? eng::Function<void(eng::DrawList&)>(drawMarks)
                                          : nullptr);
}

void Settings::Start() {
  // Without a canvas both references stay empty, and the methods that use them pass over the
  // dialog and the button.
  if (eng::Object* canvas = object().scene().FindByName("Canvas")) {
    dialog_ = canvas->Find("SettingsDialog");
    button_ = canvas->Find("SettingsButton");
  }
}

eng::Object* Settings::Dialog() {
  return dialog_.get();
}

bool Settings::IsOpen() const {
  const eng::Object* dialog = dialog_.get();
  return dialog && dialog->ActiveSelf();
}

void Settings::Update() {
  EGameState state = GameState::GetState(GameOf(*this));
  // A video leaves the screen under it as it was, the button with it: the focus
  // then comes back from the video to the control that played it.
  if (state == EGameState::ComPlay_VideoAds) return;
  bool offered = OffersSettings(state);
  if (eng::Object* button = button_.get()) {
    if (button->ActiveSelf() != offered) button->SetActive(offered);
    // Beside the sound switch, and on the pause screen beside the pause button.
    eng::Vec3 at = button->LocalPosition();
    bool paused = state == EGameState::Home_Pause;
    // The button stands at 230 on the home screen and at 230 + 140 = 370 on the pause screen.
    at.x = kButtonX + (paused ? kPauseShift : 0);
    button->SetLocalPosition(at);
  }
  if (!IsOpen()) return;
  if (!offered) {
    Close();
    return;
  }
  ShowRows();
}

void Settings::ShowRows() {
  eng::Object* dialog = Dialog();
  if (!dialog) return;
  SetText(dialog->Find("SoundButton"), SoundText());
  SetText(dialog->Find("MotionButton"), MotionText());
  SetText(dialog->Find("ThemeButton"), ThemeText());
  SetText(dialog->Find("MarksButton"), MarksText());
}

void Settings::Open() {
  eng::Object* dialog = Dialog();
  if (!dialog || !OffersSettings(GameState::GetState(GameOf(*this)))) return;
  // The rows are filled before the dialog is shown, so it does not appear with old text.
  ShowRows();
  dialog->SetActive(true);
  engine().Announce("Settings");
}

void Settings::Close() {
  eng::Object* dialog = Dialog();
  // Closing a dialog that is already closed must not move the focus.
  if (!dialog || !dialog->ActiveSelf()) return;
  dialog->SetActive(false);
  engine().FocusOn("SettingsButton");
}

void Settings::ToggleSound() {
  GameObjectManager* reg = GameOf(*this).gameObjectManager;
  eng::Object* o = reg ? reg->Get(Element::SoundButton) : nullptr;
  if (auto* sound = o ? o->GetComponent<SoundButton>() : nullptr) sound->SetAction();
  ShowRows();
}

void Settings::NextMotion() {
  // Steps through the values and wraps: from Full, (2 + 1) % 3 gives 0, the system's. The 3 must
  // match the number of values in Motion.
  motion_ = static_cast<Motion>((static_cast<int>(motion_) + 1) % 3);
  Apply();
  Changed(kMotionKey, static_cast<int>(motion_), MotionText());
}

void Settings::NextTheme() {
  theme_ = static_cast<Theme>((static_cast<int>(theme_) + 1) % 3);
  Apply();
  Changed(kThemeKey, static_cast<int>(theme_), ThemeText());
}

void Settings::ToggleMarks() {
  marks_ = !marks_;
  Apply();
  Changed(kMarksKey, marks_ ? 1 : 0, MarksText());
}

// Callers change the field and apply it first, so the rows and the announcement already give the
// new value.
void Settings::Changed(const char* key, int value, const std::string& said) {
  engine().store().Set(key, value);
  ShowRows();
  engine().Announce(said);
}

const char* Settings::Name(Theme theme) {
  constexpr const char* kNames[] = {"dark", "light", "system"};
  return kNames[static_cast<int>(theme)];
}

const char* Settings::Name(Motion motion) {
  constexpr const char* kNames[] = {"system", "reduced", "full"};
  return kNames[static_cast<int>(motion)];
}

std::string Settings::SoundText() const {
  GameData* data = GameOf(*this).gameData;
  // Without game data the sound reads as on.
  return std::string("Sound: ") + (data && !data->GetSoundOn() ? "off" : "on");
}

std::string Settings::MotionText() const {
  if (motion_ == Motion::Reduced) return "Motion: reduced";
  if (motion_ == Motion::Full) return "Motion: full";
  return std::string("Motion: system (") + (engine().systemReducedMotion() ? "reduced" : "full") +
         ")";
}

std::string Settings::ThemeText() const {
  if (theme_ == Theme::Dark) return "Look: dark";
  if (theme_ == Theme::Light) return "Look: light";
  return std::string("Look: system (") + (engine().systemLight() ? "light" : "dark") + ")";
}

std::string Settings::MarksText() const {
  return marks_ ? "Shape marks: on" : "Shape marks: off";
}

}  // namespace quintet
