/*
 * Pads the bundled source texts up to the format limits and builds a data set from them.
 * bundled_stops reads the route sources first, so that add_limits_sources knows how many records
 * exist and which stops the generated routes and points can borrow. build_limits_data runs the
 * chain of reading, padding, building and writing, and turns the collected errors into text when a
 * step before the writing fails.
 */
#include "bench/limits_data.h"

#include <map>
#include <sstream>
#include <vector>

#include "common/subway_tables.h"
#include "tools/data_source.h"

namespace zolk {

namespace {

// Cuts blanks, tabs and carriage returns at both ends, so CR LF sources parse like LF ones. Text
// made of nothing else comes back empty.
std::string trimmed(const std::string& text) {
  std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The stops of the route sources (name -> neighbourhood) and how many
// route-stop records they make.
struct BundledStops {
  std::map<std::string, std::string> neighbourhoods;
  std::size_t records = 0;
};

BundledStops bundled_stops(const SourceFiles& files) {
  BundledStops stops;
  for (const auto& [path, text] : files) {
    if (path.rfind("routes/", 0) != 0) continue;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
      std::string t = trimmed(line);
      std::size_t bar = t.find('|');
      if (t.empty() || t[0] == '#' || bar == std::string::npos) continue;
      std::string rest = t.substr(bar + 1);
      std::string problem;
      std::string name = stored_name(t.substr(0, bar), problem);
      // A name met on several routes keeps one entry, with the neighbourhood read last, while
      // records grows for each line. Without a second bar the rest of the line is the
      // neighbourhood.
      stops.neighbourhoods[name] = trimmed(rest.substr(0, rest.find('|')));
      ++stops.records;
    }
  }
  return stops;
}

}  // namespace

void add_limits_sources(SourceFiles& files) {
  BundledStops bundled = bundled_stops(files);
  std::vector<std::pair<std::string, std::string>> stops(bundled.neighbourhoods.begin(), bundled.neighbourhoods.end());
  const std::size_t n = stops.size();
  constexpr std::size_t route_length = 22;

  std::size_t records = bundled.records;
  // With 980 bundled records, route 1 takes the remaining 20 and the loop ends, so the last route
  // may be shorter than route_length.
  for (int route = 1; records < limits_route_stops; ++route) {
    std::string text = "last bus: 12:30 am\nlast saturday bus: 6:45 pm\nsunday service: yes\nheadway: 15\n\n";
    std::string neighbourhood = "Central";
    for (std::size_t k = 0; k < route_length && records < limits_route_stops; ++k, ++records) {
      // Seven of a full route's 22 stops are bundled ones (k = 1, 4 and so on to 19); the two
      // lanes after each take over its neighbourhood.
      if (k % 3 == 1) {
        // A bundled stop, spread over the whole list and different along one route.
        const auto& stop = stops[(static_cast<std::size_t>(route) * 7 + k * 13) % n];
        text += stop.first + " | " + stop.second + "\n";
        neighbourhood = stop.second;
      } else {
        text += "limits lane " + std::to_string(route) + " " + std::to_string(k) + " | " + neighbourhood + "\n";
      }
    }
    files["routes/G" + std::to_string(route) + ".txt"] = text;
  }

  std::string& points = files["points.txt"];
  std::size_t point_count = 0;
  std::istringstream lines(points);
  for (std::string line; std::getline(lines, line);) {
    std::string t = trimmed(line);
    if (!t.empty() && t[0] != '#') ++point_count;
  }
  // Without this, a last line lacking its newline would run into the first generated point.
  if (!points.empty() && points.back() != '\n') points += '\n';
  for (std::size_t p = 1; point_count < limits_points; ++p, ++point_count)
    points += "limits point " + std::to_string(p) + " | " + stops[(p * 11) % n].first + " | .\n";
}

std::string build_limits_data(const std::string& source_dir, const std::string& out_dir) {
  fill_subway_tables(2, 4, 6, 9);
  std::vector<SourceError> errors;
  SourceFiles files;
  DataSet data;
  if (read_source_dir(source_dir, files, errors)) {
    add_limits_sources(files);
    if (build_data_set(files, data, errors)) return write_data_set(data, out_dir);
  }
  std::string text;
  for (const auto& error : errors) text += describe(error) + "\n";
  return text;
}

}  // namespace zolk
