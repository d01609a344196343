// Key scripts as lists of items, the way the scripted backend reads them: one
// printable character, "{{" for a brace, or a name in braces ("{Enter}",
// "{Typeahead}"). The monkey writes scripts item by item and shrinks a script
// that found a fault by dropping items.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zolk::monkey {

// The items of a script in order; line ends are left out, as the backend
// ignores them. An unclosed brace runs to the end as one item.
std::vector<std::string> split_items(std::string_view script);

std::string join_items(const std::vector<std::string>& items);

// Text as the keys that type it: "{" doubled, characters outside printable
// ASCII left out (a key script cannot type them).
std::string typed(std::string_view text);

// The script spread over lines of at most `width` characters, broken between
// items only, for a case file a person reads.
std::string wrap_items(std::string_view script, std::size_t width);

}  // namespace zolk::monkey
