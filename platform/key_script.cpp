/*
 * Turns script text into a list of items in one pass from left to right. Printable characters
 * become key items directly, while names in braces go through named_item, which tries a table and
 * then the F and Alt- patterns. {Typeahead} makes no item but marks the one after it. The first
 * mistake ends the parse with a message and no script.
 */
#include "platform/key_script.h"

#include <array>

#include "platform/keyboard.h"

namespace platform {

namespace {

struct NamedItem {
  std::string_view name;
  ScriptItem::Kind kind;
  std::uint8_t code;
};

using K = ScriptItem::Kind;
// Names match exactly, case included, so {enter} is unknown. Mouse, screen and pause items carry
// code 0 because their kind says everything.
constexpr std::array named_items = {
    NamedItem{"Enter", K::key, key::enter},
    NamedItem{"Esc", K::key, key::esc},
    NamedItem{"Bksp", K::key, key::backspace},
    NamedItem{"Tab", K::key, key::tab},
    NamedItem{"Up", K::extended_key, scan::up},
    NamedItem{"Down", K::extended_key, scan::down},
    NamedItem{"Left", K::extended_key, scan::left},
    NamedItem{"Right", K::extended_key, scan::right},
    NamedItem{"Home", K::extended_key, scan::home},
    NamedItem{"End", K::extended_key, scan::end},
    NamedItem{"PgUp", K::extended_key, scan::page_up},
    NamedItem{"PgDn", K::extended_key, scan::page_down},
    NamedItem{"Ins", K::extended_key, scan::insert},
    NamedItem{"Del", K::extended_key, scan::del},
    NamedItem{"Ctrl-Left", K::extended_key, scan::ctrl_left},
    NamedItem{"Ctrl-Right", K::extended_key, scan::ctrl_right},
    NamedItem{"Click", K::click, 0},
    NamedItem{"RightClick", K::right_click, 0},
    NamedItem{"MouseUp", K::mouse_up, 0},
    NamedItem{"MouseDown", K::mouse_down, 0},
    NamedItem{"Screen", K::screen, 0},
    NamedItem{"Pause", K::pause, 0},
};

std::optional<ScriptItem> named_item(std::string_view name) {
  for (const auto& item : named_items)
    if (item.name == name) return ScriptItem{item.kind, item.code, false};
  if (name.size() >= 2 && name[0] == 'F') {
    std::string_view digits = name.substr(1);
    // F3 gives scan::f1 + 2. F0 is refused, and F10 has its own test because it has two digits.
    if (digits.size() == 1 && digits[0] >= '1' && digits[0] <= '9')
      return ScriptItem{K::extended_key, static_cast<std::uint8_t>(scan::f1 + (digits[0] - '1')), false};
    if (digits == "10") return ScriptItem{K::extended_key, scan::f10, false};
  }
  // Capitals only: {Alt-x} is an unknown key.
  if (name.size() == 5 && name.substr(0, 4) == "Alt-" && name[4] >= 'A' && name[4] <= 'Z')
    return ScriptItem{K::extended_key, scan::alt_letter(name[4]), false};
  return std::nullopt;
}

}  // namespace

std::optional<KeyScript> parse_key_script(std::string_view text, std::string& error) {
  KeyScript script;
  bool typeahead_next = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // Unsigned, so that a byte above 127 is reported as a positive code.
    unsigned char c = static_cast<unsigned char>(text[at]);
    ScriptItem item;
    // Skipped before the typeahead flag is used up, so {Typeahead} still reaches an item on the
    // next line.
    if (c == '\n' || c == '\r') continue;
    if (c == '{') {
      if (at + 1 < text.size() && text[at + 1] == '{') {
        item = ScriptItem{K::key, '{', false};
        ++at;
      } else {
        // For "{Up}" at 0, close is 3 and the name has 3 - 0 - 1 = 2 characters.
        std::size_t close = text.find('}', at);
        if (close == std::string_view::npos) {
          error = "unclosed '{' at position " + std::to_string(at + 1);
          return std::nullopt;
        }
        std::string_view name = text.substr(at + 1, close - at - 1);
        if (name == "Typeahead") {
          typeahead_next = true;
          at = close;
          continue;
        }
        auto named = named_item(name);
        if (!named) {
          error = "unknown key {" + std::string(name) + "} at position " + std::to_string(at + 1);
          return std::nullopt;
        }
        item = *named;
        // Stops on the '}'; the loop's own ++at steps past it.
        at = close;
      }
    } else if (c >= 32 && c <= 126) {
      // A '}' outside a name lands here as a plain key.
      item = ScriptItem{K::key, c, false};
    } else {
      error = "character code " + std::to_string(c) + " at position " + std::to_string(at + 1) +
              " is not printable; name keys in braces";
      return std::nullopt;
    }
    // The flag serves one item and is then cleared.
    item.typeahead = typeahead_next;
    typeahead_next = false;
    script.items.push_back(item);
  }
  if (typeahead_next) {
    error = "{Typeahead} at the end of the script has no item to make waiting";
    return std::nullopt;
  }
  return script;
}

}  // namespace platform
