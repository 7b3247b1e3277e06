#ifndef TX_SETTINGS_SETTINGS_READER_ENVIRONMENT_H_
#define TX_SETTINGS_SETTINGS_READER_ENVIRONMENT_H_

// What the settings file reader needs from outside the settings store: the
// file system (reading ini files, checking, creating and removing folders,
// copying user files), the installation (program folder, suite folder,
// network copy) and the user (questions and messages).
//
// The reader goes through this interface only, so tests and the fuzz target
// can run it over a file system of their own making; the real one is
// TFileSystemSettingsEnvironment.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "corekit2/message_dialogs.h"
#include "suite/corekit1/memory_ini_file.h"

namespace tx {

class TSettingsReaderEnvironment {
 public:
  virtual ~TSettingsReaderEnvironment() = default;

  // The installation.
  virtual bool NetworkCopy() const = 0;
  // The running program's folder, with a trailing delimiter.
  virtual std::u16string ProgramFolder() const = 0;
  // The user's suite folder (no trailing delimiter); nullopt when the
  // documents folder cannot be found.
  virtual std::optional<std::u16string> SuiteFolder() const = 0;

  // Files and folders.
  virtual bool FileExists(std::u16string_view name) const = 0;
  virtual bool FolderExists(std::u16string_view name) const = 0;
  // Creates the folder and its missing parents; true when it exists after.
  virtual bool ForceDirectories(std::u16string_view folder) = 0;
  // True for an existing folder with no entries.
  virtual bool FolderIsEmpty(std::u16string_view folder) const = 0;
  // Removes an empty folder; true when it is gone.
  virtual bool RemoveEmptyFolder(std::u16string_view folder) = 0;
  // The whole ini file; nullopt when it cannot be read.
  virtual std::optional<TMyMemIniFile> ReadIniFile(std::u16string_view name) const = 0;
  // Free bytes on the disk of the folder; nullopt when unknown.
  virtual std::optional<std::uint64_t> FreeSpace(std::u16string_view folder) const = 0;
  // The names (without folder) of the files in the folder whose extension
  // is ext, compared ignoring case; sorted.
  virtual std::vector<std::u16string> FilesWithExtension(std::u16string_view folder,
                                                         std::u16string_view ext) const = 0;
  // Copies a file; an existing target is replaced only when the whole copy
  // succeeded. True on success.
  virtual bool CopyFileReplacing(std::u16string_view from, std::u16string_view to) = 0;

  // The user: a message box, answered by the dialog layer.
  virtual DialogAnswer Ask(DialogKind kind, std::u16string_view text, std::u16string_view caption,
                           DialogAnswer default_answer) = 0;
};

// The real environment: this machine's file system, Network_Copy(), the
// folder routines and the message dialogs (ShowMessageDialog, whose answer is
// the default one when the host installed no dialog callback).
class TFileSystemSettingsEnvironment : public TSettingsReaderEnvironment {
 public:
  bool NetworkCopy() const override;
  std::u16string ProgramFolder() const override;
  std::optional<std::u16string> SuiteFolder() const override;
  bool FileExists(std::u16string_view name) const override;
  bool FolderExists(std::u16string_view name) const override;
  bool ForceDirectories(std::u16string_view folder) override;
  bool FolderIsEmpty(std::u16string_view folder) const override;
  bool RemoveEmptyFolder(std::u16string_view folder) override;
  std::optional<TMyMemIniFile> ReadIniFile(std::u16string_view name) const override;
  std::optional<std::uint64_t> FreeSpace(std::u16string_view folder) const override;
  std::vector<std::u16string> FilesWithExtension(std::u16string_view folder,
                                                 std::u16string_view ext) const override;
  bool CopyFileReplacing(std::u16string_view from, std::u16string_view to) override;
  DialogAnswer Ask(DialogKind kind, std::u16string_view text, std::u16string_view caption,
                   DialogAnswer default_answer) override;
};

}  // namespace tx

#endif  // TX_SETTINGS_SETTINGS_READER_ENVIRONMENT_H_
