// Entering a stop of a route: its name resolved to a subway station or a
// record of "cramdon.drv" (appended there when new), and its area and city
// asked from the tables of areas and cities.
#pragma once

#include <string>
#include <string_view>

#include "common/records.h"

namespace zolk {

// A station name of any subway line, at any position.
bool is_station_name(std::string_view name);

// Sets line, stop_number and subway of the record from the name: a station
// by the last line (in line order) holding it, with the bell; any other name
// by its record of "cramdon.drv". A name the file does not hold yet gets the
// number after its last record, and the answer is true: store_stop_name must
// append it when the stop is stored.
bool resolve_stop_name(RouteStopRecord& record, std::string_view name);
// Appends the name to "cramdon.drv" as the record `number`.
void store_stop_name(std::string_view name, std::int16_t number);

// Asks the area and then the city of a stop, proposing those of the first
// record with the same stop name (a stop being edited finds its own). False
// when the maintainer gave up; the answer is then left as it was.
bool choose_area_city(std::string_view name, StopAreaRecord& answer);

// The names as the editor shows them: the area in 12 characters, the city in
// 18 with a leading blank; "not set" for a number outside the tables.
std::string shown_area_name(int area);
std::string shown_city_name(int area, int city);

}  // namespace zolk
