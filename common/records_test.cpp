/*
 * Checks the byte layouts of the records, the page shift and the area and city tables.
 * Hand-written byte examples pin down offsets and byte order, which a round trip alone would miss
 * if encode and decode were wrong in the same way. The typed suite then runs the same three tests
 * on each record type, taking the places of its strings from Layout, which is written out
 * separately from the code under test.
 */
#include "common/records.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace zolk {
namespace {

using Bytes = std::vector<std::uint8_t>;

template <typename Record>
Bytes encoded(const Record& record) {
  // Filled with a value other than zero, so that a byte encode fails to write shows up even where
  // zero is expected.
  Bytes bytes(Record::size, 0xEE);
  record.encode(bytes.data());
  return bytes;
}

TEST(RouteStopRecord, MatchesTheDocumentedExampleBothWays) {
  // Stop 12 is 0x0C, 0x00. The route is length 2, then "47" and two spare zeros; 0x6D is 'm'.
  const Bytes example = {0x09, 0x00, 0x0C, 0x00, 0x02, 0x34, 0x37, 0x00, 0x00, 0x05, 0x00, 0x6D, 0x07, 0x00};
  RouteStopRecord record;
  record.line = 9;
  record.stop_number = 12;
  record.route = "47";
  record.place = 5;
  record.subway = 0;
  record.end_mark = 'm';
  record.route_link = 7;
  EXPECT_EQ(encoded(record), example);

  RouteStopRecord back;
  back.decode(example.data());
  EXPECT_EQ(back.line, 9);
  EXPECT_EQ(back.stop_number, 12);
  EXPECT_EQ(back.route, "47");
  EXPECT_EQ(back.place, 5);
  EXPECT_EQ(back.subway, 0);
  EXPECT_EQ(back.end_mark, 'm');
  EXPECT_EQ(back.route_link, 7);
}

TEST(ScheduleRecord, MatchesTheDocumentedExampleBothWays) {
  // The times are 0x04CE = 1230 and 0x0285 = 645, low byte first; the headway 0x14 is 20.
  const Bytes example = {0x02, 0x34, 0x37, 0x00, 0xCE, 0x04, 0x85, 0x02, 0x01, 0x14, 0x00};
  ScheduleRecord record;
  record.route = "47";
  record.last_bus = 1230;
  record.last_saturday_bus = 645;
  record.sunday_service = 1;
  record.headway = 20;
  EXPECT_EQ(encoded(record), example);

  ScheduleRecord back;
  back.decode(example.data());
  EXPECT_EQ(back.route, "47");
  EXPECT_EQ(back.last_bus, 1230);
  EXPECT_EQ(back.last_saturday_bus, 645);
  EXPECT_EQ(back.sunday_service, 1);
  EXPECT_EQ(back.headway, 20);
}

TEST(RecordIntegers, AreSignedLittleEndian) {
  Bytes bytes(RouteStopRecord::size, 0);
  bytes[0] = 0xFF;  // line -1
  bytes[1] = 0xFF;
  bytes[2] = 0x00;  // stop_number 0x8000 = -32768
  bytes[3] = 0x80;
  bytes[12] = 0x34;  // route_link 0x1234
  bytes[13] = 0x12;
  RouteStopRecord record;
  record.decode(bytes.data());
  EXPECT_EQ(record.line, -1);
  EXPECT_EQ(record.stop_number, -32768);
  EXPECT_EQ(record.route_link, 0x1234);
  // Encoding the negative values again must give the same bytes, so the sign survives both
  // directions.
  EXPECT_EQ(encoded(record), bytes);
}

// Where each record holds its strings: (offset, capacity).
struct StringField {
  std::size_t offset;
  std::size_t capacity;
};

// Left undefined on purpose of the specializations below: a type added to RecordTypes without its
// own Layout does not compile.
template <typename Record>
struct Layout;
template <>
struct Layout<StopNameRecord> {
  static std::vector<StringField> strings() { return {{0, 30}}; }
};
template <>
struct Layout<RouteStopRecord> {
  static std::vector<StringField> strings() { return {{4, 4}}; }
};
template <>
struct Layout<StopAreaRecord> {
  // With no strings, the clamping test has nothing to loop over for this type and passes without a
  // check.
  static std::vector<StringField> strings() { return {}; }
};
template <>
struct Layout<ScheduleRecord> {
  static std::vector<StringField> strings() { return {{0, 3}}; }
};
template <>
struct Layout<PointRecord> {
  static std::vector<StringField> strings() { return {{0, 30}, {31, 30}, {62, 200}}; }
};
template <>
struct Layout<PointIndexEntry> {
  static std::vector<StringField> strings() { return {}; }
};
template <>
struct Layout<TimetableKey> {
  static std::vector<StringField> strings() { return {{0, 4}}; }
};
template <>
struct Layout<TimetablePage> {
  static std::vector<StringField> strings() {
    std::vector<StringField> lines;
    // Here i counts from 0, so entry i describes lines[i + 1] of the page.
    for (std::size_t i = 0; i < 25; ++i) lines.push_back({80 * i, 79});
    return lines;
  }
};

template <typename Record>
class EveryRecord : public ::testing::Test {};
using RecordTypes = ::testing::Types<StopNameRecord, RouteStopRecord, StopAreaRecord, ScheduleRecord, PointRecord,
                                     PointIndexEntry, TimetableKey, TimetablePage>;
TYPED_TEST_SUITE(EveryRecord, RecordTypes);

TYPED_TEST(EveryRecord, ReadAndWrittenAgainIsByteIdentical) {
  // A fixed seed gives the same bytes on every run, so a failing round can be repeated.
  std::mt19937 random(20240611);
  for (int round = 0; round < 50; ++round) {
    Bytes bytes(TypeParam::size);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    // Any valid length; the spare and reserved bytes stay random.
    for (auto field : Layout<TypeParam>::strings())
      bytes[field.offset] = static_cast<std::uint8_t>(random() % (field.capacity + 1));
    TypeParam record;
    record.decode(bytes.data());
    // Compares the whole record, so the random characters past each string's length must come back
    // too, not only the text.
    ASSERT_EQ(encoded(record), bytes) << "round " << round;
  }
}

TYPED_TEST(EveryRecord, LengthByteAboveCapacityIsClamped) {
  for (auto field : Layout<TypeParam>::strings()) {
    Bytes bytes(TypeParam::size, 'a');
    // The other strings are made empty so that only one length is out of range at a time. This
    // loop clears the tested field as well, so its 0xFF has to be set afterwards.
    for (auto other : Layout<TypeParam>::strings()) bytes[other.offset] = 0;
    bytes[field.offset] = 0xFF;
    TypeParam record;
    record.decode(bytes.data());
    Bytes again = encoded(record);
    // For a capacity of 30, the length byte 255 must come back as 30, with all 30 characters kept.
    EXPECT_EQ(again[field.offset], field.capacity) << "string at " << field.offset;
    for (std::size_t i = 1; i <= field.capacity; ++i) EXPECT_EQ(again[field.offset + i], 'a');
  }
}

TYPED_TEST(EveryRecord, NewRecordIsAllZeros) {
  // The buffer starts as 0xEE, so the zeros can only come from encode writing every byte, spare
  // and reserved ones included.
  EXPECT_EQ(encoded(TypeParam{}), Bytes(TypeParam::size, 0));
}

TEST(PointRecord, FieldsSitWhereTheLayoutSays) {
  PointRecord point;
  point.name = "fenway park";
  point.stop_name = "kenmore";
  point.blurb = "baseball";
  point.reserved = {1, 2, 3, 4};
  Bytes bytes = encoded(point);
  EXPECT_EQ(bytes[0], 11);
  EXPECT_EQ(bytes[1], 'f');
  EXPECT_EQ(bytes[31], 7);
  EXPECT_EQ(bytes[32], 'k');
  EXPECT_EQ(bytes[62], 8);
  EXPECT_EQ(bytes[63], 'b');
  // The range from 263 to the end is exactly the four reserved bytes. The extra parentheses keep
  // the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ((Bytes(bytes.begin() + 263, bytes.end())), (Bytes{1, 2, 3, 4}));
}

TEST(TimetableKey, KeyThenPage) {
  TimetableKey key;
  key.key = "47y";
  key.page = 258;
  // Three of the four characters are used, so a spare zero stands before the page; 258 is 0x0102,
  // stored as 0x02, 0x01.
  EXPECT_EQ(encoded(key), (Bytes{3, '4', '7', 'y', 0, 0x02, 0x01}));
}

TEST(TimetablePage, LineIStartsAtEightyTimesIMinusOne) {
  TimetablePage page;
  page.lines[1] = "first";
  page.lines[25] = "last";
  Bytes bytes = encoded(page);
  EXPECT_EQ(bytes[0], 5);
  EXPECT_EQ(bytes[1], 'f');
  EXPECT_EQ(bytes[80 * 24], 4);
  EXPECT_EQ(bytes[80 * 24 + 1], 'l');
}

TEST(HiddenTimetablePage, ShiftsWithinLengthAndBackWithWrapAround) {
  TimetablePage page;
  page.lines[1] = "ab";
  // The length is given because the second character is zero, which would otherwise end the text.
  // 0xFB wraps to 2 when shifted, and 0 becomes 7.
  page.lines[2] = std::string_view("\xFB\x00", 2);
  page.lines[1].set_at(3, 'z');  // spare byte, beyond the length
  hide_timetable_page(page);
  EXPECT_EQ(page.lines[1].at(1), static_cast<char>('a' + timetable_hidden_shift));
  // Position 3 lies past the length of 2, so the shift must leave it alone.
  EXPECT_EQ(page.lines[1].at(3), 'z');
  EXPECT_EQ(static_cast<unsigned char>(page.lines[2].at(1)), (0xFB + timetable_hidden_shift) % 256);
  reveal_timetable_page(page);
  EXPECT_EQ(page.lines[1], "ab");
  EXPECT_EQ(page.lines[2], std::string_view("\xFB\x00", 2));
}

TEST(AreasAndCities, NumberedAsStored) {
  EXPECT_EQ(area_name(1), "Boston");
  EXPECT_EQ(area_name(4), "West");
  EXPECT_EQ(city_name(1, 8), "South Boston");
  EXPECT_EQ(city_name(2, 1), "Cambridge");
  EXPECT_EQ(city_name(3, 3), "Quincy");
  EXPECT_EQ(city_name(4, 6), "West Outer");
  EXPECT_EQ((std::vector<int>{city_count(1), city_count(2), city_count(3), city_count(4)}),
            (std::vector<int>{8, 5, 4, 6}));
  // Areas below and above the table, then cities just past and just before the range of area 2,
  // which has five, and last both numbers negative.
  for (auto [area, city] : {std::pair{0, 1}, {5, 1}, {2, 6}, {2, 0}, {-1, -1}}) {
    EXPECT_EQ(city_name(area, city), "") << area << "/" << city;
  }
  EXPECT_EQ(city_count(0), 0);
  EXPECT_EQ(area_name(5), "");
}

}  // namespace
}  // namespace zolk
