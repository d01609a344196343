// Points of interest read from "charlie.drv" by record number (from 1, as the
// point index gives it). A number from a data file is never trusted: one
// below 1 or past the end of the file is a read error.
#pragma once

#include "common/records.h"
#include "platform/files.h"

namespace zolk {

// Reads record `number` of `file` without moving its position: 0, or the DOS
// code of the failed read.
[[nodiscard]] int read_point_record(platform::RecordFile& file, int number, PointRecord& point);

// The same from the open points file (data_tables.points). Inside a lookup
// scope each record is read once, and a failed read stays failed.
[[nodiscard]] int read_point_record(int number, PointRecord& point);

}  // namespace zolk
