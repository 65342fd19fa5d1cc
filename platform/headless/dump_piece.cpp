/*
 * Adds to the dump the disable flags of several controls, the places of two buttons, the NewBlock
 * piece with its cells, and the rotate guide's angle. The controls and the piece are found through
 * the scene lookup, On turns each object into a component pointer that may be null, and the small
 * helpers turn that pointer into JSON, so a missing one shows as null under its usual key.
 */
#include <utility>

#include "engine/engine.h"
#include "engine/object.h"
#include "game/flow/ButtonPosition.h"
#include "game/flow/RunningGame.h"
#include "game/flow/ScreenButton.h"
#include "game/flow/ShopDialog.h"
#include "game/piece/Booster.h"
#include "game/piece/RotateGuide.h"
#include "game/piece/nblock.h"
#include "game/piece/newblock.h"
#include "platform/headless/dump.h"
#include "platform/headless/scene_lookup.h"

namespace quintet::sim {
namespace {

template <typename T>
Json Disable(const T* c) {
  return c ? Json(c->disable) : Json();
}

Json Placed(const ButtonPosition* p) {
  return p ? Json::array({Num(p->x), Num(p->y)}) : Json();
}

Json Piece(const eng::Object& o, const newblock& piece) {
  Json p;
  p["position"] = Array(o.Position());
  p["rotationZ"] = Num(o.EulerZ());
  p["scale"] = Array(o.LocalScale());
  p["once"] = piece.once;
  p["rotate"] = piece.rotate;
  p["move"] = piece.move;
  p["goBack"] = piece.goBack;
  p["fadeIn"] = piece.fade_in;
  p["x2height"] = piece.x2height;
  p["isPossible"] = piece.isPossible;
  p["rotateIndex"] = piece.rotateIndex;
  p["possibleIndex1"] = piece.possibleIndex1;
  p["possibleIndex2"] = piece.possibleIndex2;
  Json cells = Json::array();
  for (int i = 0; i < o.ChildCount(); ++i) {
    const eng::Object& child = *o.Child(i);
    // i stays the child's own index, which the piece's getters take, while a destroyed child
    // leaves no gap in the output: with child 1 of 0, 1 and 2 destroyed, cells[1] describes child
    // 2.
    if (child.Destroyed()) continue;
    // The reference is good only until the next emplace_back, which may move the array's elements.
    Json& cell = cells.emplace_back();
    cell["number"] = piece.IsNumber(i);
    cell["value"] = piece.GetDataIndex(i);
    cell["x"] = piece.GetXIndex(i);
    cell["y"] = piece.GetYIndex(i);
    cell["world"] = Array(child.Position());
    cell["rotationZ"] = child.EulerZ();
  }
  p["cells"] = std::move(cells);
  return p;
}

}  // namespace

void DumpPiece(Json& j, SceneLookup& scene) {
  eng::Object* pieceObject = scene.Anywhere("NewBlock");
  const newblock* piece = On<newblock>(pieceObject);

  Json flags;
  flags["PauseButton"] = Disable(On<ScreenButton>(scene.OnCanvas("PauseButton")));
  flags["DiamondBGButton"] = Disable(On<ScreenButton>(scene.OnCanvas("DiamondBGButton")));
  flags["DeleteButton"] = Disable(On<Booster>(scene.OnCanvas("DeleteButton")));
  flags["BoompButton"] = Disable(On<Booster>(scene.OnCanvas("BoompButton")));
  flags["ShopDialog"] = Disable(On<ShopDialog>(scene.OnCanvas("shopDialog")));
  flags["newblock"] = Disable(piece);
  j["flags"] = std::move(flags);

  Json placed;
  for (const char* path : {"MoniterButton", "AdsButton"})
    placed[path] = Placed(On<ButtonPosition>(scene.OnCanvas(path)));
  j["placed"] = std::move(placed);
  // Testing piece is enough for both: On gives null for a null object, so a piece implies
  // pieceObject.
  j["piece"] = piece ? Piece(*pieceObject, *piece) : Json();
  const RotateGuide* guide = RunningGame::Of(eng::Engine::Current()).rotateGuide;
  j["rotateGuideAngle"] = guide ? Json(Num(guide->angle_z)) : Json();
}

}  // namespace quintet::sim
