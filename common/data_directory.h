// Where a program finds its data files and "tdir.cfg". The programs open their
// files by plain name in the current directory, so choosing the data directory
// is entering it, once, before anything is read:
//   - ZOLK_DATA names the directory when it is set;
//   - otherwise the current directory, except that the planner, started where
//     neither "ralph.drv" nor "tdir.cfg" stands, uses the data installed with
//     it (PREFIX/share/zolk beside PREFIX/bin).
// dbmanager and setup write their files, so they never fall back.
#pragma once

#include <string>

namespace zolk {

enum class DataFallback { none, installed };

struct DataDirectory {
  std::string path;  // absolute; empty when it could not be chosen
  std::string why;   // "ZOLK_DATA", "current directory" or "installed data"
  std::string error; // why the directory cannot be used
  // Where the installed data was looked for in vain (the current directory
  // holding no data), else empty.
  std::string installed_looked_at;
};

// Which directory the rule gives, without entering it.
DataDirectory choose_data_directory(DataFallback fallback);

// The installed data beside the running program, or empty when there is none.
std::string installed_data_directory();

// Enters the directory that the rule gives. Settings that name files by a
// relative path (ZOLK_KEYS=@FILE, ZOLK_PRINTER) are made absolute first, so
// they still mean what the user typed. Returns 0, or 2 after writing to stderr
// why the directory cannot be used. `entered`, when given, receives the choice.
int enter_data_directory(DataFallback fallback, const char* program, DataDirectory* entered = nullptr);

// What --help shows: the directory the program would use now, and on a line of
// its own the note below when it holds no data files.
std::string describe_data_directory(DataFallback fallback);

// Whether none of the eight data files (ralph.drv, norton.drv, cramdon.drv,
// alice.drv, charlie.drv, scullay.drv, kinko.drv, newyork.drv) stands in the
// directory, under any kind of file.
bool holds_no_data_files(const std::string& dir);

// "no data files in DIR (WHY)", with where the installed data was looked for
// too when it was; empty when the chosen directory holds data files.
std::string no_data_files_note(const DataDirectory& chosen);

}  // namespace zolk
