// The ".out" copies the manager writes for the planner to take over:
// "ralph.out" and "norton.out" from the route-stop and area tables, "alice.out"
// from the schedule table, "cramdon.out" from "cramdon.drv". They are written
// together as one set with its manifest (common/copy_set.h), every time; a
// failure is recorded in last_io_result and ends the program with status 1
// and a report, so the closing screen says the copies are incomplete.
#pragma once

#include <string>

namespace zolk {

// Records the failure for the closing screen and ends the program with status
// 1 and the report "WHAT (error CODE)".
[[noreturn]] void file_failure(int code, const std::string& what);

// Drops the records deleted during editing ("XXX") and their area entries,
// keeping the order of the rest, so the table is as it will be written.
void drop_deleted_route_stops();

// The set from the tables as they stand: route-stop records 1..count in table
// order to "ralph.out", their area entries to "norton.out", the schedules to
// "alice.out", and with `with_stop_names` every record of "cramdon.drv" to
// "cramdon.out" (the final commit).
void write_copies(bool with_stop_names);
// After a route edit and after a schedule edit: the set without "cramdon.out".
void write_route_stop_files();
void write_schedule_file();

// Removes a file left from an earlier run. A missing file is no failure; any
// other failure is left in last_io_result, which the closing screen reports.
void erase_leftover(const std::string& name);

}  // namespace zolk
