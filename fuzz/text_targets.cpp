// The text readers: the configuration file, the line reader under it, and
// zolkdata's text sources.
#include <string>
#include <vector>

#include "common/config_file.h"
#include "common/subway_tables.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_targets.h"
#include "platform/files.h"
#include "tools/data_check.h"
#include "tools/data_source.h"

namespace zolk::fuzz {

namespace {

// Equality of these four settings is what the round trip below is held to.
bool same(const Configuration& a, const Configuration& b) {
  return a.colour_wanted == b.colour_wanted && a.mouse_wanted == b.mouse_wanted && a.here_place == b.here_place &&
         a.sensitivity == b.sensitivity;
}

}  // namespace

// The first byte is the line limit, 0 to 255, and the rest is the file. The same file goes through
// the line reader first and then through the configuration reader and writer.
int configuration(const std::uint8_t* data, std::size_t size) {
  ScratchDir dir;
  dir.clear();
  ByteReader in(data, size);
  const std::size_t longest = in.byte();
  const std::string_view text = in.rest();
  dir.write(configuration_file, text);

  platform::TextFile lines;
  if (lines.open_for_reading(configuration_file) != platform::io::ok) broken("cannot open a file just written");
  std::string line;
  std::size_t read = 0;
  while (!lines.at_end()) {
    if (lines.read_line(line, longest) != platform::io::ok) broken("a line of a regular file failed to read");
    if (line.size() > longest) broken("a line longer than asked for");
    // Each line must use up at least one byte. A reader that stops advancing is caught here
    // instead of looping for ever.
    if (++read > text.size()) broken("more lines than bytes");
  }
  // Closed before the configuration code opens the same file and writes over it.
  lines.close_after_reading();

  // What is read is within its bounds, and once written it reads back the same.
  Configuration first, second, third;
  if (read_configuration(first) != platform::io::ok) broken("a regular configuration file failed to read");
  if (first.sensitivity < 1 || first.sensitivity > 4) broken("a sensitivity outside 1..4");
  if (write_configuration(first) != platform::io::ok) broken("the configuration could not be written");
  if (read_configuration(second) != platform::io::ok) broken("a written configuration failed to read");
  if (write_configuration(second) != platform::io::ok) broken("the configuration could not be written again");
  if (read_configuration(third) != platform::io::ok) broken("a written configuration failed to read");
  // The second reading is compared with the third, not with the first: the first comes from
  // arbitrary bytes, and a value that settles on the first write is no failure.
  if (!same(second, third)) broken("a written configuration reads back differently");
  return 0;
}

// Takes steps of one byte that picks a file name and one chunk that is its text, then builds
// whatever files came together.
int data_sources(const std::uint8_t* data, std::size_t size) {
  // A static's initialiser runs once, so the tables are filled for the first input only and serve
  // the later ones.
  static bool filled = [] {
    fill_subway_tables(2, 4, 6, 9);
    return true;
  }();
  (void)filled;
  static const char* const routes[] = {"1", "47", "66", "C12", "C1", "C10", "qv", "10A", "1234", "x y"};
  static const char* const pages[] = {"47", "47y", "qv", "C12", "66Y", "", "1234y"};
  ByteReader in(data, size);
  SourceFiles files;
  while (!in.empty()) {
    std::uint8_t pick = in.byte();
    std::string name;
    // The remainder by 3 picks the kind of file and the quotient picks the name, wrapped to the
    // list's length. Byte 9 gives routes/C12.txt (0, then 3) and byte 5 gives timetables/47y.txt
    // (2, then 1).
    switch (pick % 3) {
      case 0: name = std::string("routes/") + routes[(pick / 3) % std::size(routes)] + ".txt"; break;
      case 1: name = "points.txt"; break;
      default: name = std::string("timetables/") + pages[(pick / 3) % std::size(pages)] + ".txt"; break;
    }
    auto text = in.chunk();
    // A name picked again replaces the earlier text; an absent chunk leaves the files as they
    // were.
    if (text) files[name] = std::string(*text);
  }
  DataSet set;
  std::vector<SourceError> errors;
  bool built = build_data_set(files, set, errors);
  // Success and an empty error list must go together, whichever way the build ends.
  if (built != errors.empty()) broken("a build that failed without an error, or with errors and no failure");
  for (const SourceError& error : errors)
    if (error.message.empty()) broken("a source error without a message");
  // A refusal is an ordinary outcome for random text, so only built data goes on to the checker.
  if (!built) return 0;
  // Whatever builds, the checker accepts.
  ScratchDir dir;
  dir.clear();
  // The folder was cleared just before, so the checker sees nothing left by an earlier input.
  std::string failure = write_data_set(set, dir.path() + "/out");
  if (!failure.empty()) broken("built data could not be written");
  std::vector<Problem> problems = check_data_dir(dir.path() + "/out");
  if (!problems.empty()) {
    // The first problem is printed before the trap, because broken itself names only the kind of
    // failure.
    std::fprintf(stderr, "%s\n", describe(problems.front()).c_str());
    broken("built data does not check clean");
  }
  return 0;
}

}  // namespace zolk::fuzz
