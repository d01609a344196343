// The libFuzzer entry of one target; CMake names the target in ZOLK_FUZZ_TARGET.
#include "fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return zolk::fuzz::ZOLK_FUZZ_TARGET(data, size);
}
