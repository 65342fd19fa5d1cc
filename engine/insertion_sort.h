// Stable sorting by insertion: a small fraction of the code of std::stable_sort,
// and as fast for the short, nearly ordered lists that the engine sorts.
#pragma once

#include <algorithm>

namespace eng {

template <typename It, typename Less>
void InsertionSort(It first, It last, Less less) {
  for (It i = first; i != last; ++i)
    for (It j = i; j != first && less(*j, *(j - 1)); --j) std::iter_swap(j, j - 1);
}

}  // namespace eng
