/*
 * Builds the merge animation and the two explosion effects, and fills in the image lists their
 * components play from. Parts that an effect needs as templates are made first with sprite and
 * images, then handed to the owning component by pointer. The two explosions share one builder and
 * differ only in name and record number.
 */
#include "engine/scene.h"
#include "game/effects/ClearedCell.h"
#include "game/effects/Explosion.h"
#include "game/effects/MergeAnimation.h"
#include "game/effects/MergeChip.h"
#include "game/effects/TwoBlockAnimation.h"
#include "scene/art.h"
#include "scene/parts.h"
#include "scene/sprites.h"

namespace quintet {
namespace {

constexpr float kBlock = 3 * kCellSize;  // the 3x3 block an explosion clears

void BuildMergeAnimation(eng::Scene& scene) {
  auto* merge = scene.Create("MergeAnimation")->AddComponent<MergeAnimation>();

  eng::Object* chip = scene.CreateTemplate("e_color");
  AddSprite(chip, art::kChip, 0, kCellSize, kCellSize);
  auto* chipColor = chip->AddComponent<MergeChip>();
  chipColor->img = eng::ImagesOf<kTopValue>(art::kChip);
  merge->e_color = chip;

  // One cell wide and two high: at angle 0 it joins a cell with the cell above.
  eng::Object* fade = scene.CreateTemplate("e_twoblock");
  // A smaller z is nearer the camera, so the fade draws one step in front of kEffectDepth.
  fade->SetLocalPosition({0, 0, kEffectDepth - 1});
  AddSprite(fade, art::kCrossFade, 0, kCellSize, 2 * kCellSize);
  auto* two = fade->AddComponent<TwoBlockAnimation>();
  std::vector<eng::Image> frames;
  // The list is flat, maxFrame images for each of kTopValue values, and entry i is image i of the
  // set.
  for (int i = 0; i < kTopValue * TwoBlockAnimation::maxFrame; ++i)
    frames.push_back({art::kCrossFade, i});
  two->img = std::make_shared<const std::vector<eng::Image>>(std::move(frames));
  merge->e_twoblock = fade;
}

void BuildExplosion(eng::Scene& scene, const char* name, int record) {
  eng::Object* o = scene.Create(name);
  o->SetLocalPosition({0, 0, kEffectDepth});
  // The effect's own sprite shows the blast frames only if the routine runs.
  AddSprite(o, "", 0, kBlock, kBlock);
  auto* effect = o->AddComponent<Explosion>();
  effect->record = record;
  for (int i = 0; i < 20; ++i) effect->img[static_cast<size_t>(i)] = {art::kBlast, i};

  eng::Object* mark = scene.Create("mergedBoomp", o);
  mark->SetLocalPosition({0, 0, -1});
  AddSprite(mark, art::kBlastMark, 0, kBlock, kBlock);
  const char* rings[3] = {"blue", "green", "yellow"};
  for (int i = 0; i < 3; ++i) {
    eng::Object* ring = scene.Create(rings[i], o);
    // The rings stand at -2, -3 and -4 relative to the effect, all in front of the mark at -1.
    ring->SetLocalPosition({0, 0, -2.0f - static_cast<float>(i)});
    // At full scale a ring covers the 3x3 block.
    AddSprite(ring, art::kRing, i, kBlock / Explosion::kRingFullScale,
              kBlock / Explosion::kRingFullScale);
    // Starts each ring at a tenth of its sprite size; it covers the block only once its scale
    // reaches kRingFullScale.
    ring->SetLocalScale({0.1f, 0.1f, 1});
  }

  // Each call makes its own template, so the two explosions hold separate ones under the same
  // name.
  eng::Object* cleared = scene.CreateTemplate("e_block");
  AddSprite(cleared, art::kCleared, 0, kCellSize, kCellSize);
  auto* shrink = cleared->AddComponent<ClearedCell>();
  for (size_t i = 0; i < shrink->img.size(); ++i)
    shrink->img[i] = {art::kCleared, static_cast<int>(i)};
  effect->e_block = cleared;
}

}  // namespace

void BuildEffects(eng::Scene& scene) {
  BuildMergeAnimation(scene);
  BuildExplosion(scene, "Boomp1", 0);
  BuildExplosion(scene, "Boomp2", 1);
}

}  // namespace quintet
