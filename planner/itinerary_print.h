// Printing the itinerary as the screen shows it: a 66-line page of 6 blank
// lines, screen rows 1 to 23 (columns 1 to 53, printable characters only,
// after a margin of 12 blanks) and 37 blank lines. A printer that is not
// ready takes nothing and nothing is said; one that fails during the page
// ends the printing, and the rider goes on.
#pragma once

namespace zolk {

void print_itinerary();

}  // namespace zolk
