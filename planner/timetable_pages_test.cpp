#include "planner/timetable_pages.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "common/records.h"
#include "planner/info_screen_network.h"
#include "planner/info_screen_testing.h"
#include "platform/files.h"
#include "platform/program_exit.h"
#include "tests/program_run.h"

namespace zolk::testing {
namespace {

namespace fs = std::filesystem;

class TimetablePages : public InfoScreenTest {
 protected:
  // Shows the route's pages over a screen of x; `keys` answers the waits,
  // with a {Screen} at each one.
  void show(const char* route, const std::string& keys) {
    script(keys);
    platform::screen_memory().fill({'x', 0x1E});
    show_timetable_pages(route, RouteEnds{"Watertown Yard", "Kenmore."});
    shown_ = printed_screens();
  }
  void expect_screen_restored() {
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(row(r), std::string(80, 'x')) << r;
    EXPECT_EQ(attribute(80, 25), 0x1E);
  }
  std::vector<std::vector<std::string>> shown_;
};

TEST_F(TimetablePages, TwoPagesAnnouncedAndTitled) {
  load(info_network());
  show("57", "{Screen}{Enter}{Screen}{Enter}{Screen}{Enter}");
  ASSERT_EQ(shown_.size(), 3u);
  // The announcement on the information screen, touching texts.
  EXPECT_EQ(from_column(shown_[0][21], 20).substr(0, 16), "Enterto continue");
  EXPECT_EQ(shown_[1][0], "Route 57 weekdays            Watertown Yard -to- Kenmore. Enter");
  EXPECT_EQ(shown_[1][1], "  Watertown   5:30  5:45");
  EXPECT_EQ(shown_[1][2], "");
  EXPECT_EQ(shown_[2][0], "Route 57 weekends            Watertown Yard -to- Kenmore. Enter");
  expect_screen_restored();
}

TEST_F(TimetablePages, OnePageReturnsAfterItsKey) {
  load(info_network());
  show("59", "{Screen}{Enter}{Screen}{Enter}");
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_EQ(shown_[1][0], "Route 59 weekdays only       Watertown Yard -to- Kenmore. Enter");
  expect_screen_restored();
}

TEST_F(TimetablePages, SecondPageAloneIsNeverShown) {
  load(info_network());
  show("86", "");
  EXPECT_TRUE(shown_.empty());
  expect_screen_restored();
}

TEST_F(TimetablePages, EveryCommuterRailLineShowsTheRailPagesUntitled) {
  for (const char* route : {"C12", "c1", "C7"}) {
    SCOPED_TRACE(route);
    load(info_network());
    show(route, "{Enter}{Screen}{Enter}{Screen}{Enter}");
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(shown_[0][0], "North Station lines          Enter");
    EXPECT_EQ(shown_[1][0], "South Station lines          Enter");
    network_.unload();
  }
}

TEST_F(TimetablePages, HiddenPagesShowUnshiftedWithoutAnnouncement) {
  load(info_network());
  show("qv", "{Screen}{Enter}{Screen}{Enter}");
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_EQ(shown_[0][0], "the keepers' note            Enter");
  EXPECT_EQ(shown_[1][0], "transit history              Enter");
  expect_screen_restored();
}

TEST_F(TimetablePages, FaultyFilesEndTheDisplayQuietly) {
  struct Case {
    const char* what;
    const char* file;
    int keep_bytes;  // -1: the file is replaced by a directory; -2: removed
    std::size_t pages;
  };
  std::int16_t first = 0, second = 0;
  for (const Case& c : {Case{"index missing", timetable_key_file, -2, 0},
                        Case{"index cut inside its first record", timetable_key_file, 3, 0},
                        Case{"index a directory", timetable_key_file, -1, 0},
                        Case{"pages missing", timetable_page_file, -2, 0},
                        Case{"pages a directory", timetable_page_file, -1, 0},
                        Case{"pages cut inside the second page", timetable_page_file, 0, 1}}) {
    SCOPED_TRACE(c.what);
    load(info_network());
    ASSERT_TRUE(find_timetable_page("57", first));
    ASSERT_TRUE(find_timetable_page("57y", second));
    ASSERT_LT(first, second);
    const fs::path file = fs::path(network_.dir()) / c.file;
    if (c.keep_bytes < 0) {
      fs::remove(file);
      if (c.keep_bytes == -1) fs::create_directory(file);
    } else {
      int keep = c.keep_bytes > 0 ? c.keep_bytes : (second - 1) * TimetablePage::size + TimetablePage::size / 2;
      fs::resize_file(file, static_cast<std::uintmax_t>(keep));
    }
    show("57", "{Enter}{Screen}{Enter}");
    EXPECT_EQ(shown_.size(), c.pages);
    expect_screen_restored();
    network_.unload();
  }
}

TEST_F(TimetablePages, RailListShowsEachLineOnItsRow) {
  load(info_network());
  show_rail_routes();
  EXPECT_EQ(attribute(1, 1), 11);
  EXPECT_EQ(text(3, 3, 51), "List of commuter rail routes to see");
  EXPECT_EQ(text(3, 4, 51), "C1   North Station to Fitchburg");
  // A row too long for the frame stops inside it.
  EXPECT_EQ(at(3, 5, 52), "C2   North Station to Haverhill Bradford Junction Y\xBA");
  EXPECT_EQ(text(3, 15, 51), "C12  South Station to Framingham");
  for (int r : {6, 10, 14, 16, 20}) EXPECT_TRUE(blank(r, 2, 53)) << r;
}

}  // namespace
}  // namespace zolk::testing

namespace zolk::testing {
namespace {

// The colours, seen where the rider is kept waiting (the script runs out there).
TEST_F(TimetablePages, EnterBlinksInBlackOnGrey) {
  load(info_network());
  script("{Enter}");
  EXPECT_THROW(show_timetable_pages("59", RouteEnds{"Watertown Yard", "Kenmore."}), platform::ProgramEnd);
  // The page: its title from column 30 and "Enter" after it.
  EXPECT_EQ(text(30, 1, 51), "Watertown Yard -to- Kenmore. Enter");
  EXPECT_EQ(attribute(59, 1), 0xF0);
  EXPECT_EQ(attribute(63, 1), 0xF0);
}

TEST_F(TimetablePages, AnnouncementTouchesItsTwoTexts) {
  load(info_network());
  EXPECT_THROW(show_timetable_pages("59", RouteEnds{}), platform::ProgramEnd);
  EXPECT_EQ(at(20, 22, 16), "Enterto continue");
  EXPECT_EQ(attribute(20, 22), 0xF0);
  EXPECT_EQ(attribute(25, 22), 0x70);
  EXPECT_EQ(attribute(35, 22), 0x70);
}

}  // namespace
}  // namespace zolk::testing

namespace zolk::testing {
namespace {

TEST_F(TimetablePages, ControlBytesOfAPageAreShownAsGlyphs) {
  load(info_network());
  std::int16_t number = 0;
  ASSERT_TRUE(find_timetable_page("59", number));
  platform::RecordFile file(TimetablePage::size);
  std::array<std::uint8_t, TimetablePage::size> bytes{};
  ASSERT_EQ(file.open_existing(timetable_page_file), 0);
  ASSERT_EQ(file.seek(static_cast<std::size_t>(number - 1)), 0);
  ASSERT_EQ(file.read(bytes), 0);
  TimetablePage page;
  page.decode(bytes.data());
  page.lines[25] = std::string("a\r\nb\a\bc");
  page.encode(bytes.data());
  ASSERT_EQ(file.seek(static_cast<std::size_t>(number - 1)), 0);
  ASSERT_EQ(file.write(bytes), 0);
  ASSERT_EQ(file.close(), 0);
  script("{Enter}");
  EXPECT_THROW(show_timetable_pages("59", RouteEnds{}), platform::ProgramEnd);
  EXPECT_EQ(at(1, 1, 22), "Route 59 weekdays only");  // nothing scrolled
  EXPECT_EQ(at(1, 25, 7), "a\r\nb\a\bc");
}

}  // namespace
}  // namespace zolk::testing

namespace zolk::testing {
namespace {

// Writes one key as record `number` (from 1) of "kinko.drv", wherever that is.
void write_key_at(std::size_t number, const char* key, std::int16_t page) {
  TimetableKey record;
  record.key = key;
  record.page = page;
  std::array<std::uint8_t, TimetableKey::size> bytes{};
  record.encode(bytes.data());
  platform::RecordFile file(TimetableKey::size);
  ASSERT_EQ(file.open_existing(timetable_key_file), 0);
  std::size_t records = 0;
  ASSERT_EQ(file.size(records), 0);
  if (number > records) {
    file.close_after_reading();
    fs::resize_file(timetable_key_file, number * TimetableKey::size);
    ASSERT_EQ(file.open_existing(timetable_key_file), 0);
  }
  ASSERT_EQ(file.seek(number - 1), 0);
  ASSERT_EQ(file.write(bytes), 0);
}

// Index and pages grown to any size (sparse, so nothing is stored): the index
// is read only as far as a key can name a page, and each lookup answers at
// once. The files hold empty keys past what was built.
TEST_F(TimetablePages, ALargeIndexIsReadOnlyAsFarAsItsKeysCanNamePages) {
  constexpr std::uintmax_t two_gigabytes = std::uintmax_t{2} << 30;
  struct Case {
    const char* what;
    std::size_t pages;      // newyork.drv grown to this many pages; 0: as built (8)
    std::size_t key_at;     // "zz" written as this record of kinko.drv; 0: nowhere
    const char* wanted;
    bool found;
  };
  const Case cases[] = {
      {"a built key before two gigabytes of empty keys", 0, 0, "57y", true},
      {"a key that is nowhere", 0, 0, "zz", false},
      {"a key as the last record that can matter", 5000, 5000, "zz", true},
      {"a key one record past the pages' count", 5000, 5001, "zz", false},
      {"a key as the last that 16-bit page numbers reach", 100000, 32767, "zz", true},
      {"a key past what 16-bit page numbers reach", 100000, 32768, "zz", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load(info_network());
    fs::resize_file(timetable_key_file, two_gigabytes);
    if (c.pages > 0) fs::resize_file(timetable_page_file, c.pages * TimetablePage::size);
    if (c.key_at > 0) write_key_at(c.key_at, "zz", 1);
    std::int16_t page = 0;
    EXPECT_EQ(find_timetable_page(c.wanted, page), c.found);
    if (c.found) {
      EXPECT_EQ(page, c.key_at > 0 ? 1 : 2);
    }
    network_.unload();
  }
  // Without pages no key can matter, however large the index.
  load(info_network());
  fs::resize_file(timetable_key_file, two_gigabytes);
  fs::remove(timetable_page_file);
  EXPECT_EQ(timetable_keys_that_matter(), 0u);
  std::int16_t page = 0;
  EXPECT_FALSE(find_timetable_page("57", page));
}

// Between the blocks of a long index the keyboard is polled: Alt-X and F6
// typed ahead end the program there; another key is taken and the lookup goes on.
TEST_F(TimetablePages, TheExitKeysEndTheProgramWhileALongIndexIsRead) {
  struct Case {
    const char* typed;
    bool ends;
  };
  for (const Case& c : {Case{"{Typeahead}{Alt-X}", true}, Case{"{Typeahead}{F6}", true}, Case{"{Typeahead}a", false}}) {
    SCOPED_TRACE(c.typed);
    load(info_network(), c.typed);
    fs::resize_file(timetable_key_file, std::uintmax_t{2} << 30);
    fs::resize_file(timetable_page_file, std::uintmax_t{100000} * TimetablePage::size);
    std::int16_t page = 0;
    if (c.ends) {
      try {
        find_timetable_page("zz", page);
        ADD_FAILURE() << "the lookup ran to its end";
      } catch (const platform::ProgramEnd& end) {
        EXPECT_EQ(end.code, 0);
        EXPECT_EQ(end.report, "");
      }
    } else {
      EXPECT_FALSE(find_timetable_page("zz", page));
    }
    network_.unload();
  }
}

}  // namespace
}  // namespace zolk::testing
