// The two fixed help screens of the menu: About and the telephone numbers.
#pragma once

namespace zolk {

void show_about();
void show_phone_numbers();

}  // namespace zolk
