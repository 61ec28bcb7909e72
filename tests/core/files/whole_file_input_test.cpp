// SPDX-License-Identifier: MIT
#include "core/files/whole_file_input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace zandrel {
namespace {

namespace fs = std::filesystem;

// Gives each test an empty temporary folder, named after the process and the test so that parallel
// runs don't meet, and removes it afterwards. The tests put regular files, links and a FIFO in it
// and read them by path or through an open descriptor.
class WholeFileInputTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("zandrel-input-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
};

TEST_F(WholeFileInputTest, ReadsEveryByteOrTellsWhyNotWithoutWaiting) {
  const std::string path = (folder_ / "Caf\u00e9.R20").string();
  // The length is given because the text holds a zero byte, where a plain C string would end. The
  // seven bytes also include CR LF and two that are not valid UTF-8.
  const std::string content("a\r\n\0\xE9\x90z", 7);
  std::ofstream(path, std::ios::binary) << content;
  WholeFileInput input;
  std::string bytes;
  std::string error;
  // The limit equals the size of the file, so a file of exactly the allowed length must still be
  // read.
  EXPECT_TRUE(input.ReadAll(path, content.size(), bytes, error)) << error;
  EXPECT_EQ(bytes, content);

  // Reading a FIFO would wait for a writer that never comes.
  const std::string fifo = (folder_ / "x.R20").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The link shows that the kind of its target is what counts, not that of the link.
  const std::string linkToFifo = (folder_ / "link.R20").string();
  ASSERT_EQ(::symlink(fifo.c_str(), linkToFifo.c_str()), 0);
  // The first limit is one byte below the seven of the file, hence the 6 in its message.
  const struct {
    const char* name;
    std::string path;
    std::size_t maxBytes;
    std::string error;  // empty: any reason
  } refused[] = {
      {"too large", path, content.size() - 1, "it is larger than 6 bytes"},
      {"a folder", folder_.string(), 100, "it is a folder"},
      {"missing", (folder_ / "missing.R20").string(), 100, ""},
      {"a FIFO", fifo, 100, "it is not a regular file"},
      {"a link to a FIFO", linkToFifo, 100, "it is not a regular file"},
      {"a device", "/dev/zero", 100, "it is not a regular file"},
  };
  for (const auto& c : refused) {
    // A message left from the case before would otherwise pass for this one's.
    error.clear();
    EXPECT_FALSE(input.ReadAll(c.path, c.maxBytes, bytes, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    if (!c.error.empty()) {
      EXPECT_EQ(error, c.error) << c.name;
    }
  }
}

TEST_F(WholeFileInputTest, AnOpenFileIsReadFromItsStartAndKeepsItsOffset) {
  const std::string path = (folder_ / "old.R20").string();
  std::ofstream(path, std::ios::binary) << "old bytes";
  const int file = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(file, 0);
  // The offset is moved away from the start, so a plain read from the current position would
  // return "bytes" and fail.
  ASSERT_EQ(::lseek(file, 4, SEEK_SET), 4);
  std::string bytes;
  std::string error;
  EXPECT_TRUE(ReadOpenFile(file, SIZE_MAX, bytes, error)) << error;
  EXPECT_EQ(bytes, "old bytes");
  // Seeking by 0 from the current position reports the offset without moving it. That it works
  // also shows that the descriptor is still open.
  EXPECT_EQ(::lseek(file, 0, SEEK_CUR), 4);
  // The file has nine bytes, one more than allowed here.
  EXPECT_FALSE(ReadOpenFile(file, 8, bytes, error));
  EXPECT_EQ(error, "it is larger than 8 bytes");
  ::close(file);
}

}  // namespace
}  // namespace zandrel
