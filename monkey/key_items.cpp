/*
 * Cuts key scripts into items, joins items again, turns text into keys and wraps scripts, keeping
 * no state. wrap_items adds nothing but line ends, which split_items skips, so a wrapped script
 * splits into the same items.
 */
#include "monkey/key_items.h"

namespace zolk::monkey {

std::vector<std::string> split_items(std::string_view script) {
  std::vector<std::string> items;
  std::size_t at = 0;
  while (at < script.size()) {
    char c = script[at];
    if (c == '\n' || c == '\r') {
      ++at;
    } else if (c == '{' && at + 1 < script.size() && script[at + 1] == '{') {
      // Tested before the lone brace; otherwise "{{a" would run on to the next '}' as a name.
      items.emplace_back("{{");
      at += 2;
    } else if (c == '{') {
      std::size_t close = script.find('}', at);
      std::size_t end = close == std::string_view::npos ? script.size() : close + 1;
      items.emplace_back(script.substr(at, end - at));
      at = end;
    } else {
      items.emplace_back(1, c);
      ++at;
    }
  }
  return items;
}

std::string join_items(const std::vector<std::string>& items) {
  std::string script;
  for (const std::string& item : items) script += item;
  return script;
}

std::string typed(std::string_view text) {
  std::string keys;
  for (char c : text) {
    if (c < 32 || c > 126) continue;
    keys += c;
    if (c == '{') keys += '{';
  }
  return keys;
}

std::string wrap_items(std::string_view script, std::size_t width) {
  std::string wrapped;
  std::size_t line = 0;
  for (const std::string& item : split_items(script)) {
    // The line > 0 test gives an item longer than width a line of its own, with no empty line
    // before it.
    if (line > 0 && line + item.size() > width) {
      wrapped += '\n';
      line = 0;
    }
    wrapped += item;
    line += item.size();
  }
  if (!wrapped.empty()) wrapped += '\n';
  return wrapped;
}

}  // namespace zolk::monkey
