// The route number that the route editor and the bus time editor ask for.
#pragma once

#include <string>

namespace zolk {

// Asks for a route number at the cursor (up to 3 characters) and gives it in
// upper case, or empty when the maintainer gave up. A number the files could
// not hold (an inner blank, "XXX") is refused with a notice and the question
// asked again, as the check of the copies would refuse it.
std::string ask_route_number();

}  // namespace zolk
