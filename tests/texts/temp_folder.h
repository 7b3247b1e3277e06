#ifndef TX_TESTS_TEXTS_TEMP_FOLDER_H_
#define TX_TESTS_TEXTS_TEMP_FOLDER_H_

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "base/utf16.h"

namespace tx {

// A fixture with a private folder for the test's files, removed afterwards.
class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tx_texts_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    fRoot = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(fRoot, ec);
  }
  // Writes a file under the folder and returns its full name.
  std::u16string Write(const std::string& relative, const std::string& content) {
    const std::filesystem::path path = fRoot / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return FromUtf8(path.string());
  }
  // The folder's name without a trailing delimiter, or a name inside it.
  std::u16string Root() const { return FromUtf8(fRoot.string()); }
  std::u16string Path(const std::string& relative) const {
    return FromUtf8((fRoot / relative).string());
  }

  std::filesystem::path fRoot;
};

}  // namespace tx

#endif  // TX_TESTS_TEXTS_TEMP_FOLDER_H_
