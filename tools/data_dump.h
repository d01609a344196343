// Showing a data file as readable text: one record a line, its number and
// its fields as field=value (strings quoted, bytes outside printable ASCII as
// \xNN); what a record refers to (a stop name, an area, a point) follows in
// parentheses, looked up in the files beside it. A timetable page takes a
// heading line and then one line per non-empty page line.
#pragma once

#include <ostream>
#include <string>

#include "tools/data_files.h"

namespace zolk {

// Dumps the file as the given kind. Returns 0, or 1 when it cannot be opened
// or read (said on err). Bytes after the last whole record are reported after
// the records. Fills the subway tables.
int dump_file(const std::string& path, FileKind kind, std::ostream& out, std::ostream& err);

// "12:30 am" for a stored time, or "" when the value is none.
std::string time_text(int time);

}  // namespace zolk
