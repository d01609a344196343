/*
 * Cuts a failing list down by removing one chunk at a time, keeping each shorter list for which
 * still_fails says true.
 */
#include "monkey/shrink.h"

#include <algorithm>

namespace zolk::monkey {

std::vector<std::string> shrink_items(std::vector<std::string> items, const StillFails& still_fails, int budget,
                                      int& trials) {
  trials = 0;
  std::size_t parts = 2;
  while (items.size() >= 2 && trials < budget) {
    // Rounded up, so chunk is at least 1: 5 items in 2 parts give chunks of 3 and 2.
    std::size_t chunk = (items.size() + parts - 1) / parts;
    bool dropped = false;
    for (std::size_t start = 0; start < items.size() && trials < budget; start += chunk) {
      std::vector<std::string> rest(items.begin(), items.begin() + static_cast<long>(start));
      rest.insert(rest.end(), items.begin() + static_cast<long>(std::min(items.size(), start + chunk)), items.end());
      ++trials;
      if (still_fails(rest)) {
        items = std::move(rest);
        dropped = true;
        break;
      }
    }
    if (dropped) {
      // One chunk is gone, so one part fewer keeps the chunk size about the same.
      parts = std::max<std::size_t>(parts - 1, 2);
    } else if (chunk == 1) {
      break;  // no single item can go
    } else {
      parts = std::min(parts * 2, items.size());
    }
  }
  return items;
}

}  // namespace zolk::monkey
