/*
 * Pins the text helpers at the edges of their character ranges, and the limits, stored form, order
 * and indexing of FixedString and Table.
 */
#include "common/text.h"

#include <gtest/gtest.h>

#include "common/fixed_table.h"

namespace zolk {
namespace {

TEST(UpperText, RaisesOnlyTheLettersAToZ) {
  EXPECT_EQ(upper_text("39c park st. {x}"), "39C PARK ST. {X}");
  // The ` is code 96, just before a, and ~ lies past z.
  EXPECT_EQ(upper_text("\xE0`~"), "\xE0`~");
}

// Every byte, letters of other code pages included, whatever the locale says.
TEST(UpperAndLowerLetter, ChangeOnlyPlainAsciiLetters) {
  for (int code = 0; code < 256; ++code) {
    const char c = static_cast<char>(code);
    const bool small = code >= 'a' && code <= 'z', capital = code >= 'A' && code <= 'Z';
    EXPECT_EQ(upper_letter(c), small ? static_cast<char>(code - 32) : c) << code;
    EXPECT_EQ(lower_letter(c), capital ? static_cast<char>(code + 32) : c) << code;
  }
}

TEST(LowerText, AddsThirtyTwoToCodes65To95Only) {
  EXPECT_EQ(lower_text("Park STREET"), "park street");
  EXPECT_EQ(lower_text("[\\]^_"), "{|}~\x7f");
  // @ is code 64 and ` is 96, the neighbours of the range 65 to 95.
  EXPECT_EQ(lower_text("09 @`{~!/-."), "09 @`{~!/-.");
  EXPECT_EQ(lower_text(""), "");
  EXPECT_EQ(lower_text("\xC4\x80"), "\xC4\x80");
}

TEST(TrimAndLower, TrimsBlanksAndLowersLettersOnly) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Brackets and underscore stay, where lower_text would have moved them by 32.
  for (auto [in, out] : {Case{"   ", ""}, Case{"  Park  Street ", "park  street"}, Case{"", ""},
                         Case{" [A_b] ", "[a_b]"}, Case{"HARVARD", "harvard"}}) {
    Name name = in;
    trim_and_lower(name);
    EXPECT_EQ(name.view(), out) << '"' << in << '"';
  }
}

TEST(FixedString, KeepsTheFirstCapacityCharacters) {
  FixedString<4> route = "C10X";
  EXPECT_EQ(route.view(), "C10X");
  route = "12345";
  EXPECT_EQ(route.view(), "1234");
  route.append("zz");
  EXPECT_EQ(route.view(), "1234");
  Name name(std::string(40, 'a'));
  EXPECT_EQ(name.size(), 30u);
}

TEST(FixedString, StoredFormKeepsSpareBytesAndClampsTheLength) {
  // The first byte is the length. 9 is more than the capacity of 4, so four characters are taken.
  std::uint8_t stored[5] = {9, 'a', 'b', 'c', 'd'};
  FixedString<4> text;
  text.load(stored);
  EXPECT_EQ(text.view(), "abcd");
  stored[0] = 1;
  text.load(stored);
  EXPECT_EQ(text.view(), "a");
  std::uint8_t again[5] = {};
  text.store(again);
  // The length is 1 by now, yet b, c and d are still written out behind the a.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(again + 1), 4), "abcd");
  EXPECT_EQ(again[0], 1);
}

TEST(FixedString, OrdersByteWiseWithPrefixesFirst) {
  EXPECT_LT(Name("1"), Name("10"));
  EXPECT_LT(Name("10"), Name("100"));
  EXPECT_LT(Name("100"), Name("11"));
  EXPECT_LT(Name("11"), Name("2"));
  // Byte 0xE9 must count as 233; as a signed char it would be negative and sort before z.
  EXPECT_LT(Name("z"), Name("\xE9"));
}

TEST(Table, IndexesFromOneAndRefusesOthers) {
  Table<int, 3> table;
  table[1] = 10;
  table[3] = 30;
  // data() counts from 0, so table[1] is its element 0.
  EXPECT_EQ(table.data()[0], 10);
  EXPECT_EQ(table.data()[2], 30);
  EXPECT_THROW(table[0], platform::ProgramEnd);
  EXPECT_THROW(table[4], platform::ProgramEnd);
}

}  // namespace
}  // namespace zolk
