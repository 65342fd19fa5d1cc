// For a cell of a merge group: on which side of the cell that reached it it lies.
#pragma once

namespace quintet {

enum class ENear : int { None = 0, Centre = 1, Top = 2, Bottom = 3, Left = 4, Right = 5 };

}  // namespace quintet
