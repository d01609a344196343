// The bus time editor: for one route, the end stops and the schedule summary,
// then new values for the last weekday and Saturday buses, Sunday and holiday
// service and the minutes between buses. The values go into a copy of the
// record, which enters the schedule table (in route order) only when the
// maintainer commits; then "alice.out" is written whole.
#pragma once

#include <string_view>

namespace zolk {

void bus_time_editor();

// " AM" or " PM" for a time of the schedules' 12-hour clock.
std::string_view time_suffix(int time);

}  // namespace zolk
