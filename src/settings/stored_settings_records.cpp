/*
 * Turns the text settings and word list settings records into fixed-size little-endian byte blocks
 * and back, through ByteWriter and ByteReader. Each read first checks that the whole block
 * remains, then decodes into a local record. It assigns to the caller's record only if every read
 * succeeded, so a failed read leaves that record as it was. Texts go in fixed slots, so every
 * field sits at the same offset whatever the texts hold.
 */
#include "settings/stored_settings_records.h"

#include <algorithm>
#include <string>

namespace tx {

namespace {

constexpr std::size_t kMarkerSlotSize = 206;
// The bytes the read walks through up to the end of the last marker; the rest of
// kStoredTextSettingsSize is padding and is skipped.
constexpr std::size_t kTextSettingsUsed = 144 + kMarkerSlotSize * kTextMarkerCount;

// A text in a fixed slot: uint16 length, then `capacity` units (the text,
// zero-padded).
void WriteSlot(ByteWriter& out, std::u16string_view text, std::size_t capacity) {
  // Longer texts are cut. With capacity 8, a 10-unit text writes length 8 and 8 units; a 3-unit
  // text writes length 3, 3 units and 10 zero bytes.
  const std::size_t n = std::min(text.size(), capacity);
  out.WriteLE<std::uint16_t>(static_cast<std::uint16_t>(n));
  out.WriteUtf16(text.substr(0, n));
  out.WriteZeros(2 * (capacity - n));
}

bool ReadSlot(ByteReader& in, std::u16string& text, std::size_t capacity) {
  const std::uint16_t n = in.ReadLE<std::uint16_t>();
  // The whole slot is read whatever the stored length, so the next field starts at the right
  // offset.
  std::u16string units = in.ReadUtf16(capacity);
  if (!in.Ok()) return false;
  // A stored length above the capacity marks the reader failed.
  if (n > capacity) {
    in.Fail();
    return false;
  }
  units.resize(n);
  text = std::move(units);
  return true;
}

void WriteBool(ByteWriter& out, bool value) { out.WriteU8(value ? 1 : 0); }

}  // namespace

void WriteTextSettings(ByteWriter& out, const TTextsett_rec32& s) {
  const std::size_t start = out.Size();
  out.WriteLE<std::uint32_t>(s.lcid);
  out.WriteLE<std::uint32_t>(s.codepage);
  WriteBool(out, s.numbers_included);
  WriteBool(out, s.require_precomposed);
  WriteBool(out, s.must_use_unicode);
  for (bool flag : s.markup_flags) WriteBool(out, flag);
  WriteBool(out, s.symbols_may_start_word);
  WriteBool(out, s.symbols_may_end_word);
  WriteBool(out, s.hyphens_separate_words);
  out.WriteU8(s.number_separator_option);
  out.WriteU8(s.tag_treatment);
  WriteBool(out, s.custom_sort_order);
  // A zero pad byte, which the reader skips.
  out.WriteU8(0);
  out.WriteI32(s.max_texts);
  out.WriteI32(s.font_size);
  for (char16_t c : s.default_tags) out.WriteLE<std::uint16_t>(c);
  WriteSlot(out, s.font_name, kFontNameCapacity);
  WriteSlot(out, s.symbols_as_characters, kSymbolsAsCharactersCapacity);
  out.WriteZeros(2);
  // Each marker takes its automatic byte, a pad byte and its slot.
  for (const TTextMarker& m : s.markers) {
    WriteBool(out, m.automatic);
    out.WriteU8(0);
    WriteSlot(out, m.text, kTextMarkerCapacity);
  }
  // Pads up to the fixed size, counted from where this record began, so the record may sit
  // anywhere in the buffer.
  out.WriteZeros(kStoredTextSettingsSize - (out.Size() - start));
}

bool ReadTextSettings(ByteReader& in, TTextsett_rec32& settings) {
  if (in.Remaining() < kStoredTextSettingsSize) {
    in.Fail();
    return false;
  }
  TTextsett_rec32 s;
  s.lcid = in.ReadLE<std::uint32_t>();
  s.codepage = in.ReadLE<std::uint32_t>();
  s.numbers_included = in.ReadU8() != 0;
  s.require_precomposed = in.ReadU8() != 0;
  s.must_use_unicode = in.ReadU8() != 0;
  for (bool& flag : s.markup_flags) flag = in.ReadU8() != 0;
  s.symbols_may_start_word = in.ReadU8() != 0;
  s.symbols_may_end_word = in.ReadU8() != 0;
  s.hyphens_separate_words = in.ReadU8() != 0;
  s.number_separator_option = in.ReadU8();
  s.tag_treatment = in.ReadU8();
  s.custom_sort_order = in.ReadU8() != 0;
  in.Skip(1);
  s.max_texts = in.ReadI32();
  s.font_size = in.ReadI32();
  for (char16_t& c : s.default_tags) c = static_cast<char16_t>(in.ReadLE<std::uint16_t>());
  if (!ReadSlot(in, s.font_name, kFontNameCapacity)) return false;
  if (!ReadSlot(in, s.symbols_as_characters, kSymbolsAsCharactersCapacity)) return false;
  in.Skip(2);
  for (TTextMarker& m : s.markers) {
    m.automatic = in.ReadU8() != 0;
    in.Skip(1);
    if (!ReadSlot(in, m.text, kTextMarkerCapacity)) return false;
  }
  in.Skip(kStoredTextSettingsSize - kTextSettingsUsed);
  if (!in.Ok()) return false;
  settings = std::move(s);
  return true;
}

void WriteWordlistSettings(ByteWriter& out, const wordlist_settings_rec& s) {
  out.WriteI16(s.type_token_basis);
  out.WriteI16(s.min_texts);
  WriteBool(out, s.no_untagged_words);
  // The unused bytes are written as they are, so a read followed by a write keeps them.
  out.WriteBytes(std::span<const std::uint8_t>(s.unused));
  out.WriteI32(s.max_word_frequency);
  WriteBool(out, s.case_sensitive);
  out.WriteU8(s.min_word_frequency);
  out.WriteU8(s.min_word_length);
  out.WriteU8(s.max_word_length);
}

bool ReadWordlistSettings(ByteReader& in, wordlist_settings_rec& settings) {
  if (in.Remaining() < kStoredWordlistSettingsSize) {
    in.Fail();
    return false;
  }
  wordlist_settings_rec s;
  s.type_token_basis = in.ReadI16();
  s.min_texts = in.ReadI16();
  s.no_untagged_words = in.ReadU8() != 0;
  for (std::uint8_t& b : s.unused) b = in.ReadU8();
  s.max_word_frequency = in.ReadI32();
  s.case_sensitive = in.ReadU8() != 0;
  s.min_word_frequency = in.ReadU8();
  s.min_word_length = in.ReadU8();
  s.max_word_length = in.ReadU8();
  // One Ok check covers every read above; any short read leaves settings as it was.
  if (!in.Ok()) return false;
  settings = s;
  return true;
}

}  // namespace tx
