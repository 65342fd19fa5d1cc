#include "engine/scene.h"
#include "game/piece/E_BlockDelete.h"
#include "game/piece/PointerPosition.h"
#include "game/piece/RotateGuide.h"
#include "game/piece/ShadowBlockProcess.h"
#include "game/piece/nblock.h"
#include "game/piece/newblock.h"
#include "scene/art.h"
#include "scene/parts.h"
#include "scene/sprites.h"

namespace quintet {
namespace {

// A cell template of the piece: a tile or a numeral, with its eight images.
eng::Object* MakeCellTemplate(eng::Scene& scene, const char* name, const char* set) {
  eng::Object* t = scene.CreateTemplate(name);
  AddSprite(t, set, 0, kCellSize, kCellSize);
  auto* cell = t->AddComponent<nblock>();
  cell->img = eng::ImagesOf<kBomb>(set);
  return t;
}

}  // namespace

void BuildPiece(eng::Scene& scene) {
  eng::Object* piece = scene.Create("NewBlock");
  piece->SetLocalPosition(kPieceHome);
  auto* nb = piece->AddComponent<newblock>();
  nb->color = MakeCellTemplate(scene, "color", art::kTile);
  // The tiles turn with the piece, their light stays on top.
  nb->color->GetComponent<eng::Sprite>()->upright = true;
  // Copies of this one are named "number(Clone)": that is how the piece tells
  // its numerals from its tiles.
  nb->number = MakeCellTemplate(scene, "number", art::kNumeral);
  eng::Object* fly = scene.CreateTemplate("e_blockdelete");
  AddSprite(fly, art::kFlyAway, 0, kCellSize, kCellSize);
  auto* flyAway = fly->AddComponent<E_BlockDelete>();
  for (size_t i = 0; i < flyAway->img.size(); ++i)
    flyAway->img[i] = {art::kFlyAway, static_cast<int>(i)};
  nb->e_blockdelete = fly;

  // Behind the piece at its home, about as wide as a two-cell piece: small enough
  // that the arrow heads, as they turn, stay above the banner strip.
  constexpr float kGuideSide = 40;
  eng::Object* guide = scene.Create("RotateGuide");
  guide->SetLocalPosition(kPieceHome + eng::Vec3{0, 0, 5});
  AddSprite(guide, art::kRotateGuide, 0, kGuideSide, kGuideSide);
  guide->AddComponent<RotateGuide>();

  eng::Object* preview = scene.Create("ShadowBlock");
  preview->AddComponent<ShadowBlockProcess>();
  preview->AddComponent<PointerPosition>();
}

}  // namespace quintet
