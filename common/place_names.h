// Cleaning a place name as the rider typed it, before it is looked up: tidied,
// "the " and the first apostrophe dropped, "here" replaced by the configured
// place, and a few names riders use for stations rewritten.
#pragma once

#include <string_view>

#include "common/fixed_string.h"

namespace zolk {

void clean_place_name(Name& name, std::string_view here_place);

// The first steps of the cleaning, all the place screen takes: tidied, "the "
// and the first apostrophe (unless it is the first character) dropped, and
// "here" replaced by the configured place.
void tidy_place_name(Name& name, std::string_view here_place);

}  // namespace zolk
