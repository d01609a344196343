/*
 * Turns the four-line configuration file into a Configuration and back. Reading passes one error
 * code from line to line: once a read fails, the later lines are not tried and their fields take
 * the fallback. Writing normalises the place and the sensitivity first, so what it stores is in a
 * form the reader accepts.
 */
#include "common/config_file.h"

#include <string_view>

#include "common/text.h"
#include "platform/atomic_file.h"
#include "platform/files.h"

namespace zolk {

namespace {

constexpr std::size_t short_line = 30;
constexpr std::size_t long_line = 255;

// A whole number: an optional sign and at least one digit, nothing else.
// Values too large for a sensitivity come back as 0.
int whole_number(std::string_view text, bool& ok) {
  ok = false;
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return 0;
  long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    // Growth stops once value reaches 100000, at most at 999999, so a long run of digits cannot
    // overflow; the loop still goes on to check that the rest are digits.
    if (value < 100000) value = value * 10 + (text[i] - '0');
  }
  ok = true;
  if (value >= 100000) return 0;
  return static_cast<int>(negative ? -value : value);
}

}  // namespace

int read_configuration(Configuration& config, const std::string& file) {
  config.mouse_wanted = false;
  config.sensitivity = 4;
  platform::TextFile text;
  if (int opened = text.open_for_reading(file); opened != platform::io::ok) {
    // A file that cannot be opened leaves the mouse on, unlike one that opens and then fails to
    // read, which turns it off.
    config.colour_wanted = false;
    config.mouse_wanted = true;
    config.here_place = "here";
    return opened;
  }
  int error = platform::io::ok;
  std::string line;

  error = text.read_line(line, short_line);
  config.colour_wanted = error == platform::io::ok && line != "mono";

  if (error == platform::io::ok) error = text.read_line(line, short_line);
  config.mouse_wanted = !(error != platform::io::ok || line == "nomouse");

  config.here_place = "here";
  if (error == platform::io::ok) {
    error = text.read_line(line, short_line);
    if (error == platform::io::ok && !line.empty()) config.here_place = line;
  }

  if (error == platform::io::ok) {
    error = text.read_line(line, long_line);
    bool ok = false;
    int value = whole_number(line, ok);
    // Values such as 0, 5 or -2 parse but leave the 4 set at the top.
    if (error == platform::io::ok && ok && value >= 1 && value <= 4) config.sensitivity = value;
  }
  text.close_after_reading();
  return error;
}

int write_configuration(const Configuration& config, const std::string& file) {
  Name here(trim_and_lower_text(config.here_place.view()));
  if (here.empty()) here = "here";
  int sensitivity = config.sensitivity >= 1 && config.sensitivity <= 4 ? config.sensitivity : 4;
  const std::string lines[] = {
      config.colour_wanted ? "color" : "mono",
      config.mouse_wanted ? "mouse" : "nomouse",
      here.str(),
      std::string(1, static_cast<char>('0' + sensitivity)),
  };
  // Written beside the old file and put in its place only when whole, so a
  // failed write never leaves the programs a damaged configuration.
  platform::AtomicFile text;
  // The single steps are not checked here; commit's code stands for the whole write.
  text.begin(file);
  for (const auto& line : lines) text.write_line(line);
  return text.commit();
}

}  // namespace zolk
