/*
 * Draws the items as a column of text and loops on keyboard and mouse input until one is chosen.
 * The caller's `choice` is both the highlight position and the result: arrows change it inside the
 * loop, and the other keys and clicks that are accepted end it. Items count from 1 here while the
 * span counts from 0, so the helpers convert and use 0 for no match.
 */
#include "dbmanager/menu_select.h"

#include <algorithm>

#include "common/key_answer.h"
#include "common/mouse_keys.h"
#include "common/screen_regions.h"
#include "common/text.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace zolk {

namespace {

using platform::colour::light_green;

void draw_item(std::span<const std::string_view> items, int index, int colour, int column, int row, bool highlighted) {
  int count = static_cast<int>(items.size());
  platform::set_text_background(highlighted ? platform::colour::light_grey : platform::colour::black);
  // The highlight wins over both item colours. With six items `count - 2` is 4, so item 4 is green
  // unless it is the choice.
  platform::set_text_colour(highlighted ? platform::colour::black : (index == count - 2 ? light_green : colour));
  platform::go_to(column, row + index - 1);
  platform::write_text(items[static_cast<std::size_t>(index - 1)]);
  platform::set_text_background(platform::colour::black);
}

// The first item whose second character is the letter, in either case; 0 for none.
int item_of_letter(std::span<const std::string_view> items, char letter) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].size() >= 2 && lower_letter(items[i][1]) == letter) return static_cast<int>(i + 1);
  return 0;
}

// The item a click was made on, 0 for none: the items are as wide as the
// longest of them.
int clicked_menu_item(std::span<const std::string_view> items, int column, int row) {
  std::size_t width = 0;
  for (std::string_view item : items) width = std::max(width, item.size());
  return clicked_item(column, row, static_cast<int>(width), static_cast<int>(items.size()));
}

}  // namespace

void menu_select(int colour, int column, int row, std::span<const std::string_view> items, int& choice) {
  int count = static_cast<int>(items.size());
  // A choice out of range, such as 0 or 7 with six items, falls back to the first; draw_item
  // indexes with it unchecked.
  if (choice < 1 || choice > count) choice = 1;
  platform::set_window(region::whole_screen);
  for (int i = 1; i <= count; ++i) draw_item(items, i, colour, column, row, false);
  draw_item(items, choice, colour, column, row, true);

  for (bool chosen = false; !chosen;) {
    KeyAnswer key = read_key_or_mouse();
    int moved_to = choice;
    if (key.from_mouse && key.code == platform::key::enter) {
      // A click off the items gives 0 and leaves the highlighted item as the answer.
      if (int item = clicked_menu_item(items, column, row); item != 0) choice = item;
      chosen = true;
    } else if (key.extended()) {
      if (key.scan == platform::scan::down && choice < count) moved_to = choice + 1;
      if (key.scan == platform::scan::up && choice > 1) moved_to = choice - 1;
    } else if (key.code == platform::key::enter) {
      chosen = true;
    } else if (key.code == platform::key::esc) {
      choice = count;
      chosen = true;
    } else {
      char letter = lower_letter(static_cast<char>(key.code));
      if (int item = item_of_letter(items, letter); item != 0) {
        choice = item;
        chosen = true;
      } else if (letter == 'e') {
        chosen = true;
      }
    }
    // At either end of the list moved_to still equals choice and nothing is redrawn. Otherwise
    // only two rows are repainted, the old one first, while choice still names it.
    if (!chosen && moved_to != choice) {
      draw_item(items, choice, colour, column, row, false);
      choice = moved_to;
      draw_item(items, choice, colour, column, row, true);
    }
  }
  platform::set_text_colour(platform::colour::white);
}

}  // namespace zolk
