// The fuzz targets: each feeds the fuzzer's bytes to one reader or decoder of
// the system and stops the process (a trap) when the result breaks what the
// reader promises. The same functions serve the libFuzzer binaries of
// `make fuzz` and the corpus replay that `make test` runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace zolk::fuzz {

using Target = int (*)(const std::uint8_t* data, std::size_t size);

// Every record type decoded from the bytes and encoded again.
int records(const std::uint8_t* data, std::size_t size);
// The eight data files and the editor's four ".out" copies made from the
// bytes, checked and dumped as zolkdata does.
int data_dir(const std::uint8_t* data, std::size_t size);
// The eight data files made from the bytes, loaded as a program loads them at
// start-up, every stop's name read back and timetable pages shown.
int data_loading(const std::uint8_t* data, std::size_t size);
// "tdir.cfg" made from the bytes, read, written and read again; and the line
// reader on the same bytes.
int configuration(const std::uint8_t* data, std::size_t size);
// Text sources made from the bytes, built into records; what builds must check
// clean.
int data_sources(const std::uint8_t* data, std::size_t size);
// The bytes as a key script.
int key_script(const std::uint8_t* data, std::size_t size);
// The bytes as what curses delivers: keys, bursts and mouse reports.
int key_decoder(const std::uint8_t* data, std::size_t size);
// A whole command-line trip: the request and every data file from the bytes.
int trip(const std::uint8_t* data, std::size_t size);

struct NamedTarget {
  std::string_view name;
  Target run;
};

// Every target, by the name its corpus folder and fuzzing binary carry.
std::span<const NamedTarget> all_targets();

}  // namespace zolk::fuzz
