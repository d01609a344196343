/*
 * Draws on the text screen in two ways. Console calls place text relative to the current window in
 * the current colours, while direct writes to screen memory use absolute cells and leave cursor,
 * window and colours alone. Functions that mix the two, such as draw_subway_map and show_notice,
 * therefore depend on draw_box having made the whole screen the window, so that both kinds of
 * coordinates agree. The keyboard and mouse are read here too, for the notice box.
 */
#include "common/screen_regions.h"
#include "common/screen_toolkit.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "common/display.h"
#include "common/key_answer.h"
#include "common/mouse_services.h"
#include "common/subway_tables.h"
#include "common/trip_state.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/program_exit.h"
#include "platform/screen_memory.h"

namespace zolk {

bool keep_itinerary_area = false;

namespace {

// The position counts from the corner of the current window, so draw_box selects the whole screen
// before its first call.
void put_glyph(int column, int row, std::uint8_t glyph) {
  platform::go_to(column, row);
  platform::write_char(static_cast<char>(glyph));
}

// The junction cells of the small map, drawn straight into screen memory.
struct Junction {
  int column, row;
  std::uint8_t glyph;
  int line;  // whose colour it takes
};
// Rows here are screen rows as they stand, unlike those of the map cells, which draw_subway_map
// moves up by one. No position occurs twice, so the order of entries does not matter.
constexpr std::array<Junction, 11> junctions = {{
    {66, 9, 187, green_e_line},
    {66, 13, 188, green_e_line},
    {66, 11, 206, green_e_line},
    {75, 8, 188, blue_line},
    {73, 15, 188, orange_line},
    {71, 9, 206, red_braintree_line},
    {71, 8, 204, green_e_line},
    {73, 8, 206, blue_line},
    {75, 9, 187, red_ashmont_line},
    {77, 12, 187, red_ashmont_line},
    {75, 12, 204, red_ashmont_line},
}};

}  // namespace

// Takes the second byte of an extended key. The caller must already have read a zero first byte,
// since the same value as a first byte would be an ordinary character.
bool is_exit_key(std::uint8_t scan_code) {
  return scan_code == platform::scan::alt_x || scan_code == platform::scan::f6;
}

void read_whole_key() { read_question_key(); }

void draw_box(int colour, const platform::TextWindow& frame, bool clear) {
  const auto [left, top, right, bottom] = frame;
  platform::set_text_background(platform::colour::black);
  // A frame with no inside has nothing to clear; the console would ignore the
  // window and clearing would wipe whatever window was current.
  bool has_inside = right - left >= 2 && bottom - top >= 2;
  platform::set_window(frame.inside());
  if (clear && has_inside) platform::clear_window();
  platform::set_text_colour(colour);
  platform::set_text_background(platform::colour::black);
  // Back to absolute coordinates: with the inside still as window, the corners would land one cell
  // too far right and down.
  platform::set_window(region::whole_screen);
  using namespace platform::glyph;
  put_glyph(left, top, double_top_left);
  put_glyph(right, top, double_top_right);
  put_glyph(left, bottom, double_bottom_left);
  put_glyph(right, bottom, double_bottom_right);
  // The sides stop short of the corners. For a frame from column 10 to 11 this loop would start at
  // 11 and end at 10, so it draws nothing.
  for (int column = left + 1; column <= right - 1; ++column) put_glyph(column, top, double_horizontal);
  for (int column = left + 1; column <= right - 1; ++column) put_glyph(column, bottom, double_horizontal);
  for (int row = top + 1; row <= bottom - 1; ++row) put_glyph(left, row, double_vertical);
  for (int row = top + 1; row <= bottom - 1; ++row) put_glyph(right, row, double_vertical);
  platform::go_to(left, top);
}

// Changes shared state as well as the screen: the itinerary flag and the trip's bus_legs_ready are
// both cleared on each call.
void draw_subway_map() {
  draw_box(platform::colour::white, region::map_frame, true);
  keep_itinerary_area = false;
  trip.bus_legs_ready = false;
  for (int line = 1; line <= line_count; ++line) {
    for (int cell = 1; cell <= subway.map_cell_count[line]; ++cell) {
      const MapCell& c = subway.map_cells[line][cell];
      // Table rows are one greater than screen rows, so a cell with row 5 is drawn on row 4.
      platform::go_to(c.column, c.row - 1);
      platform::set_text_colour(subway.line_colours[line]);
      platform::write_char(static_cast<char>(c.glyph));
    }
  }
  auto& screen = platform::screen_memory();
  // Must follow the lines, because a junction replaces whatever glyph a line has put in its cell.
  for (const Junction& j : junctions) {
    screen.set_cell(j.column, j.row, platform::Cell{j.glyph, platform::without_blink(platform::attribute_of(subway.line_colours[j.line], platform::colour::black))});
  }
  platform::set_text_colour(platform::colour::white);
  platform::delay(300);
  // Rewrites attributes only; the characters just drawn stay.
  for (int row = 3; row <= 16; ++row)
    for (int column = 56; column <= 78; ++column)
      screen.set_attribute(column, row, platform::without_blink(screen.cell(column, row).attribute));
}

void put_banner_back() {
  constexpr int first_column = region::side_panel.left;
  constexpr std::uint8_t yellow_on_black = platform::attribute_of(platform::colour::yellow, platform::colour::black);
  const std::string_view banner = display.banner.view();
  auto& screen = platform::screen_memory();
  // The side panel's first column takes banner[0]. A banner too long for the row is cut at the
  // screen edge, and a short one is followed by blanks that wipe older text.
  for (int column = first_column; column <= platform::screen_columns; ++column) {
    const std::size_t i = static_cast<std::size_t>(column - first_column);
    screen.set_cell(column, 1, platform::Cell{static_cast<std::uint8_t>(i < banner.size() ? banner[i] : ' '),
                                              yellow_on_black});
  }
}

void write_at(int column, int row, std::string_view text) {
  platform::go_to(column, row);
  platform::write_text(text);
}

void write_rows(int column, std::initializer_list<RowText> rows) {
  for (const RowText& r : rows) write_at(column, r.row, r.text);
}

void set_cursor(bool visible) {
  if (!visible) {
    platform::set_cursor_shape(0x2000);
  } else if (platform::video_mode() == 7) {
    platform::set_cursor_shape(0x0C0D);
  } else {
    platform::set_cursor_shape(0x0607);
  }
}

void write_line(std::string_view text) {
  platform::write_text(text);
  platform::end_line();
}

void new_line() { platform::end_line(); }

void write_blinking(std::string_view text) {
  platform::set_text_colour(platform::colour::white + platform::colour::blink);
  platform::write_text(text);
  platform::set_text_colour(platform::colour::white);
}

std::vector<std::string> wrapped_rows(std::string_view text, std::size_t width, std::size_t first_room) {
  std::vector<std::string> rows;
  std::size_t room = std::min(first_room, width);
  while (!text.empty() && width > 0) {
    std::size_t take = text.size();
    std::size_t skip = 0;
    if (text.size() > room) {
      // Looks one character past the room, so a blank right after a full row still counts as a
      // break: "harvard yard" with room 7 finds the blank at 7 and keeps "harvard" whole.
      std::size_t blank = text.substr(0, room + 1).rfind(' ');
      if (blank != std::string_view::npos && blank > 0) {
        take = blank;
        skip = 1;
      } else if (room < width) {
        // Reached only on a shortened first row. Taking nothing cannot loop for ever, since room
        // becomes the full width below and the next pass takes at least one character.
        take = 0;  // the word starts on the next row
        skip = text.front() == ' ' ? 1 : 0;
      } else {
        take = room;
      }
    }
    rows.emplace_back(text.substr(0, take));
    text.remove_prefix(take + skip);
    room = width;
  }
  return rows;
}

void write_wrapped(std::string_view text) {
  const platform::TextWindow window = platform::current_window();
  const int column = platform::cursor_column();
  int row = platform::cursor_row();
  const auto width = static_cast<std::size_t>(window.width());
  // Columns count from 1, hence the + 1: at column 6 of a window 10 wide, 5 cells are left.
  const std::vector<std::string> rows = wrapped_rows(text, width, width - static_cast<std::size_t>(column) + 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string& piece = rows[i];
    const std::size_t room = i == 0 ? width - static_cast<std::size_t>(column) + 1 : width;
    if (!piece.empty() && piece.size() == room && row == window.height()) {
      // The window's last cell: written in place, since passing it would scroll.
      platform::write_text(std::string_view(piece).substr(0, piece.size() - 1));
      // Screen memory needs the window's absolute right and bottom, not the window-relative
      // position used for the other characters.
      platform::screen_memory().set_cell(window.right, window.bottom,
                                         platform::Cell{static_cast<std::uint8_t>(piece.back()), platform::text_attribute()});
    } else {
      platform::write_text(piece);
    }
    // Text that does not fit by the last row is dropped without notice.
    if (i + 1 == rows.size() || row == window.height()) return;
    ++row;
    // The row is set explicitly because a piece that fills its row may already have carried the
    // cursor to the next one; ending the line there would skip a row.
    platform::go_to(1, row);
  }
}

// Cells are stored row by row from the top left, the order in which put_back reads them.
SavedCells save_cells(const platform::TextWindow& region) {
  SavedCells saved{region, {}};
  saved.cells.reserve(static_cast<std::size_t>(region.width() * region.height()));
  const auto& screen = platform::screen_memory();
  for (int row = region.top; row <= region.bottom; ++row)
    for (int column = region.left; column <= region.right; ++column) saved.cells.push_back(screen.cell(column, row));
  return saved;
}

void put_back(const SavedCells& saved) {
  // The loops advance the iterator once per cell of the region, so a count that differs would run
  // past the end or leave cells over.
  if (saved.cells.size() != static_cast<std::size_t>(saved.region.width() * saved.region.height())) return;
  auto& screen = platform::screen_memory();
  auto cell = saved.cells.begin();
  for (int row = saved.region.top; row <= saved.region.bottom; ++row)
    for (int column = saved.region.left; column <= saved.region.right; ++column) screen.set_cell(column, row, *cell++);
}

// Only the covered cells and the text attribute come back. The window is left as the whole screen
// and the cursor where the prompt ended, so a caller using a smaller window must set it again.
void show_notice(std::string_view message) {
  const std::uint8_t attribute = platform::text_attribute();
  const SavedCells covered = save_cells(region::notice_box);

  draw_box(platform::colour::light_red, region::notice_box, true);
  platform::set_window(region::notice_box.inside());
  platform::set_text_colour(platform::colour::black);
  platform::set_text_background(platform::colour::white);
  platform::clear_window();
  platform::set_window(region::whole_screen);
  platform::go_to(27, 11);
  write_line(message);
  if (display.mouse_present) {
    platform::go_to(27, 12);
    platform::write_text("Lft-Click or ");
  }
  platform::go_to(27, 13);
  platform::write_text("Enter to Continue");

  std::uint8_t code = mouse_code::nothing;
  // Enter is turned into the left-click code, so one value ends the loop for both devices. Other
  // clicks and keys leave it running.
  while (code != mouse_code::left) {
    bool event = false;
    if (display.mouse_present) poll_mouse_click(code, event);
    if (code == mouse_code::left) break;
    if (platform::key_pressed()) {
      std::uint8_t key = platform::read_key();
      // Alt-X and F6 end the program wherever a key is read, here too.
      if (key == 0 && is_exit_key(platform::read_key())) platform::exit_program(0);
      if (key == platform::key::enter) code = mouse_code::left;
      // Goes round again without waiting, so keys already typed are used up first.
      continue;
    }
    platform::wait_for_input();
  }

  put_back(covered);
  platform::set_text_attribute(attribute);
}

// There is one shared copy: a second save replaces the first, so saves cannot be nested.
void save_screen() { std::memcpy(display.screen_save.data(), platform::screen_memory().data(), screen_save_bytes); }

void restore_screen() { std::memcpy(platform::screen_memory().data(), display.screen_save.data(), screen_save_bytes); }

}  // namespace zolk
