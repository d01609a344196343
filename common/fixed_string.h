// A text of fixed capacity N (1 to 255), as the data files and the screens hold
// them: a length and N character bytes. Assigning a longer text keeps its first
// N characters. The bytes beyond the length ("spare" bytes) are kept as they
// were, so that a record read and written again is byte-identical.
// Positions are 1-based, as the system's descriptions number them.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace zolk {

template <std::size_t N>
class FixedString {
  static_assert(N >= 1 && N <= 255, "capacity is 1 to 255");

 public:
  static constexpr std::size_t capacity = N;

  FixedString() = default;
  FixedString(std::string_view text) { assign(text); }  // NOLINT: texts convert implicitly
  FixedString(const char* text) { assign(text); }       // NOLINT
  FixedString(const std::string& text) { assign(text); }  // NOLINT
  template <std::size_t M>
  FixedString(const FixedString<M>& other) {  // NOLINT
    assign(other.view());
  }

  FixedString& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  FixedString& operator=(const char* text) {
    assign(text);
    return *this;
  }
  FixedString& operator=(const std::string& text) {
    assign(text);
    return *this;
  }
  // Texts of another capacity; the same capacity copies all bytes.
  template <std::size_t M>
  FixedString& operator=(const FixedString<M>& other) {
    assign(other.view());
    return *this;
  }

  void assign(std::string_view text) {
    length_ = static_cast<std::uint8_t>(std::min(text.size(), N));
    std::copy_n(text.data(), length_, chars_.begin());
  }
  void append(std::string_view text) {
    std::size_t room = N - length_;
    std::size_t take = std::min(room, text.size());
    std::copy_n(text.data(), take, chars_.begin() + length_);
    length_ = static_cast<std::uint8_t>(length_ + take);
  }
  void append(char c) { append(std::string_view(&c, 1)); }
  void clear() { length_ = 0; }

  std::string_view view() const { return std::string_view(chars_.data(), length_); }
  std::string str() const { return std::string(view()); }
  operator std::string_view() const { return view(); }  // NOLINT
  std::size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }

  // Character at 1-based position 1..N (beyond the length: the spare byte).
  // Positions outside 1..N read as 0 and are not written.
  char at(std::size_t position) const { return position >= 1 && position <= N ? chars_[position - 1] : '\0'; }
  void set_at(std::size_t position, char c) {
    if (position >= 1 && position <= N) chars_[position - 1] = c;
  }
  // Sets the length directly (clamped to N), as editing a field does.
  void set_length(std::size_t length) { length_ = static_cast<std::uint8_t>(std::min(length, N)); }

  // The stored form: the length byte, then N character bytes. A length byte
  // above N is clamped to N when read.
  static constexpr std::size_t stored_size = N + 1;
  void store(std::uint8_t* out) const {
    out[0] = length_;
    std::memcpy(out + 1, chars_.data(), N);
  }
  void load(const std::uint8_t* in) {
    length_ = static_cast<std::uint8_t>(std::min<std::size_t>(in[0], N));
    std::memcpy(chars_.data(), in + 1, N);
  }

  friend bool operator==(const FixedString& a, const FixedString& b) { return a.view() == b.view(); }
  friend bool operator==(const FixedString& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const FixedString& a, const char* b) { return a.view() == std::string_view(b); }
  friend bool operator==(const FixedString& a, const std::string& b) { return a.view() == std::string_view(b); }
  // Byte-wise order: the first differing byte decides; a prefix sorts first.
  friend auto operator<=>(const FixedString& a, const FixedString& b) {
    return compare_bytes(a.view(), b.view()) <=> 0;
  }

 private:
  static int compare_bytes(std::string_view a, std::string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
      auto x = static_cast<unsigned char>(a[i]);
      auto y = static_cast<unsigned char>(b[i]);
      if (x != y) return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
  }

  std::uint8_t length_ = 0;
  std::array<char, N> chars_{};
};

// The texts of capacity 30: place, stop and station names.
using Name = FixedString<30>;
using Text255 = FixedString<255>;

}  // namespace zolk
