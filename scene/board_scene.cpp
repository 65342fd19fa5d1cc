#include "scene/parts.h"

namespace quintet {

void BuildBoard(eng::Scene&) {}

}  // namespace quintet
