#include "common/record_scan.h"

#include <algorithm>
#include <vector>

#include "common/screen_toolkit.h"
#include "platform/keyboard.h"
#include "platform/program_exit.h"

namespace zolk {

void poll_exit_keys() {
  while (platform::key_pressed()) {
    if (platform::read_key() != 0) continue;
    if (is_exit_key(platform::read_key())) platform::exit_program(0);
  }
}

bool scan_records(platform::RecordFile& file, std::size_t most,
                  const std::function<bool(const std::uint8_t* record)>& visit) {
  const std::size_t size = file.record_size();
  std::vector<std::uint8_t> block(std::min(most, scan_block_records) * size);
  std::size_t given = 0;
  while (given < most) {
    // A file of one block is read without a look at the keyboard, so that
    // keys typed ahead for what follows stay for it.
    if (given > 0) poll_exit_keys();
    const std::size_t wanted = std::min(most - given, scan_block_records);
    std::size_t read = 0;
    if (file.read_block(block.data(), wanted, read) != platform::io::ok) return false;
    for (std::size_t i = 0; i < read; ++i)
      if (visit(block.data() + i * size)) return true;
    given += read;
    if (read < wanted) return false;
  }
  return false;
}

}  // namespace zolk
