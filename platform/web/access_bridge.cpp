#include "platform/web/access_bridge.h"

#include <emscripten.h>

#include <cmath>

#include "engine/draw_list.h"
#include "game/board/BoardCells.h"
#include "game/board/CellNames.h"
#include "game/board/GameData.h"
#include "game/flow/GameObjectManager.h"
#include "game/flow/RunningGame.h"
#include "game/piece/KeyPiece.h"
#include "game/services/LeaderboardDialog.h"

namespace {

EM_JS(void, qt_stops, (const char* stops, const char* focused),
      { QuintetAccess.stops(UTF8ToString(stops), UTF8ToString(focused)); });
EM_JS(void, qt_announce, (const char* text), { QuintetAccess.announce(UTF8ToString(text)); });
EM_JS(void, qt_board, (const char* text), { QuintetAccess.board(UTF8ToString(text)); });
EM_JS(void, qt_numbers, (const char* text), { QuintetAccess.numbers(UTF8ToString(text)); });

constexpr const char* kPiecePath = "NewBlock";

std::string Pixels(float v) {
  return std::to_string(std::lround(v));
}

}  // namespace

namespace quintet::web {

void AccessBridge::Send(eng::Engine& engine, AdScreen& adScreen) {
  // While the house ad covers the game, its close button is all there is to reach.
  bool covered = adScreen.Covers();
  // One line per stop: path, name, centre x and y, width and height, by tabs.
  std::string stops, focused;
  bool playable = false;
  for (const eng::Focus::Stop& s : covered ? adScreen.Stops() : engine.FocusStops()) {
    stops += s.path + '\t' + s.name + '\t' + Pixels(s.x) + '\t' + Pixels(s.y) + '\t' + Pixels(s.w) +
             '\t' + Pixels(s.h) + '\n';
    if (covered || s.object == engine.focused()) focused = s.path;
    playable = playable || (!covered && s.path == kPiecePath);
  }
  std::string now = stops + '\f' + focused;
  if (now != sent_) {
    sent_ = now;
    qt_stops(stops.c_str(), focused.c_str());
  }
  SendBoard(engine, playable);
  SendNumbers(engine);
  std::string said;
  for (auto lines : {engine.TakeAnnouncements(), adScreen.TakeAnnouncements()})
    for (const std::string& line : lines) said += (said.empty() ? "" : ". ") + line;
  if (LeaderboardDialog* board = RunningGame::Of(engine).leaderboardDialog;
      board && board->show().playing() != replaying_) {
    replaying_ = !replaying_;
    said += (said.empty() ? "" : ". ") + board->ReplayTold(replaying_);
  }
  if (!said.empty()) qt_announce(said.c_str());
}

// Empty while the piece cannot be played; else a line with the column and row of
// the cell under the piece's first numeral (-1 -1 before keys have carried it
// onto the board), one with the board's centre and size in logical pixels, and
// the cells' names from the top row down, each row from the left.
void AccessBridge::SendBoard(eng::Engine& engine, bool playable) {
  RunningGame& game = RunningGame::Of(engine);
  BoardCells* board = game.boardCells;
  std::string text;
  if (playable && board && board->blockList[0] && board->blockList[kCellCount - 1]) {
    eng::Object* piece = game.gameObjectManager ? game.gameObjectManager->GetNewBlock() : nullptr;
    KeyPiece* keys = piece ? piece->GetComponent<KeyPiece>() : nullptr;
    bool placed = keys && keys->placed;
    text += std::to_string(placed ? keys->cellX : -1) + ' ' +
            std::to_string(placed ? keys->cellY : -1) + '\n';
    eng::ScreenView view =
        eng::ScreenView::Of(engine.scene(), engine.screenWidth(), engine.screenHeight());
    eng::Vec2 low = view.ToScreen(board->blockList[0]->Position());
    eng::Vec2 high = view.ToScreen(board->blockList[kCellCount - 1]->Position());
    float cell = (high.x - low.x) / (kSide - 1);
    text += Pixels((low.x + high.x) / 2) + ' ' + Pixels((low.y + high.y) / 2) + ' ' +
            Pixels(high.x - low.x + cell) + ' ' + Pixels(high.y - low.y + cell) + '\n';
    for (int y = kSide - 1; y >= 0; --y)
      for (int x = 0; x < kSide; ++x) text += CellName(x, y, board->GetData(x, y)) + '\n';
  }
  if (text == boardSent_) return;
  boardSent_ = text;
  qt_board(text.c_str());
}

void AccessBridge::SendNumbers(eng::Engine& engine) {
  GameData* data = RunningGame::Of(engine).gameData;
  if (!data) return;
  std::string text = "Score " + std::to_string(data->GetScore()) + "\nBest score " +
                     std::to_string(data->GetMaxScore()) + '\n' +
                     std::to_string(data->GetDiamond()) +
                     (data->GetDiamond() == 1 ? " diamond" : " diamonds");
  if (text == numbersSent_) return;
  numbersSent_ = text;
  qt_numbers(text.c_str());
}

}  // namespace quintet::web
