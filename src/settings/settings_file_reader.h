#ifndef TX_SETTINGS_SETTINGS_FILE_READER_H_
#define TX_SETTINGS_SETTINGS_FILE_READER_H_

// The settings file reader: reads the suite's settings file (an ini file)
// into the settings store, once per start.
//
//   ReadSettingsFile(u"/home/ann/Documents/textorin7/textorin7.ini");
//   const TSettingsFileRead& read = LastSettingsFileRead();
//
// The folder of the file becomes the user's read/write folder. A missing
// file is not an error: every setting keeps its default. Otherwise every
// section is read in a fixed order (NETWORK, GENERAL, the character-gram
// tool, TXSPANLINK, MEDIA FILES, PRINTING, COLOURS, FOLDERS, TAGS, TEXT
// CHARACTERISTICS, the concordance, key-words and word-list tools, SPLITTER,
// INDEXING, ADVANCED); a missing key gives its default. The NETWORK section
// may move the user's read/write folder to another folder and read the rest
// from the settings file there (copying the installation's user files into
// that folder when it has none). The reader never writes the settings file.

#include <string>
#include <string_view>

#include "settings/settings_store.h"

namespace tx {

class TSettingsReaderEnvironment;  // settings/settings_reader_environment.h

// What one reading found.
struct TSettingsFileRead {
  std::u16string file_name;  // the settings file looked for ("" before any reading)
  bool found = false;        // it existed and was read
  // The file the sections after NETWORK were read from: file_name, or the
  // settings file of a network read/write folder; "" when nothing was read.
  std::u16string file_read;
  // The network read/write folder moved to ("" when the reader stayed).
  std::u16string moved_to_folder;
};

// Reads the settings file into the store through the environment.
TSettingsFileRead ReadSettingsFile(std::u16string_view ini_file_name, TSettingsStore& store,
                                   TSettingsReaderEnvironment& environment);
// Reads it into the process-wide store through the real file system and
// dialog layer, and remembers what it found (LastSettingsFileRead).
TSettingsFileRead ReadSettingsFile(std::u16string_view ini_file_name);
// What the last process-wide reading found (empty before any).
const TSettingsFileRead& LastSettingsFileRead();

// The settings in force as the text of a settings file: comment lines (';')
// saying where the settings file is, then every section with every key whose
// value the store keeps, spelled as the file spells it ("key = value"). Read
// back as a settings file, it gives the same settings.
std::u16string DescribeSettings(const TSettingsStore& store, const TSettingsFileRead& read);

}  // namespace tx

#endif  // TX_SETTINGS_SETTINGS_FILE_READER_H_
