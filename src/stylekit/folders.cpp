#include "stylekit/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "base/file_util.h"
#include "base/text_file.h"
#include "base/utf16.h"
#include "suite/corekit1/memory_ini_file.h"

namespace tx {
namespace {

// The user-dirs file is a few lines long.
constexpr std::uint64_t kMaxUserDirsBytes = 64u << 10;

std::u16string EnvFolder(const char* name) {
  const char* value = std::getenv(name);
  return (value != nullptr && *value != '\0') ? FromUtf8(value) : std::u16string();
}

std::u16string HomeFolder() {
  std::u16string home = EnvFolder("HOME");
  if (home.empty()) {
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr)
      home = FromUtf8(pw->pw_dir);
  }
  return home;
}

// The documents folder of the user-dirs file: a line
// XDG_DOCUMENTS_DIR="$HOME/Documents", whose value is "$HOME/..." or an
// absolute name. "" when the file or the line is missing, the value has
// another form, or it is "$HOME/" itself (which means "no such folder").
std::u16string UserDirsDocumentsFolder(std::u16string_view home) {
  std::u16string config = EnvFolder("XDG_CONFIG_HOME");
  if (config.empty()) config = IncludeTrailingDelimiter(home) + u".config";
  const auto text =
      ReadTextFile(IncludeTrailingDelimiter(config) + u"user-dirs.dirs", kMaxUserDirsBytes);
  if (!text) return {};
  constexpr std::u16string_view kKey = u"XDG_DOCUMENTS_DIR=";
  constexpr std::u16string_view kHome = u"$HOME";
  for (const std::u16string& raw : SplitLines(*text)) {
    std::u16string_view line = Trimmed(raw);
    if (!line.starts_with(kKey)) continue;
    line.remove_prefix(kKey.size());
    if (line.size() < 2 || line.front() != u'"' || line.back() != u'"') return {};
    line = line.substr(1, line.size() - 2);
    std::u16string folder;
    if (line.starts_with(kHome)) {
      line.remove_prefix(kHome.size());
      if (ExcludeTrailingDelimiter(line).empty() || line == u"/") return {};
      folder = ExcludeTrailingDelimiter(home) + std::u16string(line);
    } else if (line.starts_with(u"/")) {
      folder = std::u16string(line);
    }
    return ExcludeTrailingDelimiter(folder);
  }
  return {};
}

}  // namespace

std::u16string GetMyDocumentsTextorinFolder() {
  std::u16string documents = EnvFolder("XDG_DOCUMENTS_DIR");
  if (documents.empty()) {
    const std::u16string home = HomeFolder();
    if (home.empty()) throw std::runtime_error("Couldn't find My Documents folder location.");
    documents = UserDirsDocumentsFolder(home);
    if (documents.empty()) documents = IncludeTrailingDelimiter(home) + u"Documents";
  }
  return IncludeTrailingDelimiter(documents) + u"textorin7";
}

std::u16string Get_Ini_Folder() {
  if (std::u16string env = EnvFolder("TX7_SETTINGS_FOLDER"); !env.empty())
    return ExcludeTrailingDelimiter(env);
  const std::u16string suite = GetMyDocumentsTextorinFolder();
  const std::u16string pointer = IncludeTrailingDelimiter(suite) + u"settings_folder.txt";
  std::u16string folder;
  if (FileExists(pointer)) {
    folder = TMyMemIniFile::FromFile(pointer).ReadString(u"Settings", u"folder", u"");
    if (EqualIgnoringCase(folder, u"self")) {
      folder = ProgramFolder();
    } else if (!folder.empty() && folder.front() != kPathDelimiter) {
      // A relative folder would depend on the host's current folder.
      folder = IncludeTrailingDelimiter(suite) + folder;
    }
  }
  return ExcludeTrailingDelimiter(folder.empty() ? suite : folder);
}

}  // namespace tx
