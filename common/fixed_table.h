// A table of fixed capacity, indexed from 1 as the system's descriptions number
// its tables. The index is always checked: an index out of 1..N (one that came
// from a corrupt data file, say) ends the program with the run-time error
// report instead of reading or writing beside the table.
#pragma once

#include <array>
#include <cstddef>

#include "platform/program_exit.h"

namespace zolk {

inline constexpr int range_check_error = 201;

template <typename T, std::size_t N>
class Table {
 public:
  static constexpr std::size_t capacity = N;

  T& operator[](long index) { return items_[checked(index)]; }
  const T& operator[](long index) const { return items_[checked(index)]; }

  static constexpr bool valid(long index) { return index >= 1 && index <= static_cast<long>(N); }
  void fill(const T& value) { items_.fill(value); }
  T* data() { return items_.data(); }
  const T* data() const { return items_.data(); }

 private:
  static std::size_t checked(long index) {
    if (!valid(index)) platform::run_time_error(range_check_error, "range check error");
    return static_cast<std::size_t>(index - 1);
  }
  std::array<T, N> items_{};
};

}  // namespace zolk
