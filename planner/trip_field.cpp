/*
 * Lets the rider fill in one end of the trip, field 1 being the start and any other the
 * destination. In command-line mode the name is copied from the request and no editing takes
 * place. Otherwise the field editor runs with a key handler that opens the menu, prints the
 * itinerary or asks for the other field. The caller learns how editing ended from switch_field and
 * menu.go_requested, both cleared on entry.
 */
#include "planner/trip_field.h"

#include "common/display.h"
#include "common/field_editor.h"
#include "common/run_mode.h"
#include "common/screen_toolkit.h"
#include "common/trip_state.h"
#include "planner/command_line.h"
#include "planner/itinerary_print.h"
#include "planner/menu.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace zolk {

namespace {

namespace scan = platform::scan;

// Opens the menu from the field and acts on its answer: a picked place fills
// the field, Go ends it.
void menu_from_field(bool place_request, FieldControl& field) {
  menu.place_request = place_request;
  menu.typed_place = field.text();
  menu.reverse_requested = false;
  // Window, cursor and colours are noted before the menu opens and put back after it, so editing
  // resumes where it stopped.
  const platform::TextWindow window = platform::current_window();
  const int column = platform::cursor_column();
  const int row = platform::cursor_row();
  const std::uint8_t attribute = platform::text_attribute();
  open_menu();
  platform::set_window(window);
  platform::set_text_attribute(attribute);
  platform::go_to(column, row);
  set_cursor(true);  // the menu hid it; the field is still being edited
  if (menu.place_chosen) {
    field.replace_text(menu.place.view());
    // Cleared once used, so the same choice does not fill a field again after a later menu that
    // picks nothing.
    menu.place_chosen = false;
  }
  if (menu.go_requested) field.finish();
  save_screen();
}

void take_command_line_name(Name& text, int field) {
  text = field == 1 ? command_line.command_line_start.view() : command_line.command_line_dest.view();
  // The cursor returns to the start of the name after it is written.
  int column = platform::cursor_column();
  int row = platform::cursor_row();
  platform::set_text_colour(platform::colour::black);
  platform::set_text_background(platform::colour::white);
  platform::write_text(text.view());
  platform::go_to(column, row);
  set_cursor(false);
}

}  // namespace

void edit_trip_field(Name& text, int used, bool& insert_mode, bool& switch_field, int field) {
  menu.suggested_route = trip.trip_bus_routes[field];
  switch_field = false;
  menu.go_requested = false;
  if (run_mode.command_line_mode) {
    take_command_line_name(text, field);
    return;
  }

  FieldEditorOptions options;
  options.unblink_panel = false;
  options.reset_mouse = false;
  options.escape = EscapeRule::always_empties;
  options.left_clears_replace = false;
  options.cursor_below_on_end = false;
  options.handle_key = [&](const FieldKey& key, FieldControl& control) {
    clear_print_note();  // what Alt P said stands until the next key
    if (key.from_mouse && !key.extended && key.code == platform::key::enter) {  // a left click opens the menu
      menu_from_field(false, control);
      return true;
    }
    // False leaves the key to the editor; true means it has been dealt with here.
    if (!key.extended) return false;
    switch (key.code) {
      case scan::alt_m:
      case scan::f2:
        // F2 opens the menu as a request for a place; Alt-M and a click do not.
        menu_from_field(key.code == scan::f2, control);
        return true;
      case scan::alt_p:
        print_itinerary();
        return true;
      case scan::up:
      case scan::down:
        // Only the arrow towards the other field switches: down from field 1, up from field 2. The
        // opposite arrow is taken and does nothing.
        if ((key.code == scan::down) == (field == 1)) {
          switch_field = true;
          control.finish();
        }
        return true;
      default:
        return false;
    }
  };
  edit_field(text, used, static_cast<int>(Name::capacity), insert_mode, options);
}

}  // namespace zolk
