// Shrinking a key script that found a fault: items are dropped, in halves,
// quarters and so on down to single items, for as long as the fault stays
// (the way delta debugging does), within a budget of trial runs.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zolk::monkey {

// True when the items still show the fault.
using StillFails = std::function<bool(const std::vector<std::string>& items)>;

// The smallest list of items found; `trials` counts the runs it made.
std::vector<std::string> shrink_items(std::vector<std::string> items, const StillFails& still_fails, int budget,
                                      int& trials);

}  // namespace zolk::monkey
