/*
 * Shows the stop list a page at a time in a frame and moves through it by keys, clicks and typed
 * letters. The list is built once; then a loop takes one key at a time until Esc. The page and the
 * highlighted row are locals of that loop, handed to the drawing helpers, which must be called
 * after each change for the screen to follow. A key goes to the type-ahead first, and only one it
 * leaves alone can move the highlight, turn the page or leave.
 */
#include "dbmanager/stop_name_viewer.h"

#include "common/key_answer.h"
#include "common/mouse_keys.h"
#include "common/pick_list.h"
#include "common/screen_regions.h"
#include "common/screen_toolkit.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace zolk {

namespace {

// White on black; the highlight black on light grey; the entry the
// type-ahead found yellow on black.
enum class RowLook { plain, highlighted, found };

// Rows count from 1, both in page.rows and as the distance below the frame's top edge. The colours
// go back to white on black at the end, so the next writer does not inherit the highlight.
void draw_row(const ListPage& page, int row, RowLook look) {
  platform::set_window(region::whole_screen);
  using namespace platform::colour;
  platform::set_text_colour(look == RowLook::highlighted ? black : look == RowLook::found ? yellow : white);
  platform::set_text_background(look == RowLook::highlighted ? light_grey : black);
  platform::go_to(region::list_frame.left + 1, region::list_frame.top + row);
  platform::write_text(page.rows[row].view());
  platform::set_text_colour(platform::colour::white);
  platform::set_text_background(platform::colour::black);
}

void draw_page(const ListPage& page, int highlight) {
  for (int row = 1; row <= page.count; ++row) draw_row(page, row, RowLook::plain);
  draw_row(page, highlight, RowLook::highlighted);
}

void move_highlight(const ListPage& page, int& highlight, int to) {
  // The old row is repainted first: once highlight changes, nothing else remembers which row was
  // lit.
  draw_row(page, highlight, RowLook::plain);
  highlight = to;
  draw_row(page, highlight, RowLook::highlighted);
}

// Only the page rows take the highlight: the type-ahead turns to the page of
// the entry it found and marks the entry there.
void show_found_entry(ListPage& page, int highlight, int entry) {
  const ListSource all_stops{ListSource::Kind::stops};
  // Row 0 means the entry is not on the page shown.
  if (row_of_entry(page, entry) == 0) fill_page_holding(all_stops, page, entry);
  // Redrawing the whole page also wipes the yellow mark of an earlier find; the new mark must come
  // after it.
  draw_page(page, highlight);
  if (int row = row_of_entry(page, entry); row != 0) draw_row(page, row, RowLook::found);
}

}  // namespace

void stop_name_viewer() {
  load_fixed_stop_names(manager_fixed_stops);
  build_stop_list(true, 0, 0);
  ListPage page;
  begin_list(page);
  fill_stops_page(page, PageTurn::down);

  platform::set_window(region::whole_screen);
  platform::set_text_colour(platform::colour::white);
  platform::set_text_background(platform::colour::black);
  platform::clear_window();
  draw_box(platform::colour::yellow, region::list_frame, true);
  platform::set_text_colour(platform::colour::white);
  platform::go_to(30, 3);
  platform::write_text("ZOLK ALL STOPNAMES");
  platform::go_to(30, 5);
  platform::write_text("PgeUp   PgDn   Esc=exit");

  int highlight = 1;
  draw_page(page, highlight);
  TypeAhead type_ahead;
  for (;;) {
    KeyAnswer key = read_key_or_mouse();
    // A taken key ends here even when it finds nothing (entry 0), so it cannot also count as Esc
    // or Enter below.
    if (TypeAhead::Answer typed = type_ahead.take(key.code, ListSource{ListSource::Kind::stops}); typed.taken) {
      if (typed.entry != 0) show_found_entry(page, highlight, typed.entry);
      continue;
    }
    if (key.from_mouse && key.code == platform::key::enter) {
      // A click on a page row acts on that row.
      const platform::TextWindow inside = region::list_frame.inside();
      // Only the first 2 rows can be clicked. The click then falls through as Enter: a click on
      // row 2 while row 1 is lit moves the highlight and then turns a page up.
      const int row = clicked_item(inside.left, inside.top, inside.width(), 2);
      if (row != 0 && row != highlight) move_highlight(page, highlight, row);
    }
    if (!key.extended()) {
      if (key.code == platform::key::esc) return;
      if (key.code == platform::key::enter) {
        // The highlight stays where it is, so Enter pressed again turns the same way; the page
        // keys put it back on row 1.
        fill_stops_page(page, highlight == 1 ? PageTurn::down : PageTurn::up);
        draw_page(page, highlight);
      }
      continue;
    }
    switch (key.scan) {
      case platform::scan::page_down:
      case platform::scan::page_up:
        fill_stops_page(page, key.scan == platform::scan::page_down ? PageTurn::down : PageTurn::up);
        highlight = 1;
        draw_page(page, highlight);
        break;
      case platform::scan::down:
      case platform::scan::up:
        // Down acts only from row 1 and Up only from row 2, and 3 - highlight swaps the two. Down
        // on row 2 compares true with false and does nothing.
        if ((key.scan == platform::scan::down) == (highlight == 1)) move_highlight(page, highlight, 3 - highlight);
        break;
      default:
        break;
    }
  }
}

}  // namespace zolk
