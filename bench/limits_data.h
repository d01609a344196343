// A data set at the limits of the formats, for the benchmarks: the bundled
// sources with generated bus routes added until "ralph.drv" holds 1000
// route-stop records (as many as "norton.drv" may hold areas for), and
// generated points of interest until there are 1000. The generated routes
// pass through stops of the bundled routes, so that the bus searches meet
// them everywhere.
#pragma once

#include <string>

#include "tools/data_source.h"

namespace zolk {

inline constexpr std::size_t limits_route_stops = 1000;
inline constexpr std::size_t limits_points = 1000;

// Adds the generated routes and points to the bundled sources.
void add_limits_sources(SourceFiles& files);

// The bundled sources of source_dir with the additions, built into out_dir.
// Empty on success, else what failed.
std::string build_limits_data(const std::string& source_dir, const std::string& out_dir);

}  // namespace zolk
