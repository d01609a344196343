/*
 * Pairs each target's name with its function in one static table, so the returned span stays valid
 * after the call.
 */
#include "fuzz/fuzz_targets.h"

namespace zolk::fuzz {

std::span<const NamedTarget> all_targets() {
  static constexpr NamedTarget targets[] = {
      {"records", records},           {"data_dir", data_dir},       {"data_loading", data_loading},
      {"configuration", configuration}, {"data_sources", data_sources}, {"key_script", key_script},
      {"key_decoder", key_decoder},   {"trip", trip},
  };
  return targets;
}

}  // namespace zolk::fuzz
