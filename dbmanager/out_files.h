// The ".out" copies the manager writes for the planner to take over:
// "ralph.out" and "norton.out" from the route-stop and area tables, "alice.out"
// from the schedule table, "cramdon.out" from "cramdon.drv". Each is written
// whole or not at all (platform::AtomicFile); a failure is recorded in
// last_io_result and ends the program with status 1 and a report, so the
// closing screen says the copies are incomplete.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zolk {

// Route-stop records 1..count in table order to "ralph.out", and their area
// entries to "norton.out".
void write_route_stop_files();
void write_schedule_file();
// Every record of "cramdon.drv" to "cramdon.out".
void write_stop_name_copy();

// Replaces the named file by the bytes, whole or not at all; a failure ends
// the program as end_on_file_error does.
void replace_or_fail(const char* name, const std::vector<std::uint8_t>& bytes);

// Ends the program after a failed file operation: the code is kept in
// last_io_result for the closing screen, and the program ends with status 1
// and a report naming what failed.
[[noreturn]] void end_on_file_error(int result, const std::string& what);

// Removes a file left from an earlier run. A missing file is no failure; any
// other failure is left in last_io_result. Returns 0 or the code.
int erase_leftover(const std::string& name);

}  // namespace zolk
