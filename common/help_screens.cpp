/*
 * Puts a fixed text on the itinerary panel and returns with the console as the caller had it. Each
 * screen function first builds a HelpFrame, which notes the console state and draws the box, then
 * writes its lines from a constant array. When the frame goes out of scope, its destructor keeps
 * the finished screen as the shown result and restores the noted state. Colours must be set before
 * open_text_window, because the clearing there uses them.
 */
#include "common/help_screens.h"

#include <array>
#include <string_view>

#include "common/display.h"
#include "common/screen_regions.h"
#include "common/screen_toolkit.h"
#include "platform/console.h"

namespace zolk {

namespace {

using platform::set_text_background;
using platform::set_text_colour;

using platform::colour::blue;

// Both screens stand in the itinerary area's frame, become the shown result
// and leave the attribute, window and cursor as they were.
class HelpFrame {
 public:
  // The state is read in the initialisers, so it is taken before the banner and the box are drawn.
  HelpFrame()
      : attribute_(platform::text_attribute()),
        window_(platform::current_window()),
        column_(platform::cursor_column()),
        row_(platform::cursor_row()) {
    put_banner_back();
    draw_box(platform::colour::yellow, region::itinerary_frame, false);
  }
  // A copy would run the destructor a second time and save the screen again.
  HelpFrame(const HelpFrame&) = delete;
  HelpFrame& operator=(const HelpFrame&) = delete;

  // The text window, cleared in the current colours; the text starts at column 3.
  static void open_text_window() {
    platform::set_window(region::itinerary_area);
    platform::clear_window();
    // This leaves 51 columns by 21 rows for text; column 2, cleared just before, stays as a blank
    // margin.
    platform::set_window({3, 2, 53, 22});
  }

  // The cursor goes back last, since its position counts from the window: 20,2 in a window
  // starting at 6,24 is screen column 25, row 25.
  ~HelpFrame() {
    platform::set_window(region::whole_screen);
    save_screen();
    platform::set_text_attribute(attribute_);
    platform::set_window(window_);
    platform::go_to(column_, row_);
  }

 private:
  std::uint8_t attribute_;
  platform::TextWindow window_;
  int column_, row_;
};

int panel_background() { return display.mono_display ? 0 : blue; }

constexpr std::array<std::string_view, 15> credits = {
    "",
    "ZOLK plans trips on the Boston area subway,",
    "buses and commuter rail, and prints them.",
    "",
    "Planner version 12.5.",
    "Bus, commuter rail and timetable data:",
    "spring 1995 service.",
    "",
    "Schedules change: check the times before",
    "a long trip.",
    "",
    "Found a wrong stop, route or time? Tell the",
    "keeper of this data, who corrects it with",
    "the ZOLK database manager, dbmanager.",
    "",
};

// The 21 entries match the 21 rows of the text window; one more would scroll the first away.
constexpr std::array<std::string_view, 21> phone_lines = {
    "Customer Service/Travel Info.  722-3200",
    "   Hearing Impared         TDD-722-5146",
    "   Toll-Free             1-800-392-6100",
    "SmarTraveler                   374-1234",
    "Pass Program/Pass by Mail      722-5218",
    "Pass by Phone                  722-3200",
    "Customer Relations             722-5215",
    "Commuter Rail Group (8am-4pm)  722-3663",
    "Hingham Commuter Boat          740-1253",
    "Charlestown Commuter Boat      227-4321",
    "AMTRAK                   1-800-872-7245",
    "Logan Airport Info.      1-800-23-LOGAN",
    "ACCESS",
    "Transportation Access/THE RIDE 722-5123",
    "Senior Citizens/Access Pass    722-5438",
    "Elevator Update Line           451-0027",
    "Lift Bus Requests        1-800-LIFT BUS",
    "Hearing Impaired Access    TDD-722-5145",
    "Hearing Impaired Seniors   TDD-722-5854",
    "ZOLK Police 722-5151",
    "Lost-Found  North 722-3600 So. 345-7456",
};

}  // namespace

void show_about() {
  HelpFrame frame;
  set_text_colour(platform::colour::yellow);
  set_text_background(panel_background());
  HelpFrame::open_text_window();
  // Row 2 of the text window is screen row 3, so one blank row stays above the heading.
  platform::go_to(1, 2);
  write_line("About this software");
  write_line("ZOLK v 1-12");
  for (std::string_view line : credits) write_line(line);
}

void show_phone_numbers() {
  HelpFrame frame;
  // The heading overwrites the box's top border, so it follows the frame but precedes
  // open_text_window, which shifts the origin of positions.
  platform::go_to(10, 1);
  set_text_colour(platform::colour::black);
  set_text_background(platform::colour::light_grey);
  platform::write_text("  Phone Numbers for help:  ");
  set_text_colour(platform::colour::white);
  set_text_background(panel_background());
  HelpFrame::open_text_window();
  for (std::size_t i = 0; i < phone_lines.size(); ++i) {
    // The last line has no line end, so the window keeps its first line.
    if (i + 1 < phone_lines.size()) {
      write_line(phone_lines[i]);
    } else {
      platform::write_text(phone_lines[i]);
    }
  }
}

}  // namespace zolk
