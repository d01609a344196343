#include "dbmanager/closing_screen.h"

#include <optional>

#include "common/data_tables.h"
#include "common/key_answer.h"
#include "common/screen_regions.h"
#include "common/screen_toolkit.h"
#include "dbmanager/commit.h"
#include "dbmanager/manager_state.h"
#include "platform/console.h"
#include "platform/program_exit.h"

namespace zolk {

namespace {
std::optional<platform::ExitHandler> chain_before_start;
platform::ExitHandlerScope closing_exit(show_closing_screen);
}  // namespace

void note_chain_before_start() { chain_before_start = platform::installed_exit_handler(); }

void install_closing_screen() {
  if (chain_before_start)
    closing_exit.install_over(*chain_before_start);
  else
    closing_exit.install();
}

void show_closing_screen() {
  closing_exit.pass_on();

  // A commit that fails here still ends on this screen; its report and status
  // go on to the chain once the maintainer has read the screen.
  std::optional<platform::ProgramEnd> failed_commit;
  if (manager.route_data_changed && !manager.commit_attempted) failed_commit = platform::ending_of(commit_route_files);
  data_tables.stop_names.close_after_reading();
  data_tables.points.close_after_reading();

  platform::set_window(region::whole_screen);
  platform::set_text_colour(platform::colour::white);
  platform::set_text_background(platform::colour::black);
  platform::clear_window();
  set_cursor(true);
  // Beside the frame rather than under it, so the warning stays readable.
  if (manager.last_io_result != 0) {
    platform::go_to(56, 20);
    platform::write_text("File error detected");
    platform::go_to(56, 21);
    platform::write_text("Not reccommended copying");
  }
  draw_box(platform::colour::light_cyan, {24, 17, 54, 23}, true);
  platform::go_to(25, 19);
  platform::write_text("ZOLK Base session finished.");
  platform::go_to(25, 20);
  platform::write_text("To make changes effective to ");
  platform::go_to(25, 21);
  platform::write_text("ZOLK BASE, you must");
  platform::go_to(25, 22);
  platform::write_text("Copy *.out to *.drv");
  platform::go_to(1, 24);
  platform::write_text("Press any key to finish now....");
  read_key_answer();
  if (failed_commit) platform::end_program(*failed_commit);
}

}  // namespace zolk
