/*
 * Turns typed text into a lookup name in two stages: general tidying, then fixed rewrites that
 * test the tidied result, so a configured place is rewritten too.
 */
#include "common/place_names.h"

#include "common/text.h"

namespace zolk {

void tidy_place_name(Name& name, std::string_view here_place) {
  trim_and_lower(name);
  if (name.view().substr(0, 4) == "the ") name = name.view().substr(4);
  std::size_t apostrophe = name.view().find('\'');
  if (apostrophe != std::string_view::npos && apostrophe > 0) {
    std::string without(name.view());
    without.erase(apostrophe, 1);
    name = without;
  }
  if (name == "here") name = here_place;
}

void clean_place_name(Name& name, std::string_view here_place) {
  tidy_place_name(name, here_place);
  // A view of name's own text, so nothing may read it once a branch has assigned name.
  std::string_view n = name.view();
  if (n == "davis square") {
    name = "davis";
  } else if (n == "boston") {
    name = "park street";
  } else if (n == "auditorium" || lower_text(n) == "auditorium station" || n.substr(0, 16) == "hynes convention") {
    name = "hynes convention ctr/ica";
  }
}

}  // namespace zolk
