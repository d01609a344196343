// The ".out" copies the manager writes for the planner to take over:
// "ralph.out" and "norton.out" from the route-stop and area tables, "alice.out"
// from the schedule table, "cramdon.out" from "cramdon.drv". Each is written
// whole or not at all (platform::AtomicFile); a failure is recorded in
// last_io_result and ends the program with status 1 and a report, so the
// closing screen says the copies are incomplete.
#pragma once

#include <string>

namespace zolk {

// Records the failure for the closing screen and ends the program with status
// 1 and the report "WHAT (error CODE)".
[[noreturn]] void file_failure(int code, const std::string& what);

// Drops the records deleted during editing ("XXX") and their area entries,
// keeping the order of the rest, so the table is as it will be written.
void drop_deleted_route_stops();

// Route-stop records 1..count in table order to "ralph.out", and their area
// entries to "norton.out".
void write_route_stop_files();
void write_schedule_file();
// Every record of "cramdon.drv" to "cramdon.out".
void write_stop_name_copy();

// Removes a file left from an earlier run. A missing file is no failure; any
// other failure is left in last_io_result. Returns 0 or the code.
int erase_leftover(const std::string& name);

}  // namespace zolk
