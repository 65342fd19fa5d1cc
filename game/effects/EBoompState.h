// The phases of the two explosion effects.
#pragma once

namespace quintet {

enum class EBoompState1 { fadein_blue = 0, fadein_green = 1, fadein_yellow = 2, fadeout = 3 };
enum class EBoompState2 { fadein_blue = 0, fadein_green = 1, fadein_yellow = 2, fadeout = 3 };

}  // namespace quintet
