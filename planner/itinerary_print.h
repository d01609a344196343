// Printing the itinerary as the screen shows it: a 66-line page of 6 blank
// lines, screen rows 1 to 23 (columns 1 to 53, printable characters only,
// after a margin of 12 blanks) and 37 blank lines. The page is handed over
// without waiting for the printer to print it.
//
// A note says what became of it, on row 24, columns 52 to 68 (between the
// start line's field and "(Left Click)", a stretch no screen uses): "Page
// printed" in light green when the printer took the page, "Printer not
// ready" in light red when it did not. The note stays until the next key,
// which puts back the cells it covered.
#pragma once

namespace zolk {

void print_itinerary();

// Takes the note away again; nothing when none is shown.
void clear_print_note();

}  // namespace zolk
