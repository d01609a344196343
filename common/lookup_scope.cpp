#include "common/lookup_scope.h"

namespace zolk {

namespace {
int open_scopes = 0;
std::uint64_t scope_number = 0;  // of the outermost open scope
std::uint64_t scopes_opened = 0;
}  // namespace

LookupScope::LookupScope() {
  if (open_scopes++ == 0) scope_number = ++scopes_opened;
}

LookupScope::~LookupScope() {
  if (--open_scopes == 0) scope_number = 0;
}

std::uint64_t current_lookup_scope() { return scope_number; }

}  // namespace zolk
