#ifndef TX_TESTS_SETTINGS_SETTINGS_TEST_ENVIRONMENT_H_
#define TX_TESTS_SETTINGS_SETTINGS_TEST_ENVIRONMENT_H_

// Shared by the settings reader tests: the real file system inside a
// temporary folder, with the installation and the user's answers under the
// test's control.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_util.h"
#include "base/utf16.h"
#include "settings/settings_reader_environment.h"

namespace tx {

class TTestSettingsEnvironment : public TFileSystemSettingsEnvironment {
 public:
  bool NetworkCopy() const override { return network; }
  std::u16string ProgramFolder() const override { return program_folder; }
  std::optional<std::u16string> SuiteFolder() const override { return suite_folder; }
  DialogAnswer Ask(DialogKind kind, std::u16string_view text, std::u16string_view,
                   DialogAnswer default_answer) override {
    asked.push_back({kind, std::u16string(text)});
    return answer.value_or(default_answer);
  }

  struct Question {
    DialogKind kind;
    std::u16string text;
  };
  bool network = false;
  std::u16string program_folder = u"/nonexistent-program-folder/";
  std::optional<std::u16string> suite_folder;
  // The host's answer to every question; nullopt: no host (the default
  // answer stands).
  std::optional<DialogAnswer> answer;
  std::vector<Question> asked;
};

// A fresh folder under the temporary folder, removed with the object.
class TTempFolder {
 public:
  TTempFolder() {
    static int counter = 0;
    fPath = std::filesystem::temp_directory_path() /
            ("tx7_settings_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    std::filesystem::remove_all(fPath);
    std::filesystem::create_directories(fPath);
  }
  ~TTempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(fPath, ec);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::filesystem::path& Path() const { return fPath; }
  // The folder as the engine names folders, with a trailing delimiter.
  std::u16string Folder() const { return IncludeTrailingDelimiter(FromPath(fPath)); }

 private:
  std::filesystem::path fPath;
};

// Writes a UTF-8 text file, creating its folder.
inline void WriteTextFile(const std::u16string& name, std::u16string_view text) {
  const std::filesystem::path path = ToPath(name);
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << ToUtf8(text);
}

inline std::string ReadTextFileUtf8(const std::u16string& name) {
  std::ifstream in(ToPath(name), std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace tx

#endif  // TX_TESTS_SETTINGS_SETTINGS_TEST_ENVIRONMENT_H_
