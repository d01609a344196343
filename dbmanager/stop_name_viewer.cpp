#include "dbmanager/stop_name_viewer.h"

#include "common/key_answer.h"
#include "common/pick_list.h"
#include "common/screen_toolkit.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace zolk {

namespace {

void draw_row(const ListPage& page, int row, bool highlighted) {
  platform::set_window(1, 1, 80, 25);
  platform::set_text_colour(highlighted ? 0 : 15);
  platform::set_text_background(highlighted ? 7 : 0);
  platform::go_to(list_left + 1, list_top + row);
  platform::write_text(page.rows[row].view());
  platform::set_text_colour(platform::colour::white);
  platform::set_text_background(platform::colour::black);
}

void draw_page(const ListPage& page, int highlight) {
  for (int row = 1; row <= page.count; ++row) draw_row(page, row, false);
  draw_row(page, highlight, true);
}

}  // namespace

void stop_name_viewer() {
  load_fixed_stop_names(manager_fixed_stops);
  build_stop_list(true, 0, 0);
  ListPage page;
  begin_list(page);
  fill_stops_page(page, PageTurn::down);

  platform::set_window(1, 1, 80, 25);
  platform::set_text_colour(platform::colour::white);
  platform::set_text_background(platform::colour::black);
  platform::clear_window();
  draw_box(platform::colour::yellow, list_left, list_top, list_right, list_bottom, true);
  platform::set_text_colour(platform::colour::white);
  platform::go_to(30, 3);
  platform::write_text("ZOLK ALL STOPNAMES");
  platform::go_to(30, 5);
  platform::write_text("PgeUp   PgDn   Esc=exit");

  int highlight = 1;
  draw_page(page, highlight);
  for (;;) {
    KeyAnswer key = read_key_or_mouse();
    if (!key.extended()) {
      if (key.code == 27) return;
      if (key.code == 13) {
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
        if ((key.scan == platform::scan::down) == (highlight == 1)) {
          draw_row(page, highlight, false);
          highlight = 3 - highlight;
          draw_row(page, highlight, true);
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace zolk
