// The small network the information screens are tested on.
#pragma once

#include <string>

#include "tests/fixture.h"

namespace zolk::testing {

// Route 57 runs late and at weekends, 59 has no weekend service and both
// serve oak square; 47 runs on Saturdays but not on Sundays; 86 has more
// stops than the stop list holds; 354 is shown with the stops of 353. C1 and
// C12 are commuter rail lines from a station; C2's far end has a name too
// long for the commuter rail list. Fenway Park is served by kenmore, fifteen
// points by union square allston, one by "auditorium". Timetable pages: 57
// has two, 59 one, 86 only a second one; the rail pages, and the hidden ones.
inline FixtureSources info_network() {
  std::string long_route = "last bus: 11:45 pm\nlast saturday bus: 11 pm\nsunday service: yes\nheadway: 15\n";
  for (int i = 1; i <= 20; ++i) long_route += "Road " + std::to_string(100 + i) + " | Newton\n";
  std::string points =
      "Fenway Park | kenmore | home of the red sox since 1912, with the green monster in left field and the "
      "citgo sign beyond it\n"
      "Hynes Hall | auditorium | conventions\n";
  for (int i = 1; i <= 15; ++i) points += "Allston Point " + std::to_string(10 + i) + " | union square allston\n";
  return {
      {"routes/57.txt",
       "last bus: 1:15 am\nlast saturday bus: 12:45 am\nsunday service: yes\nheadway: 10\n"
       "Watertown Yard | Watertown\nOak Square | Allston Brighton\nUnion Square Allston | Allston Brighton\n"
       "Kenmore | Central\n"},
      {"routes/59.txt",
       "last bus: 6:30 pm\nlast saturday bus: none\nsunday service: no\nheadway: 30\n"
       "Needham Junction | West Outer\nOak Square | Allston Brighton\nWatertown Square | Watertown\n"},
      {"routes/47.txt",
       "last bus: 12:30 am\nlast saturday bus: 6:45 pm\nsunday service: no\nheadway: 20\n"
       "Central Square Cambridge | Cambridge\nDudley Square | Roxbury\n"},
      {"routes/86.txt", long_route},
      {"routes/353.txt",
       "last bus: 7 pm\nlast saturday bus: none\nsunday service: no\nheadway: 40\n"
       "Burlington Mall | North Outer\nBowdoin | Central\n"},
      {"routes/354.txt",
       "last bus: 7:30 pm\nlast saturday bus: none\nsunday service: no\nheadway: 35\n"
       "Woburn Square | North Outer\nState | Central\n"},
      {"routes/C1.txt",
       "last bus: 11:30 pm\nlast saturday bus: none\nsunday service: no\nheadway: 60\n"
       "North Station | Central\nPorter | Cambridge\nFitchburg | West Outer\n"},
      {"routes/C2.txt", "North Station | Central\nHaverhill Bradford Junction Yd | North Outer\n"},
      {"routes/C12.txt",
       "last bus: 11 pm\nlast saturday bus: 10 pm\nsunday service: yes\nheadway: 45\n"
       "South Station | Central\nBack Bay | Central\nFramingham | West Outer\n"},
      {"points.txt", points},
      {"timetables/57.txt", "Route 57 weekdays\n  Watertown   5:30  5:45\n"},
      {"timetables/57y.txt", "Route 57 weekends\n"},
      {"timetables/59.txt", "Route 59 weekdays only\n"},
      {"timetables/86y.txt", "Route 86 second page\n"},
      {"timetables/c1.txt", "North Station lines\n"},
      {"timetables/c1y.txt", "South Station lines\n"},
      {"timetables/qv.txt", "the keepers' note\n"},
      {"timetables/qvy.txt", "transit history\n"},
  };
}

}  // namespace zolk::testing
