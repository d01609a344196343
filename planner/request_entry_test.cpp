// The request entry with the menu, driven by key scripts on a small
// network: Go, Reverse and picked places as the prompt lines act on them.
#include "planner/request_entry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/display.h"
#include "common/trip_state.h"
#include "planner/menu.h"
#include "platform/mouse_driver.h"
#include "platform/program_exit.h"
#include "platform/screen_memory.h"
#include "tests/fixture.h"

namespace zolk {
namespace {

class RequestEntryMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(network_.load(testing::sample_sources()));
    trip = TripState{};
    menu = MenuState{};
  }
  // Runs one request on the keys; the script running out (status 3) means the
  // entry waited for more keys than the test gave.
  void enter(const std::string& keys) {
    testing::use_key_script(keys);
    platform::mouse_driver_reset();  // as loading leaves it
    if (auto end = platform::ending_of([&] { enter_request(start_, dest_, subway_ok_); }))
      ADD_FAILURE() << "the request entry ended the program with " << end->code << ": " << end->report;
  }
  testing::LoadedNetwork network_;
  Name start_, dest_;
  bool subway_ok_ = true;
};

TEST_F(RequestEntryMenu, GoPlansTheLastNamesAtOnceAndReverseExchangesThem) {
  for (bool reverse : {false, true}) {
    trip.last_start = "harvard";
    trip.last_dest = "park street";
    // No key for the destination line: it is skipped.
    enter(reverse ? "{Alt-M}r" : "{Alt-M}g");
    EXPECT_EQ(start_.view(), reverse ? "park street" : "harvard");
    EXPECT_EQ(dest_.view(), reverse ? "harvard" : "park street");
    EXPECT_EQ(trip.last_start, start_);
    EXPECT_EQ(trip.last_dest, dest_);
  }
}

TEST_F(RequestEntryMenu, GoWithoutBothNamesAsksForTheLineAgain) {
  trip.last_start = "harvard";
  // Go from the destination line with nothing in it: the line is asked again.
  enter("{Enter}{Alt-M}gkenmore{Enter}");
  EXPECT_EQ(start_.view(), "harvard");
  EXPECT_EQ(dest_.view(), "kenmore");
}

TEST_F(RequestEntryMenu, APickedPlaceFillsTheFieldAndEditingGoesOnInIt) {
  display.mouse_wanted = display.mouse_present = true;
  // The first station of the Green E branch, from the bar that Alt M opens on
  // one line and a click on the other; the menu is told what was typed.
  enter("{Alt-M}s{Enter}{Down}{Down}{Enter}{Enter}dav{Click}s{Enter}{Down}{Down}{Enter}{Right}x{Enter}");
  EXPECT_EQ(menu.typed_place.str(), "dav");
  // The picked place stands in the field, cleaned when the line ends, and
  // editing goes on in it.
  EXPECT_EQ(start_.view(), "lechmere");
  EXPECT_EQ(dest_.view(), "lxchmere");
  EXPECT_FALSE(menu.place_chosen);
  // The screen was saved after the menu closed.
  EXPECT_EQ(std::memcmp(display.screen_save.data(), platform::screen_memory().data(), screen_save_bytes), 0);
}

}  // namespace
}  // namespace zolk
