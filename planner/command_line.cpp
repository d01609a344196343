/*
 * Scans the arguments once: the words before the first "to" become the start, the rest the
 * destination, and a request that does not fit comes back as a default CommandLine with its mode
 * off. add_word builds both forms of a name together. end_with_message_frame stores its message
 * before it draws, since the exit call ends the program.
 */
#include "planner/command_line.h"

#include "common/screen_regions.h"
#include "common/screen_toolkit.h"
#include "common/text.h"
#include "platform/console.h"
#include "platform/program_exit.h"

namespace zolk {

CommandLine command_line;
std::string command_line_message;
bool command_line_trip_found = false;

namespace {

void add_word(Text255& built, std::string& typed, const std::string& word) {
  built.append(' ');
  built.append(lower_text(word));
  typed += (typed.empty() ? "" : " ") + word;
}

}  // namespace

CommandLine read_command_line(const std::vector<std::string>& arguments) {
  CommandLine result;
  const std::size_t count = arguments.size();
  if (count <= 3) return result;

  result.command_line_start = lower_text(arguments[0]);
  if (result.command_line_start != "from") return CommandLine{};
  // The start field held the first word for the test above; left there, "from" would head the
  // start name.
  result.command_line_start.clear();

  std::size_t index = 1;
  Text255 word;
  do {
    // Counts the arguments used so far, so the word in hand is arguments[index - 1].
    ++index;
    word = lower_text(arguments[index - 1]);
    if (word != "to") add_word(result.command_line_start, result.typed_start, arguments[index - 1]);
  } while (index < count && word != "to");
  if (index >= count) return CommandLine{};

  result.command_line_mode = true;
  while (index < count) {
    ++index;
    word = lower_text(arguments[index - 1]);
    if (word != "to") add_word(result.command_line_dest, result.typed_dest, arguments[index - 1]);
  }
  return result;
}

void end_with_message_frame(std::string_view message) {
  command_line_message = message;
  platform::set_text_background(platform::colour::black);
  platform::set_window(region::whole_screen);
  platform::clear_window();
  draw_box(platform::colour::white, {20, 10, 50, 15}, true);
  platform::go_to(22, 12);
  write_line(message);
  platform::exit_program(0);
}

}  // namespace zolk
