#include "game/flow/RankButton.h"

#include "game/services/LeaderBoarrd.h"

namespace quintet {

void RankButton::SetAction() {
  if (LeaderBoarrd::instance) LeaderBoarrd::instance->RankButtonClick();
}

}  // namespace quintet
