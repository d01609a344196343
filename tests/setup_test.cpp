// setup as a user runs it, in scripted mode in a temporary directory: what
// each answer writes to "tdir.cfg", what the screens show, how bad answers and
// the quit keys end it, what a failed write leaves behind, and the planner
// started afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "tests/fixture.h"
#include "tests/program_run.h"

namespace zolk::testing {
namespace {

namespace fs = std::filesystem;

// Five lines, longer than the 24 bytes of a file such as "mono, nomouse, here, 3", so a new file
// written over it without cutting it short would leave a tail that the comparisons catch. The
// place on its third line appears in no answer of these tests.
const char* const old_file = "color\r\nmouse\r\nan old place kept here\r\n1\r\nand a fifth line\r\n";

// The text at (column, row) of a printed screen, followed by anything.
::testing::AssertionResult shows_at(const std::string& screen, int column, int row, const std::string& text) {
  // A printed row has no blanks at its end, so expected text that ends in blanks matches only
  // where something, such as the right side of the frame, stands after them. When the row is
  // shorter than the text, compare works on what there is and the check fails without throwing.
  std::string found = from_column(screen_row(screen, row), column);
  if (found.compare(0, text.size(), text) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "at (" << column << "," << row << ") \"" << found << "\", not \"" << text
                                       << "\"\n"
                                       << screen;
}

// Each test gets a directory of its own, which is both where setup runs and where its file is
// looked for. The methods keep nothing between calls but the path, so cases looped over inside one
// test share whatever the last run left there.
class Setup : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = make_temp_dir(); }
  void TearDown() override {
    // One test takes the write permission from the directory, and without it the entries could not
    // be deleted. The add option leaves the other permission bits as they are.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    remove_fixture_dir(dir_);
  }
  // The script in ZOLK_KEYS answers the questions in order: colour, mouse, place or not, the place
  // itself after a yes, sensitivity, confirmation. "yyyKenmore{Enter}2y" goes through all six.
  ProgramResult setup(const std::string& keys) {
    return run_program(program_path("setup"), {}, {{"ZOLK_KEYS", keys}}, dir_);
  }
  // No value means that the file could not be opened, which differs from an empty file. The binary
  // mode keeps each CR LF for comparison byte by byte.
  std::optional<std::string> config() const {
    std::ifstream in(dir_ + "/tdir.cfg", std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The stream is a temporary, so it is flushed and closed at the end of the statement, before a
  // following run of setup looks at the file.
  void write_old_file() const { std::ofstream(dir_ + "/tdir.cfg", std::ios::binary) << old_file; }
  // Shows that a run left nothing beside its file, such as a half-written one under another name.
  // The names are sorted because a directory is listed in no fixed order.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string dir_;
};

// The file holds colour, mouse, place and sensitivity in the order of the questions, each line
// ended by CR LF. The place is stored in small letters without the blanks around it, and "here"
// stands for no place.
TEST_F(Setup, EveryPathWritesExactlyItsFile) {
  struct Case {
    const char* what;
    const char* keys;
    const char* file;
  };
  // The capacity case types 32 characters into a field of 30: the letters and 1234 fill it, 5
  // replaces the 4 and 6 replaces the 5, which leaves 1236 at the end. In the two cases that start
  // afresh, the answers after the confirmation alone decide the file, so the Harvard of the first
  // round must not come through.
  const Case cases[] = {
      {"no to everything", "nnn1y", "mono\r\nnomouse\r\nhere\r\n1\r\n"},
      {"yes to everything, capitals", "YYYKenmore{Enter}2Y", "color\r\nmouse\r\nkenmore\r\n2\r\n"},
      {"a place with blanks around", "yny  Park Street {Enter}3y", "color\r\nnomouse\r\npark street\r\n3\r\n"},
      {"blanks only give here", "nyy   {Enter}4y", "mono\r\nmouse\r\nhere\r\n4\r\n"},
      {"Enter at once keeps here", "yny{Enter}1y", "color\r\nnomouse\r\nhere\r\n1\r\n"},
      {"Esc ends the place like Enter", "yyyHarvard{Esc}1y", "color\r\nmouse\r\nharvard\r\n1\r\n"},
      {"Esc at once keeps here", "yyy{Esc}2y", "color\r\nmouse\r\nhere\r\n2\r\n"},
      {"Backspace edits the place", "nnyDavix{Bksp}s{Enter}2y", "mono\r\nnomouse\r\ndavis\r\n2\r\n"},
      {"typing on at the capacity replaces the last character", "nnyABCDEFGHIJKLMNOPQRSTUVWXYZ123456{Enter}1y",
       "mono\r\nnomouse\r\nabcdefghijklmnopqrstuvwxyz1236\r\n1\r\n"},
      {"any key but Y skips the place", "nnx3y", "mono\r\nnomouse\r\nhere\r\n3\r\n"},
      {"an arrow at question 1 is no", "{Up}yn2y", "mono\r\nmouse\r\nhere\r\n2\r\n"},
      {"an arrow at question 2 is no", "y{Right}n2y", "color\r\nnomouse\r\nhere\r\n2\r\n"},
      {"another digit gives 4", "nnn9y", "mono\r\nnomouse\r\nhere\r\n4\r\n"},
      {"a letter gives 4", "nnnxy", "mono\r\nnomouse\r\nhere\r\n4\r\n"},
      {"an arrow gives 4", "nnn{Down}y", "mono\r\nnomouse\r\nhere\r\n4\r\n"},
      {"No at the confirmation starts afresh", "yyyHarvard{Enter}1nnnn3y", "mono\r\nnomouse\r\nhere\r\n3\r\n"},
      {"an arrow at the confirmation starts afresh", "nnn2{Left}yyn1y", "color\r\nmouse\r\nhere\r\n1\r\n"},
  };
  for (const Case& c : cases) {
    // The cases share one directory. With the last case's file still there, a run that wrote
    // nothing would be compared with old text.
    fs::remove(dir_ + "/tdir.cfg");
    ProgramResult run = setup(c.keys);
    EXPECT_EQ(run.status, 0) << c.what << "\n" << run.err;
    EXPECT_EQ(run.err, "") << c.what;
    EXPECT_EQ(config().value_or("(no file)"), c.file) << c.what;
    EXPECT_EQ(entries(), std::vector<std::string>{"tdir.cfg"}) << c.what;
    // The exit handler leaves a clear screen.
    auto screens = run.screens();
    // Calling back() on an empty vector is undefined, so this has to end the test. The scripts ask
    // for no screen, so what is looked at here is printed as the program ends.
    ASSERT_FALSE(screens.empty()) << c.what;
    // A blank row prints as its newline alone, so a clear screen of 25 rows is 25 newlines.
    EXPECT_EQ(screens.back(), std::string(25, '\n')) << c.what;
  }
}

TEST_F(Setup, ShowsEachQuestionWhereItBelongs) {
  // Seven screens are asked for and the clear one at the end makes eight. In order they are
  // colour, mouse, place or not, the empty place field, the typed place, sensitivity and
  // confirmation.
  ProgramResult run = setup("{Screen}y{Screen}n{Screen}y{Screen}Central Sq{Screen}{Enter}{Screen}3{Screen}y");
  ASSERT_EQ(run.status, 0) << run.err;
  auto screens = run.screens();
  ASSERT_EQ(screens.size(), 8u) << run.out;

  const std::string& colour = screens[0];
  EXPECT_TRUE(shows_at(colour, 24, 7, "Setup for ZOLK the Bus"));
  // The corner at column 21 and 47 rules put the right corner at column 69, where the mouse
  // question is checked for it too.
  EXPECT_EQ(from_column(screen_row(colour, 9), 21), "╔" + [] {
    std::string rule;
    for (int i = 0; i < 47; ++i) rule += "═";
    return rule;
  }() + "╗");
  EXPECT_TRUE(shows_at(colour, 21, 18, "╚"));
  // Compared to the end of the row, so the frame's side is checked as well: 30 characters of text
  // and 16 blanks from column 23 reach column 69.
  EXPECT_EQ(from_column(screen_row(colour, 11), 23), "Are you using a color monitor?                ║");
  EXPECT_TRUE(shows_at(colour, 23, 12, "<Y> for yes "));
  EXPECT_TRUE(shows_at(colour, 23, 13, "<N> for no. "));

  const std::string& mouse = screens[1];
  EXPECT_TRUE(shows_at(mouse, 24, 7, "Setup for ZOLK the Bus"));
  EXPECT_TRUE(shows_at(mouse, 23, 11, "Mouse installed? (Serial mouse only) "));
  EXPECT_TRUE(shows_at(mouse, 23, 12, "<Y> for yes "));
  EXPECT_TRUE(shows_at(mouse, 23, 13, "<N> for no "));
  EXPECT_TRUE(shows_at(mouse, 69, 9, "╗"));

  const std::string& here = screens[2];
  // The window is wider from this question on: its right side moves from column 69 to 75, which
  // leaves 53 columns inside, from 22 to 74. The checks for 53 blanks below rest on this.
  EXPECT_TRUE(shows_at(here, 75, 9, "╗"));
  EXPECT_TRUE(shows_at(here, 75, 18, "╝"));
  EXPECT_TRUE(shows_at(here, 23, 11, "Give ZOLK place to call \"here\" ? "));
  EXPECT_TRUE(shows_at(here, 23, 12, "This is optional. "));
  EXPECT_TRUE(shows_at(here, 23, 13, "  "));
  EXPECT_TRUE(shows_at(here, 23, 14, "<Y> for yes "));
  EXPECT_TRUE(shows_at(here, 23, 15, "<N> for no "));

  // The place prompt alone in the window, "here" standing in the field.
  EXPECT_TRUE(shows_at(screens[3], 22, 11, std::string(53, ' ')));
  EXPECT_TRUE(shows_at(screens[3], 23, 12, "Place for \"here\": here "));
  // The first typed character clears the "here" that stood in the field. Capitals stay as typed at
  // this point; the confirmation and the file show them small.
  EXPECT_TRUE(shows_at(screens[4], 23, 12, "Place for \"here\": Central Sq "));

  const std::string& sensitivity = screens[5];
  EXPECT_TRUE(shows_at(sensitivity, 23, 11, "Choose Mouse Sensitivity:   1   2   3   4 "));
  EXPECT_TRUE(shows_at(sensitivity, 22, 12, "  1 is slow,  4 is fast "));
  EXPECT_TRUE(shows_at(sensitivity, 22, 13, std::string(53, ' ')));

  const std::string& confirm = screens[6];
  EXPECT_EQ(from_column(screen_row(confirm, 7), 24), "\"ZOLK the Bus\"");
  EXPECT_TRUE(shows_at(confirm, 24, 11, "Settings completed. Correct?: "));
  // The confirmation lists the mouse before the colour, the other way round from the questions and
  // the file.
  EXPECT_TRUE(shows_at(confirm, 24, 13, "MOUSE:       no  "));
  EXPECT_TRUE(shows_at(confirm, 24, 14, "COLOR:       yes  "));
  EXPECT_TRUE(shows_at(confirm, 24, 15, "HERE PLACE:   central sq "));
  EXPECT_TRUE(shows_at(confirm, 24, 16, "Mouse Sens:      3 "));
  EXPECT_EQ(from_column(screen_row(confirm, 20), 23), "Correct?:");
  EXPECT_EQ(from_column(screen_row(confirm, 22), 23), "<Y>es  <N>o");
  EXPECT_EQ(config().value_or(""), "color\r\nnomouse\r\ncentral sq\r\n3\r\n");
}

TEST_F(Setup, TheConfirmationShowsEachChoice) {
  struct Case {
    const char* keys;
    const char* mouse;
    const char* colour;
    const char* place;
    const char* sensitivity;
  };
  // Typing "here" as the place comes to the same as giving none. The blanks inside the texts
  // count: the "no" of the colour stands one column further left than its "yes".
  const Case cases[] = {
      {"nnn4{Screen}", "MOUSE:       no", "COLOR:      no", "HERE PLACE:   none", "Mouse Sens:      4"},
      {"yyyAlewife{Enter}1{Screen}", "MOUSE:       yes", "COLOR:       yes", "HERE PLACE:   alewife",
       "Mouse Sens:      1"},
      {"yyyhere{Enter}2{Screen}", "MOUSE:       yes", "COLOR:       yes", "HERE PLACE:   none",
       "Mouse Sens:      2"},
  };
  for (const Case& c : cases) {
    // Alt-X leaves at the confirmation, so the choices can be read without a file being written.
    // The two screens are the confirmation and the clear one at the end.
    ProgramResult run = setup(std::string(c.keys) + "{Alt-X}");
    auto screens = run.screens();
    ASSERT_EQ(screens.size(), 2u) << c.keys << run.err;
    // The text inside the frame, without the blanks that end it.
    auto inside = [&](int row) {
      // For a row that is blank inside the frame, find_last_not_of gives npos, and adding 1 wraps
      // it to 0, so the result is an empty string.
      std::string text = from_column(screen_row(screens[0], row), 24);
      text = text.substr(0, text.find("║"));
      return text.substr(0, text.find_last_not_of(' ') + 1);
    };
    EXPECT_EQ(inside(13), c.mouse) << c.keys;
    EXPECT_EQ(inside(14), c.colour) << c.keys;
    EXPECT_EQ(inside(15), c.place) << c.keys;
    EXPECT_EQ(inside(16), c.sensitivity) << c.keys;
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(config().has_value()) << c.keys;
  }
}

TEST_F(Setup, NoAtTheConfirmationAsksEveryQuestionAgain) {
  // Harvard and the other answers are refused with the n after the 1. The screens then show the
  // colour, mouse and place questions of the second round, and Alt-X ends it there.
  ProgramResult run = setup("{Screen}yyyHarvard{Enter}1n{Screen}n{Screen}n{Screen}{Alt-X}");
  auto screens = run.screens();
  ASSERT_EQ(screens.size(), 5u) << run.out;
  EXPECT_TRUE(shows_at(screens[1], 23, 11, "Are you using a color monitor? "));
  // Nothing of the confirmation stands outside the new frame.
  EXPECT_EQ(screen_row(screens[1], 20), "");
  EXPECT_EQ(screen_row(screens[1], 22), "");
  // Equality with the first screen of the run catches any remains of the first round, wherever
  // they stand.
  EXPECT_EQ(screens[1], screens[0]);
  EXPECT_TRUE(shows_at(screens[3], 23, 11, "Give ZOLK place to call \"here\" ? "));
  EXPECT_FALSE(config().has_value());
}

// An unexpected key at the first two questions, and Alt-X or F6 wherever a
// key is read, end the program at once: status 0, nothing written, the old
// file as it was, a clear screen.
TEST_F(Setup, BadAnswersAndQuitKeysEndWithoutWriting) {
  // Written once for all the cases, because no run in the loop may change it; a case that did
  // would make the later ones fail too.
  write_old_file();
  // Only the first two questions end the program on a wrong key, as with the 7 in "n7". Arrows
  // count as no there, and the later questions make something of any key, so those are left with
  // Alt-X and F6, tried also in the middle of typing a place.
  for (const char* keys : {"x", "q", "{Enter}", "yz", "n7", "{Alt-X}", "{F6}", "y{Alt-X}", "yy{F6}", "yyyPark{Alt-X}",
                           "yyy{F6}", "nnn{Alt-X}", "nnn2{F6}", "nnn2{Alt-X}"}) {
    ProgramResult run = setup(keys);
    EXPECT_EQ(run.status, 0) << keys << "\n" << run.err;
    EXPECT_EQ(run.err, "") << keys;
    EXPECT_EQ(config().value_or(""), old_file) << keys;
    EXPECT_EQ(entries(), std::vector<std::string>{"tdir.cfg"}) << keys;
    auto screens = run.screens();
    ASSERT_EQ(screens.size(), 1u) << keys;
    EXPECT_EQ(screens[0], std::string(25, '\n')) << keys;
  }
}

TEST_F(Setup, ReplacesAnExistingFileWhole) {
  write_old_file();
  ::chmod((dir_ + "/tdir.cfg").c_str(), 0640);
  ProgramResult run = setup("nnn3y");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(config().value_or(""), "mono\r\nnomouse\r\nhere\r\n3\r\n");
  EXPECT_EQ(entries(), std::vector<std::string>{"tdir.cfg"});
  struct stat info {};
  ASSERT_EQ(::stat((dir_ + "/tdir.cfg").c_str(), &info), 0);
  // The new file has to take over the permissions of the old one, since a file created afresh
  // would get them from the umask. The mask drops the file type bits that st_mode also holds.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// Where the file cannot be written the message stays on the screen until a
// key is pressed; then the screen is cleared, the status is 1, stderr says
// why, and whatever stood there is untouched.
TEST_F(Setup, AFileThatCannotBeWrittenKeepsTheOldOneAndSaysSo) {
  const std::string create_12 = "You must have an unwriteprotected disk";
  const std::string create_13 = "In current drive";

  // A folder in the file's place.
  fs::create_directory(dir_ + "/tdir.cfg");
  std::ofstream(dir_ + "/tdir.cfg/inside") << "kept";
  // The screen is taken while the message waits, and Enter is the key that releases it.
  ProgramResult folder = setup("nnn4y{Screen}{Enter}");
  EXPECT_EQ(folder.status, 1) << folder.err;
  auto screens = folder.screens();
  ASSERT_EQ(screens.size(), 2u) << folder.out;
  EXPECT_TRUE(shows_at(screens[0], 40, 12, create_12));
  EXPECT_TRUE(shows_at(screens[0], 40, 13, create_13));
  EXPECT_EQ(screens[1], std::string(25, '\n'));
  EXPECT_NE(folder.err.find("cannot write tdir.cfg"), std::string::npos) << folder.err;
  EXPECT_TRUE(fs::is_directory(dir_ + "/tdir.cfg"));
  EXPECT_EQ(entries(), std::vector<std::string>{"tdir.cfg"});
  // The folder has a file in it, so plain remove would fail here.
  fs::remove_all(dir_ + "/tdir.cfg");

  // The message waits for its key: without one the script runs out.
  fs::create_directory(dir_ + "/tdir.cfg");
  // Status 3 is how a run ends when it wants a key and the script has none left, which proves that
  // the message does wait.
  EXPECT_EQ(setup("nnn4y").status, 3);
  fs::remove_all(dir_ + "/tdir.cfg");

  // A write that fails once the file exists: the file-size limit of the shell.
  write_old_file();
  // With a limit of 0 a file can be created but takes no bytes. The trap matters because the
  // signal for passing the limit would kill the program; ignored signals stay ignored across exec,
  // so the write returns an error instead. Through exec the status is that of setup itself.
  std::string command = "trap '' XFSZ; ulimit -f 0; exec '" + program_path("setup") + "'";
  ProgramResult full = run_program("/bin/sh", {"-c", command}, {{"ZOLK_KEYS", "yyyKenmore{Enter}1y{Screen}x"}}, dir_);
  EXPECT_EQ(full.status, 1) << full.err;
  screens = full.screens();
  ASSERT_EQ(screens.size(), 2u) << full.out;
  EXPECT_TRUE(shows_at(screens[0], 40, 12, "Error writing tdir.cfg"));
  EXPECT_TRUE(shows_at(screens[0], 40, 13, "Nothing was changed"));
  EXPECT_NE(full.err.find("cannot write tdir.cfg (DOS error 101)"), std::string::npos) << full.err;
  // Writing straight into tdir.cfg would have emptied it before the error came, so the new text
  // has to be complete before it takes the old one's place.
  EXPECT_EQ(config().value_or(""), old_file);
  EXPECT_EQ(entries(), std::vector<std::string>{"tdir.cfg"});

  // A folder that cannot be written (root may write anywhere).
  if (geteuid() != 0) {
    // Reading and entering stay allowed, but no entry can be created or renamed. The old file from
    // the step before is still there to be compared.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    ProgramResult locked = setup("nnn4y{Screen}{Enter}");
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_EQ(locked.status, 1) << locked.err;
    ASSERT_FALSE(locked.screens().empty());
    EXPECT_TRUE(shows_at(locked.screens()[0], 40, 12, create_12));
    EXPECT_EQ(config().value_or(""), old_file);
  }
}

// The planner started afterwards: colours or white, the mouse text or not,
// and "here" planned as the chosen place. Colours show only on a terminal,
// so the planner's screen is read through `script`'s pseudo-terminal.
TEST_F(Setup, ThePlannerStartsWithTheChosenSettings) {
  if (::access("/usr/bin/script", X_OK) != 0) GTEST_SKIP() << "script (util-linux) is not installed";
  // The red line of the start-up map; the title box is green on any screen.
  const std::string red_on_black = "\033[0;31;40m";
  struct Case {
    const char* keys;
    bool colour, mouse;
    const char* trip_heading;
  };
  // With "nnn1y" no place is chosen, so the trip from "here" has no start and prints the failure
  // notice instead of a heading.
  const Case cases[] = {
      {"yyyKenmore{Enter}2y", true, true, "KENMORE to HARVARD"},
      {"nnn1y", false, false, "YOUR ROUTE NOT FOUND"},
      {"ynyPark Street{Enter}4y", true, false, "PARK STREET to HARVARD"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(setup(c.keys).status, 0) << c.keys;
    // Here -e passes on the planner's exit status, -q drops script's own messages, and the
    // typescript goes to /dev/null while the output still arrives on stdout.
    ProgramResult shown = run_program("/usr/bin/script", {"-qec", program_path("planner"), "/dev/null"},
                                      {{"ZOLK_KEYS", "{Screen}{Alt-X}"}}, dir_);
    ASSERT_EQ(shown.status, 0) << c.keys << shown.err;
    // Keeps what comes before the first form feed, or everything when there is none.
    std::string first = shown.out.substr(0, shown.out.find("\f"));
    // Comparing with the flag checks both ways: the text must be there when chosen and missing
    // when not.
    EXPECT_EQ(first.find(red_on_black) != std::string::npos, c.colour) << c.keys;
    EXPECT_EQ(first.find("(Left Click)") != std::string::npos, c.mouse) << c.keys;

    ProgramResult trip = run_program(program_path("planner"), {"from", "here", "to", "harvard"}, {}, dir_);
    EXPECT_EQ(trip.status, 0) << c.keys << trip.err;
    EXPECT_NE(trip.out.find(c.trip_heading), std::string::npos) << c.keys << "\n" << trip.out;
  }
}

// ZOLK_DATA wins over the current directory, so the file has to appear in the one and not in the
// other.
TEST_F(Setup, WritesInTheDataDirectoryNamedByZolkData) {
  std::string elsewhere = make_temp_dir();
  ProgramResult run =
      run_program(program_path("setup"), {}, {{"ZOLK_KEYS", "ynn2y"}, {"ZOLK_DATA", elsewhere}}, dir_);
  EXPECT_EQ(run.status, 0) << run.err;
  std::ifstream in(elsewhere + "/tdir.cfg", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "color\r\nnomouse\r\nhere\r\n2\r\n");
  EXPECT_FALSE(config().has_value());
  // TearDown knows only the fixture's own directory.
  remove_fixture_dir(elsewhere);
}

// No key script is given, so both options have to answer and end before the first question is
// asked.
TEST_F(Setup, AnswersHelpAndVersion) {
  ProgramResult help = run_program(program_path("setup"), {"--help"}, {}, dir_);
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: setup"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("tdir.cfg"), std::string::npos);
  EXPECT_NE(help.out.find("ZOLK_KEYS"), std::string::npos);
  ProgramResult version = run_program(program_path("setup"), {"--version"}, {}, dir_);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "setup (ZOLK) 12.5\n");
  EXPECT_FALSE(config().has_value());
}

}  // namespace
}  // namespace zolk::testing
