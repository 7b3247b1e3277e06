/*
 * Writes and reads the binary pieces of a word-list index: its file names, header, token and type
 * records, and settings block. The header reuses the result-file header layout, so ReadIndexHeader
 * checks it with ReadResultFileHeader before reading the index's own version and entry count.
 * Token records are fixed 16-byte little-endian groups. Type records are a fixed part followed by
 * zero-terminated texts. The settings block is a fixed-size area whose fields sit at set offsets
 * and are patched in after the area has been zero-filled. The readers fail on short input and
 * check versions and counts.
 */
#include "index/index_files.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "base/file_util.h"
#include "settings/stored_settings_records.h"
#include "suite/corekit1/result_file_header.h"
#include "suite/corekit1/tools.h"
#include "texts/code_page_table.h"

namespace tx {

namespace {

// The list type an index header names; ReadIndexHeader refuses any other.
constexpr std::int32_t kIndexListType = 23;
// Offsets inside the settings block.
constexpr std::size_t kTextSettingsAt = 4;
// Relationship settings: nine flag bytes, then the span at +16, the maximum percent at +24, the
// thresholds from +28 and the minimum pair texts at +56.
constexpr std::size_t kRelationshipsAt = 3032;
constexpr std::size_t kWordlistSettingsAt = 3212;
constexpr std::size_t kUnicodeAt = 3240;
constexpr std::size_t kNotIndexedAt = 3244;
constexpr std::size_t kMinFrequencyAt = 3292;

// Overwrites four bytes already written, at offset `at` within the block that began at
// `block_start` in the writer.
void WriteI32At(ByteWriter& out, std::size_t block_start, std::size_t at, std::int32_t value) {
  out.PatchI32(block_start + at, value);
}

// Reads through a reader limited to the four bytes at `at`.
std::int32_t ReadI32At(std::span<const std::uint8_t> block, std::size_t at) {
  ByteReader in(block.subspan(at, 4));
  return in.ReadI32();
}

float ReadF32At(std::span<const std::uint8_t> block, std::size_t at) {
  ByteReader in(block.subspan(at, 4));
  return in.ReadF32();
}

}  // namespace

TIndexFileNames IndexFileNames(std::u16string_view name) {
  // The extension of the name given is dropped: "corpus.tokens" and
  // "corpus" name the same index.
  const std::u16string base = ChangeFileExt(name, u"");
  return {base + u".types", base + u".tokens", base + u".stats", base + u".markup"};
}

void WriteIndexHeader(ByteWriter& out, const TIndexHeader& header) {
  // Writes the word-list tool's signature, a zero, the format version and -1, then the list
  // signature.
  out.WriteI32(SignatureValue(kToolWordList));
  out.WriteI32(0);
  out.WriteI32(header.version);
  out.WriteI32(-1);
  const std::string signature = ListSignatureText(kIndexListType);
  // The text is cut to kListSignatureSlot - 1 bytes, so the length byte, the text and the zero
  // padding fill exactly kListSignatureSlot bytes.
  const std::size_t length = std::min<std::size_t>(signature.size(), kListSignatureSlot - 1);
  out.WriteU8(static_cast<std::uint8_t>(length));
  out.WriteBytes(std::string_view(signature).substr(0, length));
  out.WriteZeros(kListSignatureSlot - 1 - length);
  // One more zero byte follows the slot, before the entry count.
  out.WriteU8(0);
  out.WriteI32(header.entries);
}

bool ReadIndexHeader(ByteReader& in, TIndexHeader& header, std::string& why) {
  // The size is checked first, so the field reads below cannot run short.
  if (in.Remaining() < kIndexHeaderSize) {
    why = "shorter than an index file's header";
    in.Fail();
    return false;
  }
  // The common header is parsed from a copy of the reader, so `in` still stands at the start for
  // the index's own fields.
  ByteReader common = in;
  TResultFileHeader h;
  if (!ReadResultFileHeader(common, h) || h.signature != SignatureValue(kToolWordList) ||
      DiskFileType(h) != kIndexListType) {
    why = "not a word-list index file";
    in.Fail();
    return false;
  }
  // Skips the signature and the zero that WriteIndexHeader writes first.
  in.Skip(8);
  const std::int32_t version = in.ReadI32();
  // Skips the -1, the signature slot and the zero byte after it, landing on the entry count.
  in.Skip(4 + kListSignatureSlot + 1);
  const std::int32_t entries = in.ReadI32();
  // Versions newer than this engine's format are refused with a reason naming the range it reads.
  if (version < 0 || version > kIndexFormatVersion) {
    why = "index format version " + std::to_string(version) + " (this engine reads 0 to " +
          std::to_string(kIndexFormatVersion) + ")";
    in.Fail();
    return false;
  }
  if (entries < 0) {
    why = "a negative number of entries";
    in.Fail();
    return false;
  }
  header.version = version;
  header.entries = entries;
  return true;
}

void EncodeTokenRecord(const TTokensFileRec& rec, std::uint8_t* at) {
  const std::uint32_t fields[4] = {rec.word_type_number,
                                   std::bit_cast<std::uint32_t>(rec.next_known_token),
                                   std::bit_cast<std::uint32_t>(rec.file_number),
                                   std::bit_cast<std::uint32_t>(rec.file_byte_position)};
  // On a little-endian machine, memcpy already gives the stored byte order. Elsewhere each field
  // is written low byte first, which gives the same 16 bytes.
  if constexpr (std::endian::native == std::endian::little) {
    // The stored form is the machine's: one copy (every token is written).
    std::memcpy(at, fields, sizeof fields);
    return;
  }
  for (std::size_t f = 0; f < 4; ++f)
    for (std::size_t b = 0; b < 4; ++b)
      at[4 * f + b] = static_cast<std::uint8_t>(fields[f] >> (8 * b));
}

TTokensFileRec DecodeTokenRecord(const std::uint8_t* at) {
  auto field = [at](std::size_t f) {
    std::uint32_t v = 0;
    // Decoding is always byte by byte, so it gives the same result on any machine and needs no
    // alignment.
    for (std::size_t b = 0; b < 4; ++b) v |= std::uint32_t{at[4 * f + b]} << (8 * b);
    return v;
  };
  TTokensFileRec rec;
  rec.word_type_number = field(0);
  // bit_cast keeps the sign: bytes FF FF FF FF come back as -1.
  rec.next_known_token = std::bit_cast<std::int32_t>(field(1));
  rec.file_number = std::bit_cast<std::int32_t>(field(2));
  rec.file_byte_position = std::bit_cast<std::int32_t>(field(3));
  return rec;
}

void WriteTypeRecord(ByteWriter& out, const TIndexTypeRec& rec) {
  out.WriteI32(rec.first_token_place);
  out.WriteI32(rec.last_token_place);
  out.WriteLE<std::uint32_t>(rec.word_type_num);
  out.WriteI32(rec.last_running_word_count);
  out.WriteI32(rec.n_texts);
  out.WriteI32(rec.freq);
  // Twelve 0xFF bytes pad the fixed part; ReadTypeRecord skips the difference between the new and
  // old fixed sizes for version 1 and later.
  for (int k = 0; k < 12; ++k) out.WriteU8(0xFF);
  // Both texts are always written as UTF-16, each followed by a 16-bit zero.
  out.WriteUtf16(rec.w);
  out.WriteLE<std::uint16_t>(0);
  out.WriteUtf16(rec.tag);
  out.WriteLE<std::uint16_t>(0);
}

namespace {

// A zero-terminated text of the index's width; false when no terminator
// comes before the end of the bytes.
bool ReadZeroTerminated(ByteReader& in, bool unicode, std::uint32_t codepage, std::u16string& out) {
  out.clear();
  // A code-page table is looked up only for 8-bit indexes.
  const CodePageTable* table = unicode ? nullptr : &CodePageTable::For(codepage);
  for (;;) {
    // Running out of bytes before a zero unit fails the read.
    if (in.Remaining() < (unicode ? 2u : 1u)) {
      in.Fail();
      return false;
    }
    const char16_t c =
        unicode ? static_cast<char16_t>(in.ReadLE<std::uint16_t>()) : table->ToUnicode(in.ReadU8());
    if (c == 0) return true;
    out.push_back(c);
  }
}

}  // namespace

bool ReadTypeRecord(ByteReader& in, std::int32_t version, bool unicode, std::uint32_t codepage,
                    TIndexTypeRec& rec) {
  rec.first_token_place = in.ReadI32();
  rec.last_token_place = in.ReadI32();
  rec.word_type_num = in.ReadLE<std::uint32_t>();
  rec.last_running_word_count = in.ReadI32();
  rec.n_texts = in.ReadI32();
  rec.freq = in.ReadI32();
  // Version 0 has neither the padding nor the tag, version 1 adds the padding, and version 2 adds
  // the tag text.
  if (version >= 1) in.Skip(kTypeRecordFixedSize - kOldTypeRecordFixedSize);
  // The fixed fields are checked before any text is read.
  if (!in.Ok()) return false;
  if (!ReadZeroTerminated(in, unicode, codepage, rec.w)) return false;
  // The tag is cleared first so that an older record leaves it empty.
  rec.tag.clear();
  if (version >= 2 && !ReadZeroTerminated(in, unicode, codepage, rec.tag)) return false;
  return true;
}

void WriteIndexSettingsBlock(ByteWriter& out, const TIndexSettingsBlock& block) {
  const std::size_t start = out.Size();
  // Storing -texts - 1 marks the current layout: 3 texts is stored as -4, and 0 texts as -1. The
  // value is always negative, so the reader can tell it from an oldest-form count.
  out.WriteI32(-block.texts - 1);
  WriteTextSettings(out, block.text_settings);
  // The rest of the block is zero-filled, and the remaining fields are patched into it at their
  // offsets.
  out.WriteZeros(kIndexSettingsBlockSize - (out.Size() - start));
  const TMutual_info_settings32& r = block.relationships;
  const std::uint8_t flags[9] = {
      r.mi_settings_version, r.unit_limit,         r.omit_same_word,
      r.omit_hash,           r.add_reversed_pairs, r.recompute_token_count,
      r.look_left,           r.stoplist_filter,    r.any_threshold};
  for (std::size_t k = 0; k < 9; ++k) out.PatchU8(start + kRelationshipsAt + k, flags[k]);
  WriteI32At(out, start, kRelationshipsAt + 16, r.span);
  // The float's bit pattern is stored unchanged; ReadF32At reads it back.
  WriteI32At(out, start, kRelationshipsAt + 24, std::bit_cast<std::int32_t>(r.max_percent));
  for (std::size_t m = 0; m < r.thresholds.size(); ++m)
    WriteI32At(out, start, kRelationshipsAt + 28 + 4 * m,
               std::bit_cast<std::int32_t>(r.thresholds[m]));
  WriteI32At(out, start, kRelationshipsAt + 56, r.min_pair_texts);
  ByteWriter wl;
  WriteWordlistSettings(wl, block.wordlist_settings);
  // At most kStoredWordlistSettingsSize bytes of the word-list settings are copied into the block.
  for (std::size_t k = 0; k < wl.Size() && k < kStoredWordlistSettingsSize; ++k)
    out.PatchU8(start + kWordlistSettingsAt + k, wl.Bytes()[k]);
  out.PatchU8(start + kUnicodeAt, block.unicode ? 1 : 0);
  WriteI32At(out, start, kNotIndexedAt, block.tokens_not_indexed);
  WriteI32At(out, start, kMinFrequencyAt, block.min_frequency);
}

bool ReadIndexSettingsBlock(ByteReader& in, TIndexSettingsBlock& block) {
  if (in.Remaining() < kIndexSettingsBlockSize) {
    in.Fail();
    return false;
  }
  // The block is copied out so that each field can be read at its fixed offset.
  std::vector<std::uint8_t> copy(kIndexSettingsBlockSize);
  for (std::uint8_t& b : copy) b = in.ReadU8();
  const std::span<const std::uint8_t> bytes(copy);
  const std::int32_t first = ReadI32At(bytes, 0);
  block = TIndexSettingsBlock{};
  // A negative first value marks the current layout, as written by WriteIndexSettingsBlock.
  block.current_layout = first < 0;
  // -n - 1 back to n (an oldest-form value is taken as it is).
  block.texts = first < 0 ? -(first + 1) : first;
  if (block.current_layout) {
    ByteReader ts(bytes.subspan(kTextSettingsAt, kStoredTextSettingsSize));
    if (!ReadTextSettings(ts, block.text_settings)) return false;
    TMutual_info_settings32& r = block.relationships;
    r.mi_settings_version = bytes[kRelationshipsAt];
    r.unit_limit = bytes[kRelationshipsAt + 1];
    r.omit_same_word = bytes[kRelationshipsAt + 2] != 0;
    r.omit_hash = bytes[kRelationshipsAt + 3] != 0;
    r.add_reversed_pairs = bytes[kRelationshipsAt + 4] != 0;
    r.recompute_token_count = bytes[kRelationshipsAt + 5] != 0;
    r.look_left = bytes[kRelationshipsAt + 6] != 0;
    r.stoplist_filter = bytes[kRelationshipsAt + 7];
    r.any_threshold = bytes[kRelationshipsAt + 8] != 0;
    r.span = ReadI32At(bytes, kRelationshipsAt + 16);
    r.max_percent = ReadF32At(bytes, kRelationshipsAt + 24);
    for (std::size_t m = 0; m < r.thresholds.size(); ++m)
      r.thresholds[m] = ReadF32At(bytes, kRelationshipsAt + 28 + 4 * m);
    r.min_pair_texts = ReadI32At(bytes, kRelationshipsAt + 56);
    ByteReader wl(bytes.subspan(kWordlistSettingsAt, kStoredWordlistSettingsSize));
    if (!ReadWordlistSettings(wl, block.wordlist_settings)) return false;
    block.unicode = bytes[kUnicodeAt] != 0;
    block.tokens_not_indexed = ReadI32At(bytes, kNotIndexedAt);
  } else {
    // The oldest layout holds only the text count and minimum frequency; everything else keeps its
    // default and the index is not Unicode.
    block.unicode = false;
  }
  // The minimum frequency is read in both layouts; zero or a negative value is replaced by the
  // default.
  block.min_frequency = ReadI32At(bytes, kMinFrequencyAt);
  if (block.min_frequency <= 0) block.min_frequency = TIndexSettingsBlock{}.min_frequency;
  // When this returns false, `block` already holds the decoded fields.
  if (block.texts < 0 || block.tokens_not_indexed < 0) return false;
  return true;
}

}  // namespace tx
