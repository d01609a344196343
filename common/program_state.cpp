/*
 * Puts the shared globals back to their starting values, by assigning newly constructed objects or
 * by calling a reset or clear function.
 */
#include "common/program_state.h"

#include "common/data_tables.h"
#include "common/display.h"
#include "common/locator.h"
#include "common/mouse_keys.h"
#include "common/pick_list.h"
#include "common/rail_bus_search.h"
#include "common/rider_options.h"
#include "common/run_mode.h"
#include "common/screen_toolkit.h"
#include "common/subway_tables.h"
#include "common/trip_state.h"
#include "platform/console.h"
#include "platform/keyboard.h"

namespace zolk {

// A global added to the shared state needs a line here, or one run's value carries into the next.
void reset_shared_state() {
  run_mode = RunMode{};
  trip = TripState{};
  reset_rider_options();
  display = Display{};
  data_tables.clear();
  subway = SubwayNetwork{};
  last_point = LastPoint{};
  rail_search = RailBusSearch{};
  pick_lists = PickLists{};
  keep_itinerary_area = false;
  mouse_scan_code = 0;
  platform::reset_console();
  platform::clear_keyboard();
}

}  // namespace zolk
