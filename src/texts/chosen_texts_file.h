#ifndef TX_TEXTS_CHOSEN_TEXTS_FILE_H_
#define TX_TEXTS_CHOSEN_TEXTS_FILE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "texts/chosen_file_record.h"

namespace tx {

// The chosen-texts file: a list of texts saved by one tool and read by any.
// Little-endian throughout.
//
//   offset  size   meaning
//   Header, 57 bytes:
//   0       4      signature, kSuiteSignature (7000)
//   4       4      zero
//   8       4      list version (kChosenTextsListVersion)
//   12      4      zero
//   16      1      length of the identifying string (28)
//   17      40     "TEXTORIN_CHOSEN_TEXTS_(7000)", zero-padded
//   Totals:
//   57      40     TExtraStats (chosen_file_record.h); its version v is the
//                  form of the three lists below
//   Texts:
//   97      4      count n of texts
//           n x    64-byte record (chosen_file_record.h)
//                  file name: int32 length + UTF-16 units (AString form)
//                  jump positions: int32 count + int32 values
//   Folders and then notes, each:
//           4      u, the number of units of the text that follows
//           u x 2  UTF-16 text: the lines, each ended by CR LF
//                  (v = 0: u single-byte characters, code page 1252)
//
// Bytes after the notes are ignored. Line breaks separate folders and notes,
// so a note holding one reads back as several notes.

inline constexpr std::int32_t kChosenTextsListVersion = 1;
inline constexpr std::size_t kChosenTextsHeaderBytes = 57;

// Everything a chosen-texts file holds.
struct TChosenTextsContent {
  std::int32_t list_version = kChosenTextsListVersion;
  TExtraStats extra_stats;
  std::vector<TChosenFileRec> files;
  std::vector<std::u16string> folders;
  std::vector<std::u16string> notes;
};

// Writes the whole file. False (and nothing useful in out) when a part is
// too large for its int32 count.
bool WriteChosenTextsFile(ByteWriter& out, std::int32_t list_version, const TExtraStats& stats,
                          const std::vector<TChosenFileRec>& files,
                          const std::vector<std::u16string>& folders,
                          const std::vector<std::u16string>& notes);

enum class ChosenTextsRead : std::uint8_t {
  kLoaded,   // content holds the file
  kForeign,  // no chosen-texts header: nothing to load, which is not an error
  kFailed,   // a chosen-texts file that is truncated, corrupt or too new
};

// Reads a whole chosen-texts file. content is written only for kLoaded.
// Every count is checked against the bytes left before anything is
// allocated; file and folder names are trimmed of surrounding white space;
// each text's folder index must name one of the folders read, or the read
// fails; jump positions are sorted ascending.
ChosenTextsRead ReadChosenTextsFile(ByteReader& in, TChosenTextsContent& content);

}  // namespace tx

#endif  // TX_TEXTS_CHOSEN_TEXTS_FILE_H_
