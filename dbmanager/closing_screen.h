// The exit handler of the manager: every way out of the program, once the
// start-up checks have passed, ends on the closing screen, which tells the
// maintainer to copy "*.out" over "*.drv", or warns that the copies are
// incomplete after a failed file operation.
#pragma once

namespace zolk {

// Notes the exit chain as it stands before start-up.
void note_chain_before_start();
// Installs show_closing_screen as the exit handler; the chain it passes on to
// is the one before start-up (the loading's own handler is superseded).
void install_closing_screen();

// The handler. When route data were changed and no commit ran yet (Alt-X or
// F6 in a prompt, a run-time error), it commits first, so the copies never go
// out unsorted with stale links.
void show_closing_screen();

}  // namespace zolk
