// The printer: a text device that accepts lines, or reports that it is not
// ready. Lines are collected into a job, which end_job() hands to the device:
//  - ZOLK_PRINTER=PATH appends the job to that file or device;
//  - ZOLK_PRINTER=|COMMAND pipes it to the command (run by /bin/sh);
//  - without the setting it is piped to `lp -s` when lp is on the PATH, else
//    to `lpr` when that is, and otherwise the printer is not ready.
//
// Nothing here waits for a printer longer than a moment. A device is opened
// without blocking (a FIFO nobody reads, or a device that is offline, is not
// ready) and has a moment to take the page. A command gets the page on its
// standard input (its output goes to /dev/null) and is not waited for: it is
// given a moment to fail, and a command still running after it counts as
// printing. Commands are reaped as they end (by a SIGCHLD handler, installed
// with the first of them), so none is left a zombie; one that ends with a
// failure is named on stderr when the program ends. Every wait ends when a
// signal ends the program (see Backend::wait_for_descriptor).
#pragma once

#include <chrono>
#include <string_view>

namespace platform {

inline constexpr int printer_not_ready = 160;

// How long a device has to take a page, and a command to fail on it.
inline constexpr std::chrono::milliseconds print_moment{250};
// How long the end of the program waits for print commands still running.
// Those that outlast it are left to finish on their own: they have the whole
// page, and the system reaps them.
inline constexpr std::chrono::milliseconds print_moment_at_exit{1000};

// 0, or printer_not_ready (checked when a job's first line arrives: the
// device is opened then, or the command looked for).
int printer_write_line(std::string_view line);
// Hands the collected lines over; 0, or printer_not_ready when the device
// refused them or did not take them within the moment, or the command failed
// within it.
int printer_end_job(std::chrono::milliseconds moment = print_moment);

// At the end of the program: waits up to the moment for the print commands
// still running, and reports on stderr those that failed.
void let_print_commands_end(std::chrono::milliseconds moment = print_moment_at_exit);

// The print commands started and not yet seen to end.
int print_commands_running();

}  // namespace platform
