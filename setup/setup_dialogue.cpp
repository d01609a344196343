#include "setup/setup_dialogue.h"

#include <string>

#include "common/config_file.h"
#include "common/field_editor.h"
#include "common/key_answer.h"
#include "common/run_mode.h"
#include "common/screen_regions.h"
#include "common/screen_toolkit.h"
#include "common/text.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/program_exit.h"

namespace zolk {

namespace {

constexpr const char* title = "Setup for ZOLK the Bus";

// Insert or overwrite in the place field; a change lasts into a repeated pass.
bool insert_mode = false;

// Every way out leaves the terminal as the program found it: the cursor on,
// the remembered attribute, a clear screen.
void setup_exit_handler();
platform::ExitHandlerScope setup_exit(setup_exit_handler);

void setup_exit_handler() {
  setup_exit.pass_on();
  set_cursor(true);
  platform::set_text_attribute(run_mode.saved_text_attr);
  platform::set_window(region::whole_screen);
  platform::clear_window();
}

// The title, a cleared frame from (21,9) to (frame_right,18), and the cleared
// window (22,10)-(inner_right,17) that the question is written in.
void open_question(int frame_right, int inner_right) {
  platform::set_window(region::whole_screen);
  write_at(24, 7, title);
  draw_box(platform::colour::white, {21, 9, frame_right, 18}, true);
  platform::set_window({22, 10, inner_right, 17});
  platform::clear_window();
}

bool is_yes(char key) { return key == 'Y' || key == 'y'; }
bool is_no(char key) { return key == 'N' || key == 'n'; }

// Questions 1 and 2 take only Y or N; any other key ends the program.
bool yes_or_no_or_end(char key) {
  if (!is_yes(key) && !is_no(key)) platform::exit_program(0);
  return is_yes(key);
}

SetupChoices ask_questions() {
  SetupChoices choices;
  set_cursor(false);
  platform::clear_window();
  platform::end_line();
  platform::set_window(region::whole_screen);
  write_at(24, 7, title);

  draw_box(platform::colour::white, {21, 9, 69, 18}, true);
  platform::set_window({22, 10, 60, 17});
  platform::clear_window();
  write_at(2, 2, "Are you using a color monitor?");
  write_at(2, 3, "<Y> for yes");
  write_at(2, 4, "<N> for no.");
  choices.colour = yes_or_no_or_end(read_answer_key());

  open_question(69, 68);
  write_at(2, 2, "Mouse installed? (Serial mouse only)");
  write_at(2, 3, "<Y> for yes");
  write_at(2, 4, "<N> for no");
  choices.mouse = yes_or_no_or_end(read_answer_key());

  open_question(75, 74);
  write_at(2, 2, "Give ZOLK place to call \"here\" ?");
  write_at(2, 3, "This is optional.");
  write_at(2, 5, "<Y> for yes");
  write_at(2, 6, "<N> for no");
  char key = read_answer_key();
  choices.here_place = "here";
  if (is_yes(key)) {
    platform::clear_window();
    write_at(2, 3, "Place for \"here\": ");
    // Used length 0: "here" stands in the field until the first key replaces it.
    edit_field(choices.here_place, 0, 30, insert_mode, plain_field_options());
    trim_and_lower(choices.here_place);
    if (choices.here_place.empty()) choices.here_place = "here";
  }

  platform::end_line();
  platform::end_line();
  platform::set_window(region::setup_frame.inside());
  platform::clear_window();
  platform::go_to(2, 2);
  write_line("Choose Mouse Sensitivity:   1   2   3   4");
  platform::write_text("  1 is slow,  4 is fast");
  key = read_answer_key();
  choices.sensitivity = key >= '1' && key <= '4' ? key : '4';
  return choices;
}

bool confirmed(const SetupChoices& choices) {
  platform::clear_window();
  platform::set_window(region::whole_screen);
  // The shorter title would leave the end of the longer one standing beside it.
  write_at(24, 7, std::string(std::string_view(title).size(), ' '));
  write_at(24, 7, "\"ZOLK the Bus\"");
  draw_box(platform::colour::white, region::setup_frame, true);
  platform::set_window(region::setup_frame.inside());
  platform::clear_window();
  write_at(3, 2, "Settings completed. Correct?:");
  write_at(3, 4, "MOUSE:      ");
  platform::write_text(choices.mouse ? " yes " : " no ");
  write_at(3, 5, "COLOR:      ");
  platform::write_text(choices.colour ? " yes " : "no ");
  write_at(3, 6, "HERE PLACE:  ");
  platform::write_text(choices.here_place == "here" ? std::string(" none ") : " " + choices.here_place.str());
  write_at(3, 7, "Mouse Sens:      ");
  platform::write_char(choices.sensitivity);
  platform::set_window(region::whole_screen);
  write_at(23, 20, "Correct?:");
  write_at(23, 22, "<Y>es  <N>o");
  return is_yes(read_answer_key());
}

// The file is replaced whole or not at all; a failure stays on the screen
// until a key is pressed and ends the program with status 1.
[[noreturn]] void write_choices(const SetupChoices& choices) {
  Configuration config;
  config.colour_wanted = choices.colour;
  config.mouse_wanted = choices.mouse;
  config.here_place = choices.here_place;
  config.sensitivity = choices.sensitivity - '0';
  int result = write_configuration(config, configuration_file);
  if (result == platform::io::ok) {
    set_cursor(true);
    platform::exit_program(0);
  }
  platform::set_window(region::whole_screen);
  if (result == platform::io::write_error) {
    write_at(40, 12, "Error writing tdir.cfg");
    write_at(40, 13, "Nothing was changed");
  } else {
    write_at(40, 12, "You must have an unwriteprotected disk");
    write_at(40, 13, "In current drive");
  }
  if (platform::read_key() == 0) platform::read_key();
  // Reported on stderr too, once the terminal is restored, for scripts.
  platform::end_program(1, "cannot write " + std::string(configuration_file) + " (DOS error " +
                               std::to_string(result) + ")");
}

}  // namespace

char read_answer_key() {
  KeyAnswer key = read_question_key();
  return key.extended() ? 'n' : static_cast<char>(key.code);
}

void run_setup() {
  run_mode.saved_text_attr = platform::text_attribute();
  setup_exit.install();
  SetupChoices choices;
  do {
    choices = ask_questions();
  } while (!confirmed(choices));
  write_choices(choices);
}

}  // namespace zolk
