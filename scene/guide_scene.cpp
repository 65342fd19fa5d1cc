#include <string>

#include "engine/button.h"
#include "engine/focus.h"
#include "engine/logical_screen.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "game/flow/HowToPlay.h"
#include "game/flow/ScreenButton.h"
#include "scene/art.h"
#include "scene/parts.h"
#include "scene/sprites.h"

// How to play: the guide's card over the top of the play screen, above the board,
// which stays in sight under a light veil, and the home screen's control between
// Play and the row of the shop and rank buttons.
namespace quintet {
namespace {

constexpr float kW = eng::kLogicalWidth, kH = eng::kLogicalHeight, kMiddle = kW / 2;
// "How to play" stands at the right of the home screen's top bar, where the
// diamond counter stands in play: the space between Play and the shop and rank
// buttons is the daily challenge's.
constexpr float kTopBarRow = 1830, kHowToPlayX = 840;
// The card's centre and height: over the score, between the board's top edge and
// the bottom of the top row's buttons.
constexpr float kCardY = 1635, kCardW = 1020, kCardH = 276;
// The card's picture keeps this much room for its shadow round its face.
constexpr float kCardMargin = 12;

eng::Object* At(eng::Scene& scene, eng::Object* parent, const char* name, float x, float y,
                bool shown = true) {
  eng::Object* o = scene.Create(name, parent);
  eng::Vec3 origin = parent->Position();
  o->SetLocalPosition({x - origin.x, y - origin.y, 0});
  o->SetActive(shown);
  return o;
}

eng::Label* Line(eng::Scene& scene, eng::Object* parent, const char* name, float x, float y,
                 float size) {
  auto* l = At(scene, parent, name, x, y)->AddComponent<eng::Label>();
  l->size = size;
  l->color = {1, 0.98f, 0.95f, 1};
  l->bold = size > 50;
  return l;
}

// A rounded button with a line of text, named `said` for a screen reader. Its
// text stays pale in the light look on a coloured face, which stays as it is, and
// turns dark on the plain one, which has a light copy.
template <typename Said, typename Click>
eng::Object* Pill(eng::Scene& scene, eng::Object* parent, const char* name, const char* text,
                  float x, float y, float w, art::ButtonImage face, Said said, Click click) {
  constexpr float kHeight = 70;
  eng::Object* o = At(scene, parent, name, x, y);
  AddSprite(o, art::kButton, face, w, kHeight);
  auto* b = o->AddComponent<eng::Button>();
  b->width = w;
  b->height = kHeight;
  b->onClick = click;
  o->AddComponent<eng::FocusStop>()->name = said;
  eng::Label* label = Line(scene, o, "Label", x, y, 42);
  label->text = text;
  label->onFace = !art::HasLightCopy(art::kButton, face);
  return o;
}

}  // namespace

void BuildGuide(eng::Scene& scene) {
  eng::Object* canvas = scene.FindByName("Canvas");
  auto* guide = canvas->AddComponent<HowToPlay>();

  // Takes every press while it is up, as a dialog does, but veils the board lightly.
  eng::Object* card = At(scene, canvas, "Guide", kMiddle, kH / 2, false);
  auto* blocker = card->AddComponent<eng::Button>();
  blocker->width = kW;
  blocker->height = kH;
  card->AddComponent<eng::FocusTrap>();
  auto* veil = At(scene, card, "Veil", kMiddle, kH / 2)->AddComponent<eng::Gradient>();
  veil->top = veil->bottom = {0.07f, 0.06f, 0.09f, 0.35f};
  veil->width = kW;
  veil->height = kH;
  AddSprite(At(scene, card, "Panel", kMiddle, kCardY), art::kPanel, 3, kCardW + 2 * kCardMargin,
            kCardH + 2 * kCardMargin);
  Line(scene, card, "Title", kMiddle, kCardY + 94, 54);
  Line(scene, card, "Count", kMiddle + 470, kCardY + 94, 34)->align = eng::TextAlign::Right;
  Line(scene, card, "Line1", kMiddle, kCardY + 40, 36);
  Line(scene, card, "Line2", kMiddle, kCardY - 2, 36);
  Pill(
      scene, card, "SkipButton", "Skip", 300, kCardY - 92, 280, art::kGuideSkip,
      [] { return std::string("Skip how to play"); }, [guide] { guide->Skip(); });
  Pill(
      scene, card, "NextButton", "Next", 780, kCardY - 92, 280, art::kGuideNext,
      [guide] {
        return std::string(guide->step() + 1 < HowToPlay::kSteps ? "Next step" : "Start playing");
      },
      [guide] { guide->Next(); })
      ->GetComponent<eng::FocusStop>()
      ->first = true;
  guide->guide = card;

  eng::Object* play = canvas->Find("PlayButton");
  guide->again = Pill(
      scene, canvas, "HowToPlayButton", "How to play", kHowToPlayX, kTopBarRow, 420,
      art::kHowToPlay, [] { return std::string("How to play"); },
      [guide, play] {
        guide->Again();
        if (auto* b = play ? play->GetComponent<ScreenButton>() : nullptr) b->SetAction();
      });
  guide->again->SetActive(false);
}

}  // namespace quintet
