// The rider's options as the menu changes them, and their status rows below
// the small map (rows 19 to 22, columns 57 to 66): the time of day, short
// waits, the route or the subway to avoid, and no commuter rail. The rows are
// written straight into the screen cells; their colours stay as they were.
#pragma once

#include <string_view>

namespace zolk {

inline constexpr int option_item_count = 5;

// The Options submenu's items, 1 to 5: Clear All, Time of Day, Wait Mins.,
// Ignore It, Rail. Changes the options and rewrites the rows concerned.
void change_option(int item);

// Writes exactly ten characters (cut, or padded with blanks) at column 57 of
// `row`, characters only.
void write_option_status(int row, std::string_view text);

}  // namespace zolk
