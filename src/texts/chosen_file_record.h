#ifndef TX_TEXTS_CHOSEN_FILE_RECORD_H_
#define TX_TEXTS_CHOSEN_FILE_RECORD_H_

#include <cstdint>
#include <string>
#include <vector>

#include "base/byte_reader.h"
#include "base/byte_writer.h"

namespace tx {

// The orders a chosen-texts list can be sorted in (stored values).
enum class TChosenFileSort_type : std::uint8_t {
  chosen_caminho = 0,           // folder index: the folder's position in the folder list
  chosen_nome_arquivo = 1,      // file name, ignoring case
  chosen_tamanho = 2,           // file size
  chosen_palavras = 3,          // running words
  chosen_tipo_de_arquivo = 4,   // file contents kind
  chosen_randomico = 5,         // random order
  chosen_data_textual = 6,      // the text's Julian date
  chosen_whether_unwanted = 7,  // the wanted byte
};

// What reading a chosen-texts file found.
enum class TVLFileReadMode : std::uint8_t {
  tvl_failed = 0,
  tvl_TX_Format = 1,  // the binary chosen-texts file
  tvl_txt = 2,        // a plain-text list
};

// Julian day number of day 0 of the file dates (1899-12-30, 00:00).
inline constexpr double kJulianDayOfDateZero = 2415018.5;

// One chosen text. A value-initialised record is the zero-filled record that
// index errors give; records built for adding set words to -1.
struct TChosenFileRec {
  std::int32_t folder_index = 0;   // position in the folder list; negative: not yet known
  std::int32_t zip_entry = 0;      // entry number inside a zip archive; 0 or -1: a plain file
  double date_time = 0;            // last write, days since 1899-12-30
  std::int64_t size = 0;           // bytes; 0 when not measured
  std::int32_t words = 0;          // running words; -1 until processed
  std::uint8_t wanted = 0;         // whether the text was wanted when processed
  std::uint8_t contents_kind = 0;  // plain, UTF-16, UTF-8 ... as the tools classify it
  std::int32_t form_number = 0;    // record form; stored as at least kChosenFileRecordForm
  double julian_date = 0;          // the text's date as a Julian day number
  std::int32_t conc_lines = 0;     // concordance lines found in the text
  std::vector<std::int32_t> jump_positions;  // byte positions, ascending
  std::u16string filename;                   // without folder
};

// A record with its folder name, as handed to the processing loops.
struct TChosenFileDetailsFullRec {
  TChosenFileRec file;
  std::u16string folder_name;  // as stored: no trailing delimiter

  // The folder, a delimiter and the file name (just the file name when the
  // folder is empty).
  std::u16string FullName() const;
};

// The first position at which processing of a text may start: the first jump
// position, at least 1; 0 when the text has none.
std::int32_t FirstJumpPosition(const TChosenFileRec& rec);

// Totals of a chosen-texts list, stored as a 40-byte record.
struct TExtraStats {
  std::int64_t total_bytes = 0;   // sizes of all texts added
  std::int32_t zip_archives = 0;  // zip archives added
  std::int32_t version = 0;       // form of the lists that follow in the file
};

inline constexpr std::int32_t kChosenFileRecordForm = 2;
inline constexpr std::int32_t kChosenListsVersion = 2;
inline constexpr std::size_t kChosenFileRecordBytes = 64;
inline constexpr std::size_t kExtraStatsBytes = 40;

// Stored form of a chosen-file record, 64 bytes, little-endian:
//
//   offset size  meaning
//   0      4     folder index i, stored as -(|i| + 1); a non-negative value
//                would be an older record form, which this engine never wrote
//   4      4     zip entry number
//   8      8     file date (float64)
//   16     8     size in bytes (int64, >= 0)
//   24     4     running words
//   28     4     reserved, 0
//   32     1     wanted byte
//   33     1     contents kind
//   34     2     reserved, 0
//   36     4     record form, at least 2
//   40     8     Julian date (float64)
//   48     4     concordance lines
//   52     8     reserved, 0
//   60     4     reference to the jump positions: written as 0, ignored
//
// The file name and jump positions follow the record in the file (see
// chosen_texts_file.h), not inside it.
void WriteChosenFileRecord(ByteWriter& out, const TChosenFileRec& rec);
// Reads the 64 bytes into rec (name and jump positions untouched). Fails the
// reader on an older form (non-negative folder field or form below 2) or a
// negative size.
void ReadChosenFileRecord(ByteReader& in, TChosenFileRec& rec);

// Stored form of the totals, 40 bytes: int64 total bytes at 0, int32 zip
// archives at 8, int32 lists version at 12 (written as at least 2), 24 zero
// bytes.
void WriteExtraStats(ByteWriter& out, const TExtraStats& stats);
TExtraStats ReadExtraStats(ByteReader& in);

}  // namespace tx

#endif  // TX_TEXTS_CHOSEN_FILE_RECORD_H_
