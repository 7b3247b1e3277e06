#include "stylekit/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "base/file_util.h"
#include "base/utf16.h"
#include "suite/corekit1/memory_ini_file.h"

namespace tx {
namespace {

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

}  // namespace

std::u16string GetMyDocumentsTextorinFolder() {
  std::u16string documents = EnvFolder("XDG_DOCUMENTS_DIR");
  if (documents.empty()) {
    const std::u16string home = HomeFolder();
    if (home.empty()) throw std::runtime_error("Couldn't find My Documents folder location.");
    documents = IncludeTrailingDelimiter(home) + u"Documents";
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
    if (folder == u"self") folder = ProgramFolder();
  }
  return ExcludeTrailingDelimiter(folder.empty() ? suite : folder);
}

}  // namespace tx
