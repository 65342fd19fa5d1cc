/*
 * Sells the player a different piece for diamonds. A press needs an enabled button and a piece
 * that is not fading in; it then either pays, raises the price and deals, or names the shortfall
 * and goes to the not-enough screen. The table of kinds holds what differs between boosters, so
 * SetAction is the same for each. Update keeps the button's brightness in step with its disable
 * flag.
 */
#include "game/piece/Booster.h"

#include "engine/sprite.h"
#include "game/board/GameData.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/GameState.h"
#include "game/piece/newblock.h"

namespace quintet {
namespace {

constexpr float kDim = 0.4f;  // brightness of a disabled booster

// Sets the colour instead of scaling it, so repeated calls do not darken further. Alpha is kept,
// and the children are tinted too.
void Tint(eng::Object& o, float brightness) {
  eng::Color c{brightness, brightness, brightness, 1};
  if (auto* sprite = o.GetComponent<eng::Sprite>())
    sprite->color = {c.r, c.g, c.b, sprite->color.a};
  if (auto* label = o.GetComponent<eng::Label>()) label->color = {c.r, c.g, c.b, label->color.a};
  for (int i = 0; i < o.ChildCount(); ++i) Tint(*o.Child(i), brightness);
}

eng::Label* ShortfallLabel(const RunningGame& game) {
  eng::Object* hint = game.gameObjectManager->Get(Element::NotEnough);
  eng::Object* line = hint ? hint->Find("Shortfall") : nullptr;
  return line ? line->GetComponent<eng::Label>() : nullptr;
}

}  // namespace

void ShowShortfall(const RunningGame& game, const char* booster, int price, int diamonds) {
  // At a price of 50 with 30 diamonds, Delete reads "Delete costs 50, 20 more needed".
  if (eng::Label* label = ShortfallLabel(game))
    label->text = std::string(booster) + " costs " + std::to_string(price) + ", " +
                  std::to_string(price - diamonds) + " more needed";
}

std::string ShortfallText(const RunningGame& game) {
  eng::Label* label = ShortfallLabel(game);
  return label ? label->text : std::string();
}

newblock* BoosterPiece(const RunningGame& game) {
  eng::Object* pieceObject = game.gameObjectManager->GetNewBlock();
  newblock* piece = pieceObject ? pieceObject->GetComponent<newblock>() : nullptr;
  return piece && !piece->fade_in ? piece : nullptr;
}

void ShowBoosterEnabled(eng::Object& button, bool disabled, bool& drawnDisabled) {
  // The caller keeps drawnDisabled between calls, so the tree of objects is tinted only when the
  // flag changes.
  if (disabled == drawnDisabled) return;
  drawnDisabled = disabled;
  Tint(button, disabled ? kDim : 1.0f);
}

namespace {

// What each kind is called in the shortfall line, what it costs, how its price
// rises and what it deals; in the order of BoosterKind.
struct KindRow {
  const char* name;
  int GameData::*price;
  void (GameData::*raise)();
  void (newblock::*deal)();
};
constexpr KindRow kKinds[] = {
    {"Delete", &GameData::deletePrice, &GameData::AddDeletePrice, &newblock::Initialize},
    {"Bomb", &GameData::boompPrice, &GameData::AddBoompPrice, &newblock::InitializeBoomp},
};

// The kind is the row's index, so the table and BoosterKind must keep the same order.
const KindRow& RowOf(BoosterKind kind) {
  return kKinds[static_cast<size_t>(kind)];
}

}  // namespace

int PriceOf(const GameData& data, BoosterKind kind) {
  return data.*RowOf(kind).price;
}

void Booster::SetAction() {
  if (disable) return;
  RunningGame& game = GameOf(*this);
  newblock* piece = BoosterPiece(game);
  // Leaves before anything is charged when no piece can be replaced.
  if (!piece) return;
  GameData& data = *game.gameData;
  const KindRow& row = RowOf(kind);
  int price = data.*row.price;
  // Having exactly the price is enough.
  if (data.diamond < price) {
    ShowShortfall(game, row.name, price, data.diamond);
    GameState::SetState(game, EGameState::NotEnough);
    return;
  }
  // The price was read before the raise, so this use pays the old price and the next one the
  // raised price.
  data.SetDiamond(data.diamond - price);
  (data.*row.raise)();
  piece->MakeEblockDelete();
  (piece->*row.deal)();
}

void Booster::Update() {
  ShowBoosterEnabled(object(), disable, drawnDisabled);
}

}  // namespace quintet
