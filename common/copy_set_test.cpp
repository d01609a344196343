/*
 * Pins the checksum and the record text to fixed literals, in memory alone, so a change to the
 * format on disk fails here.
 */
#include "common/copy_set.h"

#include <gtest/gtest.h>

#include <string>

namespace zolk {
namespace {

std::vector<std::uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

TEST(CopySet, ChecksumIsTheCommonCrc32) {
  EXPECT_EQ(crc32_of(bytes_of("123456789")), 0xCBF43926u);
  EXPECT_EQ(crc32_of({}), 0u);
  EXPECT_EQ(crc_text(0x0292f222u), "0292f222");
  std::uint32_t crc = 0;
  EXPECT_TRUE(read_crc_text("0292f222", crc));
  EXPECT_EQ(crc, 0x0292f222u);
  // One text for each refusal: too short, too long, a non-hex character, a sign and a blank. The
  // last two have the right length, so the length test alone would let them through.
  for (const char* bad : {"292f222", "0292f2220", "0292f22g", "-292f222", " 292f222"})
    EXPECT_FALSE(read_crc_text(bad, crc)) << bad;
}

// The loop over cuts stops before the last two characters because a text ending in "end" or "end"
// and CR already reads as whole.
TEST(CopySet, RecordTextsAreReadOnlyWhole) {
  const std::string whole = record_text("ZOLK copies 1", {"ralph.out 14 0292f222", "alice.out 11 8748d6d7"});
  EXPECT_EQ(whole, "ZOLK copies 1\r\nralph.out 14 0292f222\r\nalice.out 11 8748d6d7\r\nend\r\n");
  std::vector<std::string> body;
  ASSERT_TRUE(read_record_text(bytes_of(whole), "ZOLK copies 1", body));
  EXPECT_EQ(body, (std::vector<std::string>{"ralph.out 14 0292f222", "alice.out 11 8748d6d7"}));
  // An empty body is valid, and the lines of the previous read must be gone from `body`.
  ASSERT_TRUE(read_record_text(bytes_of("ZOLK copies 1\nend\n"), "ZOLK copies 1", body));
  EXPECT_TRUE(body.empty());
  // Every cut short of the whole text, another heading, and lines after the end.
  for (std::size_t length = 0; length + 2 < whole.size(); ++length)
    EXPECT_FALSE(read_record_text(bytes_of(whole.substr(0, length)), "ZOLK copies 1", body)) << length;
  EXPECT_FALSE(read_record_text(bytes_of(whole), "ZOLK install 1", body));
  EXPECT_FALSE(read_record_text(bytes_of(whole + "more\r\n"), "ZOLK copies 1", body));
}

}  // namespace
}  // namespace zolk
