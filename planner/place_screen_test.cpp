/*
 * Exercises the place screen and its panels against a small test network and reads the results
 * back from the screen cells. Data is loaded first, with scripted keys where the rider would type;
 * then the menu or option globals are set, the function is called, and text and attributes are
 * compared. Cells are addressed column first, then row, while the blank checks take the row first.
 * A test that loads in a loop unloads the network at the end of each turn.
 */
#include "planner/place_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "common/records.h"
#include "platform/files.h"

#include "common/data_tables.h"
#include "common/rider_options.h"
#include "planner/info_screen_network.h"
#include "planner/info_screen_testing.h"
#include "planner/menu.h"

namespace zolk::testing {
namespace {

class PlaceScreen : public InfoScreenTest {
 protected:
  // Setting the request and the typed place beforehand lets the screen run without asking for a
  // name.
  void show(const char* place) {
    load(info_network());
    menu.place_request = true;
    menu.typed_place = place;
    show_place_screen();
  }
};

TEST_F(PlaceScreen, SubwayStationNamesItsLines) {
  // Haymarket is position 4 of the Green line: the E and C branches, not B or D.
  show("Haymarket");
  // The title has a space on either side, so its width is the name plus two: 9 + 2 = 11 for
  // Haymarket.
  EXPECT_EQ(at(3, 1, 11), " Haymarket ");
  // 0x70 is black on light grey; column 4 is the first letter of the title.
  EXPECT_EQ(attribute(4, 1), 0x70);
  EXPECT_EQ(at(2, 3, 15), "Bus/subway from");
  EXPECT_EQ(text(2, 4, 52), "Haymarket");
  EXPECT_EQ(at(2, 6, 29), "        E GREEN   LINE SUBWAY");
  EXPECT_EQ(at(2, 7, 29), "        C GREEN   LINE SUBWAY");
  EXPECT_EQ(at(2, 8, 29), "        ORANGE    LINE SUBWAY");
  EXPECT_TRUE(blank(9, 2, 53));
}

TEST_F(PlaceScreen, RedLineIsNamedOnceForBothBranches) {
  // The leading article is dropped and the words are capitalised in the title.
  show("the park street");
  EXPECT_EQ(at(3, 1, 13), " Park Street ");
  // All four Green branches stop here, filling rows 6 to 9, which puts the single Red row on 10
  // and leaves 11 blank.
  for (int row = 6; row <= 9; ++row) EXPECT_EQ(at(12, row, 5), "GREEN") << row;
  EXPECT_EQ(at(2, 10, 27), "      RED       LINE SUBWAY");
  EXPECT_TRUE(blank(11, 2, 53));
}

TEST_F(PlaceScreen, BusStopListsItsRoutesWithTheirEndsInTwoColumns) {
  show("oak square");
  EXPECT_EQ(at(3, 1, 12), " Oak Square ");
  // 0xC4 is the single horizontal line character of code page 437, here a rule under the heading.
  EXPECT_EQ(at(2, 5, 49), std::string(49, '\xC4'));
  // The records of the stop in route order: 57 first, then 59.
  EXPECT_EQ(text(2, 6, 52), "No. 57 Watertown Yard      No. 57 Kenmore");
  // 59's far end would pass the second column's bound: a row of its own.
  EXPECT_EQ(text(2, 7, 52), "No. 59 Needham Junction");
  EXPECT_EQ(text(2, 8, 52), "No. 59 Watertown Square");
}

TEST_F(PlaceScreen, RouteItemTooLongForTheSecondColumnStartsARow) {
  // Hub Road ends route 28, so only Mattapan is listed for it, but lies in the middle of 41, which
  // gives both ends: three items.
  load({{"routes/28.txt", "Mattapan | Mattapan\nHub Road | Roxbury\n"},
        {"routes/41.txt", "Jamaica Plain Monument | Jamaica Plain\nHub Road | Roxbury\nJackson Square | Roxbury\n"}});
  // The fields are set by hand because show() would load the standard network instead.
  menu.place_request = true;
  menu.typed_place = "hub road";
  show_place_screen();
  EXPECT_EQ(text(2, 6, 52), "No. 28 Mattapan");
  // This item is 29 characters long and covers columns 2 to 30. It therefore runs over column 29,
  // where the second column starts, and Jackson Square also needs a new row.
  EXPECT_EQ(text(2, 7, 52), "No. 41 Jamaica Plain Monument");
  EXPECT_EQ(text(2, 8, 52), "No. 41 Jackson Square");
}

TEST_F(PlaceScreen, PointOfInterestShowsItsDescriptionTheRoutesOfItsStopAndItsNeighbours) {
  show("fenway park");
  // The description box over the top rows, words kept whole.
  EXPECT_EQ(text(1, 1, 54), "Fenway Park at Kenmore");
  EXPECT_EQ(at(55, 1, 26), "        ...ZOLK The Bus   ");  // the banner put back beside it
  EXPECT_EQ(at(1, 2, 54), "home of the red sox since 1912, with the green monster");
  EXPECT_EQ(at(1, 3, 54), "in left field and the citgo sign beyond it            ");
  EXPECT_EQ(attribute(1, 2), 0x70);
  // Kenmore is the far end of 57: only its start end is listed.
  EXPECT_EQ(text(2, 6, 52), "No. 57 Watertown Yard");
  EXPECT_EQ(at(2, 8, 29), "        B GREEN   LINE SUBWAY");
  EXPECT_EQ(at(2, 10, 29), "        D GREEN   LINE SUBWAY");
  EXPECT_EQ(at(55, 2, 20), " Points of Interest ");
  // substr counts from 0, so 55 is screen column 56, the left edge of the panel's list.
  EXPECT_EQ(trimmed(3).substr(55), "Fenway Park");
  EXPECT_EQ(attribute(56, 3), 14);
}

TEST_F(PlaceScreen, PlaceNotFoundIsSaid) {
  show("nowhere plaza");
  EXPECT_EQ(text(4, 4, 50), "\"Nowhere Plaza\" was not found.");
  // 0xC9 is the double-line top left corner of code page 437, so a frame is standing here.
  EXPECT_EQ(at(1, 1, 1), "\xC9");
  // The map is back at the right.
  EXPECT_EQ(at(55, 2, 1), "\xC9");
}

TEST_F(PlaceScreen, TypedPlaceIsAskedFor) {
  // No place request is set in the menu, so the screen has to take the name from the scripted
  // keys.
  load(info_network(), "kenmore{Enter}");
  show_place_screen();
  EXPECT_EQ(at(3, 1, 9), " Kenmore ");
}

TEST_F(PlaceScreen, PointsPanelScrollsPastFourteenUntilAKey) {
  // Esc waits in the keyboard until scrolling starts, since the panel looks for keys only from
  // then on.
  load(info_network(), "{Esc}");
  Name place = "union square allston";
  show_points_near(place);
  // The fifteenth point scrolled the list by one row before Esc ended it.
  EXPECT_EQ(trimmed(3).substr(55), "Allston Point 12");
  EXPECT_EQ(trimmed(16).substr(55), "Allston Point 25");
  // The banner has replaced the exit hint, which starts at the same cell.
  EXPECT_EQ(at(55, 1, 23), "        ...ZOLK The Bus");
}

TEST_F(PlaceScreen, PointsOfTheAuditoriumBelongToHynes) {
  load(info_network());
  // Points stored under the auditorium's stop name must be found through the Hynes name too.
  show_points_near(Name("hynes convention ctr/ica"));
  EXPECT_EQ(trimmed(3).substr(55), "Hynes Hall");
}

TEST_F(PlaceScreen, StationAddressFollowsTheHighlight) {
  struct Case {
    int line, page_start, item;
    const char* name;
    const char* address;
  };
  // Item 3 is the first entry of a page, so Copley's item 8 on a page starting at 4 is position 4
  // + 8 - 3 = 9 of its line.
  for (const Case& c : {Case{1, 4, 8, "Copley", "50 Huntington Avenue"},
                        Case{2, 12, 4, "BU East", "665 Commonwealth Avenue"},
                        Case{3, 12, 7, "Coolidge Corner", "1300 Beacon Street"}}) {
    SCOPED_TRACE(c.name);
    load(info_network());
    fill_street_numbers();
    menu.menu_choice[3] = static_cast<std::uint8_t>(c.item);
    show_station_address(c.line, c.page_start);
    EXPECT_EQ(trimmed(4).substr(2), c.name);
    EXPECT_EQ(trimmed(5).substr(2), "is at or near");
    EXPECT_EQ(trimmed(6).substr(1), c.address);
    // Attribute 10 is light green on black.
    EXPECT_EQ(attribute(3, 4), 10);
    network_.unload();
  }
}

TEST_F(PlaceScreen, StationWithoutAddressLeavesThePanelEmpty) {
  load(info_network());
  fill_street_numbers();
  // Filling the screen with x tells a panel that was cleared from one that was never drawn.
  platform::screen_memory().fill({'x', 0x07});
  menu.menu_choice[3] = 3;
  show_station_address(2, 1);  // lechmere
  for (int row = 3; row <= 7; ++row) EXPECT_TRUE(blank(row, 2, 55)) << row;
  platform::screen_memory().fill({'x', 0x07});
  show_station_address(4, 1);  // the D branch has no panel
  EXPECT_EQ(at(3, 4, 1), "x");
}

TEST_F(PlaceScreen, RouteAvoidanceAnswers) {
  struct Case {
    const char* keys;
    const char* ignored;
    bool subway;
  };
  // Enter alone ignores the subway, a number ignores that route only, and Esc ignores nothing; no
  // route is held as three spaces.
  for (const Case& c : {Case{"{Enter}", "   ", true}, Case{"57{Enter}", "57", false}, Case{"{Esc}{Esc}", "   ", false}}) {
    SCOPED_TRACE(c.keys);
    load(info_network(), c.keys);
    // Starting from the opposite answer makes a dialog that leaves the option unset fail.
    options.ignore_subway = !c.subway;
    platform::screen_memory().fill({'x', 0x07});
    ask_ignored_route();
    EXPECT_EQ(options.ignored_route.view(), c.ignored);
    EXPECT_EQ(options.ignore_subway, c.subway);
    // The dialog is gone again.
    EXPECT_EQ(row(5), std::string(80, 'x'));
    network_.unload();
  }
}

}  // namespace
}  // namespace zolk::testing

namespace zolk::testing {
namespace {

class PointDetails : public InfoScreenTest {
 protected:
  // The Points list's first page shows points 1 to 8 of the index.
  void highlight(int item, int page_start = 1) {
    // Items 1 and 2 are the page rows, so 3 is the first point on the page.
    menu.menu_choice[3] = static_cast<std::uint8_t>(item);
    show_point_details(page_start);
  }
};

TEST_F(PointDetails, FollowTheHighlight) {
  load(info_network());
  highlight(3);
  EXPECT_EQ(text(2, 5, 54), " Allston Point 11 at Union Square Allston");
  // The title is white on black (0x0F), the description below it black on light grey.
  EXPECT_EQ(attribute(2, 5), 0x0F);
  EXPECT_EQ(text(2, 6, 54), ".");
  EXPECT_EQ(attribute(2, 6), 0x70);
  // Fenway Park is the sixteenth point by name: the second page's eighth row.
  highlight(10, 9);
  // The index entry is 9 + 10 - 3 = 16.
  EXPECT_EQ(text(2, 5, 54), " Fenway Park at Kenmore");
  EXPECT_EQ(text(2, 6, 54), "home of the red sox since 1912, with the green monster");
  EXPECT_EQ(text(2, 7, 54), "in left field and the citgo sign beyond it");
  EXPECT_EQ(attribute(2, 9), 0x70);
}

TEST_F(PointDetails, PageRowsLeaveThePanelAlone) {
  load(info_network());
  platform::screen_memory().fill({'x', 0x07});
  // Neither page row may draw or clear anything, so the x cells must survive both calls.
  for (int item : {1, 2}) highlight(item);
  EXPECT_EQ(row(5), std::string(80, 'x'));
}

TEST_F(PointDetails, StreetWordsOfTheStopAreSpelledOut) {
  // Names the data tool refuses, as the data manager may store them.
  struct Case {
    const char* stop;
    const char* shown;
  };
  for (auto [stop, shown] : {Case{"mass ave", " Allston Point 11 at Mass Avenue"},
                             Case{"school st", " Allston Point 11 at School Street"},
                             Case{"school st.", " Allston Point 11 at School St."}}) {
    SCOPED_TRACE(stop);
    load(info_network());
    // The stop name is patched directly in the point file; decoding and encoding the whole record
    // keeps its other fields.
    platform::RecordFile file(PointRecord::size);
    std::array<std::uint8_t, PointRecord::size> bytes{};
    const int number = data_tables.point_index[1].record_number;
    ASSERT_EQ(file.open_existing(point_file), 0);
    // Record numbers count from 1 and file positions from 0. The read moves the position on, so
    // the same seek is needed again before the write.
    ASSERT_EQ(file.seek(static_cast<std::size_t>(number - 1)), 0);
    ASSERT_EQ(file.read(bytes), 0);
    PointRecord point;
    point.decode(bytes.data());
    point.stop_name = stop;
    point.encode(bytes.data());
    ASSERT_EQ(file.seek(static_cast<std::size_t>(number - 1)), 0);
    ASSERT_EQ(file.write(bytes), 0);
    // The file is closed before the panel opens it to read the changed record.
    ASSERT_EQ(file.close(), 0);
    highlight(3);
    EXPECT_EQ(text(2, 5, 54), shown);
    network_.unload();
  }
}

TEST_F(PointDetails, UnreadablePointLeavesAnEmptyBox) {
  load(info_network());
  // Only the first record remains, and item 4 is index entry 2, whose record lies beyond the cut.
  std::filesystem::resize_file(std::filesystem::path(network_.dir()) / point_file, PointRecord::size);
  platform::screen_memory().fill({'x', 0x07});
  highlight(4);
  for (int r = 5; r <= 9; ++r) EXPECT_TRUE(blank(r, 2, 55)) << r;
  // Blank but grey: the box is cleared even when there is nothing to write in it.
  EXPECT_EQ(attribute(2, 5), 0x70);
}

}  // namespace
}  // namespace zolk::testing
