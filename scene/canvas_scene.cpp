#include "scene/parts.h"

namespace quintet {

void BuildCanvas(eng::Scene&) {}

}  // namespace quintet
