#include "common/help_screens.h"

namespace zolk {

// Not drawn yet: each leaves the screen as it was.
void show_about() {}
void show_phone_numbers() {}

}  // namespace zolk
