#include "common/name_suggestions.h"

#include <gtest/gtest.h>

namespace zolk {
namespace {

const std::vector<std::string> known = {
    "harvard",       "harvard square", "park street",   "park drive",     "fenway park",
    "fenway",        "kenmore",        "north station", "south station",  "davis",
    "logan airport", "copley",         "museum of fine arts", "brighton center",
};

struct Case {
  const char* typed;
  std::vector<std::string> expected;
};

TEST(ClosestNames, FindsWhatWasMeant) {
  const Case cases[] = {
      {"havard", {"harvard", "harvard square"}},    // a letter missing
      {"harvrad", {"harvard", "harvard square"}},                     // two letters swapped
      {"kenmoor", {"kenmore"}},                      // a letter wrong
      {"nort station", {"north station"}},           // a letter missing in one word
      {"logan", {"logan airport"}},                  // a word missing
      {"museum", {"museum of fine arts"}},           // a point of interest's first word
      {"brighten centre", {"brighton center"}},      // a typo in each word
      {"park", {"park drive", "park street", "fenway park"}},  // every name holding the word, shortest first
  };
  for (const Case& c : cases) EXPECT_EQ(closest_names(c.typed, known), c.expected) << c.typed;
}

TEST(ClosestNames, NothingForNamesFarFromEverything) {
  for (const char* typed : {"xyzzy", "quincy adams", "a", "", "ha"})
    EXPECT_TRUE(closest_names(typed, known).empty()) << typed;
}

TEST(ClosestNames, CaseAndBlanksDoNotMatterAndTheNameItselfIsNotOffered) {
  EXPECT_EQ(closest_names("  HAVARD ", known, 1), std::vector<std::string>{"harvard"});
  EXPECT_EQ(closest_names("fenway", known), std::vector<std::string>{"fenway park"});
}

TEST(ClosestNames, OffersAtMostTheNumberAsked) {
  EXPECT_EQ(closest_names("park", known, 1), std::vector<std::string>{"park drive"});
}

TEST(NotFoundNote, NamesTheSuggestions) {
  EXPECT_EQ(not_found_note("havard", {"harvard", "harvard square"}),
            "no place called \"havard\"; did you mean: harvard, harvard square?");
  EXPECT_EQ(not_found_note("xyzzy", {}), "no place called \"xyzzy\"");
}

}  // namespace
}  // namespace zolk
