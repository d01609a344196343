// One request's view of the files read by record number. The planning pass
// opens a scope around each request; inside it "charlie.drv" and "cramdon.drv"
// are checked on disk once (at their first use) and every record read from
// them is kept, so that the thousands of place lookups of the cost estimates
// read nothing twice. Outside a scope every lookup sees the files as they
// stand on disk at that moment.
#pragma once

#include <cstdint>

namespace zolk {

class LookupScope {
 public:
  LookupScope();
  ~LookupScope();
  LookupScope(const LookupScope&) = delete;
  LookupScope& operator=(const LookupScope&) = delete;
};

namespace detail {
inline std::uint64_t lookup_scope_number = 0;  // of the outermost open scope
}

// 0 outside any scope; otherwise a number that differs for every scope, so a
// cache filled in one scope is never taken for another's.
inline std::uint64_t current_lookup_scope() { return detail::lookup_scope_number; }

// What one scope knows, kept while the scope lasts: `fresh()` tells the
// caller whether it must fill the value again.
template <typename Value>
class ScopedValue {
 public:
  // True when the value must be (re)computed: outside a scope always, inside
  // one at its first use.
  bool fresh() {
    std::uint64_t scope = current_lookup_scope();
    if (scope != 0 && scope == scope_) return false;
    scope_ = scope;
    value = Value{};
    return true;
  }
  // Whether the value lasts (a scope is open), as fresh() last found.
  bool scoped() const { return scope_ != 0; }
  Value value{};

 private:
  std::uint64_t scope_ = 0;
};

}  // namespace zolk
