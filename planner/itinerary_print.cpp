#include "planner/itinerary_print.h"

#include <string>

#include "platform/printer.h"
#include "platform/screen_memory.h"

namespace zolk {

namespace {

bool print_line(const std::string& line) { return platform::printer_write_line(line) == 0; }

bool print_page() {
  if (!print_line("")) return false;  // not ready: nothing at all
  for (int i = 0; i < 5; ++i)
    if (!print_line("")) return true;
  const auto& screen = platform::screen_memory();
  for (int row = 1; row <= 23; ++row) {
    std::string line(12, ' ');
    for (int column = 1; column <= 53; ++column) {
      std::uint8_t c = screen.cell(column, row).character;
      if (c >= 32 && c <= 126) line += static_cast<char>(c);  // frame lines are left out
    }
    if (!print_line(line)) return true;
  }
  for (int i = 0; i < 37; ++i)
    if (!print_line("")) return true;
  return true;
}

}  // namespace

void print_itinerary() {
  if (print_page()) platform::printer_end_job();
}

}  // namespace zolk
