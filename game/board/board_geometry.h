// The board's vocabulary: its size, the cell value codes, cell coordinates and
// where things sit in the world. Every other file says these with these names.
//
// Column x and row y run from 0 to kSide - 1, row 0 at the bottom; cell (x, y) has
// the index x + kSide * y.
#pragma once

#include "engine/math.h"

namespace quintet {

inline constexpr int kSide = 5;
inline constexpr int kCellCount = kSide * kSide;

// Cell value codes, the same on the board, in the mirror, in the store and on the
// piece: 0 empty, 1 to kTopNumber numbers, kTopValue the shimmering top level,
// kBomb the bomb, and a value plus kPending while its merge is being animated.
inline constexpr int kEmpty = 0;
inline constexpr int kTopNumber = 6;
inline constexpr int kTopValue = 7;
inline constexpr int kBomb = 8;
inline constexpr int kPending = 50;
inline constexpr int kFirstPending = kPending + 1;
inline constexpr int kLastPending = kPending + kTopValue;

constexpr bool IsNumber(int v) {
  return v >= 1 && v <= kTopNumber;
}
// A number or the top level: a value a group can have.
constexpr bool IsValue(int v) {
  return v >= 1 && v <= kTopValue;
}
constexpr bool IsPendingCode(int v) {
  return v >= kFirstPending && v <= kLastPending;
}
constexpr int AsPending(int v) {
  return v + kPending;
}

constexpr int Index(int x, int y) {
  return x + kSide * y;
}
constexpr int Column(int i) {
  return i % kSide;
}
constexpr int Row(int i) {
  return i / kSide;
}
constexpr bool OnBoard(int x, int y) {
  return x >= 0 && x < kSide && y >= 0 && y < kSide;
}

// World units between neighbouring cell centres; also the step of every cell move.
inline constexpr float kCellPitch = 17.5f;
inline constexpr float kHalfCell = kCellPitch / 2;
// The centre of column 0 (and of row 0): the board is centred on the origin.
inline constexpr float kFirstCentre = -static_cast<float>(kSide - 1) / 2 * kCellPitch;
// The depth of the piece and of the effects played over the board.
inline constexpr float kEffectDepth = 180;

// The world coordinate of column (or row) k; anything past the board's last column
// counts as the last one, a negative k too.
constexpr float CellCoordinate(int k) {
  return k >= 0 && k < kSide - 1 ? kFirstCentre + kCellPitch * static_cast<float>(k)
                                 : -kFirstCentre;
}
constexpr eng::Vec3 CellCentre(int x, int y) {
  return {CellCoordinate(x), CellCoordinate(y), kEffectDepth};
}
constexpr eng::Vec3 CellCentre(int i) {
  return CellCentre(Column(i), Row(i));
}

// Where the waiting piece rests, below the board.
inline constexpr eng::Vec3 kPieceHome{0, -76.5f, kEffectDepth};

}  // namespace quintet
