#ifndef TX_LISTS_ENTRY_PRIVATE_BLOCK_H_
#define TX_LISTS_ENTRY_PRIVATE_BLOCK_H_

// The private block of a stored list entry: its flags, font overrides and
// per-column category annotations, written after the entry record when the
// entry has private details.
//
// Current form (little-endian):
//   extra-font list            (stream_forms.h; int32 n, then n items)
//   uint8  deleted             only when the list info has can_save_deleted
//   uint16 254                 marks the current form
//   int32  details version     (at least 4)
//   28 bytes TPrivateDetailsRec3 (private_details.h)
//   column-and-colour list     (int32 n, then n x {int32 column, int32 colour,
//                               AString text})
//
// Older forms, read only. Where the uint16 is below 254 it is a single
// category character (version 0) and one byte of the matched flag follows.
// After 254, versions 0 and 1 carry one byte joined_elsewhere and one byte
// matched; version 2 the first 8 bytes of the details; version 3 all 28.
// Versions below 4 carry the category as one AString in place of the
// annotation list; it goes to the list's category column.

#include <cstdint>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "lists/base_list_object.h"

namespace tx {

inline constexpr std::uint16_t kPrivateBlockCurrentMark = 254;

void WriteExtraFontList(ByteWriter& out, const TExtraFontList& fonts);
bool ReadExtraFontList(ByteReader& in, TExtraFontList& fonts);

void WriteColumnAndColourList(ByteWriter& out, const TPrivateSetCols& cols);
bool ReadColumnAndColourList(ByteReader& in, TPrivateSetCols& cols);

// Writes the current form of the entry's private block (the entry must have
// private details).
void WriteEntryPrivateBlock(ByteWriter& out, const TTXBaseListObject& entry, bool can_save_deleted);

// Reads a private block of any form into the entry's private details.
// `category_column` receives the single category of older forms. False,
// with the reader failed, on a short or corrupt block.
bool ReadEntryPrivateBlock(ByteReader& in, TTXBaseListObject& entry, bool can_save_deleted,
                           std::int32_t category_column);

}  // namespace tx

#endif  // TX_LISTS_ENTRY_PRIVATE_BLOCK_H_
