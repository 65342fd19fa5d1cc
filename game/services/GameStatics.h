// The fields that the game keeps in statics: every single instance. A second game in the same
// process (a replay playing in an engine of its own) runs with its own set: Swap puts the held set
// in place and holds the one that was there, so that swapping again goes back.
#pragma once

namespace quintet {

class CheckGameOver;
class CheckComplete;
class SaveData;
class CheckData1;
class CheckData2;
class KeshBlock;
class GameData;
class GameObjectManager;
class MainCamera;
class GameManager;
class MergeAnimation;
class BoompPrice;
class SoundManager;
class AdMediator;
class LeaderBoarrd;
class RotateGuide;
class DeletePrice;
class Boomp1;
class Boomp2;
class Replays;
class LeaderboardDialog;
class GameOverPanel;

class GameStatics {
 public:
  void Swap();

 private:
  CheckGameOver* checkGameOver = nullptr;
  CheckComplete* checkComplete = nullptr;
  SaveData* saveData = nullptr;
  CheckData1* checkData1 = nullptr;
  CheckData2* checkData2 = nullptr;
  KeshBlock* keshBlock = nullptr;
  GameData* gameData = nullptr;
  GameObjectManager* gameObjectManager = nullptr;
  MainCamera* mainCamera = nullptr;
  GameManager* gameManager = nullptr;
  MergeAnimation* mergeAnimation = nullptr;
  BoompPrice* boompPrice = nullptr;
  SoundManager* soundManager = nullptr;
  AdMediator* adMediator = nullptr;
  LeaderBoarrd* leaderBoarrd = nullptr;
  RotateGuide* rotateGuide = nullptr;
  DeletePrice* deletePrice = nullptr;
  Boomp1* boomp1 = nullptr;
  Boomp2* boomp2 = nullptr;
  Replays* replays = nullptr;
  LeaderboardDialog* leaderboardDialog = nullptr;
  GameOverPanel* gameOverPanel = nullptr;
};

}  // namespace quintet
