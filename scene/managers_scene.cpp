/*
 * Creates the camera and the objects that carry the game's state, data, rules, sound and escape
 * handling. Closely related components share one object, such as GameData with SaveData. Apart
 * from the camera's view and the sound clips, nothing is configured here.
 */
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "game/board/CheckComplete.h"
#include "game/board/CheckGameOver.h"
#include "game/board/GameData.h"
#include "game/board/SaveData.h"
#include "game/effects/SoundManager.h"
#include "game/flow/AndroidEsc.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/GameState.h"
#include "game/flow/MainCamera.h"
#include "scene/art.h"
#include "scene/parts.h"

namespace quintet {

void BuildManagers(eng::Scene& scene) {
  // Half the view is 100 units high; the view is centred a little below the board
  // so that the piece's home (kPieceHome) and the boosters fit under it.
  eng::Object* camera = scene.Create("Main Camera");
  // With a half height of 100 and the centre at y -10, the view spans y from -110 to 90. The z of
  // -100 puts the camera in front of objects placed around z 0.
  camera->SetLocalPosition({0, -10, -100});
  auto* cam = camera->AddComponent<eng::Camera>();
  cam->orthographicSize = 100;
  cam->background = MainCamera::kDark;
  camera->AddComponent<MainCamera>();

  scene.Create("GameState")->AddComponent<GameState>();
  eng::Object* managers = scene.Create("GameManager");
  managers->AddComponent<GameManager>();
  managers->AddComponent<GameObjectManager>();

  eng::Object* data = scene.Create("GameData");
  data->AddComponent<GameData>();
  data->AddComponent<SaveData>();

  eng::Object* rules = scene.Create("CheckComplete");
  rules->AddComponent<CheckComplete>();
  rules->AddComponent<CheckGameOver>();

  eng::Object* sound = scene.Create("SoundManager");
  sound->AddComponent<eng::AudioSource>();
  auto* player = sound->AddComponent<SoundManager>();
  // Entry i pairs number i with clip name i, so the order of kClipNames decides which sound each
  // index plays.
  for (int i = 0; i < 5; ++i) player->audio[static_cast<size_t>(i)] = {i, art::kClipNames[i]};

  scene.Create("AndroidEsc")->AddComponent<AndroidEsc>();
}

}  // namespace quintet
