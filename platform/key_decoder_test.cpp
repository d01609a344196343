/*
 * Feeds hand-built inputs to the key and mouse decoders and compares the bytes or counts they
 * give, so no terminal is opened. Single keys go straight through decode_key; bursts go input by
 * input into a KeySequencer and are closed with end_of_burst before the result is read.
 * KeySequencer and MouseDecoder both keep state between calls, so a table row gets its own object,
 * while the tests of carried-over state reuse one on purpose.
 */
#include "platform/key_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace platform {
namespace {

using Codes = std::vector<std::uint8_t>;

// Copies just the first length bytes, so a key that gives nothing becomes an empty vector and an
// extended key becomes 0 and its scan code.
Codes codes_of(DosKey key) { return Codes(key.codes, key.codes + key.length); }

// ---- decode_key: what ncurses delivers -> DOS codes -------------------------------

constexpr TerminalKeyCodes looked_up{600, 601, 602, 603, 604, 605};

// function_key decides how value is read: {false, 27} is the Esc character, {true, 600} a key
// number. An empty expected means no bytes at all.
struct DecodeCase {
  const char* name;
  TerminalInput input;
  Codes expected;
};

// Keys 600 to 605 match looked_up in field order; KEY_MAX is 511 in ncurses, so KEY_MAX + 77 = 588
// falls short of them. 0x9B gives nothing although 155 is itself a code page 437 code, because
// characters are matched by glyph and not passed through by number.
TEST(DecodeKey, Table) {
  const DecodeCase cases[] = {
      {"letter", {false, 'a'}, {'a'}},
      {"capital", {false, 'Z'}, {'Z'}},
      {"blank", {false, ' '}, {' '}},
      {"tilde", {false, '~'}, {'~'}},
      {"carriage return is Enter", {false, '\r'}, {13}},
      {"line feed is Enter too", {false, '\n'}, {13}},
      {"keypad Enter", {true, KEY_ENTER}, {13}},
      {"Tab", {false, '\t'}, {9}},
      {"Esc", {false, 27}, {27}},
      {"Delete byte is Backspace", {false, 127}, {8}},
      {"Ctrl-H is Backspace", {false, 8}, {8}},
      {"KEY_BACKSPACE", {true, KEY_BACKSPACE}, {8}},
      {"Ctrl-A", {false, 1}, {1}},
      {"Ctrl-C", {false, 3}, {3}},
      {"NUL gives nothing", {false, 0}, {}},
      {"e acute is 130", {false, 0xE9}, {130}},
      {"pound sign is 156", {false, 0xA3}, {156}},
      {"double rule is 205", {false, 0x2550}, {205}},
      {"smiley would be Ctrl-A: nothing", {false, 0x263A}, {}},
      {"no code page 437 glyph: nothing", {false, 0x4E2D}, {}},
      {"C1 control: nothing", {false, 0x9B}, {}},
      {"F1", {true, KEY_F(1)}, {0, 59}},
      {"F2", {true, KEY_F(2)}, {0, 60}},
      {"F6", {true, KEY_F(6)}, {0, 64}},
      {"F10", {true, KEY_F(10)}, {0, 68}},
      {"F11", {true, KEY_F(11)}, {0, 133}},
      {"F12", {true, KEY_F(12)}, {0, 134}},
      {"F13 (Shift-F1 on some TERMs): nothing", {true, KEY_F(13)}, {}},
      {"Up", {true, KEY_UP}, {0, 72}},
      {"Down", {true, KEY_DOWN}, {0, 80}},
      {"Left", {true, KEY_LEFT}, {0, 75}},
      {"Right", {true, KEY_RIGHT}, {0, 77}},
      {"Shift-Up", {true, KEY_SR}, {0, 72}},
      {"Shift-Left", {true, KEY_SLEFT}, {0, 75}},
      {"Home", {true, KEY_HOME}, {0, 71}},
      {"keypad Home", {true, KEY_A1}, {0, 71}},
      {"Find is Home", {true, KEY_FIND}, {0, 71}},
      {"End", {true, KEY_END}, {0, 79}},
      {"keypad End", {true, KEY_C1}, {0, 79}},
      {"Select is End", {true, KEY_SELECT}, {0, 79}},
      {"PgUp", {true, KEY_PPAGE}, {0, 73}},
      {"keypad PgUp", {true, KEY_A3}, {0, 73}},
      {"PgDn", {true, KEY_NPAGE}, {0, 81}},
      {"keypad PgDn", {true, KEY_C3}, {0, 81}},
      {"Ins", {true, KEY_IC}, {0, 82}},
      {"Del", {true, KEY_DC}, {0, 83}},
      {"Shift-Tab", {true, KEY_BTAB}, {0, 15}},
      {"Ctrl-Left as looked up", {true, 600}, {0, 115}},
      {"Ctrl-Right as looked up", {true, 601}, {0, 116}},
      {"Ctrl-Home", {true, 602}, {0, 119}},
      {"Ctrl-End", {true, 603}, {0, 117}},
      {"Ctrl-PgUp", {true, 604}, {0, 132}},
      {"Ctrl-PgDn", {true, 605}, {0, 118}},
      {"Ctrl-Left by the private code", {true, private_ctrl_left}, {0, 115}},
      {"Ctrl-Right by the private code", {true, private_ctrl_right}, {0, 116}},
      {"Alt-x", {true, alt_key_base + 'x'}, {0, 45}},
      {"Alt-X", {true, alt_key_base + 'X'}, {0, 45}},
      {"Alt-m", {true, alt_key_base + 'm'}, {0, 50}},
      {"Alt-p", {true, alt_key_base + 'p'}, {0, 25}},
      {"Alt-a", {true, alt_key_base + 'a'}, {0, 30}},
      {"Alt-z", {true, alt_key_base + 'z'}, {0, 44}},
      {"Alt-1: nothing", {true, alt_key_base + '1'}, {}},
      {"Alt-Enter: nothing", {true, alt_key_base + '\r'}, {}},
      {"mouse report: nothing", {true, KEY_MOUSE}, {}},
      {"resize: nothing", {true, KEY_RESIZE}, {}},
      {"keypad centre: nothing", {true, KEY_B2}, {}},
      {"a key number nobody handles", {true, KEY_MAX + 77}, {}},
  };
  for (const DecodeCase& c : cases) EXPECT_EQ(codes_of(decode_key(c.input, looked_up)), c.expected) << c.name;
}

TEST(DecodeKey, UnsetTermCodesMatchNothing) {
  // A TERM without kHOM5 leaves its code 0; a key number 0 is not Ctrl-Home.
  TerminalKeyCodes none;
  // Without the nonzero check in decode_key_number, 0 would equal the unset ctrl_left, the first
  // one compared, and come out as {0, 115}.
  EXPECT_EQ(codes_of(decode_key({true, 0}, none)), Codes{});
  EXPECT_EQ(codes_of(decode_key({true, 600}, none)), Codes{});
}

// ---- KeySequencer: bursts of inputs -> DOS codes -------------------------------------

TerminalInput ch(int c) { return {false, c}; }
TerminalInput key(int k) { return {true, k}; }

// expected holds the output of the whole burst, including what end_of_burst adds.
struct BurstCase {
  const char* name;
  std::vector<TerminalInput> burst;
  Codes expected;
};

TEST(KeySequencer, Table) {
  // For two Escs, the second pushes out the first and is then held itself until end_of_burst,
  // giving {27, 27}. In Esc [ 2 5 ~ x the digits keep the sequence open, '~' (0x7E) ends it and
  // only 'x' comes out. A function key or an Esc inside a sequence abandons it and is still
  // handled as a key of its own.
  const BurstCase cases[] = {
      {"lone Esc", {ch(27)}, {27}},
      {"Esc twice", {ch(27), ch(27)}, {27, 27}},
      {"letter then Esc", {ch('a'), ch(27)}, {'a', 27}},
      {"Esc then a letter typed apart", {ch(27), ch('q')}, {27, 'q'}},
      {"Esc then Enter typed apart", {ch(27), ch('\r')}, {27, 13}},
      {"Esc then a known key", {ch(27), key(KEY_UP)}, {27, 0, 72}},
      {"unknown control sequence", {ch(27), ch('['), ch('1'), ch(';'), ch('2'), ch('A')}, {}},
      {"unknown sequence then a key", {ch(27), ch('['), ch('2'), ch('5'), ch('~'), ch('x')}, {'x'}},
      {"unknown sequence with intermediate", {ch(27), ch('['), ch(' '), ch('q'), ch('y')}, {'y'}},
      {"Esc [ alone (Alt-[)", {ch(27), ch('[')}, {}},
      {"unknown single shift", {ch(27), ch('O'), ch('x'), ch('k')}, {'k'}},
      {"Esc O alone is Alt-O", {ch(27), ch('O')}, {0, 24}},
      {"sequence cut by a known key", {ch(27), ch('['), ch('1'), key(KEY_DOWN)}, {0, 80}},
      {"sequence cut by Esc", {ch(27), ch('['), ch('1'), ch(27)}, {27}},
      {"plain keys pass", {ch('h'), ch('i'), key(KEY_F(6))}, {'h', 'i', 0, 64}},
  };
  for (const BurstCase& c : cases) {
    KeySequencer sequencer;
    Codes out;
    for (TerminalInput input : c.burst) sequencer.take(input, looked_up, out);
    // Needed before the comparison: a final Esc, or Esc and 'O', is still held in the sequencer
    // and only comes out here.
    sequencer.end_of_burst(out);
    EXPECT_EQ(out, c.expected) << c.name;
  }
}

TEST(KeySequencer, EachBurstStartsAfresh) {
  KeySequencer sequencer;
  Codes out;
  sequencer.take(ch(27), looked_up, out);
  sequencer.take(ch('['), looked_up, out);
  // Drops the open "Esc [" without output and returns to idle. If the state survived, 'A' (0x41)
  // would lie in the final byte range 0x40 to 0x7E and be swallowed, leaving out empty.
  sequencer.end_of_burst(out);
  // The next burst's letter is not a final byte of the old sequence.
  sequencer.take(ch('A'), looked_up, out);
  sequencer.end_of_burst(out);
  EXPECT_EQ(out, Codes{'A'});
}

// ---- MouseDecoder -------------------------------------------------------------------

MouseReport at(int x, int y) { return MouseReport{x, y}; }
// Takes the report by value and returns the changed copy, so calls can be nested to set several
// flags, as a click needs.
MouseReport with(MouseReport r, bool MouseReport::*flag) {
  r.*flag = true;
  return r;
}

TEST(MouseDecoder, PressesAreCellsOfTheScreen) {
  MouseDecoder decoder;
  MouseEffect left = decoder.take(with(at(9, 4), &MouseReport::left_pressed), {});
  EXPECT_EQ(left.press_button, 0);
  EXPECT_EQ(left.column, 10);
  EXPECT_EQ(left.row, 5);
  EXPECT_EQ(left.held, 1);
  EXPECT_EQ(decoder.take(with(at(9, 4), &MouseReport::left_released), {}).held, 0);
  // A click: pressed and released in one report.
  MouseEffect click = decoder.take(with(with(at(20, 7), &MouseReport::left_pressed), &MouseReport::left_released), {});
  EXPECT_EQ(click.press_button, 0);
  EXPECT_EQ(click.column, 21);
  EXPECT_EQ(click.row, 8);
  EXPECT_EQ(click.held, 0);

  // The last cell of the screen: 79 + 1 = 80 and 24 + 1 = 25, both still inside the limits. The
  // right button is bit 1, so held is 2.
  MouseEffect right = decoder.take(with(at(79, 24), &MouseReport::right_pressed), {});
  EXPECT_EQ(right.press_button, 1);
  EXPECT_EQ(right.column, 80);
  EXPECT_EQ(right.row, 25);
  EXPECT_EQ(right.held, 2);
}

// The origin is subtracted before cells are numbered from 1: x 10 gives column 10 - 10 + 1 = 1,
// and x 9 gives 0, which is off the screen.
TEST(MouseDecoder, ACentredScreenMovesTheCells) {
  MouseDecoder decoder;
  const ScreenOrigin origin{10, 2};
  MouseEffect corner = decoder.take(with(at(10, 2), &MouseReport::left_pressed), origin);
  EXPECT_EQ(corner.press_button, 0);
  EXPECT_EQ(corner.column, 1);
  EXPECT_EQ(corner.row, 1);
  // Off the screen, in the margin: no press.
  EXPECT_EQ(decoder.take(with(at(9, 2), &MouseReport::left_pressed), origin).press_button, -1);
  EXPECT_EQ(decoder.take(with(at(50, 1), &MouseReport::right_pressed), origin).press_button, -1);
  // Column 90 - 10 + 1 = 81 is one too far; x 89 on the next line gives column 80 and row 25, the
  // last cell.
  EXPECT_EQ(decoder.take(with(at(90, 26), &MouseReport::left_pressed), origin).press_button, -1);
  EXPECT_EQ(decoder.take(with(at(89, 26), &MouseReport::left_pressed), origin).press_button, 0);
}

// Wheel counts need no held button and do not add up over reports, since each take starts with a
// fresh MouseEffect.
TEST(MouseDecoder, WheelNotchesAreVerticalCounts) {
  MouseDecoder decoder;
  EXPECT_EQ(decoder.take(with(at(5, 5), &MouseReport::wheel_up), {}).vertical, -wheel_notch_counts);
  EXPECT_EQ(decoder.take(with(at(5, 5), &MouseReport::wheel_down), {}).vertical, wheel_notch_counts);
  EXPECT_EQ(decoder.take(with(at(5, 5), &MouseReport::wheel_down), {}).press_button, -1);
}

// Movement counts one per row and column moved while a button is held, from
// wherever the last report was; a pointer that only passes over counts nothing.
TEST(MouseDecoder, MovementCountsOnlyWhileAButtonIsHeld) {
  enum Event { press_left, press_right, release_left, release_right, move };
  struct Step {
    Event event;
    int x, y;
    // Vertical comes first here, although x comes before y above: {move, 8, 2, -4, 3} after (5, 6)
    // means 2 - 6 = -4 rows and 8 - 5 = 3 columns.
    int vertical, horizontal;  // the counts this report gives
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // In "a press elsewhere" the press at row 20 becomes the last position, so the next move counts
  // 21 - 20 = 1 and not 19 from row 2. With both buttons down held is 3; releasing the left leaves
  // 2, so movement still counts.
  const std::vector<Case> cases = {
      {"hovering", {{move, 5, 5, 0, 0}, {move, 5, 6, 0, 0}, {move, 8, 2, 0, 0}}},
      {"a left drag", {{press_left, 5, 5, 0, 0}, {move, 5, 6, 1, 0}, {move, 8, 2, -4, 3}}},
      {"a right drag", {{press_right, 5, 5, 0, 0}, {move, 5, 8, 3, 0}}},
      // The press itself moves the pointer without counting.
      {"a press elsewhere", {{move, 8, 2, 0, 0}, {press_left, 8, 20, 0, 0}, {move, 8, 21, 1, 0}}},
      {"after the release", {{press_left, 5, 5, 0, 0}, {move, 5, 7, 2, 0}, {release_left, 5, 7, 0, 0},
                             {move, 5, 12, 0, 0}}},
      {"one of two buttons released",
       {{press_left, 5, 5, 0, 0}, {press_right, 5, 5, 0, 0}, {release_left, 5, 5, 0, 0}, {move, 5, 4, -1, 0}}},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so that no held button or position leaks in from the one before,
    // but kept for all its steps.
    MouseDecoder decoder;
    int index = 0;
    for (const Step& step : c.steps) {
      MouseReport report = at(step.x, step.y);
      report.left_pressed = step.event == press_left;
      report.right_pressed = step.event == press_right;
      report.left_released = step.event == release_left;
      report.right_released = step.event == release_right;
      // Presses and releases leave moved false, which is why a changed position in them gives no
      // counts.
      report.moved = step.event == move;
      MouseEffect effect = decoder.take(report, {});
      EXPECT_EQ(effect.vertical, step.vertical) << c.name << ", report " << index;
      EXPECT_EQ(effect.horizontal, step.horizontal) << c.name << ", report " << index;
      ++index;
    }
  }
}

// A new decoder has no known position and no button held, so the first move gives 0 and not a jump
// of 20 rows. After the press, 18 - 20 = -2.
TEST(MouseDecoder, TheFirstReportOnlySetsThePosition) {
  MouseDecoder decoder;
  EXPECT_EQ(decoder.take(with(at(40, 20), &MouseReport::moved), {}).vertical, 0);
  decoder.take(with(at(40, 20), &MouseReport::left_pressed), {});
  EXPECT_EQ(decoder.take(with(at(40, 18), &MouseReport::moved), {}).vertical, -2);
}

}  // namespace
}  // namespace platform
