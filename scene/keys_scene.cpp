#include <algorithm>
#include <string>

#include "engine/button.h"
#include "engine/focus.h"
#include "engine/keys.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "game/board/GameData.h"
#include "game/flow/EscapeKey.h"
#include "game/flow/HowToPlay.h"
#include "game/flow/Narrator.h"
#include "game/piece/KeyPiece.h"
#include "game/piece/newblock.h"
#include "scene/parts.h"

// Play by keys: the name a screen reader says for every control, the control that
// takes the focus when its screen comes up, the keys bound to controls, the piece's
// keys and the narrator.
namespace quintet {
namespace {

struct Named {
  const char* path;  // below "Canvas"
  const char* name;
  bool first;
};

// Play on home, Resume on pause, Replay on game over, Close in the shop and Shop
// when diamonds are short and Keep playing on the question before a new game take
// the focus first; the piece does on the play screen.
constexpr Named kControls[] = {
    {"PlayButton", "Play", true},
    {"PauseButton", "Pause", false},
    {"HomeButton", "Home", false},
    {"ReplayButton", "Replay", true},
    {"pause/ResumeButton", "Resume", true},
    {"notEnough/CloseButton", "Close", false},
    {"MoniterButton", "Board", false},
    {"StoreButton", "Shop", true},
    {"buttons/ShopButton", "Shop", false},
    {"buttons/RankButton", "Leaderboard", false},
    {"shopDialog/CloseButton", "Close", true},
    {"AdsButton", "Watch a video for 20 diamonds", false},
    {"ConfirmDialog/KeepButton", "Keep playing", true},
    {"ConfirmDialog/NewGameButton", "New game, this game's score is lost", false},
};

std::string Price(const char* booster, int price) {
  return std::string(booster) + " for " + std::to_string(price) + " diamonds";
}

eng::FocusStop* Stop(eng::Object* canvas, const char* path) {
  eng::Object* o = canvas->Find(path);
  return o ? o->AddComponent<eng::FocusStop>() : nullptr;
}

// The ring of a booster goes round its price tag, which hangs below the button.
void RingTakesInTag(eng::FocusStop* stop, const char* tagName) {
  if (!stop) return;
  eng::Object& button = stop->object();
  eng::Object* tag = button.Find(tagName);
  auto* b = button.GetComponent<eng::Button>();
  auto* sprite = tag ? tag->GetComponent<eng::Sprite>() : nullptr;
  if (!b || !sprite) return;
  constexpr float kMargin = 8;
  float tagBottom = button.Position().y - tag->Position().y + sprite->height / 2;
  stop->below = std::max(0.0f, tagBottom - b->height / 2 + kMargin);
}

}  // namespace

void BuildKeys(eng::Scene& scene) {
  eng::Object* canvas = scene.FindByName("Canvas");
  for (const Named& c : kControls) {
    if (eng::FocusStop* s = Stop(canvas, c.path)) {
      s->name = [name = std::string(c.name)] { return name; };
      s->first = c.first;
    }
  }
  if (eng::FocusStop* s = Stop(canvas, "SoundButton"))
    s->name = [s] { return GameOf(*s).gameData->soundOn ? "Sound on" : "Sound off"; };
  if (eng::FocusStop* s = Stop(canvas, "DeleteButton")) {
    s->name = [s] { return Price("Delete", GameOf(*s).gameData->deletePrice); };
    RingTakesInTag(s, "DeletePriceTag");
  }
  if (eng::FocusStop* s = Stop(canvas, "BoompButton")) {
    s->name = [s] { return Price("Bomb", GameOf(*s).gameData->boompPrice); };
    RingTakesInTag(s, "BoompPriceTag");
  }

  auto* keys = canvas->AddComponent<eng::KeyBindings>();
  keys->bindings = {
      {eng::kKeyD, "DeleteButton"}, {eng::kKeyB, "BoompButton"}, {eng::kKeyM, "SoundButton"}};
  keys->actions = {{eng::kKeyEscape, [keys] { escape_key::Escape(GameOf(*keys)); }},
                   {eng::kKeyP, [keys] { escape_key::PauseOrResume(GameOf(*keys)); }}};
  // Under the first game's guide the keys move between its buttons and Escape
  // skips it; the boosters, the sound and pause wait until it is gone.
  keys->allows = [keys](int key) {
    const HowToPlay* guide = GameOf(*keys).howToPlay;
    bool guideOpen = guide && guide->IsOpen();
    return !guideOpen || key == eng::kKeyEscape || key == eng::kKeyEnter || key == eng::kKeySpace;
  };

  eng::Object* piece = scene.FindByName("NewBlock");
  piece->AddComponent<KeyPiece>();
  auto* stop = piece->AddComponent<eng::FocusStop>();
  stop->first = true;
  stop->name = [nb = piece->GetComponent<newblock>()] { return "Piece: " + KeyPiece::Values(*nb); };

  scene.Create("Narrator")->AddComponent<Narrator>();
}

}  // namespace quintet
