// Help with names that are not found: the known place names closest to what
// was typed, by edit distance over the whole name and word by word, so that a
// letter wrong, a word missing or only a point of interest's first word still
// finds the place.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zolk {

// At most `most` names of `known` close to `typed` (both compared in lower
// case), the closest first; none when nothing is close.
std::vector<std::string> closest_names(std::string_view typed, const std::vector<std::string>& known,
                                       std::size_t most = 3);

// Every place name a trip can name in the current data directory: the subway
// stations (the subway tables must be filled), the stop names of
// "cramdon.drv" and the points of interest of "charlie.drv", sorted, each once.
std::vector<std::string> known_place_names();

// `; did you mean: harvard, harvard square?`, or nothing without suggestions.
std::string did_you_mean(const std::vector<std::string>& suggestions);

// `no place called "havard"; did you mean: harvard, harvard square?`, or
// without suggestions just `no place called "xyz"`.
std::string not_found_note(std::string_view typed, const std::vector<std::string>& suggestions);

}  // namespace zolk
