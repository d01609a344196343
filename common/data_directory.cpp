/*
 * Settles which directory the program works in and moves the process there, so later opens by
 * plain name find the data. choose_data_directory only looks, and leaves a path with its reason,
 * or an error; enter_data_directory acts on that and changes the working directory and the
 * environment of the whole process. Settings must be anchored before chdir, since relative paths
 * resolve against the directory current at that moment.
 */
#include "common/data_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/records.h"

namespace zolk {

namespace fs = std::filesystem;

namespace {

// stat follows links, so a link to a regular file counts, while a directory of that name does not.
bool is_regular(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool holds_data(const fs::path& dir) { return is_regular(dir / "ralph.drv") || is_regular(dir / "tdir.cfg"); }

// Works on the text of the path, so the file need not exist: in /work, "../keys" gives "/keys". If
// the current directory cannot be had, the path comes back unchanged.
std::string absolute_of(const std::string& path) {
  std::error_code failure;
  fs::path full = fs::absolute(path, failure);
  return failure ? path : full.lexically_normal().string();
}

// A relative file named by a setting keeps naming the same file after the
// program has entered its data directory.
void anchor_setting(const char* name, const char* prefix) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return;
  std::string text = value;
  std::string lead = prefix;
  // Without the prefix the value does not name a file in this form, so it stays as typed.
  if (text.compare(0, lead.size(), lead) != 0) return;
  std::string file = text.substr(lead.size());
  if (file.empty() || file[0] == '/' || (lead.empty() && file[0] == '|')) return;
  // In /work, "@keys.txt" becomes "@/work/keys.txt".
  std::string anchored = lead + absolute_of(file);
  ::setenv(name, anchored.c_str(), 1);
}

// PREFIX/share/zolk beside PREFIX/bin of the running program; empty when the
// program cannot be found.
std::string installed_data_place() {
  std::error_code failure;
  fs::path program = fs::read_symlink("/proc/self/exe", failure);
  if (failure) return {};
  // Two steps up from the program file: /usr/bin/NAME gives /usr and so /usr/share/zolk.
  return (program.parent_path().parent_path() / "share" / "zolk").lexically_normal().string();
}

}  // namespace

std::string installed_data_directory() {
  std::string data = installed_data_place();
  // Here "ralph.drv" must stand; unlike in holds_data, "tdir.cfg" alone is not enough.
  if (data.empty() || !is_regular(fs::path(data) / "ralph.drv")) return {};
  return data;
}

DataDirectory choose_data_directory(DataFallback fallback) {
  DataDirectory chosen;
  const char* setting = std::getenv("ZOLK_DATA");
  if (setting != nullptr && *setting != '\0') {
    chosen.why = "ZOLK_DATA";
    struct stat info {};
    // A ZOLK_DATA that is set but unusable ends the choice with an error; falling back would
    // quietly use other data than the user asked for.
    if (::stat(setting, &info) != 0 || !S_ISDIR(info.st_mode)) {
      chosen.error = std::string("ZOLK_DATA=") + setting + " is not a directory";
      return chosen;
    }
    chosen.path = absolute_of(setting);
    return chosen;
  }
  std::error_code failure;
  fs::path here = fs::current_path(failure);
  if (failure) {
    chosen.error = "the current directory cannot be read";
    return chosen;
  }
  chosen.path = here.string();
  chosen.why = "current directory";
  if (fallback == DataFallback::installed && !holds_data(here)) {
    std::string installed = installed_data_directory();
    if (!installed.empty()) {
      chosen.path = installed;
      chosen.why = "installed data";
    } else {
      // `path` stays the current directory; this only lets no_data_files_note say where else was
      // searched.
      chosen.installed_looked_at = installed_data_place();
    }
  }
  return chosen;
}

int enter_data_directory(DataFallback fallback, const char* program, DataDirectory* entered) {
  DataDirectory chosen = choose_data_directory(fallback);
  if (entered != nullptr) *entered = chosen;
  // The process is already there, so relative settings still hold and are left alone.
  if (chosen.error.empty() && chosen.why == "current directory") return 0;
  if (!chosen.error.empty()) {
    std::fprintf(stderr, "%s: %s\n", program, chosen.error.c_str());
    return 2;
  }
  anchor_setting("ZOLK_KEYS", "@");
  anchor_setting("ZOLK_PRINTER", "");
  if (::chdir(chosen.path.c_str()) != 0) {
    std::fprintf(stderr, "%s: cannot enter the data directory %s\n", program, chosen.path.c_str());
    return 2;
  }
  return 0;
}

std::string describe_data_directory(DataFallback fallback) {
  DataDirectory chosen = choose_data_directory(fallback);
  if (!chosen.error.empty()) return "Data directory: none usable (" + chosen.error + ")\n";
  std::string text = "Data directory now: " + chosen.path + " (" + chosen.why + ")\n";
  std::string note = no_data_files_note(chosen);
  if (!note.empty()) text += "  " + note + "\n";
  return text;
}

bool holds_no_data_files(const std::string& dir) {
  for (const char* name : {route_stop_file, stop_area_file, stop_name_file, schedule_file, point_file,
                           point_index_file, timetable_key_file, timetable_page_file}) {
    struct stat info {};
    if (::lstat((fs::path(dir) / name).c_str(), &info) == 0) return false;
  }
  return true;
}

std::string no_data_files_note(const DataDirectory& chosen) {
  // A directory holding only "tdir.cfg" can be chosen as the current one and still get this note,
  // since that file is not among the data files.
  if (!chosen.error.empty() || !holds_no_data_files(chosen.path)) return {};
  std::string note = "no data files in " + chosen.path + " (" + chosen.why + ")";
  if (!chosen.installed_looked_at.empty()) note += ", nor installed in " + chosen.installed_looked_at;
  return note;
}

}  // namespace zolk
