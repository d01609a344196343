/*
 * Runs a modal edit loop on a text drawn straight into the console window. edit_field builds a
 * FieldSession on the stack; run draws the text, then passes one key at a time from next_key to
 * act until finished_ is set. Positions are 1-based: index_ is the cell under the cursor, used_
 * the entered length, and y0_ the row of cell 1, which falls as the window scrolls. A change has
 * to reach both text_ and the screen, or the two drift apart.
 */
#include "common/field_editor.h"

#include <algorithm>

#include "common/display.h"
#include "common/key_answer.h"
#include "common/mouse_services.h"
#include "common/screen_toolkit.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/program_exit.h"
#include "platform/screen_memory.h"

namespace zolk {

namespace {

// The six ASCII characters between 'Z' and 'a', underscore among them, count as word characters,
// so the word keys do not stop inside a_b.
bool is_word_char(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'z'); }

// The panel of the information screens, where the fields stand: nothing there
// may blink while the rider types.
void unblink_right_panel() {
  auto& screen = platform::screen_memory();
  for (int row = 4; row <= 17; ++row)
    for (int column = 56; column <= 78; ++column)
      screen.set_attribute(column, row, platform::without_blink(screen.cell(column, row).attribute));
}

// Keeps index_ within 1..capacity_ and used_ within 0..capacity_. text_ may be longer than used_
// at first, because used_ is the caller's count; set_used makes them equal.
class FieldSession final : public FieldControl {
 public:
  FieldSession(Text255& text, int used, int capacity, bool& insert_mode, const FieldEditorOptions& options)
      : text_(text), insert_(insert_mode), options_(options) {
    capacity_ = std::clamp(capacity, 1, 255);
    used_ = std::clamp(used, 0, capacity_);
    if (static_cast<int>(text_.size()) > capacity_) text_.set_length(static_cast<std::size_t>(capacity_));
    platform::TextWindow window = platform::current_window();
    width_ = window.width();
    height_ = window.height();
    x0_ = platform::cursor_column();
    y0_ = platform::cursor_row();
  }

  void run() {
    write_from(1, static_cast<int>(text_.size()));
    place_cursor(1);
    set_cursor(true);
    if (options_.unblink_panel) unblink_right_panel();
    if (options_.reset_mouse) {
      int buttons = 0;
      mouse_reset(display.mouse_present, buttons);
    }
    replace_on_type_ = true;
    index_ = 1;
    while (!finished_) act(next_key());
    end_field();
  }

  std::string_view text() const override { return text_.view(); }

  void replace_text(std::string_view text) override {
    // blank_shown measures the old text, so it has to run before text_ and used_ change.
    // replace_on_type_ is left alone: if nothing has cleared it yet, the next character typed
    // replaces the new text too.
    blank_shown();
    text_ = text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(capacity_)));
    used_ = static_cast<int>(text_.size());
    index_ = 1;
    write_from(1, used_);
    place_cursor(index_);
  }

  void finish() override { finished_ = true; }

 private:
  FieldKey next_key() {
    KeyAnswer answer = options_.mouse ? read_key_or_mouse() : read_key_answer();
    FieldKey key;
    key.from_mouse = answer.from_mouse;
    key.extended = answer.extended();
    // Scan codes and characters share one byte range, so code needs extended beside it: 72 is Up
    // when extended and 'H' otherwise.
    key.code = key.extended ? answer.scan : answer.code;
    return key;
  }

  void act(const FieldKey& key) {
    // The handler comes before the built-in keys, so returning true for Alt-X or F6 also keeps
    // them from ending the program.
    if (options_.handle_key && options_.handle_key(key, *this)) return;
    if (key.extended) {
      act_extended(key.code);
      return;
    }
    switch (key.code) {
      case platform::key::enter:
        finished_ = true;
        break;
      case platform::key::esc:
        act_escape();
        break;
      case platform::key::backspace:
        act_backspace();
        break;
      default:
        if (key.code >= 32 && key.code <= 126) type(static_cast<char>(key.code));
        break;
    }
  }

  void act_extended(std::uint8_t code) {
    namespace scan = platform::scan;
    if (is_exit_key(code)) platform::exit_program(0);
    switch (code) {
      case scan::left:
        if (index_ >= 2) {
          if (options_.left_clears_replace) replace_on_type_ = false;
          place_cursor(--index_);
        }
        break;
      case scan::right:
        // The cursor may stand one cell after the text but not beyond capacity_: after "abc" it
        // stops at 4 with capacity 30, at 3 with capacity 3.
        if (index_ <= used_ && index_ < capacity_) {
          replace_on_type_ = false;
          place_cursor(++index_);
        }
        break;
      case scan::up:
        if (index_ - width_ >= 1) {
          index_ -= width_;
          place_cursor(index_);
        }
        break;
      case scan::down:
        if (index_ + width_ <= used_ + (used_ < capacity_ ? 1 : 0)) {
          index_ += width_;
          for (int p = used_ + 1; p < index_; ++p) text_.set_at(static_cast<std::size_t>(p), ' ');
          if (index_ - 1 > used_) set_used(index_ - 1);
          place_cursor(index_);
        }
        break;
      case scan::ctrl_right:
        replace_on_type_ = false;
        word_right();
        place_cursor(index_);
        break;
      case scan::ctrl_left:
        replace_on_type_ = false;
        word_left();
        place_cursor(index_);
        break;
      case scan::insert:
        insert_ = !insert_;
        break;
      case scan::del:
        act_delete();
        break;
      default:
        break;
    }
  }

  void act_escape() {
    switch (options_.escape) {
      case EscapeRule::ends:
        finished_ = true;
        return;
      case EscapeRule::empty_then_end:
        if (text_.empty()) {
          finished_ = true;
          return;
        }
        break;
      case EscapeRule::always_empties:
        break;
    }
    text_.clear();
    used_ = 0;
    index_ = 1;
    for (int k = 1; k <= capacity_; ++k) write_cell(k, ' ');
    place_cursor(1);
  }

  void act_backspace() {
    if (index_ < 2) return;
    // Typing into the last cell leaves index_ on it, not after it. With capacity 3, "abc" has
    // index_ and used_ both 3, so cell 3 itself is blanked; with capacity 30 index_ is 4 and cell
    // 3 is again the one.
    int p = (index_ == used_ || index_ > capacity_) ? index_ : index_ - 1;
    text_.set_at(static_cast<std::size_t>(p), ' ');
    write_cell(p, ' ');
    if (index_ >= used_) set_used(used_ - 1);
    place_cursor(--index_);
  }

  void act_delete() {
    if (index_ > used_ || text_.empty()) return;
    for (int p = index_; p < used_; ++p)
      text_.set_at(static_cast<std::size_t>(p), text_.at(static_cast<std::size_t>(p + 1)));
    set_used(used_ - 1);
    write_from(index_, used_);
    // used_ has already dropped, so used_ + 1 is the old last cell, which the redraw did not
    // reach.
    write_cell(used_ + 1, ' ');
    place_cursor(index_);
  }

  void type(char c) {
    if (replace_on_type_) {
      replace_on_type_ = false;
      blank_shown();
      text_.clear();
      used_ = 0;
      index_ = 1;
    }
    const int typed_at = index_;
    if (insert_) {
      // Copies from the right end so that no character is overwritten before it has moved. In a
      // full field the last one drops out: x typed at cell 1 of "abc" with capacity 3 gives "xab".
      for (int p = capacity_; p > index_; --p)
        text_.set_at(static_cast<std::size_t>(p), text_.at(static_cast<std::size_t>(p - 1)));
      text_.set_at(static_cast<std::size_t>(index_), c);
      if (index_ < capacity_) ++index_;
      set_used(used_ < capacity_ ? used_ + 1 : used_);
      write_from(typed_at, used_);
    } else {
      text_.set_at(static_cast<std::size_t>(index_), c);
      write_cell(index_, c);
      if (index_ > used_) set_used(index_);
      if (index_ < capacity_) ++index_;
    }
    place_cursor(index_);
  }

  // Ctrl-Right: to the start of the next word; at the end of the text, just
  // after its last non-blank character, or past the text when there is room.
  void word_right() {
    int last_non_blank = 0;
    for (int p = index_; p <= used_; ++p) {
      if (char_at(p) != ' ') last_non_blank = p;
      if (p < used_ && !is_word_char(char_at(p)) && is_word_char(char_at(p + 1))) {
        index_ = p + 1;
        return;
      }
    }
    // With two blanks after "park", cell 1 goes to 5. A full field ending in a non-blank leaves
    // index_ where it is.
    if (last_non_blank >= 1 && last_non_blank < used_) {
      index_ = last_non_blank + 1;
    } else if (used_ < capacity_) {
      index_ = used_ + 1;
    }
  }

  // Ctrl-Left: to the start of the current or previous word; from blanks at
  // the end of the text, just after the last character before them.
  void word_left() {
    if (index_ < 1) return;
    // Looks from the cell before the cursor, so a cursor just after a word belongs to it: in "park
    // street" cell 12 goes to 6.
    const int from = index_ == 1 ? 1 : index_ - 1;
    bool all_blank = true;
    for (int p = from; p <= used_; ++p)
      if (char_at(p) != ' ') all_blank = false;
    if (all_blank) {
      for (int p = index_ - 1; p >= 1; --p) {
        if (char_at(p) != ' ') {
          index_ = p + 1;
          return;
        }
      }
      index_ = 1;
      return;
    }
    for (int p = index_ - 1; p >= 2; --p) {
      if (!is_word_char(char_at(p - 1)) && is_word_char(char_at(p))) {
        index_ = p;
        return;
      }
    }
    index_ = 1;
  }

  void end_field() {
    if (options_.cursor_below_on_end) {
      const int length = std::max(1, static_cast<int>(text_.size()));
      // Counts the rows the text covers: from column 8 at width 10, eight characters give (7 + 7)
      // / 10 + 1 = 2. An empty text counts as one character and so takes one row.
      const int rows = (x0_ - 1 + length - 1) / width_ + 1;
      platform::go_to(1, std::max(1, y0_));
      for (int i = 0; i < rows; ++i) platform::end_line();
    }
    set_cursor(false);
  }

  char char_at(int position) const { return text_.at(static_cast<std::size_t>(position)); }

  // An edit sets the text's length to the used length.
  void set_used(int used) {
    used_ = std::clamp(used, 0, capacity_);
    text_.set_length(static_cast<std::size_t>(used_));
  }

  void blank_shown() {
    // "here" passed with used length 0 still shows four cells, and max(0, 4) blanks them.
    const int shown = std::max(used_, static_cast<int>(text_.size()));
    for (int k = 1; k <= shown; ++k) write_cell(k, ' ');
  }

  void write_from(int from, int to) {
    for (int k = from; k <= to; ++k) write_cell(k, char_at(k));
  }

  // Cell k of the field: column x0 + k - 1 folded by the window width. A cell
  // below the window first scrolls it, and the field moves up with it.
  void place_cursor(int k) {
    // With x0_ 8 and width 10, cell 4 has offset 10 and lands in column 1 of the next row.
    const int offset = x0_ - 1 + k - 1;
    while (y0_ + offset / width_ > height_) {
      platform::go_to(1, height_);
      platform::write_char('\n');
      --y0_;
    }
    platform::go_to(offset % width_ + 1, y0_ + offset / width_);
  }

  void write_cell(int k, char c) {
    place_cursor(k);
    // Has to be read before the write, which moves the cursor. Without the matching step of y0_,
    // later cells would land one row too low.
    const bool last_cell = platform::cursor_column() == width_ && platform::cursor_row() == height_;
    platform::write_char(c);
    // The console scrolls after the window's last cell is written.
    if (last_cell) --y0_;
  }

  Text255& text_;
  bool& insert_;
  const FieldEditorOptions& options_;
  int capacity_ = 1, used_ = 0, index_ = 1;
  int width_ = 80, height_ = 25, x0_ = 1, y0_ = 1;
  bool replace_on_type_ = true;
  bool finished_ = false;
};

}  // namespace

FieldEditorOptions plain_field_options() {
  FieldEditorOptions options;
  options.unblink_panel = false;
  options.reset_mouse = false;
  options.mouse = false;
  options.escape = EscapeRule::ends;
  return options;
}

// Works on the caller's text directly, with no copy to go back to, so an Esc that ends the field
// keeps the edits made so far.
void edit_field(Text255& text, int used, int capacity, bool& insert_mode, const FieldEditorOptions& options) {
  FieldSession session(text, used, capacity, insert_mode, options);
  session.run();
}

}  // namespace zolk
