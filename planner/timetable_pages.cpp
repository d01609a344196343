/*
 * Finds a route's prepared pages through an index file and lays them over the screen one at a
 * time, waiting for a key or a click after each. A lookup first counts the records of the page
 * file, which bounds the scan of the index; the number it yields is then read and decoded
 * separately. The screen is saved before the first lookup and put back however the display ended.
 * The list of rail lines stands apart: it is drawn from route ends and stop names.
 */
#include "planner/timetable_pages.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "common/data_tables.h"
#include "common/locator.h"
#include "common/mouse_keys.h"
#include "common/record_scan.h"
#include "common/records.h"
#include "common/screen_regions.h"
#include "common/screen_toolkit.h"
#include "common/stop_access.h"
#include "common/text.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/screen_memory.h"

namespace zolk {

namespace {

using platform::colour::black, platform::colour::light_grey, platform::colour::white, platform::colour::blink;
// Rows 24 and 25, since 23 rows lie before them.
constexpr int bottom_rows_offset = 23 * platform::row_bytes;
constexpr int bottom_rows_bytes = 2 * platform::row_bytes;

// Page numbers count from 1 and records from 0, so page 1 is record 0. Zero and negative numbers
// are refused first, because the cast below would turn them into huge positions. On false the
// caller's page is left as it was.
bool read_page(std::int16_t number, TimetablePage& page) {
  if (number < 1) return false;
  platform::RecordFile file(TimetablePage::size);
  if (file.open_existing(timetable_page_file) != platform::io::ok) return false;
  std::array<std::uint8_t, TimetablePage::size> bytes{};
  bool read = file.seek(static_cast<std::size_t>(number - 1)) == platform::io::ok &&
              file.read(bytes) == platform::io::ok;
  file.close_after_reading();
  if (read) page.decode(bytes.data());
  return read;
}

// Leaves the grey background set, as only the text colour changes afterwards; a caller that wants
// another one must set it.
void write_enter(int colour_after) {
  platform::set_text_colour(black + blink);
  platform::set_text_background(light_grey);
  platform::write_text("Enter");
  platform::set_text_colour(colour_after);
}

// Every byte of a page is a glyph: the pages are prepared outside the
// programs, and a control byte in one must not move the cursor or scroll.
void show_page(const TimetablePage& page) {
  platform::clear_window();
  auto& screen = platform::screen_memory();
  const std::uint8_t attribute = platform::text_attribute();
  for (int i = 1; i <= timetable_page_lines; ++i) {
    const std::string_view line = page.lines[i].view();
    for (std::size_t c = 0; c < line.size(); ++c)
      screen.set_cell(static_cast<int>(c) + 1, i, platform::Cell{static_cast<std::uint8_t>(line[c]), attribute});
  }
}

// Until a key or a click.
void wait_for_key_or_click() {
  std::uint8_t key = 0;
  bool event = false;
  poll_mouse_keys(key, event);
  if (!event) read_whole_key();
}

}  // namespace

bool find_timetable_page(std::string_view key, std::int16_t& page) {
  const std::size_t keys = timetable_keys_that_matter();
  if (keys == 0) return false;
  platform::RecordFile file(TimetableKey::size);
  if (file.open_existing(timetable_key_file) != platform::io::ok) return false;
  const std::string wanted = lower_text(key);
  // A true answer ends the scan, so page is written at most once, and not at all without a match.
  bool found = scan_records(file, keys, [&](const std::uint8_t* bytes) {
    TimetableKey record;
    record.decode(bytes);
    if (lower_text(record.key.view()) != wanted) return false;
    page = record.page;
    return true;
  });
  file.close_after_reading();
  return found;
}

std::size_t timetable_keys_that_matter() {
  platform::RecordFile pages(TimetablePage::size);
  std::size_t count = 0;
  // Either failure counts as no pages, which makes find_timetable_page give up before it opens the
  // index.
  if (pages.open_existing(timetable_page_file) != platform::io::ok || pages.size(count) != platform::io::ok) return 0;
  return std::min(count, max_record_number);
}

void show_timetable_pages(std::string_view route, const RouteEnds& ends) {
  // Three characters at most, which leaves room for the "y" of the second page.
  FixedString<4> key = route.substr(0, 3);
  if (!key.empty() && (key.at(1) == 'C' || key.at(1) == 'c')) key = "c1";
  const bool hidden = lower_text(key.view()) == timetable_hidden_code;
  const bool titled = !hidden && !(key.at(1) == 'C' || key.at(1) == 'c');

  platform::set_window(region::whole_screen);
  save_screen();
  auto& screen = platform::screen_memory();
  std::array<std::uint8_t, bottom_rows_bytes> bottom_rows{};
  std::memcpy(bottom_rows.data(), screen.data() + bottom_rows_offset, bottom_rows_bytes);

  // Looks for the key and then for the key with "y", as "57" and "57y". A failure leaves the loop
  // and not the function, so the screen is still restored; a missing first page also keeps the
  // second from being shown.
  for (int pass = 1; pass <= 2; ++pass) {
    FixedString<4> wanted = key;
    if (pass == 2) wanted.append('y');
    std::int16_t number = 0;
    if (!find_timetable_page(wanted.view(), number)) break;
    TimetablePage page;
    if (!read_page(number, page)) break;
    if (pass == 1 && !hidden) {
      // Announced on the information screen, before it is covered.
      platform::go_to(20, 22);
      write_enter(black);
      platform::write_text("to continue");
      platform::end_line();
      wait_for_key_or_click();
    }
    if (hidden) reveal_timetable_page(page);
    show_page(page);
    platform::go_to(30, 1);
    if (titled) {
      platform::write_text(ends.start.view());
      platform::write_text(" -to- ");
      platform::write_text(ends.far.view());
      platform::write_text(" ");
    }
    write_enter(white);
    // show_page paints in the current colours, so the second page comes out white on black, while
    // a page after the announcement takes the black on grey left there.
    platform::set_text_background(black);
    wait_for_key_or_click();
  }

  restore_screen();
  // Copied back after restore_screen, so these two rows end as they were saved, whatever that call
  // puts there.
  std::memcpy(screen.data() + bottom_rows_offset, bottom_rows.data(), bottom_rows_bytes);
}

void show_rail_routes() {
  draw_box(platform::colour::light_cyan, region::itinerary_frame, true);
  platform::set_text_colour(white);
  platform::go_to(3, 3);
  write_line("List of commuter rail routes to see");
  // A row stops inside the frame, however long the stop names are.
  constexpr std::size_t row_width = 53 - 3 + 1;
  for (int i = 1; i <= rail_code_capacity; ++i) {
    const std::string code = "C" + std::to_string(i);
    int start = find_route_end(code, 's', false);
    if (start == 0) continue;
    int far = find_route_end(code, 'e', false);
    if (far == 0) continue;
    // Pads the code to five characters, so the stop names after "C1" and "C12" start in the same
    // column.
    std::string row = code + (i < 10 ? "   " : "  ");
    row += title_case(stop_name_of(start).view()).view();
    row += " to ";
    row += title_case(stop_name_of(far).view()).view();
    platform::go_to(3, i + 3);
    write_line(std::string_view(row).substr(0, row_width));
  }
}

}  // namespace zolk
