// The reset that tests use between runs of a program's work in one process.
#include "common/program_state.h"

#include <gtest/gtest.h>

#include "common/data_tables.h"
#include "common/locator.h"
#include "common/rail_bus_search.h"
#include "common/rider_options.h"
#include "common/run_mode.h"
#include "common/screen_toolkit.h"
#include "common/subway_tables.h"
#include "common/trip_state.h"
#include "tests/fixture.h"

namespace zolk {
namespace {

TEST(ProgramState, ResetForgetsTheLoadedNetworkAndEveryChoiceAndLoadingAgainGivesItBack) {
  testing::LoadedNetwork network;
  ASSERT_TRUE(network.load(testing::sample_sources()));
  const int loaded_stops = data_tables.route_stop_count;
  const int green_e_stations = subway.line_length[green_e_line];
  ASSERT_GT(loaded_stops, 0);
  ASSERT_GT(green_e_stations, 0);

  options.ignore_subway = true;
  options.day_travel = false;
  trip.start_stop = 3;
  trip.start_name = "harvard";
  run_mode.command_line_mode = true;
  last_point.name = "fenway park";
  rail_search.ride_limit = 4;
  keep_itinerary_area = true;

  reset_shared_state();
  EXPECT_EQ(data_tables.route_stop_count, 0);
  EXPECT_EQ(data_tables.point_index_count, 0);
  EXPECT_FALSE(data_tables.stop_names.is_open());
  EXPECT_FALSE(data_tables.points.is_open());
  EXPECT_EQ(subway.line_length[green_e_line], 0);
  EXPECT_FALSE(options.ignore_subway);
  EXPECT_TRUE(options.day_travel);
  EXPECT_EQ(trip.start_stop, 0);
  EXPECT_TRUE(trip.start_name.empty());
  EXPECT_FALSE(run_mode.command_line_mode);
  EXPECT_TRUE(last_point.name.empty());
  EXPECT_EQ(rail_search.ride_limit, 2);
  EXPECT_FALSE(keep_itinerary_area);

  ASSERT_TRUE(network.load(testing::sample_sources()));
  EXPECT_EQ(data_tables.route_stop_count, loaded_stops);
  EXPECT_EQ(subway.line_length[green_e_line], green_e_stations);
}

}  // namespace
}  // namespace zolk
