#include "planner/itinerary_print.h"

#include <array>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/printer.h"
#include "platform/screen_memory.h"

namespace zolk {

namespace {

constexpr int note_row = 24;
constexpr int note_column = 52;
constexpr int note_width = 17;
constexpr std::string_view printed_note = "Page printed";
constexpr std::string_view not_ready_note = "Printer not ready";
static_assert(printed_note.size() <= note_width && not_ready_note.size() <= note_width);

// The cells the note covers, while it is shown.
struct Note {
  bool shown = false;
  std::array<platform::Cell, note_width> covered{};
};
Note note;

// Light green or light red on black, told apart from the yellow "(Left Click)"
// right after the note.
void show_note(std::string_view text, int colour) {
  clear_print_note();
  auto& screen = platform::screen_memory();
  const auto attribute = static_cast<std::uint8_t>(colour);
  for (int i = 0; i < note_width; ++i) {
    note.covered[i] = screen.cell(note_column + i, note_row);
    const char c = i < static_cast<int>(text.size()) ? text[i] : ' ';
    screen.set_cell(note_column + i, note_row, platform::Cell{static_cast<std::uint8_t>(c), attribute});
  }
  note.shown = true;
}

bool print_line(const std::string& line) { return platform::printer_write_line(line) == 0; }

// False when the printer was not ready at the first line: nothing printed.
bool collect_page() {
  if (!print_line("")) return false;
  for (int i = 0; i < 5; ++i) print_line("");
  const auto& screen = platform::screen_memory();
  for (int row = 1; row <= 23; ++row) {
    std::string line(12, ' ');
    for (int column = 1; column <= 53; ++column) {
      std::uint8_t c = screen.cell(column, row).character;
      if (c >= 32 && c <= 126) line += static_cast<char>(c);  // frame lines are left out
    }
    print_line(line);
  }
  for (int i = 0; i < 37; ++i) print_line("");
  return true;
}

}  // namespace

void print_itinerary() {
  const bool printed = collect_page() && platform::printer_end_job() == 0;
  if (printed) {
    show_note(printed_note, platform::colour::light_green);
  } else {
    show_note(not_ready_note, platform::colour::light_red);
  }
}

void clear_print_note() {
  if (!note.shown) return;
  note.shown = false;
  auto& screen = platform::screen_memory();
  for (int i = 0; i < note_width; ++i) screen.set_cell(note_column + i, note_row, note.covered[i]);
}

}  // namespace zolk
