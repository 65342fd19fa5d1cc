#include "scene/parts.h"

namespace quintet {

void BuildServices(eng::Scene&) {}

}  // namespace quintet
