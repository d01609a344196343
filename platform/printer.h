// The printer: a text device that accepts lines, or reports that it is not
// ready. Lines are collected into a job, which end_job() hands to the device:
//  - ZOLK_PRINTER=PATH appends the job to that file or device;
//  - ZOLK_PRINTER=|COMMAND pipes it to the command (run by /bin/sh);
//  - without the setting it is piped to `lp -s` when lp is on the PATH, else
//    to `lpr` when that is, and otherwise the printer is not ready.
#pragma once

#include <string_view>

namespace platform {

inline constexpr int printer_not_ready = 160;

// 0, or printer_not_ready (checked when a job's first line arrives).
int printer_write_line(std::string_view line);
// Sends the collected lines; 0, or printer_not_ready when the device refused them.
int printer_end_job();

}  // namespace platform
