// The reset that tests use between runs of a program's work in one process:
// a run after it finds what a first run finds, whatever the run before chose.
#include "common/program_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/data_tables.h"
#include "common/rail_bus_search.h"
#include "common/rider_options.h"
#include "common/stop_access.h"
#include "common/trip_state.h"
#include "platform/screen_memory.h"
#include "tests/fixture.h"

namespace zolk {
namespace {

// The screen a search between two stops leaves, as the planning pass starts it.
std::vector<std::uint8_t> screen_of_search(const std::string& from, const std::string& to) {
  bool found_start = false, found_dest = false;
  find_stop(from, trip.start_stop, found_start, true);
  find_stop(to, trip.dest_stop, found_dest, true);
  EXPECT_TRUE(found_start && found_dest) << from << " to " << to;
  trip.start_is_bus_stop = trip.dest_is_bus_stop = true;
  search_rail_and_bus(from, to, trip.request_cancelled);
  const std::uint8_t* cells = platform::screen_memory().data();
  return {cells, cells + platform::screen_bytes};
}

TEST(ProgramState, ARunAfterTheResetFindsWhatTheFirstRunFound) {
  testing::LoadedNetwork network;
  ASSERT_TRUE(network.load(testing::sample_sources()));
  const int loaded_stops = data_tables.route_stop_count;
  const std::vector<std::uint8_t> first = screen_of_search("harvard", "dudley square");

  // A run that avoids route 1 rides another way, and leaves its choices behind.
  options.ignored_route = "1";
  const std::vector<std::uint8_t> avoiding = screen_of_search("harvard", "dudley square");
  ASSERT_NE(avoiding, first) << "the choice changes nothing, so the reset cannot show";

  reset_shared_state();
  EXPECT_FALSE(data_tables.stop_names.is_open());
  ASSERT_TRUE(network.load(testing::sample_sources()));
  EXPECT_EQ(data_tables.route_stop_count, loaded_stops);
  EXPECT_EQ(screen_of_search("harvard", "dudley square"), first);
}

}  // namespace
}  // namespace zolk
