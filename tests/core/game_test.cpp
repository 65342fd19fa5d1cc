// The game as a value: whole moves resolved on board pictures, the piece dealt
// from scripted draws and the boosters, with no engine under them (this file
// links the core alone).
#include "game/core/game.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/support/board_picture.h"

namespace quintet::test {
namespace {

std::string BoardPicture(const rules::Board& board) {
  std::string out;
  // Row 0 is the bottom of the board, so the rows are written from the last down to match the
  // pictures in the cases.
  for (int row = kSide - 1; row >= 0; --row) {
    for (int col = 0; col < kSide; ++col) {
      int v = board.At(col, row);
      // A pending cell is written as a letter by its value: a waiting 1 is 'a', a waiting 2 is
      // 'b'.
      out += v == kEmpty        ? '.'
             : IsPendingCode(v) ? static_cast<char>('a' + v - kFirstPending)
                                : static_cast<char>('0' + v);
    }
    if (row > 0) out += '\n';
  }
  return out;
}

// Each step as record:size>raised ('X' when it explodes), a bomb as record:B.
std::string StepsOf(const core::Move& move) {
  std::string out;
  for (const core::Step& s : move) {
    if (!out.empty()) out += ' ';
    // The record is the place of the dropped cell in the drop, so "1:3>4" is a group of three at
    // the second cell that becomes a 4.
    out += std::to_string(s.record) + ':';
    if (!s.Merges()) {
      out += 'B';
      continue;
    }
    out += std::to_string(s.size) + '>' + (s.Explodes() ? "X" : std::to_string(s.raised));
  }
  return out;
}

core::Drop DropOf(std::vector<rules::Cell> cells) {
  core::Drop d;
  // The order given here is kept, and it decides which cell resolves first.
  for (const rules::Cell& c : cells) d.cells[static_cast<size_t>(d.count++)] = c;
  return d;
}

// One drop on a board and all that must come of it. The steps are in the form StepsOf writes, and
// maxData is the highest value after the move.
struct MoveCase {
  const char* name;
  const char* board;
  std::vector<rules::Cell> drop;  // index, value
  const char* steps;
  const char* after;
  int scored;
  int maxData;
  bool over;
};

TEST(GameCore, ResolvesWholeMovesInTheAnimationsOrder) {
  // Each group is worth its size times its value, and the sum is multiplied by the number of
  // merges in the whole move, whichever dropped cell they belong to: 3 x 2 and 3 x 3 over two
  // merges give 30. Merged cells leave one raised value where the cell was dropped. An explosion
  // or a bomb clears the 3 by 3 block around it, cut off at the board's edge. Only a merge raises
  // maxData: 7s that were already there and explode leave it at 2.
  const MoveCase cases[] = {
      {"a pair is not enough",
       ".....\n.....\n.2...\n.....\n.....",
       {{Index(2, 2), 2}},
       "",
       ".....\n.....\n.22..\n.....\n.....",
       0,
       2,
       false},
      {"a chain of two: (6 + 9) x 2",
       ".....\n.....\n...3.\n.223.\n.....",
       {{Index(2, 2), 2}},
       "0:3>3 0:3>4",
       ".....\n.....\n..4..\n.....\n.....",
       30,
       4,
       false},
      {"a group of four",
       ".....\n.....\n.....\n.....\n.111.",
       {{Index(4, 0), 1}},
       "0:4>2",
       ".....\n.....\n.....\n.....\n....2",
       4,
       2,
       false},
      {"a cross of five",
       ".....\n..4..\n.4.4.\n..4..\n.....",
       {{Index(2, 2), 4}},
       "0:5>5",
       ".....\n.....\n..5..\n.....\n.....",
       20,
       5,
       false},
      {"the second cell's chain follows the first's",
       ".....\n..3..\n.3...\n11...\n.....",
       {{Index(2, 1), 1}, {Index(2, 2), 3}},
       "0:3>2 1:3>4",
       ".....\n.....\n..4..\n..2..\n.....",
       (3 + 9) * 2,
       4,
       false},
      {"the first cell's group takes in the second",
       ".....\n.....\n.....\n..2..\n.....",
       {{Index(1, 1), 2}, {Index(3, 1), 2}},
       "0:3>3",
       ".....\n.....\n.....\n.3...\n.....",
       6,
       3,
       false},
      {"three 7s explode, clearing their block",
       "1....\n.276.\n.7.1.\n3.1..\n.....",
       {{Index(2, 2), 7}},
       "0:3>X",
       "1....\n.....\n.....\n3....\n.....",
       21,
       2,
       false},
      {"a chain up to 7s and the blast",
       ".....\n..7..\n.6.7.\n..6..\n.....",
       {{Index(2, 2), 6}},
       "0:3>7 0:3>X",
       ".....\n.....\n.....\n.....\n.....",
       (18 + 21) * 2,
       7,
       false},
      {"a bomb clears its block and scores nothing",
       "12345\n12345\n12345\n12345\n1234.",
       {{Index(4, 0), kBomb}},
       "0:B",
       "12345\n12345\n12345\n123..\n123..",
       0,
       2,
       false},
      {"a full board with no group ends the game",
       "12121\n21212\n12121\n21212\n1212.",
       {{Index(4, 0), 1}},
       "",
       "12121\n21212\n12121\n21212\n12121",
       0,
       2,
       true},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    core::Game game;
    game.board = Picture(c.board);
    // The best is 20 ahead of the score, so a move worth 4 leaves it at 120 while one worth 30
    // lifts it to 130.
    game.score = 100;
    game.best = 120;
    core::Move move = core::Resolve(game, DropOf(c.drop));
    EXPECT_EQ(StepsOf(move), c.steps);
    EXPECT_EQ(BoardPicture(move.after.board), c.after);
    EXPECT_EQ(move.scored, c.scored);
    EXPECT_EQ(move.after.score, 100 + c.scored);
    EXPECT_EQ(move.after.best, std::max(120, 100 + c.scored));
    EXPECT_EQ(move.after.maxData, c.maxData);
    EXPECT_EQ(move.over, c.over);
    // Diamonds are paid only when the move ends the game, by whole division of the final score.
    EXPECT_EQ(move.after.diamonds, c.over ? (100 + c.scored) / core::kScorePerDiamond : 0);

    // The steps applied one by one and the end of the move give the same game.
    core::Game stepped = game;
    // ApplyStep expects the drop already on the board and the piece gone from the hand, so both
    // are done by hand before the first step.
    for (const rules::Cell& d : c.drop) stepped.board[d.index] = d.value;
    stepped.piece = {};
    for (const core::Step& s : move) stepped = core::ApplyStep(stepped, s);
    EXPECT_EQ(core::EndMove(stepped, move), move.after);
  }
}

TEST(GameCore, TheNextPieceIsDealtOnTheBoardAsTheFirstGroupStartsToAnimate) {
  // The group's pending cells count as free for the end of the game but block a
  // pair, so the next piece has one cell although the merge frees three.
  core::Game game;
  // The drop joins the two 2s beside it into a group of three on the bottom row.
  game.board = Picture("12121\n21212\n12121\n21312\n122.1");
  core::Move move = core::Resolve(game, DropOf({{Index(3, 0), 2}}));
  EXPECT_EQ(BoardPicture(move.dealBoard), "12121\n21212\n12121\n21312\n1bbb1");
  // The deal still uses the highest value from before the merge. The 3 that the merge makes counts
  // only in the game after the move.
  EXPECT_EQ(move.dealMaxData, 2);
  EXPECT_EQ(move.after.maxData, 3);
  // Holds exactly one draw, so the deal may ask only for the single cell's value and not for a
  // chance between one and two cells.
  std::vector<int> draws{1};
  core::Dealt next = core::Deal(move.dealBoard, move.dealMaxData, [&](int min, int max) {
    EXPECT_EQ(min, 1);
    EXPECT_EQ(max, 2);
    int v = draws.front();
    draws.erase(draws.begin());
    return v;
  });
  EXPECT_EQ(next.piece, (core::Piece{1, {1, kEmpty}}));
}

// A board, the numbers handed to the deal one after another, and the piece and the requests they
// must lead to.
struct DealCase {
  const char* name;
  const char* board;
  int maxData;
  std::vector<int> draws;
  core::Piece piece;
  std::vector<std::pair<int, int>> ranges;  // of the draws, in order
};

TEST(GameCore, DealsThePieceFromTheGamesDrawsInItsOrder) {
  const char* open = ".....\n.....\n.....\n.....\n.....";
  std::vector<int> equalPairs;
  std::vector<std::pair<int, int>> capRanges{{0, 100}};
  // Makes 102 equal pairs, 204 value draws. The deal must ask for all of them and then accept the
  // last pair although its values are equal.
  for (int i = 0; i < 102; ++i) {
    equalPairs.insert(equalPairs.end(), {3, 3});
    capRanges.insert(capRanges.end(), {{1, 5}, {1, 5}});
  }
  // The chance draw comes before the values, so it goes in front once the pairs are there.
  equalPairs.insert(equalPairs.begin(), 50);
  // A chance draw of 19 gives one cell, and 20 or more gives two. One cell asks for its value with
  // (1, maxData), while each value of a pair asks with (1, maxData + 1): a highest value of 4
  // gives (1, 5). With a highest value of 2 a pair is 1 and 2 without further draws. A pair that
  // is turned down has both values drawn again, as 7 and 2 are here before 3 and 6.
  const DealCase cases[] = {
      {"one cell below the chance", open, 5, {19, 4}, {1, {4, 0}}, {{0, 100}, {1, 5}}},
      {"two cells at the first value: no value draws", open, 2, {20}, {2, {1, 2}}, {{0, 100}}},
      {"equal pairs are drawn again",
       open,
       4,
       {50, 2, 2, 4, 1},
       {2, {1, 4}},
       {{0, 100}, {1, 5}, {1, 5}, {1, 5}, {1, 5}}},
      {"a 7 needs a second pair",
       open,
       7,
       {50, 7, 2, 3, 6},
       {2, {3, 6}},
       {{0, 100}, {1, 8}, {1, 8}, {1, 8}, {1, 8}}},
      {"the cap takes an equal pair", open, 4, equalPairs, {2, {3, 3}}, capRanges},
      {"no room for two: one cell with no chance draw",
       "1.1.1\n.1.1.\n1.1.1\n.1.1.\n1.1.1",
       3,
       {2},
       {1, {2, 0}},
       {{1, 3}}},
      {"a full board: no piece, no draw", "11111\n11111\n11111\n11111\n11111", 3, {}, {}, {}},
  };
  for (const DealCase& c : cases) {
    SCOPED_TRACE(c.name);
    size_t next = 0;
    std::vector<std::pair<int, int>> ranges;
    core::Dealt dealt = core::Deal(Picture(c.board), c.maxData, [&](int min, int max) {
      ranges.push_back({min, max});
      // When the script runs out the deal gets the lowest number, and the extra request shows up
      // in the ranges instead of reading past the end.
      return next < c.draws.size() ? c.draws[next++] : min;
    });
    EXPECT_EQ(dealt.piece, c.piece);
    EXPECT_EQ(ranges, c.ranges);
    // Every scripted number must have been used, so a deal that stops early fails too.
    EXPECT_EQ(next, c.draws.size());
  }
}

// A move's end holds the score, the best and the diamonds at the 32-bit limit.
TEST(GameCore, TheEndOfAMoveScoresWithoutWrapping) {
  core::Game game;
  game.board = Picture("12121\n21212\n12121\n21212\n12121");  // full: the game ends
  game.score = 1000;
  game.diamonds = INT_MAX - 5;
  core::Move move;
  // The move is filled in by hand: three merges multiply these points far past 32 bits before the
  // old score of 1000 is added.
  move.points = INT_MAX - 1;
  move.mergeSteps = 3;
  core::Game end = core::EndMove(game, move);
  EXPECT_EQ(end.score, INT_MAX);
  EXPECT_EQ(end.best, INT_MAX);
  EXPECT_EQ(end.diamonds, INT_MAX);
}

TEST(GameCore, BoostersChargeTheirRisingPricesAndNeedTheDiamonds) {
  // The diamonds are chosen to run out exactly: 175 - 25 = 150, then 150 - 100 = 50, then 50 - 50
  // = 0, where the last 50 is the delete price after its first doubling.
  core::Game game;
  game.diamonds = 175;
  game.piece = {2, {1, 2}};
  auto noDraw = [](int min, int) { return min; };
  core::Purchase p = core::BuyDelete(game, noDraw);  // one cell: the chance draw gives 0
  ASSERT_TRUE(p.bought);
  EXPECT_EQ(p.game.diamonds, 150);
  EXPECT_EQ(p.game.deletePrice, 50);
  // The two cells are replaced by a newly dealt one, whose value is 1, the lowest of its range.
  EXPECT_EQ(p.game.piece, (core::Piece{1, {1, 0}}));
  p = core::BuyBomb(p.game);
  ASSERT_TRUE(p.bought);
  EXPECT_EQ(p.game.diamonds, 50);
  EXPECT_EQ(p.game.bombPrice, 200);
  EXPECT_TRUE(p.game.piece.IsBomb());
  p = core::BuyDelete(p.game, noDraw);
  ASSERT_TRUE(p.bought);
  EXPECT_EQ(p.game.diamonds, 0);
  EXPECT_EQ(p.game.deletePrice, 100);

  // With no diamonds left both purchases are refused and hand back the game unchanged, prices and
  // piece included.
  core::Game broke = p.game;
  for (const core::Purchase& none : {core::BuyDelete(broke, noDraw), core::BuyBomb(broke)}) {
    EXPECT_FALSE(none.bought);
    EXPECT_EQ(none.game, broke);
  }
  core::Game full;
  // With no free cell the purchase still counts as bought, but the hand holds no piece.
  full.board = Picture("11111\n11111\n11111\n11111\n11111");
  full.diamonds = 100;
  p = core::BuyBomb(full);
  EXPECT_TRUE(p.bought);
  EXPECT_EQ(p.game.piece.count, 0);
}

}  // namespace
}  // namespace quintet::test
