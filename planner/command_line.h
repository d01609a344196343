// Reading a trip from the planner's command line: the word from, the words of
// the start, the word to, the words of the destination.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/fixed_string.h"

namespace zolk {

struct CommandLine {
  bool command_line_mode = false;  // a complete request was given
  Text255 command_line_start;      // as built: each word after one blank
  Text255 command_line_dest;
  // The same words as they were typed, case kept, joined by single blanks.
  std::string typed_start, typed_dest;
};

// The request, as the words of the command line build it. Read only when
// there are more than 3 arguments; the first must be "from" (in any case), and
// at least one argument must follow the first "to" after it. Later "to" words
// are dropped from the destination.
CommandLine read_command_line(const std::vector<std::string>& arguments);

// The request the planner was started with; the request entry takes its names.
extern CommandLine command_line;

// How a command-line trip ends with a message instead of an itinerary: the
// screen cleared, the message in a frame, and the end of the program with
// exit code 0.
[[noreturn]] void end_with_message_frame(std::string_view message);

// The message the command-line trip ended with; empty until then.
extern std::string command_line_message;
// Set when the command-line trip ends with its itinerary.
extern bool command_line_trip_found;

}  // namespace zolk
