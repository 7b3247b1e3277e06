#include "settings/settings_file_reader.h"

#include <set>
#include <string>

#include "base/file_util.h"
#include "base/log.h"
#include "base/utf16.h"
#include "settings/settings_keys.h"
#include "settings/settings_reader_environment.h"
#include "settings/settings_sections.h"
#include "suite/corekit1/installation.h"
#include "suite/corekit1/resource_texts.h"
#include "suite/corekit1/settings_conversions.h"
#include "suite/corekit1/tools.h"

namespace tx {
namespace {

// Copying user files into a read/write folder needs at least this much
// free space there.
constexpr std::uint64_t kMinFreeBytesForCopy = 10u << 20;

void LogLine(std::string_view text, std::u16string_view name = {}) {
  if (LoggingOn()) Log(std::string(text) + ToUtf8(name));
}

// The settings file of a read/write folder: the controller's settings file
// name in that folder.
std::u16string SettingsFileIn(std::u16string_view folder) {
  return IncludeTrailingDelimiter(folder) +
         ChangeFileExt(ShortToolFilename(kToolController), u".ini");
}

bool SameFolder(std::u16string_view a, std::u16string_view b) {
  return SameFile(ExcludeTrailingDelimiter(a), ExcludeTrailingDelimiter(b));
}

std::u16string WithoutDoubleQuotes(std::u16string_view text) {
  std::u16string out;
  for (char16_t c : text)
    if (c != u'"') out += c;
  return out;
}

// Copies one user file. An existing target is replaced only when the user
// agrees; the question's default answer is no, so without a host to answer
// it nothing is replaced. The target's earlier content is kept as
// "<name>.bak". A failure shows the failed-to-save message.
void CopyUserFile(TSettingsReadContext& c, std::u16string_view from, std::u16string_view to) {
  TSettingsReaderEnvironment& env = c.Environment();
  if (!env.FileExists(from)) return;
  if (env.FileExists(to)) {
    const std::u16string backup = std::u16string(to) + u".bak";
    const DialogAnswer answer = env.Ask(DialogKind::kConfirmation,
                                        FormatResource(TXReplaceExistingFile, {to, from, backup}),
                                        u"Replace file?", DialogAnswer::kNo);
    if (answer != DialogAnswer::kYes) return;
    if (!env.CopyFileReplacing(to, backup)) {
      c.ShowMessage(DialogKind::kError, FormatResource(TXFailedToSave, {backup}));
      return;
    }
  }
  if (!env.CopyFileReplacing(from, to))
    c.ShowMessage(DialogKind::kError, FormatResource(TXFailedToSave, {to}));
}

// Copies the installation's user files from the program folder into a new
// read/write folder: the installable user files and every interface file.
void CopyUserFiles(TSettingsReadContext& c, std::u16string_view from, std::u16string_view to) {
  TSettingsReaderEnvironment& env = c.Environment();
  if (LoggingOn()) Log(ToUtf8(FormatResource(u"copying settings from %s to %s", {from, to})));
  if (SameFolder(from, to)) {
    LogLine("they match, so quit this");
    return;
  }
  const std::optional<std::uint64_t> free_bytes = env.FreeSpace(to);
  if (!free_bytes || *free_bytes < kMinFreeBytesForCopy) {
    LogLine("not enough free disk space in ", to);
    return;
  }
  const std::u16string source = IncludeTrailingDelimiter(from);
  const std::u16string target = IncludeTrailingDelimiter(to);
  for (const std::u16string& name : InstallableUserFiles())
    CopyUserFile(c, source + name, target + name);
  const std::u16string interfaces = std::u16string(kInterfacesFolder) + u'/';
  for (const std::u16string& name :
       env.FilesWithExtension(source + interfaces, kInterfaceFileExtension))
    CopyUserFile(c, source + interfaces + name, target + interfaces + name);
}

// The NETWORK section: on a network copy, the instructions folder and the
// help access; then the network read/write folder, which the reader moves
// to when it is another folder than the settings file's.
void ReadNetworkSection(TSettingsReadContext& c, std::u16string_view ini_file_name,
                        TSettingsFileRead& read) {
  constexpr std::u16string_view kSection = u"NETWORK";
  TSettingsReaderEnvironment& env = c.Environment();
  TSettingsStore& store = c.Store();
  LogLine(c.NetworkCopy() ? "network drive" : "local installation");
  if (c.NetworkCopy()) {
    store.SetInstructionsFolder(
        c.ReadString(kSection, u"instructions folder", env.ProgramFolder()));
    store.SetTXHelpAccessMode(1);
  }
  std::u16string folder =
      WithoutDoubleQuotes(c.ReadString(kSection, u"network-read/write folder", u""));
  if (folder.empty() && c.NetworkCopy()) {
    LogLine("nothing specified as default user folder");
    if (const std::optional<std::u16string> suite = env.SuiteFolder()) {
      folder = *suite;
      LogLine(env.FolderExists(folder) ? ", and that folder EXISTS: "
                                       : ", and that folder DOESN'T EXIST: ",
              folder);
    }
  }
  if (folder.empty() || SameFolder(folder, ExtractFilePath(ini_file_name))) return;

  const std::u16string new_ini = SettingsFileIn(folder);
  LogLine("CHANGING INI FILE");
  LogLine("selected writeable folder is ", folder);
  LogLine("ini_file_name is ", new_ini);
  // A folder that cannot be made is no read/write folder: stay.
  if (!c.FolderAccepted(folder)) return;
  store.SetUserReadWriteFolder(IncludeTrailingDelimiter(folder));
  read.moved_to_folder = IncludeTrailingDelimiter(folder);
  env.ForceDirectories(IncludeTrailingDelimiter(folder) + kInterfacesFolder);
  if (env.FileExists(new_ini)) {
    LogLine("now reading ", new_ini);
    if (std::optional<TMyMemIniFile> ini = env.ReadIniFile(new_ini)) {
      c.SwitchIni(std::move(*ini));
      read.file_read = new_ini;
    } else {
      LogLine("could not read ", new_ini);
    }
  } else {
    LogLine("running from ", env.ProgramFolder());
    CopyUserFiles(c, env.ProgramFolder(), folder);
  }
}

TSettingsFileRead& LastRead() {
  static TSettingsFileRead read;
  return read;
}

}  // namespace

TSettingsFileRead ReadSettingsFile(std::u16string_view ini_file_name, TSettingsStore& store,
                                   TSettingsReaderEnvironment& environment) {
  TSettingsFileRead read;
  read.file_name = std::u16string(ini_file_name);
  store.SetUserReadWriteFolder(ExtractFilePath(ini_file_name));
  LogLine("ini_file_name now open & being read is ", ini_file_name);
  if (!environment.FileExists(ini_file_name)) return read;
  std::optional<TMyMemIniFile> ini = environment.ReadIniFile(ini_file_name);
  if (!ini) {
    // An unreadable file (no permission, too large) is treated as a missing
    // one: reading it as empty would put every setting back to its default.
    LogLine("could not read ", ini_file_name);
    return read;
  }
  read.found = true;
  read.file_read = read.file_name;
  TSettingsReadContext context(store, environment, std::move(*ini));
  ReadNetworkSection(context, ini_file_name, read);
  for (const TSettingsSection& section : SettingsFileSections())
    for (const TSettingsKey& key : section.keys) key.read(context, section.name, key.key);
  return read;
}

TSettingsFileRead ReadSettingsFile(std::u16string_view ini_file_name) {
  TFileSystemSettingsEnvironment environment;
  LastRead() = ReadSettingsFile(ini_file_name, Settings(), environment);
  return LastRead();
}

const TSettingsFileRead& LastSettingsFileRead() { return LastRead(); }

std::u16string DescribeSettings(const TSettingsStore& store, const TSettingsFileRead& read) {
  std::u16string out = u"; The settings in force.\n";
  if (read.file_name.empty()) {
    out += u"; No settings file has been read.\n";
  } else if (!read.found) {
    out += u"; Settings file: " + read.file_name + u" (not found: every setting has its default)\n";
  } else {
    out += u"; Settings file: " + read.file_name + u'\n';
    if (read.file_read != read.file_name)
      out += u"; Read from: " + (read.file_read.empty() ? u"(none)" : read.file_read) + u'\n';
  }
  out += u"; User read/write folder: " + store.GetUserReadWriteFolder() + u'\n';
  if (!read.moved_to_folder.empty())
    out += u"\n[NETWORK]\nnetwork-read/write folder = " + read.moved_to_folder + u'\n';
  for (const TSettingsSection& section : SettingsFileSections()) {
    out += u"\n[" + section.name + u"]\n";
    std::set<std::u16string> shown;  // two rows may read the same key
    for (const TSettingsKey& key : section.keys) {
      if (!key.show || !shown.insert(key.key).second) continue;
      if (std::optional<std::u16string> value = key.show(store)) {
        // Names show the user folder they stand for.
        if (!store.GetUserReadWriteFolder().empty())
          *value = ConvertedUserFolderInFilename(*value, store.GetUserReadWriteFolder());
        // One line per key: a line break inside a value would end it early.
        for (char16_t& ch : *value)
          if (ch == u'\r' || ch == u'\n') ch = u' ';
        out += key.key + u" = " + *value + u'\n';
      }
    }
  }
  return out;
}

}  // namespace tx
