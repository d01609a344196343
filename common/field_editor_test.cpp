/*
 * Drives edit_field, and the mouse polling beneath it, with scripted input and checks the text,
 * the screen cells and the cursor that result. Scripts name special keys and clicks in braces, and
 * one script can serve two edits in turn. edit_field returns only once a key ends the field, so a
 * script for it needs an ending key for each call. The table cases share one parameterised test;
 * the tests after it cover windows, scrolling, blinking, exit keys, caller handlers and mouse
 * events.
 */
#include "common/field_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "common/display.h"
#include "common/mouse_keys.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/program_exit.h"
#include "platform/screen_memory.h"
#include "tests/fixture.h"

namespace zolk {
namespace {

using platform::Cell;

// Both column bounds are included, so 8 to 10 gives three characters; attributes are ignored.
std::string screen_text(int row, int from_column, int to_column) {
  std::string text;
  for (int column = from_column; column <= to_column; ++column)
    text += static_cast<char>(platform::screen_memory().cell(column, row).character);
  return text;
}

// Cells start as dots, not blanks, so a cell the editor blanked differs from one it did not touch.
// display is global, so without the reset mouse settings would carry over into the next test.
class FieldEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::reset_console();
    platform::clear_keyboard();
    platform::screen_memory().fill(Cell{'.', 0x07});
    display = Display{};
  }
};

// One run of the editor: keys is played into a field holding prefill, and result is the text
// expected afterwards. insert is the flag's value at the start.
struct EditCase {
  const char* what;
  const char* prefill;
  int used;  // -1: the prefill's length
  int capacity;
  bool insert;
  const char* keys;
  const char* result;
  bool plain = false;  // the setup and dbmanager variant
};

// Results follow from the index. After "abcdef" three Lefts take it from 7 to 4, so Backspace
// blanks cell 3 and gives "ab def", and Delete at cell 3 then gives "abdef". At capacity 3 the
// index stays at 3 after c, so d and e land on the same cell and "abe" remains.
const EditCase edit_cases[] = {
    {"Enter keeps a pre-filled text", "s", -1, 3, false, "{Enter}", "s"},
    {"a letter first replaces it", "harvard", -1, 30, false, "x{Enter}", "x"},
    {"Right first keeps it for editing", "harvard", -1, 30, false, "{Right}x{Enter}", "hxrvard"},
    {"Enter keeps a text passed with used length 0", "here", 0, 30, false, "{Enter}", "here"},
    {"Esc empties, a second Esc ends", "abc", -1, 30, false, "{Esc}{Esc}", ""},
    {"Esc empties and editing goes on", "abc", -1, 30, false, "{Esc}xy{Enter}", "xy"},
    {"overwrite at the capacity replaces the last character", "", 0, 3, false, "abcde{Enter}", "abe"},
    {"insert at the capacity lets the last character fall off", "", 0, 3, true, "abc{Left}{Left}x{Enter}", "xab"},
    {"insert in the middle pushes the rest right", "", 0, 30, true, "park{Left}{Left}{Left}x{Enter}", "pxark"},
    {"Backspace at the end shortens", "", 0, 30, false, "abc{Bksp}{Enter}", "ab"},
    {"Backspace in the middle leaves a gap", "", 0, 30, false, "abcdef{Left}{Left}{Left}{Bksp}{Enter}", "ab def"},
    {"Delete closes the gap", "", 0, 30, false, "abcdef{Left}{Left}{Left}{Bksp}{Del}{Enter}", "abdef"},
    {"Backspace at the capacity blanks the last character", "", 0, 3, false, "abc{Bksp}{Enter}", "ab"},
    {"Ctrl-Right to the next word", "park street station", -1, 30, false, "{Ctrl-Right}x{Enter}",
     "park xtreet station"},
    {"Ctrl-Right from the last word goes past the text", "park street", -1, 30, false,
     "{Ctrl-Right}{Ctrl-Right}s{Enter}", "park streets"},
    {"Ctrl-Left to the start of the word", "park street", -1, 30, false,
     "{Ctrl-Right}{Ctrl-Right}{Ctrl-Left}X{Enter}", "park Xtreet"},
    {"Ctrl-Left from the middle of a word", "park street", -1, 30, false,
     "{Ctrl-Right}{Right}{Right}{Ctrl-Left}X{Enter}", "park Xtreet"},
    {"Ctrl-Left at the start stays", "park", -1, 30, false, "{Ctrl-Left}X{Enter}", "Xark"},
    {"plain: Esc ends with the text whole", "here", 0, 30, false, "{Esc}", "here", true},
    {"plain: Esc after an edit keeps the edit", "", 0, 30, false, "ab{Esc}", "ab", true},
};

// GoogleTest finds PrintTo by argument-dependent lookup and uses it to describe the parameter of a
// failing case.
void PrintTo(const EditCase& c, std::ostream* out) { *out << c.what; }

class EditCases : public FieldEditorTest, public ::testing::WithParamInterface<EditCase> {};

// The insert flag must come back as it went in, since no case presses Insert. The field starts at
// column 10 of row 5, which is where the screen is read back.
TEST_P(EditCases, GiveTheirText) {
  const EditCase& c = GetParam();
  testing::use_key_script(c.keys);
  Text255 text = c.prefill;
  bool insert = c.insert;
  platform::go_to(10, 5);
  edit_field(text, c.used < 0 ? static_cast<int>(text.size()) : c.used, c.capacity, insert,
             c.plain ? plain_field_options() : FieldEditorOptions{});
  EXPECT_EQ(text.view(), c.result);
  EXPECT_EQ(insert, c.insert);
  // What the screen shows is the text, followed by blanks where text was.
  std::string shown = screen_text(5, 10, 9 + static_cast<int>(text.size()));
  EXPECT_EQ(shown, c.result);
}

// Parameter names in GoogleTest may hold only letters, digits and underscores, so the index serves
// as the name and the descriptions with their blanks do not.
INSTANTIATE_TEST_SUITE_P(FieldEditor, EditCases, ::testing::ValuesIn(edit_cases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The first edit turns the flag on and the second inherits it. There the two Rights and a Left
// move the index 1, 2, 3, 2 and keep "park" from being replaced, so x is inserted at cell 2.
TEST_F(FieldEditorTest, InsertTogglesTheSharedFlagForGood) {
  testing::use_key_script("{Ins}ab{Enter}{Right}{Right}{Left}x{Enter}");
  bool insert = false;
  Text255 first;
  edit_field(first, 0, 30, insert);
  EXPECT_TRUE(insert);
  Text255 second = "park";
  edit_field(second, 4, 30, insert);
  EXPECT_EQ(second.view(), "pxark");
  EXPECT_TRUE(insert);
}

TEST_F(FieldEditorTest, FieldFoldsOverRowsAndMovesByRows) {
  testing::use_key_script("abcdef{Up}X{Down}Y{Enter}");
  platform::set_window({1, 1, 10, 5});
  platform::go_to(8, 1);
  Text255 text;
  bool insert = false;
  edit_field(text, 0, 30, insert);
  // a b c on row 1 (columns 8-10), d e f on row 2; Up from cell 7 to cell
  // -3 is refused, so X lands at cell 7, Down from 8 is past the text.
  EXPECT_EQ(text.view(), "abcdefXY");
  EXPECT_EQ(screen_text(1, 8, 10), "abc");
  EXPECT_EQ(screen_text(2, 1, 5), "defXY");
  // The cursor stands on the row after the field, hidden.
  EXPECT_EQ(platform::cursor_column(), 1);
  // Eight characters from column 8 cover (7 + 7) / 10 + 1 = 2 rows, and two line ends from row 1
  // lead to row 3.
  EXPECT_EQ(platform::cursor_row(), 3);
  EXPECT_FALSE(platform::cursor_visible());
}

TEST_F(FieldEditorTest, UpAndDownMoveOneRowWithinTheText) {
  testing::use_key_script("abcdefghijkl{Up}X{Up}{Down}{Down}Y{Enter}");
  platform::set_window({1, 1, 5, 5});
  platform::go_to(1, 1);
  Text255 text;
  bool insert = false;
  edit_field(text, 0, 30, insert);
  // After 12 letters the index is 13; Up goes to 8, X moves it to 9, Up to
  // 4, Down to 9; a second Down would pass the text and is refused.
  EXPECT_EQ(text.view(), "abcdefgXYjkl");
  // Row 2 holds cells 6 to 10. X and Y overwrite h and i, so the length stays 12.
  EXPECT_EQ(screen_text(2, 1, 5), "fgXYj");
}

TEST_F(FieldEditorTest, FieldBelowTheWindowScrollsIt) {
  testing::use_key_script("abcdef{Enter}");
  platform::set_window({1, 1, 10, 2});
  platform::go_to(8, 2);
  Text255 text;
  bool insert = false;
  FieldEditorOptions options;
  // The screen is checked from the handler because the line ends written after Enter scroll this
  // two-row window again. c fills the window's last cell, which scrolls it and moves the field's
  // first row from 2 to 1, so d starts row 2. Returning false lets Enter still end the field.
  options.handle_key = [](const FieldKey& key, FieldControl&) {
    if (key.code == 13) {  // the screen as Enter arrives
      EXPECT_EQ(screen_text(1, 8, 10), "abc");
      EXPECT_EQ(screen_text(2, 1, 3), "def");
    }
    return false;
  };
  edit_field(text, 0, 30, insert, options);
  EXPECT_EQ(text.view(), "abcdef");
}

// Blinking is the attribute's top bit, so 0x8E becomes 0x0E. The plain edit runs first, while the
// bit is still set, to show that it leaves the cell as it was.
TEST_F(FieldEditorTest, RightHandPanelStopsBlinkingUnlessPlain) {
  auto& screen = platform::screen_memory();
  screen.set_cell(60, 5, Cell{'Z', 0x8E});
  screen.set_cell(55, 5, Cell{'Y', 0x8E});  // outside the panel
  testing::use_key_script("{Enter}{Enter}");
  Text255 text;
  bool insert = false;
  edit_field(text, 0, 3, insert, plain_field_options());
  EXPECT_EQ(screen.cell(60, 5), (Cell{'Z', 0x8E}));
  edit_field(text, 0, 3, insert);
  EXPECT_EQ(screen.cell(60, 5), (Cell{'Z', 0x0E}));
  EXPECT_EQ(screen.cell(55, 5), (Cell{'Y', 0x8E}));
}

TEST_F(FieldEditorTest, MouseClicksAreEnterAndEscOnlyWhenWanted) {
  display.mouse_wanted = true;
  testing::use_key_script("{RightClick}x{Click}");
  Text255 text = "harvard";
  bool insert = false;
  edit_field(text, 7, 30, insert);
  EXPECT_EQ(text.view(), "x");
  EXPECT_TRUE(display.mouse_present);  // the driver was reset

  // Unwanted, the clicks are never read: only keys count.
  display.mouse_wanted = false;
  testing::use_key_script("{Click}{RightClick}y{Enter}");
  // These options still ask for the mouse; display.mouse_wanted alone turns it off. y replaces the
  // x left by the first edit, and the press counts of 1 show that the clicks were not consumed.
  edit_field(text, 1, 30, insert);
  EXPECT_EQ(text.view(), "y");
  EXPECT_EQ(platform::mouse_driver_press_info(0).count, 1);
  EXPECT_EQ(platform::mouse_driver_press_info(1).count, 1);
}

// Ending the program arrives here as a ProgramEnd exception, so a normal return from edit_field is
// the failure. ADD_FAILURE does not stop the test, and the second script still runs.
TEST_F(FieldEditorTest, AltXAndF6EndTheProgramWithZero) {
  for (const char* keys : {"ab{Alt-X}", "{F6}"}) {
    testing::use_key_script(keys);
    Text255 text;
    bool insert = false;
    try {
      edit_field(text, 0, 30, insert, plain_field_options());
      ADD_FAILURE() << keys << " did not end the program";
    } catch (const platform::ProgramEnd& end) {
      EXPECT_EQ(end.code, 0) << keys;
      EXPECT_TRUE(end.report.empty());
    }
  }
}

TEST_F(FieldEditorTest, CallerKeysComeFirst) {
  testing::use_key_script("ab{F2}c{Enter}");
  FieldEditorOptions options;
  int seen = 0;
  options.handle_key = [&](const FieldKey& key, FieldControl& field) {
    // Checks extended too, because a scan code can equal a character's code. Returning false hands
    // the letters and Enter on to the editor.
    if (!key.extended || key.code != platform::scan::f2) return false;
    ++seen;
    EXPECT_EQ(field.text(), "ab");
    field.replace_text("park street");
    return true;
  };
  Text255 text;
  bool insert = false;
  platform::go_to(3, 3);
  edit_field(text, 0, 30, insert, options);
  EXPECT_EQ(seen, 1);
  // The replacement stands at index 1, ready to be overwritten.
  EXPECT_EQ(text.view(), "cark street");
  EXPECT_EQ(screen_text(3, 3, 13), "cark street");
}

// Sets the display fields directly, since these tests call the polling functions without
// edit_field and its mouse reset.
class MouseKeysTest : public FieldEditorTest {
 protected:
  void SetUp() override {
    FieldEditorTest::SetUp();
    display.mouse_wanted = true;
    display.mouse_present = true;
    display.mouse_step = 2;
  }
  // A fresh script with the driver reset, as the screens find it.
  static void script(const char* keys) {
    testing::use_key_script(keys);
    platform::mouse_driver_reset();
  }
};

// One poll yields one event. A movement gives key 0 with its scan code in the global
// mouse_scan_code, which is cleared on each turn so that a click's expected 0 cannot be a
// leftover.
TEST_F(MouseKeysTest, MovementsBecomeArrowKeys) {
  script("{MouseUp}{MouseDown}{Click}{RightClick}");
  struct Expected {
    std::uint8_t key, scan;
  };
  for (Expected expected : {Expected{0, 72}, Expected{0, 80}, Expected{13, 0}, Expected{27, 0}}) {
    std::uint8_t key = 99;
    bool event = false;
    mouse_scan_code = 0;
    poll_mouse_keys(key, event);
    EXPECT_TRUE(event);
    EXPECT_EQ(key, expected.key);
    EXPECT_EQ(mouse_scan_code, expected.scan);
  }
}

// event starts as true, so the poll has to write false itself.
TEST_F(MouseKeysTest, SmallMotionIsNoMovement) {
  script("x");
  platform::mouse_record_motion(0, -1);  // below the step of 2
  std::uint8_t key = 99;
  bool event = true;
  poll_mouse_keys(key, event);
  EXPECT_FALSE(event);
  EXPECT_EQ(platform::read_key(), 'x');  // left for the caller
}

// The two turns try present without wanted, then wanted without present; neither is enough.
// poll_mouse_any still sets key to 32, and the press stays counted.
TEST_F(MouseKeysTest, NothingIsReadWithoutTheMouseWantedOrPresent) {
  for (bool wanted : {false, true}) {
    display.mouse_wanted = wanted;
    display.mouse_present = !wanted;
    script("x");
    platform::mouse_record_press(0, 1, 1);
    std::uint8_t key = 99;
    bool event = true;
    poll_mouse_keys(key, event);
    EXPECT_FALSE(event);
    poll_mouse_any(key, event);
    EXPECT_FALSE(event);
    EXPECT_EQ(key, 32);
    EXPECT_EQ(platform::mouse_driver_press_info(0).count, 1);
    platform::clear_keyboard();
  }
}

// A motion of 8 is well over the step of 2, yet gives no event here; buttons 1 and 0 give 27 and
// 13.
TEST_F(MouseKeysTest, PollAnyAnswersClicksOnly) {
  std::uint8_t key = 0;
  bool event = true;
  script("");
  platform::mouse_record_motion(0, -8);
  poll_mouse_any(key, event);
  EXPECT_FALSE(event);
  EXPECT_EQ(key, 32);
  platform::mouse_record_press(1, 1, 1);
  poll_mouse_any(key, event);
  EXPECT_TRUE(event);
  EXPECT_EQ(key, 27);
  platform::mouse_record_press(0, 1, 1);
  poll_mouse_any(key, event);
  EXPECT_TRUE(event);
  EXPECT_EQ(key, 13);
}

}  // namespace
}  // namespace zolk
