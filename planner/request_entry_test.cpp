// The request entry against a menu that answers as the test says: Go,
// Reverse and picked places as the prompt lines act on them.
#include "planner/request_entry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "common/display.h"
#include "common/trip_state.h"
#include "planner/menu.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/program_exit.h"
#include "platform/screen_memory.h"
#include "tests/fixture.h"

namespace zolk {

MenuState menu;

namespace {
// What the menu does when it is opened, and what it was told.
std::function<void()> menu_answer;
struct Opened {
  bool place_request;
  std::string typed_place;
};
std::vector<Opened> openings;
}  // namespace

void open_menu() {
  openings.push_back({menu.place_request, menu.typed_place.str()});
  menu.place_chosen = false;
  menu.go_requested = false;
  if (menu_answer) menu_answer();
}

namespace {

class RequestEntryMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::reset_console();
    platform::clear_keyboard();
    platform::screen_memory().fill(platform::Cell{' ', 0x07});
    display = Display{};
    trip = TripState{};
    menu = MenuState{};
    openings.clear();
    menu_answer = nullptr;
  }
  // Runs one request on the keys; the script running out (status 3) means the
  // entry waited for more keys than the test gave.
  void enter(const std::string& keys) {
    testing::use_key_script(keys);
    platform::mouse_driver_reset();  // as loading leaves it
    try {
      enter_request(start_, dest_, subway_ok_);
    } catch (const platform::ProgramEnd& end) {
      ADD_FAILURE() << "the request entry ended the program with " << end.code << ": " << end.report;
    }
  }
  Name start_, dest_;
  bool subway_ok_ = true;
};

TEST_F(RequestEntryMenu, GoPlansTheLastNamesAtOnceAndReverseExchangesThem) {
  for (bool reverse : {false, true}) {
    trip.last_start = "harvard";
    trip.last_dest = "park street";
    menu_answer = [reverse] {
      menu.go_requested = true;
      menu.reverse_requested = reverse;
    };
    enter("{Alt-M}");  // no key for the destination line: it is skipped
    EXPECT_EQ(start_.view(), reverse ? "park street" : "harvard");
    EXPECT_EQ(dest_.view(), reverse ? "harvard" : "park street");
    EXPECT_EQ(trip.last_start, start_);
    EXPECT_EQ(trip.last_dest, dest_);
  }
}

TEST_F(RequestEntryMenu, GoWithoutBothNamesAsksForTheLineAgain) {
  trip.last_start = "harvard";
  int asked = 0;
  menu_answer = [&asked] { menu.go_requested = ++asked == 1; };
  // Go from the destination line with nothing in it: the line is asked again.
  enter("{Enter}{Alt-M}kenmore{Enter}");
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(start_.view(), "harvard");
  EXPECT_EQ(dest_.view(), "kenmore");
}

TEST_F(RequestEntryMenu, APickedPlaceFillsTheFieldAndTheMenuHearsWhatWasTyped) {
  display.mouse_wanted = display.mouse_present = true;
  menu_answer = [] {
    menu.place = "Kendall";
    menu.place_chosen = true;
  };
  enter("par{F2}{Enter}dav{Click}{Right}x{Enter}");
  ASSERT_EQ(openings.size(), 2u);
  EXPECT_TRUE(openings[0].place_request);  // F2 asks for the place screen
  EXPECT_EQ(openings[0].typed_place, "par");
  EXPECT_FALSE(openings[1].place_request);  // a click opens the bar
  EXPECT_EQ(openings[1].typed_place, "dav");
  // The picked place stands in the field, cleaned when the line ends, and
  // editing goes on in it.
  EXPECT_EQ(start_.view(), "kendall");
  EXPECT_EQ(dest_.view(), "kxndall");
  EXPECT_FALSE(menu.place_chosen);
  // The screen was saved after the menu closed.
  EXPECT_EQ(std::memcmp(display.screen_save.data(), platform::screen_memory().data(), screen_save_bytes), 0);
}

}  // namespace
}  // namespace zolk
