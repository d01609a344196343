// The field editor of the two prompt lines: the common editor, with the keys
// that lead from a request to everything else the rider can do. Alt-M, F2 or
// a left click open the menu (a place picked there fills the field, Go ends
// it), Alt-P prints the itinerary, Down on the start line and Up on the
// destination line ask for the other line, and Esc only ever empties the field.
// A command-line trip reads no keys: the field takes its name from the command
// line and ends as with Enter.
#pragma once

#include "common/fixed_string.h"

namespace zolk {

// `field` is 1 for the start line, 2 for the destination line. Sets
// switch_field when the rider asked for the other line; the menu's answers
// are in `menu` (go_requested, reverse_requested).
void edit_trip_field(Name& text, int used, bool& insert_mode, bool& switch_field, int field);

}  // namespace zolk
