// Start-up: load_planner prepares a program for work. It reads "tdir.cfg",
// detects the display and the mouse, chooses the palette, fills the subway
// tables, shows the start-up screen with the big map, loads the data files
// and opens the stop-name file, and installs the exit handler that tidies the
// screen at every end of the program.
#pragma once

#include <string>
#include <vector>

namespace zolk {

// `arguments` are the program's command-line arguments (without the program
// name); only the monochrome switches among them matter here.
void load_planner(const std::vector<std::string>& arguments);

// The route stops with their groups, the schedules with their evening flags,
// the areas, the commuter rail codes, and "cramdon.drv" opened: loading's
// steps after the point index. Missing files give empty tables; a missing
// "norton.drv" also leaves the rail codes unset and "cramdon.drv" closed.
void load_data_files();

// The schedule table from "alice.drv" and the area table from "norton.drv",
// each from its own file whatever the others hold; a missing file gives an
// empty table (load_stop_areas then answers false).
void load_schedules();
bool load_stop_areas();

// After route_stops changed (route_stop_count records): the marker after the
// last record and stop_group_first, the first record of each stop's run.
void mark_route_stop_runs();

// Runs at every end of the program, then passes control on.
void exit_handler();

// Makes the points file "charlie.drv" the one on disk: kept open while it is
// unchanged, opened again when it was replaced or went missing (once per
// lookup scope). A missing file is no error (reads then fail, and callers
// guard by point_index_count); any other failure to open it ends the program
// with the run-time error report.
void open_points_file();

// Fills point_index from "scullay.drv": at most 1000 entries; a missing file
// gives none.
void load_point_index();

}  // namespace zolk
