#ifndef TX_STYLEKIT_FOLDERS_H_
#define TX_STYLEKIT_FOLDERS_H_

#include <string>

#define TX_STYLEKIT_API __attribute__((visibility("default")))

namespace tx {

// The user's suite folder: the documents folder followed by "/textorin7",
// without a trailing delimiter. The documents folder is $XDG_DOCUMENTS_DIR
// when set, else the XDG_DOCUMENTS_DIR line of the user-dirs file
// ($XDG_CONFIG_HOME/user-dirs.dirs, or ~/.config/user-dirs.dirs), else
// ~/Documents. Throws std::runtime_error "Couldn't find My Documents folder
// location." when there is no home folder to start from.
TX_STYLEKIT_API std::u16string GetMyDocumentsTextorinFolder();

// The folder of the settings file, without a trailing delimiter: the
// TX7_SETTINGS_FOLDER environment variable when set; else the "folder" key
// of section "Settings" of the pointer file "settings_folder.txt" in the
// suite folder ("self", in any case, meaning the running program's folder; a
// relative folder is taken from the suite folder); else the suite folder
// itself. Throws as GetMyDocumentsTextorinFolder does.
TX_STYLEKIT_API std::u16string Get_Ini_Folder();

}  // namespace tx

#endif  // TX_STYLEKIT_FOLDERS_H_
