#include "scene/parts.h"

namespace quintet {

void BuildEffects(eng::Scene&) {}

}  // namespace quintet
