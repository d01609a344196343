// The file seam, tested once for real in a temporary directory.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/test_folder.h"

namespace platform {
namespace {

// Tests name their files relatively, so the folder must be entered before a test body runs; a
// failed ASSERT_TRUE in SetUp keeps the body from running.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(here_.entered()); }
  static void write_bytes(const char* name, const std::string& bytes) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes it,
    // so the bytes are in the file before a test opens it.
    std::ofstream(name, std::ios::binary) << bytes;
  }
  static std::string read_all(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  testing::InFreshFolder here_;
};

TEST_F(FilesTest, OpenGivesDosCodes) {
  RecordFile file(2);
  EXPECT_EQ(file.open_existing("missing.drv"), io::file_not_found);
  // The open gives ENOENT, as for the missing file above; open_failure then stats "no-such-dir"
  // and, not finding it, answers path_not_found.
  EXPECT_EQ(file.open_existing("no-such-dir/x.drv"), io::path_not_found);
  write_bytes("plain", "x");
  // A regular file used as a folder gives ENOTDIR, which dos_code_for_errno maps without that
  // extra stat.
  EXPECT_EQ(file.open_existing("plain/x.drv"), io::path_not_found);
  EXPECT_EQ(file.create("no-such-dir/x.drv"), io::path_not_found);
  EXPECT_EQ(file.close(), io::not_open);
  std::uint8_t record[2];
  EXPECT_EQ(file.read(record), io::not_open);
}

TEST_F(FilesTest, AFolderWeMayNotWriteGivesAccessDenied) {
  if (geteuid() == 0) GTEST_SKIP() << "running as root, which may write into any folder";
  ASSERT_EQ(mkdir("locked", 0500), 0);
  RecordFile file(2);
  EXPECT_EQ(file.create("locked/x.drv"), io::access_denied);
}

// A file its permissions keep us from writing still opens, for reading, and
// a write to it is refused as DOS refuses one to a read-only file.
TEST_F(FilesTest, AWriteToAFileWeMayNotWriteIsAccessDenied) {
  if (geteuid() == 0) GTEST_SKIP() << "running as root, whom a file's permissions do not refuse";
  write_bytes("charlie.drv", "\x01\x02");
  ASSERT_EQ(chmod("charlie.drv", 0444), 0);
  RecordFile file(2);
  // The O_RDWR attempt is refused, so open_existing tries again with O_RDONLY and notes it in
  // read_only_, which write checks before it looks at the record.
  ASSERT_EQ(file.open_existing("charlie.drv"), io::ok);
  std::uint8_t record[2] = {};
  EXPECT_EQ(file.read(record), io::ok);
  EXPECT_EQ(record[1], 2);
  const std::uint8_t replacement[2] = {9, 9};
  ASSERT_EQ(file.seek(0), io::ok);
  EXPECT_EQ(file.write(replacement), io::access_denied);
  // The file holds 2 / 2 = 1 record, and seek allows the position just after the last, so the
  // refusal below comes from write and not from seek.
  ASSERT_EQ(file.seek(1), io::ok);
  EXPECT_EQ(file.write(replacement), io::access_denied);  // an append
  EXPECT_EQ(file.close(), io::ok);
  EXPECT_EQ(read_all("charlie.drv"), "\x01\x02");
  // The same object, given a file it may write, writes again.
  write_bytes("cramdon.drv", "\x01\x02");
  ASSERT_EQ(file.open_existing("cramdon.drv"), io::ok);
  EXPECT_EQ(file.write(replacement), io::ok);
  EXPECT_EQ(file.close(), io::ok);
  EXPECT_EQ(read_all("cramdon.drv"), "\x09\x09");
}

TEST_F(FilesTest, AFullDiskGivesAWriteError) {
  // /dev/full takes the open and refuses every write with "no space left".
  RecordFile records(4);
  // create does not insist on a regular file as open_existing does, so the device opens, and its
  // descriptor keeps O_NONBLOCK.
  ASSERT_EQ(records.create("/dev/full"), io::ok);
  const std::uint8_t record[4] = {1, 2, 3, 4};
  int wrote = records.write(record);
  int closed = records.close();
  EXPECT_TRUE(wrote == io::write_error || closed == io::write_error) << wrote << " " << closed;
  TextFile text;
  ASSERT_EQ(text.create("/dev/full"), io::ok);
  wrote = text.write_line("color");
  closed = text.close();
  EXPECT_TRUE(wrote == io::write_error || closed == io::write_error) << wrote << " " << closed;
}

TEST_F(FilesTest, RecordsReadWriteSeekAndCount) {
  RecordFile file(3);
  ASSERT_EQ(file.create("r.drv"), io::ok);
  for (std::uint8_t n = 1; n <= 3; ++n) {
    std::uint8_t record[3] = {n, n, n};
    ASSERT_EQ(file.write(record), io::ok);
  }
  std::size_t count = 0;
  EXPECT_EQ(file.size(count), io::ok);
  EXPECT_EQ(count, 3u);
  ASSERT_EQ(file.seek(1), io::ok);
  std::uint8_t record[3] = {};
  ASSERT_EQ(file.read(record), io::ok);
  EXPECT_EQ(record[0], 2);
  // The position is byte 6 after record 1 is read, and 6 + 3 is not beyond the 9 bytes of whole
  // records. After the next read it is 9, and 12 is beyond.
  EXPECT_FALSE(file.at_end());
  ASSERT_EQ(file.read(record), io::ok);
  EXPECT_TRUE(file.at_end());
  EXPECT_EQ(file.read(record), io::read_error);
  EXPECT_EQ(file.seek(4), io::read_error);
  // Overwrite record 1 in place.
  ASSERT_EQ(file.seek(0), io::ok);
  std::uint8_t replacement[3] = {9, 9, 9};
  ASSERT_EQ(file.write(replacement), io::ok);
  EXPECT_EQ(file.close(), io::ok);
  EXPECT_EQ(read_all("r.drv"), std::string("\x09\x09\x09\x02\x02\x02\x03\x03\x03"));
}

TEST_F(FilesTest, APartialRecordIsNotRead) {
  write_bytes("p.drv", std::string("\x01\x02\x03\x04\x05", 5));
  RecordFile file(2);
  ASSERT_EQ(file.open_existing("p.drv"), io::ok);
  std::size_t records = 0;
  EXPECT_EQ(file.size(records), io::ok);
  EXPECT_EQ(records, 2u);
  std::uint8_t buffer[20] = {};
  std::size_t count = 0;
  // Twenty bytes are asked for and five arrive, so the odd byte lands in buffer[4], but count is 5
  // / 2 = 2 and the position moves only to 4.
  EXPECT_EQ(file.read_block(buffer, 10, count), io::ok);
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(buffer[3], 4);
  // at_end counts whole records only: 4 + 2 is beyond 2 * 2, although one byte is still unread.
  EXPECT_TRUE(file.at_end());
  std::uint8_t record[2];
  EXPECT_EQ(file.read(record), io::read_error);
}

TEST_F(FilesTest, ReadAtReadsOneRecordAndLeavesThePosition) {
  write_bytes("r.drv", std::string("\x01\x01\x02\x02\x03", 5));
  RecordFile file(2);
  ASSERT_EQ(file.open_existing("r.drv"), io::ok);
  std::uint8_t record[2] = {};
  ASSERT_EQ(file.read_at(1, record), io::ok);
  EXPECT_EQ(record[0], 2);
  EXPECT_EQ(file.read_at(2, record), io::read_error);  // a partial record
  EXPECT_EQ(file.read_at(9, record), io::read_error);
  ASSERT_EQ(file.read(record), io::ok);  // still at record 0
  EXPECT_EQ(record[0], 1);
}

// Only regular files are read, since a FIFO or a device would keep the
// reader waiting: anything else answers at once as a folder does.
TEST_F(FilesTest, SpecialFilesAnswerAtOnceAsAFolder) {
  ASSERT_EQ(mkfifo("fifo", 0600), 0);
  ASSERT_EQ(symlink("/dev/zero", "zero"), 0);
  ASSERT_EQ(mkdir("folder", 0700), 0);
  for (const char* name : {"fifo", "zero", "folder"}) {
    RecordFile records(2);
    // The folder fails in the open itself with EISDIR; the other two open and are then turned away
    // by the S_ISREG check. Both ways end in access_denied.
    EXPECT_EQ(records.open_existing(name), io::access_denied) << name;
    EXPECT_FALSE(records.is_open()) << name;
    EXPECT_EQ(records.reopen_if_changed(name), io::access_denied) << name;
    TextFile text;
    // open_for_reading only sets unreadable_ here and leaves file_ null: read_line fails on the
    // flag, at_end is true for want of a stream, and close clears the flag and returns ok.
    ASSERT_EQ(text.open_for_reading(name), io::ok) << name;
    std::string line = "x";
    EXPECT_EQ(text.read_line(line), io::read_error) << name;
    EXPECT_EQ(line, "") << name;
    EXPECT_TRUE(text.at_end()) << name;
    EXPECT_EQ(text.close(), io::ok) << name;
  }
}

TEST_F(FilesTest, ReopenIfChangedSeesAReplacedMissingOrReturningFile) {
  auto first_byte = [](RecordFile& file) {
    std::uint8_t record[1] = {};
    return file.read_at(0, record) == io::ok ? record[0] : -1;
  };
  write_bytes("p.drv", "a");
  RecordFile file(1);
  ASSERT_EQ(file.reopen_if_changed("p.drv"), io::ok);
  EXPECT_EQ(first_byte(file), 'a');
  write_bytes("new", "b");
  // The open descriptor still refers to the old file with 'a'; the name now leads to another
  // inode, so the identities differ and the file is opened again.
  ASSERT_EQ(std::rename("new", "p.drv"), 0);
  EXPECT_EQ(file.reopen_if_changed("p.drv"), io::ok);
  EXPECT_EQ(first_byte(file), 'b');
  ASSERT_EQ(std::remove("p.drv"), 0);
  // open_existing closes the old descriptor before it tries the name, so a failure leaves nothing
  // open and the removed file can no longer be read through this object.
  EXPECT_EQ(file.reopen_if_changed("p.drv"), io::file_not_found);
  EXPECT_FALSE(file.is_open());
  write_bytes("p.drv", "c");
  EXPECT_EQ(file.reopen_if_changed("p.drv"), io::ok);
  EXPECT_EQ(first_byte(file), 'c');
}

TEST_F(FilesTest, EraseGivesDosCodes) {
  write_bytes("gone", "x");
  EXPECT_EQ(erase_file("gone"), io::ok);
  EXPECT_EQ(erase_file("gone"), io::file_not_found);
}

TEST_F(FilesTest, TextLinesAcceptLfAndCrlfAndKeepTheirStart) {
  write_bytes("t.cfg", "mono\r\nnomouse\n" + std::string(40, 'x') + "\r\n\r\nlast");
  TextFile file;
  ASSERT_EQ(file.open_for_reading("t.cfg"), io::ok);
  std::string line;
  for (const char* expected : {"mono", "nomouse"}) {
    EXPECT_EQ(file.read_line(line, 30), io::ok);
    EXPECT_EQ(line, expected);
  }
  // All 40 characters and the carriage return are consumed though only 30 are kept, so the next
  // read starts at the empty line.
  EXPECT_EQ(file.read_line(line, 30), io::ok);
  EXPECT_EQ(line, std::string(30, 'x'));
  EXPECT_EQ(file.read_line(line, 30), io::ok);
  EXPECT_EQ(line, "");
  EXPECT_EQ(file.read_line(line, 30), io::ok);
  EXPECT_EQ(line, "last");
  EXPECT_TRUE(file.at_end());
  // A blank line in the file gives this same answer, so a caller needs at_end to tell the two
  // apart.
  EXPECT_EQ(file.read_line(line, 30), io::ok);
  EXPECT_EQ(line, "");
}

// A line ends at the longest line a text file may hold, so that no line can
// make the reader read for ever; the longest line itself may end in CRLF.
TEST_F(FilesTest, TextLinesEndAtTheLongestLine) {
  const std::size_t longest = TextFile::longest_line;
  write_bytes("t.cfg", std::string(longest, 'a') + "\r\n" + std::string(longest + 40, 'b') + "\nend\n");
  TextFile file;
  ASSERT_EQ(file.open_for_reading("t.cfg"), io::ok);
  std::string line;
  // The 255 letters and the carriage return make 256 characters, where the loop stops; the line
  // feed is then taken separately, so no empty line follows.
  EXPECT_EQ(file.read_line(line), io::ok);
  EXPECT_EQ(line, std::string(longest, 'a'));
  // This read consumes 256 of the 295 letters and keeps 30; the 257th is no line feed and is
  // pushed back, which leaves 295 - 256 = 39 for the next read.
  EXPECT_EQ(file.read_line(line, 30), io::ok);
  EXPECT_EQ(line, std::string(30, 'b'));
  EXPECT_EQ(file.read_line(line), io::ok);
  EXPECT_EQ(line, std::string(39, 'b'));  // beyond longest_line + 1 characters
  EXPECT_EQ(file.read_line(line), io::ok);
  EXPECT_EQ(line, "end");
}

TEST_F(FilesTest, TextLinesAreWrittenWithCrlf) {
  TextFile file;
  ASSERT_EQ(file.create("w.cfg"), io::ok);
  EXPECT_EQ(file.write_line("color"), io::ok);
  // Text of no length is no error: the line consists of its CRLF alone.
  EXPECT_EQ(file.write_line(""), io::ok);
  EXPECT_EQ(file.close(), io::ok);
  EXPECT_EQ(read_all("w.cfg"), "color\r\n\r\n");
}

}  // namespace
}  // namespace platform
