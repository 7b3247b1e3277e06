#include "settings/settings_file_reader.h"

#include <string>

#include "base/file_util.h"
#include "base/log.h"
#include "base/utf16.h"
#include "settings/settings_store.h"

namespace tx {

void ReadSettingsFile(std::u16string_view ini_file_name) {
  Settings().SetUserReadWriteFolder(ExtractFilePath(ini_file_name));
  Log("ini_file_name now open & being read is " + ToUtf8(ini_file_name));
  if (!FileExists(ini_file_name)) return;
}

}  // namespace tx
