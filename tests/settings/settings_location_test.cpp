// Where the settings file is: the folder routines of the user-interface kit.
#include <cstdlib>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/file_util.h"
#include "base/utf16.h"
#include "settings_test_environment.h"
#include "stylekit/folders.h"

namespace tx {
namespace {

// Sets environment variables for one test and puts them back afterwards.
class ScopedEnv {
 public:
  // Records a variable's value only on its first Set, so later Sets of the same name still restore
  // the value it had before the test. A variable that was unset is recorded as nullopt so that it
  // is unset again later.
  void Set(const char* name, const std::optional<std::u16string>& value) {
    if (!fSaved.contains(name)) {
      const char* old = std::getenv(name);
      fSaved[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    // A nullopt value removes the variable rather than setting it to an empty string.
    if (value) {
      ::setenv(name, ToUtf8(*value).c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
  // Restores each recorded name exactly once, in map key order. Names set through Set and unset
  // before are removed again.
  ~ScopedEnv() {
    for (const auto& [name, value] : fSaved) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }

 private:
  // Maps each touched variable name to its value before the test; nullopt means it was not set.
  std::map<std::string, std::optional<std::string>> fSaved;
};

// Members are built in declaration order, so fTemp exists before fHome reads its folder. fEnv is
// destroyed first, which puts the environment back before the temporary folder goes away.
class SettingsLocationTest : public ::testing::Test {
 protected:
  // HOME points at the temporary folder without a trailing delimiter. The three cleared variables
  // keep the machine's own settings out of the expected paths.
  SettingsLocationTest() : fHome(ExcludeTrailingDelimiter(fTemp.Folder())) {
    fEnv.Set("HOME", fHome);
    fEnv.Set("XDG_DOCUMENTS_DIR", std::nullopt);
    fEnv.Set("XDG_CONFIG_HOME", std::nullopt);
    fEnv.Set("TX7_SETTINGS_FOLDER", std::nullopt);
  }
  // The expected default suite folder: with HOME=/tmp/h this gives /tmp/h/Documents/textorin7.
  std::u16string Suite() const { return fHome + u"/Documents/textorin7"; }
  // Writes the pointer file into the suite folder. Each call overwrites it; for example, "shared"
  // yields "[Settings]\nfolder=shared\n".
  void WritePointer(std::u16string_view folder) {
    WriteTextFile(Suite() + u"/settings_folder.txt",
                  u"[Settings]\nfolder=" + std::u16string(folder) + u"\n");
  }

  TTempFolder fTemp;
  std::u16string fHome;
  ScopedEnv fEnv;
};

TEST_F(SettingsLocationTest, TheSuiteFolderIsInTheDocumentsFolder) {
  EXPECT_EQ(GetMyDocumentsTextorinFolder(), Suite());
  EXPECT_EQ(Get_Ini_Folder(), Suite());  // no pointer file

  // The user-dirs file names another documents folder.
  WriteTextFile(fHome + u"/.config/user-dirs.dirs",
                u"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                u"XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
  // A "$HOME/" prefix in the user-dirs value is resolved against HOME, and the suite name is
  // appended.
  EXPECT_EQ(GetMyDocumentsTextorinFolder(), fHome + u"/Dokumente/textorin7");
  // "$HOME/" means "no documents folder": the default stands.
  WriteTextFile(fHome + u"/.config/user-dirs.dirs", u"XDG_DOCUMENTS_DIR=\"$HOME/\"\n");
  EXPECT_EQ(GetMyDocumentsTextorinFolder(), Suite());
  // The environment variable comes first.
  fEnv.Set("XDG_DOCUMENTS_DIR", u"/srv/docs");
  // The variable wins even though the user-dirs file is still present, and "/textorin7" is
  // appended to its value.
  EXPECT_EQ(GetMyDocumentsTextorinFolder(), u"/srv/docs/textorin7");
}

TEST_F(SettingsLocationTest, ThePointerFileNamesTheFolder) {
  struct PointerCase {
    const char* name;
    std::u16string folder;
    std::u16string expected;
  };
  // The trailing delimiter is removed, "self" matches in any case, a relative name is resolved
  // under the suite folder, and an empty name gives the suite folder itself.
  const std::vector<PointerCase> cases = {
      {"absolute", u"/srv/textorin/", u"/srv/textorin"},
      {"self is the program's folder", u"self", ExcludeTrailingDelimiter(ProgramFolder())},
      {"Self in any case", u"SELF", ExcludeTrailingDelimiter(ProgramFolder())},
      {"relative to the suite folder", u"shared", Suite() + u"/shared"},
      {"empty is the suite folder", u"", Suite()},
  };
  for (const PointerCase& c : cases) {
    SCOPED_TRACE(c.name);
    WritePointer(c.folder);
    EXPECT_EQ(Get_Ini_Folder(), c.expected);
  }
  // The environment variable overrides the pointer file.
  fEnv.Set("TX7_SETTINGS_FOLDER", u"/etc/textorin/");
  // The variable's trailing delimiter is removed here too, and the pointer file from the last case
  // is ignored.
  EXPECT_EQ(Get_Ini_Folder(), u"/etc/textorin");
}

}  // namespace
}  // namespace tx
