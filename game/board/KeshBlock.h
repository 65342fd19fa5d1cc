// The board: owns the 25 cells, restores them at start and empties them for a new
// game. Index i = x + 5 * y, row 0 at the bottom.
#pragma once

#include <array>

#include "engine/component.h"
#include "engine/object.h"

namespace quintet {

class block;

class KeshBlock : public eng::ComponentOf<KeshBlock> {
 public:
  // After CheckComplete, which clears the mirror that the load fills.
  static constexpr int kStartOrder = -10;

  static KeshBlock* inst;
  static KeshBlock* GetInst() { return inst; }

  std::array<eng::Object*, 25> blockList{};

  void Awake() override { inst = this; }
  void Start() override;
  int StartOrder() const override { return kStartOrder; }

  int GetData(int x, int y) const;
  void SetData(int x, int y, int value);
  void SetData(int i, int value) { SetData(i % 5, i / 5, value); }
  void SetTemp(int x, int y);
  bool IsTemp(int x, int y) const;
  void ResetTemp(int x, int y);
  void Reset();

  // The cell component at (x, y); nullptr before the start hook.
  block* Cell(int x, int y) const;

  // The value a stored cell code loads as: a pending code as the value it stands
  // for, a code that is no cell code as empty (with one error line).
  static int LoadedValue(int key, int stored);
};

}  // namespace quintet
