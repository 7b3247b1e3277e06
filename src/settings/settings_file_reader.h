#ifndef TX_SETTINGS_SETTINGS_FILE_READER_H_
#define TX_SETTINGS_SETTINGS_FILE_READER_H_

#include <string_view>

namespace tx {

// Reads the suite's settings file into the settings store. The file's folder
// becomes the user's read/write folder; a missing file is not an error and
// leaves every setting at its default.
void ReadSettingsFile(std::u16string_view ini_file_name);

}  // namespace tx

#endif  // TX_SETTINGS_SETTINGS_FILE_READER_H_
