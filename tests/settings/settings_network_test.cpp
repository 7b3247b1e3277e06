// The NETWORK section: moving to a network read/write folder, reading its
// settings file, or copying the installation's user files there.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "base/file_util.h"
#include "settings/settings_file_reader.h"
#include "settings/settings_store.h"
#include "settings_test_environment.h"

namespace tx {
namespace {

// The span in each settings file shows which file supplied the later sections. It is 50 in the
// local file, 60 in the network folder's own file and 77 in the program's copy.
class SettingsNetworkTest : public ::testing::Test {
 protected:
  // Every folder lies under one temporary folder. Only the local folder is created up front; the
  // network folder exists only when a test writes into it.
  SettingsNetworkTest()
      : fLocal(fTemp.Folder() + u"local/"),
        fFile(fLocal + u"textorin7.ini"),
        fNetwork(fTemp.Folder() + u"network/"),
        fProgram(fTemp.Folder() + u"program/") {
    ForceDirectories(fLocal);
    fEnv.program_folder = fProgram;
    // The installation's user files.
    WriteTextFile(fProgram + u"textorin7.ini", u"[TAGS]\ntag search span=77\n");
    WriteTextFile(fProgram + u"html_entities.txt", u"&amp;=&\n");
    WriteTextFile(fProgram + u"interfaces/english.lng", u"english");
    // A non-.lng file in interfaces, used to show that only interface files are copied.
    WriteTextFile(fProgram + u"interfaces/readme.txt", u"not an interface file");
  }

  // Overwrites the local settings file and reads it into fStore. fStore is not reset between
  // calls, so tests that read more than once must reset it themselves.
  TSettingsFileRead Read(std::u16string_view local_ini) {
    WriteTextFile(fFile, local_ini);
    return ReadSettingsFile(fFile, fStore, fEnv);
  }
  // Builds a local file whose NETWORK section names the folder and whose TAGS section sets span
  // 50.
  std::u16string MoveTo(const std::u16string& folder) const {
    return u"[NETWORK]\nnetwork-read/write folder=\"" + folder +
           u"\"\n[TAGS]\ntag search span=50\n";
  }

  TTempFolder fTemp;
  std::u16string fLocal;
  std::u16string fFile;
  std::u16string fNetwork;
  std::u16string fProgram;
  TSettingsStore fStore;
  TTestSettingsEnvironment fEnv;
};

// The network folder already holds a settings file, so the reader switches to it and takes the
// later sections from it. That is why the span is 60 and the text folder is under the network
// folder.
TEST_F(SettingsNetworkTest, ReadsTheNetworkFoldersSettingsFile) {
  WriteTextFile(fNetwork + u"textorin7.ini", u"[TAGS]\ntag search span=60\n");
  const TSettingsFileRead read = Read(MoveTo(fNetwork));
  EXPECT_EQ(read.file_read, fNetwork + u"textorin7.ini");
  EXPECT_EQ(read.moved_to_folder, fNetwork);
  EXPECT_EQ(fStore.GetUserReadWriteFolder(), fNetwork);
  EXPECT_TRUE(FolderExists(fNetwork + u"interfaces"));
  // Every further section comes from the network folder's file.
  EXPECT_EQ(fStore.GetIgnoreTagsSpan(), 60);
  EXPECT_EQ(fStore.GetDefaultTextFolder(), fNetwork + u"text");
  // Nothing was copied.
  EXPECT_FALSE(FileExists(fNetwork + u"html_entities.txt"));
}

TEST_F(SettingsNetworkTest, CopiesTheUserFilesIntoANewFolder) {
  const TSettingsFileRead read = Read(MoveTo(fNetwork));
  // A new folder gets copies, but the later sections are still read from the local file, so the
  // span is 50 and not the copied 77.
  EXPECT_EQ(read.file_read, fFile);  // the old file stays open
  EXPECT_EQ(fStore.GetIgnoreTagsSpan(), 50);
  EXPECT_EQ(fStore.GetUserReadWriteFolder(), fNetwork);
  EXPECT_EQ(ReadTextFileUtf8(fNetwork + u"textorin7.ini"), "[TAGS]\ntag search span=77\n");
  EXPECT_EQ(ReadTextFileUtf8(fNetwork + u"html_entities.txt"), "&amp;=&\n");
  EXPECT_EQ(ReadTextFileUtf8(fNetwork + u"interfaces/english.lng"), "english");
  // From interfaces only the .lng file was copied.
  EXPECT_FALSE(FileExists(fNetwork + u"interfaces/readme.txt"));
  // Nothing existed in the folder, so no dialog was raised.
  EXPECT_TRUE(fEnv.asked.empty());
}

// An existing user file is replaced only when the user agrees; without a
// host to answer, it stays as it is.
TEST_F(SettingsNetworkTest, ReplacesAnExistingUserFileOnlyWhenTheUserAgrees) {
  WriteTextFile(fNetwork + u"html_entities.txt", u"mine");
  Read(MoveTo(fNetwork));
  // The one existing file raises exactly one confirmation. With the default answer the file is
  // kept and no backup is made.
  ASSERT_EQ(fEnv.asked.size(), 1u);
  EXPECT_EQ(fEnv.asked[0].kind, DialogKind::kConfirmation);
  EXPECT_EQ(ReadTextFileUtf8(fNetwork + u"html_entities.txt"), "mine");
  EXPECT_FALSE(FileExists(fNetwork + u"html_entities.txt.bak"));

  // The settings file there now exists (it was copied), so move the copy
  // away to make the reader copy again.
  std::filesystem::remove(ToPath(fNetwork + u"textorin7.ini"));
  fEnv.answer = DialogAnswer::kYes;
  Read(MoveTo(fNetwork));
  EXPECT_EQ(ReadTextFileUtf8(fNetwork + u"html_entities.txt"), "&amp;=&\n");
  // On yes, the old file is kept as .bak next to the new copy.
  EXPECT_EQ(ReadTextFileUtf8(fNetwork + u"html_entities.txt.bak"), "mine");
}

TEST_F(SettingsNetworkTest, StaysWhenTheFolderIsTheSettingsFilesOwn) {
  // Three spellings of the local folder: with a delimiter, without one, and through "../". None of
  // them counts as a move.
  for (const std::u16string& same :
       {fLocal, ExcludeTrailingDelimiter(fLocal), fLocal + u"../local/"}) {
    // Resets the store because Read keeps state between calls.
    fStore = TSettingsStore{};
    const TSettingsFileRead read = Read(MoveTo(same));
    EXPECT_EQ(read.moved_to_folder, u"");
    EXPECT_EQ(fStore.GetUserReadWriteFolder(), fLocal);
  }
  // Staying means no user files are copied into the local folder.
  EXPECT_FALSE(FileExists(fLocal + u"html_entities.txt"));
}

TEST_F(SettingsNetworkTest, StaysWhenTheFolderCannotBeMade) {
  // The folder cannot be created, so the reader stays put but still reads the local file's later
  // sections (span 50).
  const TSettingsFileRead read = Read(MoveTo(u"/proc/no-such-place/"));
  EXPECT_EQ(read.moved_to_folder, u"");
  EXPECT_EQ(fStore.GetUserReadWriteFolder(), fLocal);
  EXPECT_EQ(fStore.GetIgnoreTagsSpan(), 50);
}

TEST_F(SettingsNetworkTest, ANetworkCopyWithoutAFolderUsesTheSuiteFolder) {
  fEnv.network = true;
  const std::u16string suite = fTemp.Folder() + u"documents/textorin7";
  fEnv.suite_folder = suite;
  Read(u"[GENERAL]\ncheck for updates=weekly\nhelp access=CHM\n");
  // With no NETWORK folder, a network copy uses the suite folder, with a delimiter added.
  EXPECT_EQ(fStore.GetUserReadWriteFolder(), suite + u"/");
  EXPECT_EQ(fStore.GetInstructionsFolder(), fProgram);
  EXPECT_EQ(fStore.GetUpdateCheckFrequency(), 3);  // a network copy never asks
  // "help access=CHM" under GENERAL is not used; the result is 1.
  EXPECT_EQ(fStore.GetTXHelpAccessMode(), 1);      // read from NETWORK, default URL
  EXPECT_TRUE(FileExists(suite + u"/html_entities.txt"));
}

TEST_F(SettingsNetworkTest, ANetworkCopyWithoutADocumentsFolderStays) {
  fEnv.network = true;
  fEnv.suite_folder = std::nullopt;
  // Without a suite folder the copy stays in the local folder. The NETWORK section's instructions
  // folder and help access are still read, with CHM giving 0.
  Read(u"[NETWORK]\ninstructions folder=/opt/help\nhelp access=CHM\n");
  EXPECT_EQ(fStore.GetUserReadWriteFolder(), fLocal);
  EXPECT_EQ(fStore.GetInstructionsFolder(), u"/opt/help");
  EXPECT_EQ(fStore.GetTXHelpAccessMode(), 0);
}

}  // namespace
}  // namespace tx
