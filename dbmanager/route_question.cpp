/*
 * Prompts for a route number and checks it in upper case, so "xxx" fails like "XXX"; any fault
 * other than the two named lets it through.
 */
#include "dbmanager/route_question.h"

#include <optional>

#include "common/route_kinds.h"
#include "common/text.h"
#include "dbmanager/manager_prompt.h"

namespace zolk {

std::string ask_route_number() {
  return upper_text(prompt_checked(3, [](const std::string& typed) -> std::optional<Notice> {
    switch (route_fault(upper_text(typed))) {
      case RouteFault::deleted_mark: return Notice("XXX marks deleted stops");
      case RouteFault::blank_or_control: return Notice("No blanks in a route number");
      default: return std::nullopt;
    }
  }));
}

}  // namespace zolk
