// Key scripts, which stand in for the rider in scripted runs (ZOLK_KEYS).
//
// Printable characters stand for themselves and "{{" for "{". Named keys go in
// braces: {Enter} {Esc} {Bksp} {Tab} {Up} {Down} {Left} {Right} {Home} {End}
// {PgUp} {PgDn} {Ins} {Del} {Ctrl-Left} {Ctrl-Right} {F1}..{F10}
// {Alt-A}..{Alt-Z}; mouse events {Click} {RightClick} {MouseUp} {MouseDown};
// {Screen} prints the screen as it stands; {Pause} is a second in which the
// rider presses nothing; {Typeahead} makes the next item waiting at once
// instead of when the program next waits. Line ends are ignored, so a script
// file may be spread over lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ScriptItem {
  enum class Kind { key, extended_key, click, right_click, mouse_up, mouse_down, screen, pause };
  Kind kind = Kind::key;
  std::uint8_t code = 0;   // the key code, or the scan code of an extended key
  bool typeahead = false;  // waiting at once, not delivered at a wait
  bool operator==(const ScriptItem&) const = default;
};

struct KeyScript {
  std::vector<ScriptItem> items;
};

// Parses a script; on a mistake returns nullopt and says what and where in error.
std::optional<KeyScript> parse_key_script(std::string_view text, std::string& error);

}  // namespace platform
