// Data fixtures for tests: a few lines of text sources built into .drv files
// by the same code as `zolkdata build`.
#pragma once

#include <map>
#include <string>

namespace zolk::testing {

// Source files by path relative to the source directory, as data/README.md
// describes them: "routes/47.txt", "points.txt", "timetables/47.txt".
using FixtureSources = std::map<std::string, std::string>;

// Writes the sources into a fresh temporary directory, builds them into
// another fresh temporary directory and returns that one's path (the sources'
// directory is removed again). A source error fails the running test with
// every error the build reported, and the result is then "".
std::string make_fixture_dir(const FixtureSources& sources);

// A small network that exercises every file: two bus routes sharing a stop
// and a subway station, a commuter rail line, schedules, points of interest
// and timetable pages (a hidden one among them).
FixtureSources sample_sources();

// Removes a directory and everything in it.
void remove_fixture_dir(const std::string& dir);

}  // namespace zolk::testing
