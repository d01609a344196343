// zolkdata install: the copies dbmanager wrote, checked as a whole set, put in
// place of the ".drv" files as one step (common/copy_install.h), with the
// data directory locked against a dbmanager session meanwhile.
#pragma once

#include <ostream>
#include <string>

namespace zolk {

// 0 when the copies were installed or there were none; 1 when the directory
// is in use, the set is not whole or not sound, or a file could not be
// written (then the files in use are the previous ones).
int install_copies(const std::string& dir, std::ostream& out, std::ostream& err);

// What an earlier run left behind in `dir` that is not data: temporaries of
// a writer that died, as lines to show.
void note_stale_temporaries(const std::string& dir, std::ostream& out);

}  // namespace zolk
