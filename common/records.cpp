/*
 * Turns records into their fixed byte layouts and back, and looks up the numbered areas and
 * cities. Each encode and decode pair walks the same offsets, so a change to one needs the same
 * change in the other. They take bare pointers and check no length: the caller provides at least
 * the record's size in bytes. Timetable pages can also be shifted in memory, a step apart from
 * encode and decode that the caller makes itself.
 */
#include "common/records.h"

#include <algorithm>
#include <array>

namespace zolk {

std::int16_t load_int16(const std::uint8_t* in) {
  // Built byte by byte, so the result does not depend on the byte order of the machine: 0xCE, 0x04
  // gives 0x04CE, 1230.
  auto bits = static_cast<std::uint16_t>(in[0] | (in[1] << 8));
  return static_cast<std::int16_t>(bits);
}

void store_int16(std::uint8_t* out, std::int16_t value) {
  // The unsigned copy keeps the sign out of the shift below: -1 becomes 0xFFFF and is written as
  // 0xFF, 0xFF.
  auto bits = static_cast<std::uint16_t>(value);
  out[0] = static_cast<std::uint8_t>(bits & 0xFF);
  out[1] = static_cast<std::uint8_t>(bits >> 8);
}

void StopNameRecord::encode(std::uint8_t* out) const { name.store(out); }
void StopNameRecord::decode(const std::uint8_t* in) { name.load(in); }

void RouteStopRecord::encode(std::uint8_t* out) const {
  store_int16(out + 0, line);
  store_int16(out + 2, stop_number);
  route.store(out + 4);
  // The route's length byte and four characters fill bytes 4 to 8.
  out[9] = place;
  out[10] = subway;
  out[11] = static_cast<std::uint8_t>(end_mark);
  store_int16(out + 12, route_link);
}

void RouteStopRecord::decode(const std::uint8_t* in) {
  line = load_int16(in + 0);
  stop_number = load_int16(in + 2);
  route.load(in + 4);
  place = in[9];
  subway = in[10];
  end_mark = static_cast<char>(in[11]);
  route_link = load_int16(in + 12);
}

void StopAreaRecord::encode(std::uint8_t* out) const {
  out[0] = area;
  out[1] = city;
}

void StopAreaRecord::decode(const std::uint8_t* in) {
  area = in[0];
  city = in[1];
}

void ScheduleRecord::encode(std::uint8_t* out) const {
  route.store(out + 0);
  store_int16(out + 4, last_bus);
  store_int16(out + 6, last_saturday_bus);
  out[8] = sunday_service;
  out[9] = headway;
  out[10] = reserved;
}

void ScheduleRecord::decode(const std::uint8_t* in) {
  route.load(in + 0);
  last_bus = load_int16(in + 4);
  last_saturday_bus = load_int16(in + 6);
  sunday_service = in[8];
  headway = in[9];
  reserved = in[10];
}

void PointRecord::encode(std::uint8_t* out) const {
  name.store(out + 0);
  stop_name.store(out + 31);
  blurb.store(out + 62);
  std::copy(reserved.begin(), reserved.end(), out + 263);
}

void PointRecord::decode(const std::uint8_t* in) {
  name.load(in + 0);
  stop_name.load(in + 31);
  blurb.load(in + 62);
  std::copy_n(in + 263, reserved.size(), reserved.begin());
}

void PointIndexEntry::encode(std::uint8_t* out) const { store_int16(out, record_number); }
void PointIndexEntry::decode(const std::uint8_t* in) { record_number = load_int16(in); }

void TimetableKey::encode(std::uint8_t* out) const {
  key.store(out + 0);
  store_int16(out + 5, page);
}

void TimetableKey::decode(const std::uint8_t* in) {
  key.load(in + 0);
  page = load_int16(in + 5);
}

void TimetablePage::encode(std::uint8_t* out) const {
  for (int i = 1; i <= timetable_page_lines; ++i) lines[i].store(out + 80 * (i - 1));
}

void TimetablePage::decode(const std::uint8_t* in) {
  for (int i = 1; i <= timetable_page_lines; ++i) lines[i].load(in + 80 * (i - 1));
}

namespace {

void shift_page(TimetablePage& page, int amount) {
  for (int i = 1; i <= timetable_page_lines; ++i) {
    auto& line = page.lines[i];
    for (std::size_t p = 1; p <= line.size(); ++p) {
      auto code = static_cast<unsigned char>(line.at(p));
      // The sum is an int, and the cast brings it back modulo 256: 0xFB + 7 = 258 is stored as 2.
      line.set_at(p, static_cast<char>(static_cast<unsigned char>(code + amount)));
    }
  }
}

struct AreaCities {
  std::string_view name;
  std::array<std::string_view, 8> cities;
  // Entries of cities from this count on are empty padding.
  int count;
};

// Positions are the numbers stored in the files, less one, so reordering a name changes what
// existing records mean.
constexpr std::array<AreaCities, area_count> areas = {{
    {"Boston",
     {"Allston Brighton", "Central", "Dorchester", "East Boston", "Jamaica Plain", "Mattapan", "Roxbury",
      "South Boston"},
     8},
    {"North", {"Cambridge", "Malden", "Somerville", "Revere", "North Outer"}, 5},
    {"South", {"West Roxbury", "Roslindale", "Quincy", "South Outer"}, 4},
    {"West", {"Belmont", "Brookline", "Newton", "Waltham", "Watertown", "West Outer"}, 6},
}};

}  // namespace

void hide_timetable_page(TimetablePage& page) { shift_page(page, timetable_hidden_shift); }
// Adding 249 after 7 makes 256, which is no change in a byte. Neither function remembers whether a
// page is shifted, so each call must be matched by one of the other.
void reveal_timetable_page(TimetablePage& page) { shift_page(page, 256 - timetable_hidden_shift); }

int city_count(int area) { return area >= 1 && area <= area_count ? areas[area - 1].count : 0; }

std::string_view area_name(int area) { return area >= 1 && area <= area_count ? areas[area - 1].name : ""; }

std::string_view city_name(int area, int city) {
  // An area outside the table has a count of 0, so every city fails here before the table is
  // indexed.
  if (city < 1 || city > city_count(area)) return "";
  return areas[area - 1].cities[city - 1];
}

}  // namespace zolk
