// The manager's pop-up menu: items one per line, the third from last in light
// green, the choice highlighted in black on light grey. A letter picks the
// first item whose second character is that letter; Enter the highlighted
// item; Esc the last item. The mouse as everywhere: a click on an item picks
// it, a left click elsewhere is Enter, a right click Esc, the wheel (or a
// drag) Up and Down.
#pragma once

#include <span>
#include <string_view>

namespace zolk {

// `choice` (1..count) is the highlighted item on entry and the chosen one on
// return. Column and row are where the first item stands on the screen.
void menu_select(int colour, int column, int row, std::span<const std::string_view> items, int& choice);

}  // namespace zolk
