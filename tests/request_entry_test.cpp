// Trips typed on the two prompt lines of the interactive planner, as the rider
// sees them: the itinerary, the pre-filled names, the keys that move between
// and empty the lines, the walking hint, "here" and printing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/fixture.h"
#include "tests/program_run.h"

namespace zolk::testing {
namespace {

// Bus 66 reaches the subway at kenmore; C12 is a commuter rail line.
FixtureSources network() {
  return {
      {"routes/66.txt", "brighton mills | Allston Brighton\noak square | Allston Brighton\nkenmore | Central\n"},
      {"routes/C12.txt",
       "south station | Central\nback bay | Central\nnewtonville | Newton\nwest newton | Newton\n"
       "auburndale | Newton\nwellesley farms | West Outer\nframingham | West Outer\n"},
  };
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string trim_right(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// A line of an itinerary without its frame glyphs and outer blanks, so that
// the framed screen and the printed command-line trip can be compared.
std::string normalise(std::string line) {
  for (const char* glyph : {"║", "╔", "╗", "╚", "╝", "═"})
    for (std::size_t at; (at = line.find(glyph)) != std::string::npos;) line.erase(at, std::string(glyph).size());
  line.erase(0, line.find_first_not_of(' '));
  return trim_right(line);
}

void drop_trailing_empty(std::vector<std::string>& lines) {
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
}

// The itinerary of an interactive screen: its frame in columns 1 to 54, from
// the first row that starts one to the row that closes it.
std::vector<std::string> shown_itinerary(const std::string& screen) {
  std::vector<std::string> lines;
  int row = 1;
  while (row <= 23 && screen_row(screen, row).rfind("╔", 0) != 0) ++row;
  for (; row <= 23; ++row) {
    std::string text = screen_row(screen, row);
    text.resize(text.size() - from_column(text, 55).size());
    lines.push_back(normalise(text));
    if (text.rfind("╚", 0) == 0) break;
  }
  drop_trailing_empty(lines);
  return lines;
}

// The itinerary a command-line trip prints, in the same form.
std::vector<std::string> printed_itinerary(const std::string& out) {
  std::vector<std::string> lines;
  for (const std::string& line : split_lines(out)) lines.push_back(normalise(line));
  drop_trailing_empty(lines);
  return lines;
}

class RequestEntry : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { dir_ = make_fixture_dir(network()); }
  static void TearDownTestSuite() { remove_fixture_dir(dir_); }
  void SetUp() override {
    ASSERT_FALSE(dir_.empty());
    configure("here");
  }
  void configure(const std::string& here) {
    std::ofstream(dir_ + "/tdir.cfg", std::ios::binary) << "color\r\nmouse\r\n" << here << "\r\n4\r\n";
  }
  ProgramResult planner(const std::string& keys, std::map<std::string, std::string> env = {}) {
    env["ZOLK_KEYS"] = keys;
    return run_program(program_path("planner"), {}, env, dir_);
  }
  // The screens of a run that must end with Alt-X.
  std::vector<std::string> screens(const std::string& keys, std::map<std::string, std::string> env = {}) {
    ProgramResult run = planner(keys + "{Alt-X}", std::move(env));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return run.screens();
  }
  static std::string dir_;
};
std::string RequestEntry::dir_;

TEST_F(RequestEntry, ATypedTripShowsTheItineraryOfTheCommandLine) {
  struct Trip {
    const char* start;
    const char* dest;
  };
  for (Trip trip : {Trip{"harvard", "park street"}, Trip{"oak square", "aquarium"}, Trip{"back bay", "framingham"}}) {
    auto shown = screens(std::string(trip.start) + "{Enter}" + trip.dest + "{Enter}{Screen}");
    ASSERT_EQ(shown.size(), 2u);
    std::vector<std::string> arguments{"from"};
    for (const std::string& words : {std::string(trip.start) + " to " + trip.dest}) {
      std::istringstream in(words);
      for (std::string word; in >> word;) arguments.push_back(word);
    }
    ProgramResult printed = run_program(program_path("planner"), arguments, {}, dir_);
    ASSERT_EQ(printed.status, 0) << printed.err;
    std::vector<std::string> expected = printed_itinerary(printed.out);
    ASSERT_GE(expected.size(), 3u) << printed.out;
    EXPECT_EQ(shown_itinerary(shown[0]), expected) << shown[0];
  }
}

TEST_F(RequestEntry, TheNextRequestOffersTheLastNames) {
  auto shown = screens("harvard{Enter}park street{Enter}{Screen}{Enter}charles{Enter}{Screen}");
  ASSERT_EQ(shown.size(), 3u);
  // Waiting for the next request, the prompt lines hold the last names.
  EXPECT_EQ(screen_row(shown[0], 24).substr(0, 28), "     WHERE STARTING: harvard");
  EXPECT_EQ(screen_row(shown[0], 25).substr(0, 32), "        WHERE GOING: park street");
  // Enter keeps "harvard"; the first letter replaces "park street" whole.
  EXPECT_EQ(shown_itinerary(shown[1]).front(), "HARVARD to CHARLES") << shown[1];
  EXPECT_EQ(screen_row(shown[1], 24).substr(0, 28), "     WHERE STARTING: harvard");
  EXPECT_EQ(trim_right(screen_row(shown[1], 25).substr(0, 52)), "        WHERE GOING: charles");
}

TEST_F(RequestEntry, EscEmptiesTheFieldAndEditingGoesOn) {
  auto shown = screens("harvard{Enter}park street{Enter}{Esc}{Screen}{Esc}charles{Enter}{Enter}{Screen}");
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(trim_right(screen_row(shown[0], 24).substr(0, 60)), "     WHERE STARTING:");
  EXPECT_EQ(shown_itinerary(shown[1]).front(), "CHARLES to PARK STREET") << shown[1];
}

TEST_F(RequestEntry, UpOnTheDestinationLineGoesBackWithoutPlanning) {
  auto shown = screens("harvard{Enter}{Up}{Screen}charles{Enter}{Down}{Screen}park street{Enter}{Screen}");
  ASSERT_EQ(shown.size(), 4u);
  // Back on the start line, and nothing was planned.
  EXPECT_TRUE(shown_itinerary(shown[0]).empty()) << shown[0];
  EXPECT_EQ(screen_row(shown[0], 24).substr(0, 28), "     WHERE STARTING: harvard");
  // Down on the start line asks for the destination line.
  EXPECT_TRUE(shown_itinerary(shown[1]).empty()) << shown[1];
  EXPECT_EQ(shown_itinerary(shown[2]).front(), "CHARLES to PARK STREET") << shown[2];
}

TEST_F(RequestEntry, WalkingDistanceGetsTheHintAndTheRequestGoesOn) {
  struct Walk {
    const char* start;
    const char* dest;
    const char* hint;  // row 25 from column 1 up to the hint's end, or "" for none
  };
  for (Walk walk : {Walk{"copley", "back bay", "              Why not walk"},
                    Walk{"Symphony", "massachusetts avenue", "              Why not walk"},
                    Walk{"harvard", "harvard", "             Why not walk"},
                    Walk{"chestnut hill avenue", "reservoir", ""}}) {
    auto shown = screens(std::string(walk.start) + "{Enter}" + walk.dest + "{Enter}{Screen}{Enter}");
    ASSERT_GE(shown.size(), 2u) << walk.start;
    const std::string& screen = shown[0];
    std::string row25 = screen_row(screen, 25);
    if (*walk.hint) {
      EXPECT_EQ(row25.substr(0, std::string(walk.hint).size()), walk.hint) << screen;
      // The request still reached the planning pass, which reports its failure.
      EXPECT_NE(screen.find("YOUR ROUTE NOT FOUND"), std::string::npos) << screen;
    } else {
      EXPECT_EQ(row25.find("Why not walk"), std::string::npos) << screen;
    }
  }
}

TEST_F(RequestEntry, HereIsTheConfiguredPlace) {
  configure("davis square");
  auto shown = screens("here{Enter}harvard{Enter}{Screen}");
  ASSERT_EQ(shown.size(), 2u);
  // The configured place is cleaned like a typed one: "davis square" is davis.
  EXPECT_EQ(shown_itinerary(shown[0]).front(), "DAVIS to HARVARD") << shown[0];
  EXPECT_EQ(screen_row(shown[0], 24).substr(0, 26), "     WHERE STARTING: davis");
}

TEST_F(RequestEntry, AltPPrintsTheItineraryPage) {
  std::string page_file = dir_ + "/printed";
  std::remove(page_file.c_str());
  auto shown = screens("harvard{Enter}park street{Enter}{Alt-P}{Screen}", {{"ZOLK_PRINTER", page_file}});
  ASSERT_EQ(shown.size(), 2u);
  std::ifstream in(page_file, std::ios::binary);
  std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::remove(page_file.c_str());

  std::vector<std::string> lines;
  for (std::size_t at = 0; at < page.size();) {
    std::size_t end = page.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
    lines.push_back(page.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), 66u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(lines[i], "");
  for (int i = 29; i < 66; ++i) EXPECT_EQ(lines[i], "");
  // Screen rows 1 to 23, columns 1 to 53 after 12 blanks; frame lines are left
  // out, not replaced.
  for (int row = 1; row <= 23; ++row) {
    std::string screen_line = screen_row(shown[0], row);
    std::string expected(12, ' ');
    int column = 0;
    for (std::size_t at = 0; at < screen_line.size() && column < 53; ++column) {
      unsigned char c = static_cast<unsigned char>(screen_line[at]);
      std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
      if (length == 1) expected += screen_line[at];
      at += length;
    }
    for (; column < 53; ++column) expected += ' ';
    EXPECT_EQ(lines[5 + row], expected) << "row " << row;
  }
  // Row 6, the frame's top edge, keeps only its title; row 8 the first step.
  EXPECT_EQ(lines[11], std::string(12, ' ') + " HARVARD to PARK STREET ");
  EXPECT_EQ(lines[13], std::string(12, ' ') + "Go to Harvard T STOP" + std::string(32, ' '));
}

TEST_F(RequestEntry, APrinterNotReadyOrFailingLeavesTheRiderEditing) {
  const std::string nowhere = dir_ + "/no such folder/printer";
  // Not ready at the first line, and a printer that refuses the page.
  // (The failing command is named on stderr at the end.)
  for (const std::string& printer : {nowhere, std::string("|cat >/dev/null; exit 1")}) {
    ProgramResult run = planner(
        "harvard{Enter}park street{Enter}{Screen}{Alt-P}{Screen}{Enter}charles{Enter}{Screen}{Alt-X}",
        {{"ZOLK_PRINTER", printer}});
    EXPECT_EQ(run.status, 0) << run.err;
    auto shown = run.screens();
    ASSERT_EQ(shown.size(), 4u) << printer;
    // Only row 24 has the printer's note.
    for (int row = 1; row <= 25; ++row) {
      if (row == 24) continue;
      EXPECT_EQ(screen_row(shown[1], row), screen_row(shown[0], row)) << printer;
    }
    EXPECT_EQ(shown_itinerary(shown[2]).front(), "HARVARD to CHARLES") << printer;
  }
  std::ifstream printed(nowhere);
  EXPECT_FALSE(printed.good());
}

}  // namespace
}  // namespace zolk::testing
