#ifndef TX_TEXTS_TX_FILE_DETAILS_H_
#define TX_TEXTS_TX_FILE_DETAILS_H_

#include <string>
#include <string_view>

#include "texts/chosen_file_record.h"
#include "texts/shared_chosen_files.h"

namespace tx {

// A tool's chosen texts: the shared list plus the tool's own temporary file
// and the plain-text list format.
//
// A plain-text list has one text per line; a line may hold, separated by
// TABs, the text's file name (absolute, or relative to the list's folder) and
// its date, written "YYYY-MM-DD" or "DD/MM/YYYY", either optionally followed
// by " HH:MM" or " HH:MM:SS".
class TTXFileDetails : public TSharedChosenFilesClass {
 public:
  TTXFileDetails(bool restrict_to_3_letter_extensions, int tool, ChosenErrorEvent on_error = {});

  // Clears the list, then reads a plain-text list (a name ending in ".txt",
  // any case) or a binary chosen-texts file. A binary file without a
  // chosen-texts header reads as done (tvl_TX_Format) and leaves the list
  // empty; a missing, truncated or corrupt file gives tvl_failed and an
  // empty list.
  TVLFileReadMode ReadChosenFromFile(std::u16string_view a_filename);
  // Adds the existing files a plain-text list names (those already listed
  // are skipped) and a note saying how many were loaded from where.
  // tvl_txt when the list is not empty afterwards, else tvl_failed.
  TVLFileReadMode ReadChosenFromPlainTextFile(std::u16string_view a_filename);
  // Writes the binary chosen-texts file (atomically: a failed write leaves an
  // existing file as it was).
  bool SaveAllChosenToFile(std::u16string_view a_filename) const;
  // Writes the full names, one a line, as UTF-16 text with a byte-order mark.
  bool WriteAllChosenToFileAsPlainText(std::u16string_view a_filename) const;

  // The tool's temporary chosen-texts file: the engine's private temporary
  // folder, the tool's name and ".chosen_texts". Throws std::runtime_error
  // when no private temporary folder can be had.
  std::u16string TempFilename() const;
  // Saves the list to TempFilename(); false on any failure.
  bool SavedToTempFile() const;
  // Reads TempFilename() back; true only when a chosen-texts file was read.
  bool LoadedChosenFromTempFile();
};

}  // namespace tx

#endif  // TX_TEXTS_TX_FILE_DETAILS_H_
