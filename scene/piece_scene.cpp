#include "scene/parts.h"

namespace quintet {

void BuildPiece(eng::Scene&) {}

}  // namespace quintet
