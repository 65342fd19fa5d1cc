// One board cell: its value code and the sprite that shows it. Every write is
// stored at once under the cell's key.
#pragma once

#include <array>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/sprite.h"

namespace quintet {

class block : public eng::ComponentOf<block> {
 public:
  // Sprite slots.
  static constexpr int none = 0, temp = 1, one = 2, two = 3, three = 4, four = 5, five = 6, six = 7,
                       merged_0 = 8, merged_1 = 9, merged_2 = 10, merged_3 = 11;
  static constexpr float kFrameTime = 0.2f;  // seconds per frame of the top level

  std::array<eng::Image, 12> img;
  int xIndex = 0;
  int yIndex = 0;
  int dataIndex = 0;
  int aniIndex = 0;
  float startTime = 0;
  bool istemp = false;
  bool isblast = false;    // in the block that a bomb's preview shows
  bool isrefused = false;  // holds a value under the piece where it cannot be dropped
  // Under the cell, the mark that shows an empty cell as part of that block.
  eng::ObjectRef blastMark;

  void SetIndex(int x, int y) {
    xIndex = x;
    yIndex = y;
  }
  int GetXIndex() const { return xIndex; }
  int GetYIndex() const { return yIndex; }
  int GetData() const { return dataIndex; }
  void SetData(int value);
  void ResetData() { SetData(0); }
  bool IsTemp() const { return istemp; }
  void SetTemp();
  void ResetTemp();
  // Whether a bomb dropped where the preview stands would clear the cell: it is in
  // the block and holds a value.
  bool IsBlast() const;
  bool InBlast() const { return isblast; }
  // Puts the cell into the block of a bomb's preview or takes it out: a cell with a
  // value is drawn dimmed, an empty one with the mark.
  void SetBlast(bool blast);
  bool IsRefused() const { return isrefused; }
  // Marks the cell as what keeps the piece from being dropped where it stands.
  void SetRefused(bool refused);
  // Steps the top level's frames; the board calls it every frame for each of its
  // cells that is shown.
  void AnimationMerged();
  // Counted up on each write of the cell's value and each change of its preview
  // marks (the board's count, set by the board).
  unsigned* changes = nullptr;

  // The slot the cell's sprite shows now, -1 when it shows none of `img`.
  int ShownSlot() const;

 private:
  void Changed() {
    if (changes) ++*changes;
  }
  void Show(int slot);
  void ShowBlast();
};

}  // namespace quintet
