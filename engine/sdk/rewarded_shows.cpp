/*
 * Tracks the rewarded videos being shown, so that each can pay at most once between Shown and
 * Dismissed.
 */
#include "engine/sdk/rewarded_shows.h"

#include <algorithm>

#include "engine/quote.h"

namespace eng::sdk {

void RewardedShows::Shown(const std::string& unit) {
  shows_.push_back({unit});
}

void RewardedShows::Dismissed(const std::string& unit) {
  auto at =
      std::find_if(shows_.begin(), shows_.end(), [&unit](const Show& s) { return s.unit == unit; });
  if (at != shows_.end()) shows_.erase(at);
}

// Returns an empty text on success, otherwise the reason. With two shows of one unit, two calls
// succeed and a third fails.
std::string RewardedShows::Pay(const std::string& unit) {
  auto at = std::find_if(shows_.begin(), shows_.end(),
                         [&unit](const Show& s) { return s.unit == unit && !s.paid; });
  if (at == shows_.end())
    return "the game shows no rewarded video of the unit " + Quote(unit) + " that has not paid yet";
  at->paid = true;
  return "";
}

}  // namespace eng::sdk
