// The points of interest beside the place screen and the Points list: the
// panel of points a stop serves, the description box of a point typed as the
// place, and the details of the highlighted entry of the list.
#include <string>

#include "common/data_tables.h"
#include "common/display.h"
#include "common/loading.h"
#include "common/locator.h"
#include "common/mouse_keys.h"
#include "common/point_records.h"
#include "common/records.h"
#include "common/screen_regions.h"
#include "common/screen_toolkit.h"
#include "planner/menu.h"
#include "planner/place_screen.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/program_exit.h"
#include "platform/screen_memory.h"

namespace zolk {

namespace {

using platform::colour::black, platform::colour::light_grey, platform::colour::yellow, platform::colour::white;
// More matches than the panel's rows make it scroll until a key or a click.
constexpr int panel_rows = 14;
// One less than the 25 columns of the list window, so a full-width name does not wrap before its
// line end.
constexpr std::size_t panel_name_width = 24;
constexpr std::uint8_t exit_hint_attribute = platform::attribute_of(platform::colour::light_green + platform::colour::blink, black);
constexpr std::string_view exit_hint = " Esc=exit ";

// Tells a real description from a placeholder such as "."; only ASCII letters and digits count.
bool has_letter_or_digit(std::string_view text) {
  for (char c : text)
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  return false;
}

// The stop names must match exactly, except that the Hynes station also takes the points stored
// under the auditorium's stop.
bool serves(const PointRecord& point, const Name& place) {
  return point.stop_name == place || (place == "hynes convention ctr/ica" && point.stop_name == auditorium_stop);
}

// A key (read in full) or a click ends the scrolling panel.
bool rider_stopped_scrolling() {
  if (platform::key_pressed()) {
    read_whole_key();
    return true;
  }
  // The key value is discarded; only whether a mouse event came matters.
  std::uint8_t key = ' ';
  bool event = false;
  poll_mouse_any(key, event);
  return event;
}

// Writes the cells directly, in columns 55 to 64 of row 1, so the list's window, colours and
// cursor stay as they are.
void show_exit_hint() {
  auto& screen = platform::screen_memory();
  for (std::size_t i = 0; i < exit_hint.size(); ++i)
    screen.set_cell(55 + static_cast<int>(i), 1,
                    platform::Cell{static_cast<std::uint8_t>(exit_hint[i]), exit_hint_attribute});
}

}  // namespace

// Goes through the whole index and lists the matches. Up to 14 fit and stay after one pass; with
// more, the passes repeat until the rider stops them.
void show_points_near(const Name& place) {
  if (data_tables.point_index_count == 0) {
    draw_subway_map();
    return;
  }
  platform::set_window(region::map_frame);
  platform::set_text_colour(white);
  platform::set_text_background(black);
  platform::clear_window();
  platform::set_text_colour(black);
  platform::set_text_background(light_grey);
  platform::write_text(" Points of Interest ");
  platform::end_line();
  // Rows 3 to 17 are 15 rows: 14 names and the row where the cursor waits. The line end after a
  // fifteenth name scrolls the list by one.
  platform::set_window({56, 3, 80, 17});
  platform::set_text_colour(yellow);
  platform::set_text_background(black);

  bool scrolling = false;
  for (;;) {
    platform::RecordFile file(PointRecord::size);
    if (!open_data_file(file, point_file)) return;
    int count = 0;
    // Index entries count from 1.
    for (int k = 1; k <= data_tables.point_index_count; ++k) {
      PointRecord point;
      const int record = data_tables.point_index[k].record_number;
      if (int result = read_point_record(file, record, point); result != platform::io::ok)
        platform::run_time_error(result, "cannot read record " + std::to_string(record) + " of " + point_file +
                                             ", entry " + std::to_string(k) + " of " + point_index_file);
      if (serves(point, place)) {
        // The count restarts with each pass but scrolling stays set, so later passes pause after
        // every match from the first on.
        if (++count > panel_rows) scrolling = true;
        write_line(title_case(point.name.view().substr(0, panel_name_width)).view());
        if (scrolling) {
          show_exit_hint();
          platform::delay(700);
        }
      }
      // Asked at every index entry, not only at matches, so a key is noticed even in a long
      // stretch without any.
      if (scrolling && rider_stopped_scrolling()) {
        file.close_after_reading();
        platform::set_text_colour(yellow);
        platform::set_window(region::whole_screen);
        // The banner goes back over the exit hint.
        platform::go_to(55, 1);
        write_line(display.banner.view());
        platform::set_text_colour(white);
        return;
      }
    }
    file.close_after_reading();
    if (!scrolling) break;
    platform::delay(850);
    // An empty row separates the end of the list from its next round.
    platform::end_line();
  }
  platform::set_text_colour(white);
}

// Takes the description from last_point, so the point must have been located just before. Without
// a letter or digit in it no box is drawn.
void show_point_heading(const Name& point_name, const Name& stop_name) {
  if (!has_letter_or_digit(last_point.blurb.view())) return;
  platform::set_window(region::search_heading);
  platform::set_text_colour(black);
  platform::set_text_background(light_grey);
  platform::clear_window();
  // Row 1 is left free for the title, written afterwards through the whole-screen window.
  platform::go_to(1, 2);
  write_wrapped(last_point.blurb.view());
  platform::set_window(region::whole_screen);
  platform::set_text_colour(white);
  platform::set_text_background(black);
  std::string line = title_case(point_name.view().substr(0, 25)).str();
  line += " at ";
  line += title_case(stop_name.view()).view();
  write_line(line);
}

void show_point_details(int page_start) {
  const int item = menu.menu_choice[3];
  // Items 1 and 2 are page rows, not points.
  if (item <= 2) return;
  open_points_file();
  // Item 3 is the page's first entry: page_start 9 and item 10 give entry 9 + 10 - 3 = 16.
  const int k = page_start + item - 3;
  PointRecord point;
  // The range is tested first, so the index is not touched for an entry outside it; a failed read
  // leaves the box empty.
  bool read = k >= 1 && k <= data_tables.point_index_count &&
              read_point_record(data_tables.point_index[k].record_number, point) ==
                  platform::io::ok;

  const platform::ConsoleSnapshot saved = platform::save_console();
  platform::set_window(region::point_details_frame.inside());
  platform::set_text_colour(black);
  platform::set_text_background(light_grey);
  platform::clear_window();
  if (read) {
    // Two rows, so that a title filling all 54 columns wraps instead of scrolling away; the
    // description then starts on the second.
    platform::set_window({2, 5, 55, 6});
    platform::set_text_colour(white);
    platform::set_text_background(black);
    // The street words spelled out; a final "." stays.
    Name stop = point.stop_name;
    // Works on a copy of the name: "mass ave" is shown as "Mass Avenue" while the record keeps its
    // text.
    expand_street_ending(stop);
    std::string line = " ";
    line += title_case(point.name.view()).view();
    line += " at ";
    line += title_case(stop.view()).view();
    line += " ";
    platform::write_text(line);
    platform::set_window({2, 6, 55, 9});
    platform::set_text_colour(black);
    platform::set_text_background(light_grey);
    write_wrapped(point.blurb.view());
  }
  platform::restore_console(saved);
}

}  // namespace zolk
