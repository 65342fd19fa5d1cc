#include "scene/parts.h"

namespace quintet {

void BuildManagers(eng::Scene&) {}

}  // namespace quintet
