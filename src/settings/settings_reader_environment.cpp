/*
 * The real settings-reader environment: each method hands its work to a tx routine,
 * std::filesystem, statvfs or the message dialogs. Filesystem calls use error codes rather than
 * exceptions. The suite-folder lookup catches exceptions and logs them. Failures come back as
 * false, nullopt or an empty list. File reads are capped at fixed sizes, 16 MiB for ini files and
 * 64 MiB for copied user files.
 */
#include "settings/settings_reader_environment.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/file_util.h"
#include "base/log.h"
#include "base/text_file.h"
#include "base/utf16.h"
#include "stylekit/folders.h"
#include "suite/corekit1/installation.h"

namespace tx {
namespace {

namespace fs = std::filesystem;

// Settings files are small; anything larger is not a settings file.
constexpr std::uint64_t kMaxIniBytes = 16u << 20;
// User files copied into a read/write folder are small too.
constexpr std::uint64_t kMaxUserFileBytes = 64u << 20;

}  // namespace

bool TFileSystemSettingsEnvironment::NetworkCopy() const { return Network_Copy(); }

std::u16string TFileSystemSettingsEnvironment::ProgramFolder() const { return tx::ProgramFolder(); }

// An exception from the documents-folder lookup is logged and becomes nullopt, so the caller sees
// a missing suite folder instead of an exception.
std::optional<std::u16string> TFileSystemSettingsEnvironment::SuiteFolder() const {
  try {
    return GetMyDocumentsTextorinFolder();
  } catch (const std::exception& e) {
    Log(std::string("suite folder: ") + e.what());
    return std::nullopt;
  }
}

bool TFileSystemSettingsEnvironment::FileExists(std::u16string_view name) const {
  return tx::FileExists(name);
}

bool TFileSystemSettingsEnvironment::FolderExists(std::u16string_view name) const {
  return tx::FolderExists(name);
}

bool TFileSystemSettingsEnvironment::ForceDirectories(std::u16string_view folder) {
  return tx::ForceDirectories(folder);
}

bool TFileSystemSettingsEnvironment::FolderIsEmpty(std::u16string_view folder) const {
  std::error_code ec;
  const fs::path path = ToPath(folder);
  // With an error code, is_directory gives false for a missing path or a plain file, so is_empty
  // is asked only about folders.
  if (!fs::is_directory(path, ec)) return false;
  const bool empty = fs::is_empty(path, ec);
  // A failed emptiness check gives false even if empty happened to be set.
  return !ec && empty;
}

bool TFileSystemSettingsEnvironment::RemoveEmptyFolder(std::u16string_view folder) {
  // fs::remove on a folder removes it only when it is empty; it never
  // deletes contents.
  std::error_code ec;
  const fs::path path = ToPath(folder);
  // Checked first, so a missing or non-empty folder returns false without calling remove.
  if (!FolderIsEmpty(folder)) return false;
  fs::remove(path, ec);
  // Success is judged by the path being gone afterwards, not by what remove returned.
  return !fs::exists(path, ec);
}

std::optional<TMyMemIniFile> TFileSystemSettingsEnvironment::ReadIniFile(
    std::u16string_view name) const {
  // ReadTextFile is given the kMaxIniBytes cap, and whatever nullopt it returns passes straight
  // through.
  const auto text = ReadTextFile(name, kMaxIniBytes);
  if (!text) return std::nullopt;
  return TMyMemIniFile(*text);
}

std::optional<std::uint64_t> TFileSystemSettingsEnvironment::FreeSpace(
    std::u16string_view folder) const {
  struct statvfs info {};
  if (::statvfs(ToUtf8(folder).c_str(), &info) != 0) return std::nullopt;
  // f_bavail counts the blocks free to unprivileged users in units of f_frsize, so 1000 blocks of
  // 4096 bytes give 4096000.
  return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

std::vector<std::u16string> TFileSystemSettingsEnvironment::FilesWithExtension(
    std::u16string_view folder, std::u16string_view ext) const {
  std::vector<std::u16string> names;
  std::error_code ec;
  fs::directory_iterator it(ToPath(folder), ec);
  if (ec) return names;
  // Advancing with an error code ends the loop on a failed step instead of throwing. Entries whose
  // type cannot be read are skipped.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::error_code type_ec;
    if (!it->is_regular_file(type_ec)) continue;
    const std::u16string name = FromPath(it->path().filename());
    if (EqualIgnoringCase(ExtractFileExt(name), ext)) names.push_back(name);
  }
  // The sort compares UTF-16 units, so it is case-sensitive: "B.ini" comes before "a.ini".
  std::sort(names.begin(), names.end());
  return names;
}

bool TFileSystemSettingsEnvironment::CopyFileReplacing(std::u16string_view from,
                                                       std::u16string_view to) {
  // The whole source is read into memory first, up to kMaxUserFileBytes. An unreadable or
  // oversized source means the target is never written.
  const auto bytes = ReadWholeFile(from, kMaxUserFileBytes);
  return bytes && WriteFileAtomically(to, *bytes);
}

DialogAnswer TFileSystemSettingsEnvironment::Ask(DialogKind kind, std::u16string_view text,
                                                 std::u16string_view caption,
                                                 DialogAnswer default_answer) {
  return ShowMessageDialog(kind, text, caption, default_answer);
}

}  // namespace tx
