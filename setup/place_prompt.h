// The prompt for the place called "here": the field editor in the variant of
// the maintainer's programs, at the cursor, capacity 30. The text given stands
// in the field until the first printable key replaces it; Enter or Esc before
// any edit gives it back whole. Alt-X and F6 end the program with status 0.
#pragma once

#include "common/fixed_string.h"

namespace zolk {

void edit_place(Name& place);

}  // namespace zolk
