// The field editor: edits a text in place on the screen, from the cursor
// position at the call. The field's cells run to the right and continue at
// column 1 of the next row of the current window; when a cell would fall below
// the window, the window scrolls and the field moves up with it.
//
// Keys: printable characters (the first one replaces a pre-filled text),
// Backspace (blanks, leaving the gap), Delete (closes the gap), Left, Right,
// Up, Down (by rows of the window), Ctrl-Left and Ctrl-Right (by words),
// Insert (toggles the shared insert flag), Esc (empties; on an empty field
// ends it), Enter (ends), Alt-X and F6 (end the program with status 0).
//
// The text's length changes only through an edit, so a pre-filled text that
// is confirmed at once comes back whole whatever used length was passed.
// The text is written in the current text attribute.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "common/fixed_string.h"

namespace zolk {

// A key as the editor sees it: a byte, or an extended key's scan code; a key
// that came from the mouse is marked.
struct FieldKey {
  std::uint8_t code = 0;
  bool extended = false;
  bool from_mouse = false;
};

// What a caller's key handler may do to the field being edited.
class FieldControl {
 public:
  virtual std::string_view text() const = 0;
  // Blanks the shown text and puts `text` (cut to the capacity) in its place;
  // used length := its length, index := 1.
  virtual void replace_text(std::string_view text) = 0;
  // Ends the field as Enter does.
  virtual void finish() = 0;

 protected:
  ~FieldControl() = default;
};

enum class EscapeRule {
  empty_then_end,  // empties a non-empty field; on an empty one ends it
  ends,            // ends the field as Enter does, the text untouched
  always_empties,  // empties the field and never ends it
};

// The editor's variants: the defaults are the planner's information screens.
struct FieldEditorOptions {
  // Remove blinking from the right-hand panel (columns 56-78, rows 4-17).
  bool unblink_panel = true;
  // Reset the mouse driver at entry (setting display.mouse_present).
  bool reset_mouse = true;
  // Ask poll_mouse_keys before each key.
  bool mouse = true;
  EscapeRule escape = EscapeRule::empty_then_end;
  // Left arrow keeps a pre-filled text ready to be replaced (false) or not.
  bool left_clears_replace = true;
  // On Enter: put the cursor on the row after the field (else it stays).
  bool cursor_below_on_end = true;
  // Sees every key first; returns true when it handled the key.
  std::function<bool(const FieldKey&, FieldControl&)> handle_key;
};

// The variant of setup and dbmanager: no mouse, the panel left as it is, and
// Esc ends the input like Enter.
FieldEditorOptions plain_field_options();

// Edits `text` (capacity clamped to 1..255) with `used` characters counted as
// entered; `insert_mode` is the program's shared flag and Insert's change lasts.
void edit_field(Text255& text, int used, int capacity, bool& insert_mode,
                const FieldEditorOptions& options = FieldEditorOptions{});

// The same for a text of any capacity N; the field holds at most N characters.
template <std::size_t N>
void edit_field(FixedString<N>& text, int used, int capacity, bool& insert_mode,
                const FieldEditorOptions& options = FieldEditorOptions{}) {
  Text255 buffer = text.view();
  edit_field(buffer, used, capacity < static_cast<int>(N) ? capacity : static_cast<int>(N), insert_mode, options);
  text = buffer.view();
}

}  // namespace zolk
