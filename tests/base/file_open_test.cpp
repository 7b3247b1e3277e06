// Only regular files (or links to them) are ever read: a FIFO, device,
// socket or folder named as a text or a list is refused at once, with its
// kind in the reason, instead of blocking the engine for ever. Named as an
// output, a device or FIFO is written as named.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include "base/file_util.h"
#include "base/text_file.h"
#include "base/utf16.h"

namespace tx {
namespace {

namespace fs = std::filesystem;

class FileOpenTest : public ::testing::Test {
 protected:
  FileOpenTest() {
    fFolder = fs::temp_directory_path() / ("tx7_file_open_" + std::to_string(::getpid()));
    fs::create_directories(fFolder);
    std::ofstream(fFolder / "list.txt") << "the\nof\n";
    fs::create_symlink(fFolder / "list.txt", fFolder / "link.txt");
    fs::create_directory(fFolder / "folder");
    EXPECT_EQ(::mkfifo((fFolder / "fifo").c_str(), 0600), 0);
    fs::create_symlink(fFolder / "fifo", fFolder / "link_to_fifo");
  }
  ~FileOpenTest() override {
    std::error_code ec;
    fs::remove_all(fFolder, ec);
  }
  std::u16string Name(const char* file) const { return FromUtf8((fFolder / file).string()); }

  fs::path fFolder;
};

TEST_F(FileOpenTest, RegularFilesAndLinksToThemAreRead) {
  for (const char* file : {"list.txt", "link.txt"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(ReadTextFile(Name(file)), u"the\nof\n");
    EXPECT_EQ(UnreadableFileReason(Name(file)), "");
    const int fd = OpenRegularFile(Name(file));
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);  // an ordinary descriptor
    EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    ::close(fd);
  }
}

TEST_F(FileOpenTest, SpecialFilesAreRefusedWithoutBlocking) {
  struct Case {
    std::u16string name;
    std::string reason;
  };
  const Case cases[] = {
      {Name("fifo"), "is a FIFO (named pipe), not a regular file"},
      {Name("link_to_fifo"), "is a FIFO (named pipe), not a regular file"},
      {Name("folder"), "is a folder, not a regular file"},
      {u"/dev/null", "is a device, not a regular file"},
      {Name("missing.txt"), "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.name));
    // Run where a hang can be seen and ended: a writer opened on the FIFO
    // releases a reader that waits for one.
    auto read = std::async(std::launch::async, [&] { return ReadTextFile(c.name); });
    if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      const int writer = ::open((fFolder / "fifo").c_str(), O_WRONLY | O_NONBLOCK);
      read.wait();
      if (writer >= 0) ::close(writer);
      ADD_FAILURE() << "reading blocked";
      continue;
    }
    EXPECT_EQ(read.get(), std::nullopt);
    EXPECT_EQ(ReadWholeFile(c.name, 1000), std::nullopt);
    std::string why;
    EXPECT_EQ(OpenRegularFile(c.name, &why), -1);
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    EXPECT_EQ(UnreadableFileReason(c.name), why);
  }
}

// A device or FIFO named as an output is written as named, never replaced;
// a regular file is replaced whole; a folder is refused.
TEST_F(FileOpenTest, DevicesAndFifosAreWrittenAsNamed) {
  const std::vector<std::uint8_t> bytes = {'r', 'o', 'w', 's', '\n'};
  EXPECT_TRUE(IsStreamFile(u"/dev/null"));
  EXPECT_TRUE(WriteFileAsNamed(u"/dev/null", bytes));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  for (const char* fifo : {"fifo", "link_to_fifo"}) {
    SCOPED_TRACE(fifo);
    EXPECT_TRUE(IsStreamFile(Name(fifo)));
    EXPECT_EQ(SaveRefusal(Name(fifo)), "");
    auto read = std::async(std::launch::async, [&] {
      std::ifstream in(fFolder / "fifo", std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    });
    EXPECT_TRUE(WriteFileAsNamed(Name(fifo), bytes));
    EXPECT_EQ(read.get(), "rows\n");
    EXPECT_TRUE(fs::is_fifo(fFolder / "fifo"));
    EXPECT_TRUE(fs::is_symlink(fFolder / "link_to_fifo"));
  }
  EXPECT_FALSE(IsStreamFile(Name("list.txt")));
  EXPECT_TRUE(WriteFileAsNamed(Name("link.txt"), bytes));
  EXPECT_EQ(ReadTextFile(Name("list.txt")), u"rows\n");
  EXPECT_TRUE(fs::is_symlink(fFolder / "link.txt"));
  EXPECT_EQ(SaveRefusal(Name("folder")), "it is a folder");
  EXPECT_FALSE(WriteFileAsNamed(Name("folder"), bytes));
}

}  // namespace
}  // namespace tx
