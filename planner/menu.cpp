#include "planner/menu.h"

namespace zolk {

MenuState menu;

// The bar and its levels are not drawn yet: the menu closes at once with
// nothing chosen, as after Esc at the bar.
void open_menu() {
  menu.place_chosen = false;
  menu.go_requested = false;
}

}  // namespace zolk
