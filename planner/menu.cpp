/*
 * Runs the planner's nested menu: a bar, its submenus and the pick lists, up to four levels deep.
 * open_menu saves the screen and starts level 1; a level loops on keys, and Enter calls an action
 * that either keeps the level open, closes it or opens the next one by recursion. The levels share
 * the global `menu`: the item highlighted at each level decides what the level below shows. A
 * chosen place closes the levels one after the other, and the caller finds the outcome in `menu`.
 */
#include "planner/menu.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "common/data_tables.h"
#include "common/display.h"
#include "common/help_screens.h"
#include "common/key_answer.h"
#include "common/loading.h"
#include "common/mouse_keys.h"
#include "common/pick_list.h"
#include "common/screen_regions.h"
#include "common/screen_toolkit.h"
#include "common/subway_tables.h"
#include "planner/bus_info.h"
#include "planner/menu_options.h"
#include "planner/place_screen.h"
#include "common/text.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/program_exit.h"
#include "platform/screen_memory.h"

namespace zolk {

// Outlives each opening of the menu. open_menu resets go_requested, place, place_chosen and
// screen_used, but not reverse_requested, which therefore means something only while go_requested
// is set, nor area_choice, which keeps the last highlight of each area.
MenuState menu;

namespace {

using platform::Cell;

// --- What the levels show ------------------------------------------------------

enum class LevelKind { bar, metro, options, subway, area, city_list, points_list, all_stops_list, station_list };

// True for the levels that page through a ListPage, where rows 1 and 2 turn the page. The subway
// level is drawn in the same frame but has a fixed set of items, so it is not one of them.
bool is_list(LevelKind kind) {
  return kind == LevelKind::city_list || kind == LevelKind::points_list || kind == LevelKind::all_stops_list ||
         kind == LevelKind::station_list;
}


constexpr int frame_colour = platform::colour::yellow;
constexpr int item_colour = platform::colour::white;
constexpr int highlight_background = platform::colour::light_grey;

// The Green line station address panel above the E, B and C station lists.
constexpr platform::TextWindow address_panel = {1, 2, 56, 8};

// Bar items that open a submenu other than Metro's.
constexpr int bar_options = 4, bar_subway = 8;
// Metro items that open a list.
constexpr int metro_points = 5, metro_all_stops = 6;

// Rows follow the first four Metro items, so area 3, item 4 is " South Outer ". Labels are padded
// to one width so that a highlight covers the whole line. Shorter rows end in null pointers.
constexpr std::array<std::array<const char*, 8>, 4> city_labels = {{
    {" Allston Brighton ", " Central          ", " Dorchester       ", " East Boston      ", " Jamaica Plain    ",
     " Mattapan         ", " Roxbury          ", " South Boston     "},
    {" Cambridge        ", " Malden           ", " Somerville       ", " Revere           ", " North Outer      "},
    {" West Roxbury     ", " Roslindale       ", " Quincy           ", " South Outer      "},
    {" Belmont          ", " Brookline        ", " Newton           ", " Waltham          ", " Watertown        ",
     " West Outer       "},
}};
// Must agree with the labels filled in above: a count too high would let item_label reach a null
// pointer.
constexpr std::array<int, 4> city_counts = {8, 5, 4, 6};

// One level as it runs: what it shows, its items and its list page.
struct Level {
  // From 1 to 4; also the index of this level's highlight in menu.menu_choice.
  int number = 1;
  LevelKind kind = LevelKind::bar;
  int area = 0;  // area submenu and neighbourhood list
  int city = 0;  // neighbourhood list
  int line = 0;  // station list
  // The highlight wraps at this number. For pick lists it is copied from the page after each fill,
  // as pages may differ in length.
  int item_count = 0;
  ListPage page;  // pick lists
  ListSource source;
  // Belongs to the level, so what was typed in one list does not carry over into the next.
  TypeAhead type_ahead;
};

// --- The actions ----------------------------------------------------------------

// What an Enter leaves the level to do.
enum class After { stay, leave };

void run_level(Level& level);
void open_deeper(Level& level);

// Esc in the level below leaves place_chosen false and this level goes on. A place picked at level
// 4 makes levels 3, 2 and 1 leave in turn, each through this test.
After open_next(Level& level) {
  open_deeper(level);
  return menu.place_chosen ? After::leave : After::stay;
}

// Clears reverse_requested because open_menu does not: a Reverse from an earlier opening would
// otherwise still be set.
After go(Level&) {
  menu.go_requested = true;
  menu.reverse_requested = false;
  return After::leave;
}

After reverse(Level&) {
  menu.go_requested = true;
  menu.reverse_requested = true;
  return After::leave;
}

// When the stop list showed nothing (and no route was said to be unknown) the
// screen is cleared for the request line's next message.
void bus_information(bool rail) {
  // Cleared first, so that the test after the call speaks of this search and not of an earlier
  // one.
  stop_was_listed = false;
  show_bus_info(rail, menu.screen_used);
  if (!stop_was_listed && !route_not_known) {
    // clear_window acts on the current window, hence the switch to the itinerary area and back to
    // the whole screen before the cursor is placed.
    platform::set_window(region::itinerary_area);
    platform::set_text_colour(platform::colour::white);
    platform::set_text_background(platform::colour::black);
    platform::clear_window();
    platform::set_window(region::whole_screen);
    platform::go_to(10, 12);
  }
  // Keeps open_menu from putting the old work area back over the result.
  menu.screen_used = true;
}

After buses(Level&) {
  bus_information(false);
  return After::leave;
}

After commuter_rail(Level&) {
  bus_information(true);
  return After::leave;
}

After place_screen(Level&) {
  show_place_screen();
  menu.screen_used = true;
  return After::leave;
}

// The help screens stay as the result on the screen.
After telephone(Level&) {
  show_phone_numbers();
  save_screen();
  menu.screen_used = true;
  return After::leave;
}

After about(Level&) {
  show_about();
  save_screen();
  menu.screen_used = true;
  return After::leave;
}

// Gives no After value, since exit_program does not come back here.
After quit(Level&) { platform::exit_program(0); }

// Reached only while metro_item_count lets the Here item show.
After here(Level&) {
  menu.place = display.here_place;
  menu.place_chosen = true;
  return After::leave;
}

// The options level is always level 2, so its highlighted item is in menu_choice[2]. Staying open
// allows several changes in one visit.
After option(Level&) {
  change_option(menu.menu_choice[2]);
  return After::stay;
}

using Action = After (*)(Level&);

struct BarItem {
  const char* label;
  char hot_key;  // 0: none
  Action action;
};
// An entry's place in the table plus one is its item number, which bar_options (4) and bar_subway
// (8) rely on; moving an entry means changing them too. Entries with open_next go one level
// deeper, the others act and close the menu.
constexpr std::array<BarItem, 11> bar_items = {{
    {" Metro    ", 'M', open_next},
    {" Go       ", 'G', go},
    {" Reverse  ", 'R', reverse},
    {" Options  ", 'O', open_next},
    {" Bus Info ", 'B', buses},
    {" Commuter ", 'C', commuter_rail},
    {" Place    ", 'P', place_screen},
    {" Subway   ", 'S', open_next},
    {" Telephone", 'T', telephone},
    {" About    ", 'A', about},
    {" Quit     ", 0, quit},
}};

struct MenuItem {
  const char* label;
  Action action;
};
// The first four are the areas, in the order of the rows of city_labels; metro_points and
// metro_all_stops name items 5 and 6. Here has to stay last, because it is hidden by lowering the
// item count.
constexpr std::array<MenuItem, 7> metro_items = {{
    {" Boston    ", open_next},
    {" North     ", open_next},
    {" South     ", open_next},
    {" West      ", open_next},
    {" Points    ", open_next},
    {" All Stops ", open_next},
    {" Here      ", here},
}};
constexpr std::array<MenuItem, option_item_count> option_items = {{
    {" Clear All  ", option},
    {" Time of Day", option},
    {" Wait Mins. ", option},
    {" Ignore It  ", option},
    {" Rail       ", option},
}};

// --- Save slots -----------------------------------------------------------------

std::array<SavedCells, 4> work_area_slots;

// Slot 0 holds the work area from before the menu opened, slots 1 to 3 what levels 1 to 3 showed
// before a deeper level covered it. Level 4 opens nothing, so four slots are enough.
void save_work_area(int slot) { work_area_slots[slot] = save_cells(region::menu_area); }

void restore_work_area(int slot) { put_back(work_area_slots[slot]); }

// --- Drawing ----------------------------------------------------------------------

int metro_item_count() { return display.here_place == "here" ? 6 : 7; }

platform::TextWindow box_of(const Level& level) {
  if (is_list(level.kind) || level.kind == LevelKind::subway) return region::list_frame;
  return region::menu_frames[level.number - 1];
}

// Items count from 1. The label tables here start at 0 and need the minus one, while line_labels
// and the page's rows are indexed by the item itself. A view of a page row holds only until the
// page is filled again.
std::string_view item_label(const Level& level, int item) {
  switch (level.kind) {
    case LevelKind::bar:
      return bar_items[item - 1].label;
    case LevelKind::metro:
      return metro_items[item - 1].label;
    case LevelKind::options:
      return option_items[item - 1].label;
    case LevelKind::subway:
      return subway.line_labels[item].view();
    case LevelKind::area:
      return city_labels[level.area - 1][item - 1];
    default:
      return level.page.rows[item].view();
  }
}

// Item 1 stands on the row just below the box's top border. highlight_clicked_item assumes the
// same layout, so the two must change together.
void draw_item(const Level& level, int item, bool highlighted) {
  const platform::TextWindow box = box_of(level);
  platform::go_to(box.left + 1, box.top + item);
  platform::set_text_colour(highlighted ? platform::colour::black : item_colour);
  platform::set_text_background(highlighted ? highlight_background : platform::colour::black);
  platform::write_text(item_label(level, item));
}

// A reference into the global menu, even for a const Level: writing to it moves the highlight, and
// describe_level later reads it to decide what the next level is.
std::uint8_t& choice(const Level& level) { return menu.menu_choice[level.number]; }

void draw_items(const Level& level) {
  for (int item = 1; item <= level.item_count; ++item) draw_item(level, item, false);
  draw_item(level, choice(level), true);
}

void draw_level(const Level& level) {
  const platform::TextWindow box = box_of(level);
  draw_box(frame_colour, box, true);
  // The title is written over the top border, so it has to follow draw_box.
  if (level.kind == LevelKind::city_list) {
    std::string title = "[ ";
    for (char c : std::string_view(city_labels[level.area - 1][level.city - 1]))
      title += upper_letter(c);
    title += " ]";
    platform::go_to(box.left + 3, box.top);
    platform::set_text_colour(frame_colour);
    platform::write_text(title);
  }
  draw_items(level);
}

void draw_address_panel() { draw_box(platform::colour::white, address_panel, true); }

// Relies on the line numbering: the lines up to and including green_c_line are the ones with a
// panel.
bool has_address_panel(const Level& level) {
  return level.kind == LevelKind::station_list && level.line <= green_c_line;
}

// --- Pick lists -------------------------------------------------------------------

ListSource source_of(const Level& level) {
  // The city list and the all-stops list both read the stops source. What differs is the list that
  // build_stop_list made in prepare_level, which must therefore run before the first page is
  // filled.
  switch (level.kind) {
    case LevelKind::station_list:
      return ListSource{ListSource::Kind::stations, level.line};
    case LevelKind::points_list:
      return ListSource{ListSource::Kind::points};
    default:
      return ListSource{ListSource::Kind::stops};
  }
}

void fill_level_page(Level& level, PageTurn turn) {
  fill_list_page(level.source, level.page, turn);
  level.item_count = level.page.count;
}

// A page turn from the page rows or PgUp and PgDn; the highlight goes to
// `highlight`. The station address panel is emptied when the page turned,
// and by PgUp and PgDn always; the points details panel is left as it was.
enum class PanelClearing { when_turned, always };

void turn_list_page(Level& level, PageTurn turn, int highlight, PanelClearing clearing) {
  // Kept from before the fill, to tell whether the page really turned: at an end of the list the
  // start may stay the same, and then the panel can stay too.
  const std::int16_t page_start = level.page.page_start;
  fill_level_page(level, turn);
  if (has_address_panel(level) && (clearing == PanelClearing::always || level.page.page_start != page_start))
    draw_address_panel();
  choice(level) = static_cast<std::uint8_t>(highlight);
  draw_items(level);
}

After pick_from_list(Level& level) {
  const int item = choice(level);
  // The highlight returns to the same row after the turn, so pressing Enter again turns one more
  // page.
  if (item == 1) {
    turn_list_page(level, PageTurn::down, 1, PanelClearing::when_turned);
    return After::stay;
  }
  if (item == 2) {
    turn_list_page(level, PageTurn::up, 2, PanelClearing::when_turned);
    return After::stay;
  }
  // Rows 1 and 2 are the page rows, so row 3 holds the page's first entry. With page_start 11, row
  // 5 is entry 11 + 5 - 3 = 13.
  const int entry = level.page.page_start + item - 3;
  switch (level.kind) {
    case LevelKind::station_list:
      menu.place = station_name(level.line, entry);
      break;
    case LevelKind::points_list:
      menu.place = picked_point_name(entry);
      break;
    default:
      // For stops the row's own text is the name; stations and points are looked up by entry
      // number instead.
      menu.place = level.page.rows[item];
      break;
  }
  menu.place_chosen = true;
  return After::leave;
}

// --- Levels -----------------------------------------------------------------------

// What level `number` shows, from the items highlighted above it.
Level describe_level(int number) {
  Level level;
  level.number = number;
  const auto& picked = menu.menu_choice;
  if (number == 1) {
    level.kind = LevelKind::bar;
  } else if (number == 2) {
    level.kind = picked[1] == bar_options ? LevelKind::options
                 : picked[1] == bar_subway ? LevelKind::subway
                                           : LevelKind::metro;
  } else if (number == 3 && picked[1] == bar_subway) {
    level.kind = LevelKind::station_list;
    level.line = picked[2];
  } else if (number == 3) {
    // Of the other Metro items only 1 to 4 open a level, so the area used as an index into the
    // city tables stays in their range.
    level.kind = picked[2] == metro_points      ? LevelKind::points_list
                 : picked[2] == metro_all_stops ? LevelKind::all_stops_list
                                                : LevelKind::area;
    level.area = picked[2];
  } else {
    level.kind = LevelKind::city_list;
    level.area = picked[2];
    level.city = picked[3];
  }
  return level;
}

// Sets the items and the first highlight; false when the level has nothing
// to show and returns at once.
bool prepare_level(Level& level) {
  // Each level starts on item 1; the area level alone then replaces it with its remembered item.
  std::uint8_t& highlighted = choice(level);
  highlighted = 1;
  switch (level.kind) {
    case LevelKind::bar:
      // The place screen takes the place of the bar: false ends the level before anything is
      // drawn, and with it the whole menu.
      if (menu.place_request) {
        show_place_screen();
        menu.screen_used = true;
        return false;
      }
      level.item_count = static_cast<int>(bar_items.size());
      return true;
    case LevelKind::metro:
      level.item_count = metro_item_count();
      return true;
    case LevelKind::options:
      level.item_count = option_item_count;
      return true;
    case LevelKind::subway:
      level.item_count = line_count;
      return true;
    case LevelKind::area:
      level.item_count = city_counts[level.area - 1];
      highlighted = menu.area_choice[level.area];
      return true;
    case LevelKind::points_list:
      // With no points there is no list to open; the Metro level stays open, since no place was
      // chosen.
      if (data_tables.point_index_count == 0) {
        show_notice("No Points Currently");
        return false;
      }
      // The details panel of the highlighted point.
      draw_box(platform::colour::white, region::point_details_frame, false);
      platform::set_window(region::point_details_frame.inside());
      platform::clear_window();
      platform::set_window(region::whole_screen);
      break;
    case LevelKind::all_stops_list:
      // The names are loaded before the list is built from them, here and for the city list.
      load_fixed_stop_names();
      build_stop_list(true, 0, 0);
      break;
    case LevelKind::city_list:
      load_fixed_stop_names();
      build_stop_list(false, level.area, level.city);
      break;
    case LevelKind::station_list: {
      if (has_address_panel(level)) draw_address_panel();
      platform::go_to(20, 9);
      platform::set_text_colour(subway.line_colours[level.line]);
      platform::set_text_background(platform::colour::black);
      platform::write_text("[  " + subway.line_labels[level.line].str() + "  ]");
      break;
    }
  }
  // Only the four pick lists get this far, the other levels having returned. begin_list resets the
  // page, and the first turn down then brings in the opening page, so these calls must keep their
  // order.
  level.source = source_of(level);
  begin_list(level.page);
  fill_level_page(level, PageTurn::down);
  return true;
}

After enter(Level& level) {
  const int item = choice(level);
  switch (level.kind) {
    case LevelKind::bar:
      return bar_items[item - 1].action(level);
    case LevelKind::metro:
      return metro_items[item - 1].action(level);
    case LevelKind::options:
      return option_items[item - 1].action(level);
    case LevelKind::area:
      // Stored before the list opens, so the area comes back on this neighbourhood next time. Esc
      // stores it as well, in run_level.
      menu.area_choice[level.area] = choice(level);
      return open_next(level);
    case LevelKind::subway:
      return open_next(level);
    default:
      return pick_from_list(level);
  }
}

void show_details(const Level& level) {
  // The two page rows have no entry behind them, so the panel keeps what it showed.
  if (choice(level) < 3) return;
  if (level.kind == LevelKind::points_list) show_point_details(level.page.page_start);
  if (level.kind == LevelKind::station_list) show_station_address(level.line, level.page.page_start);
}

// Redraws just the old and the new item. The choice has to be changed before show_details, which
// reads it.
void highlight_item(Level& level, int item) {
  draw_item(level, choice(level), false);
  choice(level) = static_cast<std::uint8_t>(item);
  draw_item(level, item, true);
  show_details(level);
}

// Wraps at both ends: with 7 items, down from 7 goes to 1 and up from 1 goes to 7.
void move_highlight(Level& level, int step) {
  int item = choice(level) + step;
  if (item > level.item_count) item = 1;
  if (item < 1) item = level.item_count;
  highlight_item(level, item);
}

// The highlight onto a list entry, turning to its page when it is on another;
// the station address panel is emptied when the page turns.
void highlight_entry(Level& level, int entry) {
  // Row 0 means the entry is not on the current page.
  if (int row = row_of_entry(level.page, entry); row != 0) {
    highlight_item(level, row);
    return;
  }
  const std::int16_t page_start = level.page.page_start;
  fill_page_holding(level.source, level.page, entry);
  level.item_count = level.page.count;
  if (has_address_panel(level) && level.page.page_start != page_start) draw_address_panel();
  // Should the entry be missing even from the new page, row 1 is highlighted; row 0 would be drawn
  // on the border.
  choice(level) = static_cast<std::uint8_t>(std::max(1, row_of_entry(level.page, entry)));
  draw_items(level);
  show_details(level);
}

// A key typed into a pick list: true when it was the type-ahead's.
bool type_ahead(Level& level, const KeyAnswer& key) {
  // The two parts of the answer are separate: a key can be taken without leading to an entry, and
  // then the highlight stays where it is.
  TypeAhead::Answer answer = level.type_ahead.take(key.code, level.source);
  if (answer.entry != 0) highlight_entry(level, answer.entry);
  return answer.taken;
}

// A click on an item of the level picks that item, not the highlighted one.
void highlight_clicked_item(Level& level) {
  const platform::TextWindow box = box_of(level);
  // Only the inside of the box counts, without its borders. A click elsewhere gives 0, leaving the
  // highlighted item for the Enter that follows.
  const int item = clicked_item(box.left + 1, box.top + 1, box.right - box.left - 1, level.item_count);
  if (item != 0 && item != choice(level)) highlight_item(level, item);
}

// The bar's letter keys, in either case, act as Enter on their item.
bool select_by_hot_key(Level& level, std::uint8_t key) {
  const char wanted = upper_letter(static_cast<char>(key));
  for (std::size_t i = 0; i < bar_items.size(); ++i) {
    // Skipping hot key 0 leaves Quit without a letter; it is reached by moving to it or clicking
    // it.
    if (bar_items[i].hot_key == 0 || bar_items[i].hot_key != wanted) continue;
    draw_item(level, choice(level), false);
    choice(level) = static_cast<std::uint8_t>(i + 1);
    draw_item(level, choice(level), true);
    return true;
  }
  return false;
}

// What an extended key does at a level.
struct ExtendedKey {
  std::uint8_t scan_code;
  void (*act)(Level&);
};
// Up and Down work at every level, the page keys only in pick lists. Both page keys put the
// highlight on row 1, unlike the page rows, which keep it on themselves.
constexpr std::array<ExtendedKey, 4> extended_keys = {{
    {platform::scan::down, [](Level& level) { move_highlight(level, 1); }},
    {platform::scan::up, [](Level& level) { move_highlight(level, -1); }},
    {platform::scan::page_down,
     [](Level& level) {
       if (is_list(level.kind)) turn_list_page(level, PageTurn::down, 1, PanelClearing::always);
     }},
    {platform::scan::page_up,
     [](Level& level) {
       if (is_list(level.kind)) turn_list_page(level, PageTurn::up, 1, PanelClearing::always);
     }},
}};

// Runs until an action leaves, Esc is pressed or the program exits. The order of the tests
// matters: type-ahead gets a list's keys first, a click moves the highlight before its Enter acts,
// and a bar letter is turned into Enter before the dispatch.
void run_level(Level& level) {
  open_points_file();
  if (!prepare_level(level)) return;
  draw_level(level);
  for (;;) {
    KeyAnswer key = read_key_or_mouse();
    if (is_list(level.kind) && type_ahead(level, key)) continue;
    if (key.from_mouse && key.code == platform::key::enter) highlight_clicked_item(level);
    if (level.kind == LevelKind::bar && key.code != 0 && select_by_hot_key(level, key.code)) key.code = platform::key::enter;
    // Code 0 marks an extended key, which is told by its scan code; keys without a table entry do
    // nothing.
    if (key.code == 0) {
      if (is_exit_key(key.scan)) platform::exit_program(0);
      for (const ExtendedKey& extended : extended_keys)
        if (extended.scan_code == key.scan) extended.act(level);
    } else if (key.code == platform::key::enter) {
      if (enter(level) == After::leave) return;
    } else if (key.code == platform::key::esc) {
      // Only the area level remembers its highlight on Esc; the others begin at item 1 again.
      if (level.kind == LevelKind::area) menu.area_choice[level.area] = choice(level);
      return;
    }
  }
}

// Opens the level below `level` and, unless it picked a place, puts back
// what it covered.
void open_deeper(Level& level) {
  const int column = platform::cursor_column();
  const int row = platform::cursor_row();
  const std::uint8_t attribute = platform::text_attribute();
  save_work_area(level.number);
  run_menu_level(level.number + 1);
  // Returns without restoring anything: all levels are closing, and open_menu puts back slot 0,
  // from before the menu, in one step.
  if (menu.place_chosen) return;
  restore_work_area(level.number);
  platform::go_to(column, row);
  platform::set_text_attribute(attribute);
}

}  // namespace

void run_menu_level(int level_number) {
  if (level_number < 1 || level_number > 4) return;
  // A local of this call, so each open level keeps its own page and type-ahead while deeper ones
  // run.
  Level level = describe_level(level_number);
  run_level(level);
}

void open_menu() {
  menu.go_requested = false;
  fill_street_numbers();
  const platform::TextWindow window = platform::current_window();
  const std::uint8_t attribute = platform::text_attribute();
  // The cursor is read while the caller's window is still set; the end of the function sets that
  // window again before moving the cursor back.
  const int column = platform::cursor_column();
  const int row = platform::cursor_row();

  save_screen();
  platform::set_window(region::whole_screen);
  menu.screen_used = false;
  set_cursor(false);
  menu.place.clear();
  menu.place_chosen = false;
  // Has to come before level 1 draws, as this copy is what removes the menu afterwards.
  save_work_area(0);
  menu.menu_choice[1] = 1;

  run_menu_level(1);
  // Esc or a chosen place brings the old picture back; a screen that left a result stays as it is.
  if (!menu.screen_used) restore_work_area(0);

  set_cursor(true);
  platform::set_window(window);
  platform::go_to(column, row);
  platform::set_text_attribute(attribute);
}

void fill_street_numbers() {
  struct Street {
    int line;
    int first_position;
    std::array<std::int16_t, 24> numbers;
    int count;
  };
  static constexpr std::array<Street, street_lines> streets = {{
      {1, 9, {50, 100, 250, 350, 500, 640, 725}, 7},
      {2, 9, {200, 250, 400, 600, 665, 728, 850, 894, 940, 1010, 1103, 1162,
              1223, 1302, 1384, 1443, 1504, 1595, 1645, 1678, 1749, 1880, 1963, 2129}, 24},
      {3, 9, {201, 351, 500, 924, 1095, 1175, 1230, 1300, 1416, 1480, 1543, 1650, 1699, 1770, 1840, 1952}, 16},
  }};
  for (const Street& street : streets) {
    // Every position starts at -1, so those without a street number can be told apart. `count`
    // ends the copying before the unused zeros at the end of a shorter table.
    menu.street_numbers[street.line].fill(-1);
    for (int i = 0; i < street.count; ++i) menu.street_numbers[street.line][street.first_position + i] = street.numbers[i];
  }
}

}  // namespace zolk
