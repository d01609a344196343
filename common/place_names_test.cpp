/*
 * Runs a table of typed names through clean_place_name and compares each result, covering the
 * tidying and the station rewrites together.
 */
#include "common/place_names.h"

#include <gtest/gtest.h>

namespace zolk {
namespace {

TEST(CleanPlaceName, TidiesAndRewritesWhatRidersType) {
  struct Case {
    const char* typed;
    const char* here;
    const char* cleaned;
  };
  // "here" with "davis square" configured gives "davis", because the place is filled in before the
  // rewrites. "the" stays, since only "the" with a blank after it is dropped.
  for (auto [typed, here, cleaned] :
       {Case{"  The Harvard ", "here", "harvard"}, Case{"the", "here", "the"}, Case{"theatre district", "here", "theatre district"},
        Case{"O'Brien's Corner", "here", "obrien's corner"}, Case{"'quoted'", "here", "'quoted'"},
        Case{"here", "davis square", "davis"}, Case{"HERE", "kenmore", "kenmore"}, Case{"here", "here", "here"},
        Case{"Davis Square", "here", "davis"}, Case{"Boston", "here", "park street"},
        Case{"Auditorium", "here", "hynes convention ctr/ica"},
        Case{"auditorium station", "here", "hynes convention ctr/ica"},
        Case{"Hynes Convention Center", "here", "hynes convention ctr/ica"},
        Case{"hynes", "here", "hynes"}, Case{"   ", "here", ""}}) {
    Name name = typed;
    clean_place_name(name, here);
    // The quotes make an all-blank input visible in a failure.
    EXPECT_EQ(name.view(), cleaned) << '"' << typed << '"';
  }
}

}  // namespace
}  // namespace zolk
