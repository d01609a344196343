// Reading a record file from its start in large blocks, as far as the format
// lets records matter, with the keyboard polled between blocks so that Alt-X,
// F6 and the signals that end a program still end it while a large file is
// read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/files.h"

namespace zolk {

// Records read at one time: large enough that a file is read in a few calls,
// small enough that a key is seen at once.
inline constexpr std::size_t scan_block_records = 4096;

// Takes the keys waiting now: Alt-X or F6 ends the program, any other key is
// dropped (as the searches drop keys between their candidates). A signal
// that ends the program is seen here too.
void poll_exit_keys();

// Gives the records of `file`, from its current position, to `visit` one at a
// time (their bytes, `file.record_size()` of them), until `visit` answers
// true or `most` records were given or the file ends. True when `visit`
// answered true. A read error ends the scan as the end of the file does.
bool scan_records(platform::RecordFile& file, std::size_t most,
                  const std::function<bool(const std::uint8_t* record)>& visit);

}  // namespace zolk
