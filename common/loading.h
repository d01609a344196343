// Start-up: load_planner prepares a program for work. It reads "tdir.cfg",
// detects the display and the mouse, chooses the palette, fills the subway
// tables, shows the start-up screen with the big map, loads the data files
// and opens the stop-name file, and installs the exit handler that tidies the
// screen at every end of the program.
#pragma once

#include <string>
#include <vector>

#include "platform/files.h"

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

// Opens a data file that may be missing. One that is there but cannot be
// opened (no permission, a folder, a FIFO or a device in its place, a link
// loop) counts as missing too, as on screen; stderr says at the end of the
// run which and why, so that a broken install is told from an empty network.
bool open_data_file(platform::RecordFile& file, const char* name);
// The same for the result of an open already tried: true for success.
bool note_unreadable_data_file(const char* name, int open_result);

// Makes the points file "charlie.drv" the one on disk: kept open while it is
// unchanged, opened again when it was replaced or went missing (once per
// lookup scope). A file that is missing or cannot be opened leaves it closed,
// as open_data_file tells; reads then fail, and callers guard by
// point_index_count or treat a failed read as no point.
void open_points_file();

// Fills point_index from "scullay.drv": at most 1000 entries; a missing file
// gives none.
void load_point_index();

}  // namespace zolk
