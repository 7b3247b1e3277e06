#ifndef TX_TEXTS_BUFFER_RECORDS_H_
#define TX_TEXTS_BUFFER_RECORDS_H_

// The fixed records of the buffer processor: facts about a text (the
// file-handled record) and about one chunk (TBufferDetailsRec). Both are
// stored whole in pre-parsed files (texts/preparsed_file.h); their byte
// forms are written and read here, field by field.

#include <array>
#include <cstdint>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "texts/text_tag_handler.h"

namespace tx {

// File-handled record, 56 bytes:
//
//   offset size  meaning
//   0      8     size of the whole text file in bytes (int64)
//   8      1     the text begins with an html tag
//   9      1     the text is an entry of a zip archive
//   10     1     the text is UTF-16
//   11     1     the text fails the text-selection criteria
//   12     1     the chunks were converted to UTF-16 in memory (from UTF-8,
//                or for an html text, or because results are held as UTF-16)
//   13     1     the file begins with a UTF-8 byte-order mark
//   14     1     the text was read as UTF-8 (with or without the mark)
//   15     41    the tools' bytes: zero here, carried along unchanged
inline constexpr std::size_t kFileHandledInfoBytes = 56;
inline constexpr std::size_t kFileHandledToolBytes = 41;

struct TFileHandledInfoRec {
  std::int64_t file_size = 0;
  bool begins_with_html = false;
  bool zip_entry = false;
  bool is_unicode = false;
  bool fails_selection = false;
  bool converted_to_unicode = false;
  bool utf8_mark = false;
  bool utf8 = false;
  std::array<std::uint8_t, kFileHandledToolBytes> tool_bytes{};
  bool operator==(const TFileHandledInfoRec&) const = default;
};

void WriteFileHandledInfo(ByteWriter& out, const TFileHandledInfoRec& rec);
TFileHandledInfoRec ReadFileHandledInfo(ByteReader& in);

// TBufferDetailsRec, 80 bytes:
//
//   offset size  meaning
//   0      1     HasMediaTags
//   1      1     HasSectionTags
//   2      2     zero
//   4      4     ValidBufferCharacters (int32): characters of the chunk
//   8      4     reference to the section-start list: written as 0, ignored
//                (the list follows the record in a pre-parsed file)
//   12     32    Arr_OfTextMarkersFound: 8 int32 counts, marker 14 first
//   44     8     chunk_start: byte position of the chunk in the text file
//   52     8     chunk_limit: byte position where the next chunk starts
//   60     20    zero
inline constexpr std::size_t kBufferDetailsBytes = 80;

struct TBufferDetailsRec {
  bool HasMediaTags = false;
  bool HasSectionTags = false;
  std::int32_t ValidBufferCharacters = 0;
  TextMarkerCounts Arr_OfTextMarkersFound{};
  std::int64_t chunk_start = 0;
  std::int64_t chunk_limit = 0;
  bool operator==(const TBufferDetailsRec&) const = default;
};

void WriteBufferDetails(ByteWriter& out, const TBufferDetailsRec& rec);
TBufferDetailsRec ReadBufferDetails(ByteReader& in);

}  // namespace tx

#endif  // TX_TEXTS_BUFFER_RECORDS_H_
