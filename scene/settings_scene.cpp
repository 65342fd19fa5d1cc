#include <cmath>
#include <string>

#include "engine/draw_list.h"
#include "engine/focus.h"
#include "engine/scene.h"
#include "game/flow/RunningGame.h"
#include "game/flow/Settings.h"
#include "scene/canvas_parts.h"
#include "scene/parts.h"
#include "tools/art/palette.h"

// The settings: their button, in the top bar beside the sound switch where the
// pause button stands during play (the home screen's middle and bottom rows stay
// free for its other controls), and their dialog, a row a setting.
namespace quintet {
namespace {

constexpr float kTopRow = 1830;

// The shape marks: a row of pips along a tile's top edge, as many as its value,
// in its numeral's colour, so that two values differ in shape as well as colour.
constexpr float kPip = 0.07f, kPipGap = 0.035f, kPipsFromTop = 0.1f;

// The value a tile image shows, or 0.
int ValueOf(const eng::Image& image) {
  if (image.set == art::kCell)
    return image.index >= 2 && image.index <= 7    ? image.index - 1
           : image.index >= 8 && image.index <= 11 ? 7
                                                   : 0;
  if (image.set == art::kTile) return image.index >= 0 && image.index <= 6 ? image.index + 1 : 0;
  return 0;
}

void DrawShapeMarks(eng::DrawList& list) {
  size_t count = list.items.size();
  for (size_t i = 0; i < count; ++i) {
    const eng::DrawItem tile = list.items[i];
    if (tile.kind != eng::DrawItem::Kind::Sprite) continue;
    int value = ValueOf(tile.image);
    if (value == 0) continue;
    float side = std::abs(tile.width), pip = side * kPip, gap = side * kPipGap;
    float row = value * pip + (value - 1) * gap;
    ::art::Rgb ink = ::art::NumeralColor(value);
    for (int p = 0; p < value; ++p) {
      eng::DrawItem mark;
      mark.kind = eng::DrawItem::Kind::Outline;
      mark.x = tile.x - row / 2 + pip / 2 + static_cast<float>(p) * (pip + gap);
      mark.y = tile.y + std::abs(tile.height) / 2 - side * kPipsFromTop;
      mark.width = mark.height = pip;
      mark.line = pip / 2;
      mark.color = {static_cast<float>(ink.r), static_cast<float>(ink.g), static_cast<float>(ink.b),
                    tile.color.a};
      // Over its own tile: right after it, before whatever covers the tile.
      list.items.insert(list.items.begin() + static_cast<long>(++i), mark);
      ++count;
    }
  }
}

template <typename Action>
void Row(eng::Scene& scene, eng::Object* dialog, const char* name, float y, Action action) {
  eng::Object* row =
      TextButton(scene, dialog, name, "", {540, y, 720, 130}, {0.45f, 0.38f, 0.62f, 1}, action);
  auto* stop = row->AddComponent<eng::FocusStop>();
  eng::Object* label = row->Find("Label");
  stop->name = [label] { return label->GetComponent<eng::Label>()->text; };
  stop->first = name == std::string("SoundButton");
}

}  // namespace

void BuildSettings(eng::Scene& scene) {
  auto* settings = scene.Create("Settings")->AddComponent<Settings>();
  settings->drawMarks = DrawShapeMarks;
  eng::Object* canvas = scene.FindByName("Canvas");

  Control(scene, canvas, "SettingsButton", art::kSettings, {230, kTopRow, 120, 120}, false,
          [settings] { settings->Open(); })
      ->AddComponent<eng::FocusStop>()
      ->name = [] { return "Settings"; };

  eng::Object* dialog = Modal(scene, canvas, "SettingsDialog");
  Picture(scene, dialog, "Panel", art::kPanel, 0, {540, 960, 880, 1100}, true);
  Text(scene, dialog, "Title", "Settings", 84, {540, 1380, 0, 0}, true);
  Control(scene, dialog, "CloseButton", art::kClose, {900, 1420, 120, 120}, true,
          [settings] { settings->Close(); })
      ->AddComponent<eng::FocusStop>()
      ->name = [] { return "Close"; };
  Row(scene, dialog, "SoundButton", 1210, [settings] { settings->ToggleSound(); });
  Row(scene, dialog, "MotionButton", 1050, [settings] { settings->NextMotion(); });
  Row(scene, dialog, "ThemeButton", 890, [settings] { settings->NextTheme(); });
  Row(scene, dialog, "MarksButton", 730, [settings] { settings->ToggleMarks(); });
  Text(scene, dialog, "Hint", "Press a row to change it", 40, {540, 580, 0, 0}, true);
}

}  // namespace quintet
