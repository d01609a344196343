/*
 * Counts nested scopes, so that the outermost one alone takes a new number and clears it on
 * closing.
 */
#include "common/lookup_scope.h"

namespace zolk {

namespace {
int open_scopes = 0;
std::uint64_t scopes_opened = 0;
}  // namespace

LookupScope::LookupScope() {
  if (open_scopes++ == 0) detail::lookup_scope_number = ++scopes_opened;
}

LookupScope::~LookupScope() {
  if (--open_scopes == 0) detail::lookup_scope_number = 0;
}

}  // namespace zolk
