#include "planner/unknown_places.h"

#include <gtest/gtest.h>

namespace zolk {
namespace {

TEST(RowsNamingUnknownEnds, EachEndInItsOwnRowsAtTheBoxsWidth) {
  std::vector<std::string> rows = rows_naming_unknown_ends(
      {{"havard", {"harvard", "harvard yard", "harvard avenue"}}, {"xyzzy", {}}});
  EXPECT_EQ(rows, (std::vector<std::string>{"No place called \"havard\"; did you mean: harvard,",
                                            "harvard yard, harvard avenue?", "No place called \"xyzzy\""}));
  for (const std::string& row : rows) EXPECT_LE(row.size(), 51u) << row;
}

// Two long names with three long suggestions each would need eight rows: both
// then offer fewer, down to none, until the notes fit in six.
TEST(RowsNamingUnknownEnds, LongNotesOfferFewerPlacesToFit) {
  const UnknownEnd washington{"washington & walk hill stre",
                              {"washington & walk hill street", "washington & walk hill avenue",
                               "washington & walk hill square"}};
  const UnknownEnd auburn{"mount auburn & belmont stret",
                          {"mount auburn & belmont street", "mount auburn & belmont avenue",
                           "mount auburn & belmont square"}};
  std::vector<std::string> rows = rows_naming_unknown_ends({washington, auburn});
  ASSERT_LE(rows.size(), 6u);
  std::string all;
  for (const std::string& row : rows) all += row + " ";
  EXPECT_NE(all.find("No place called \"washington & walk hill stre\"; did you mean: washington & walk hill street"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("No place called \"mount auburn & belmont stret\"; did you mean: mount auburn & belmont street"),
            std::string::npos)
      << all;
  EXPECT_EQ(all.find("square"), std::string::npos) << all;
  // Thirty-character names with nothing to offer still fit, a row each.
  const UnknownEnd long_name{"abcdefghij abcdefghij abcdefgh", {}};
  EXPECT_EQ(rows_naming_unknown_ends({long_name, long_name}).size(), 2u);
}

}  // namespace
}  // namespace zolk
