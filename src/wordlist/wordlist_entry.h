#ifndef TX_WORDLIST_WORDLIST_ENTRY_H_
#define TX_WORDLIST_WORDLIST_ENTRY_H_

// TWordlistEntry: one word form of a word list, with its frequency, the
// number of texts it occurs in and its dispersion.
//
// Texts are held as UTF-16 whatever the list's width; the stored record
// (wordlist_entry_stream.cpp) writes them in the width the list has.
//
// Stored record (little-endian), written by SaveToStream:
//   offset size  field          meaning
//   0      4     n_files        int32: number of texts containing the word
//   4      4     f              int32: frequency
//   8      4     dispersion     float: dispersion, 0 when not computed
//   12     -     w              the word           } each a text in the list's
//   -      -     prefix_or_tag  the tag or prefix  } width (stream_forms.h:
//   -      -     suffix         the suffix         } int32 n, then n units)
// Older lists, read only: list versions up to 21 have no dispersion (8 fixed
// bytes, dispersion 0); versions up to 10 hold the word alone (empty prefix
// and suffix).

#include <cstdint>
#include <string>
#include <string_view>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "lists/base_list_object.h"

namespace tx {

// List versions that changed the entry record.
inline constexpr std::int32_t kLastListVersionWithoutDispersion = 21;
inline constexpr std::int32_t kLastListVersionWithoutAffixes = 10;
// The list version this code writes word lists as (never lower).
inline constexpr std::int32_t kWordListSavedVersion = 23;

// The data of a word-list entry; also what the word-list builder hands over
// for each word type it collected.
struct TWordlist_entry_rec {
  std::int32_t n_files = 0;      // texts containing the word
  std::int32_t f = 0;            // frequency
  float dispersion = 0;          // 0 when not computed
  std::u16string w;              // the word
  std::u16string prefix_or_tag;  // tag or prefix; empty when absent
  std::u16string suffix;         // empty when absent

  friend bool operator==(const TWordlist_entry_rec&, const TWordlist_entry_rec&) = default;
};

class TWordlistEntry : public TTXBaseListObject {
 public:
  TWordlistEntry(TTXBaseDataClass* parent, bool unicode, TWordlist_entry_rec data = {});

  TWordlist_entry_rec data;

  // ---- Overrides of the entry's virtual operations --------------------------
  // Zeroes the data.
  TTXBaseListObject& InitialiseEntry() override;
  // The parent list's NumericalData(true_column, row); 0 without a parent.
  float GetAValueAsSingle(std::int32_t row, std::int32_t true_column) const override;
  float GetDispersion() const override { return data.dispersion; }
  std::int32_t GetFreq() const override { return data.f; }
  std::int32_t GetNTexts() const override { return data.n_files; }
  std::u16string MainWordOnly() const override { return data.w; }
  std::u16string MainWordPrefix() const override { return data.prefix_or_tag; }
  std::u16string MainWordSuffix() const override { return data.suffix; }
  // Column 1: prefix + word + suffix; 0, 2 and 4: whole numbers; a category
  // ("set") column of the parent: the category text; other columns: the
  // parent's numeric cell in its number format. A cell without a value is
  // empty.
  std::u16string GetAWordAsString(std::int32_t row, std::int32_t true_column) const override;
  std::u16string GetAWordPlusAffixesAsString(std::int32_t row,
                                             std::int32_t true_column) const override;
  // Column 1 replaces the word; 2 (frequency) and 4 (texts) take a whole
  // number and ignore anything else; a category column sets the category
  // text (an empty text is ignored). Any change marks the parent modified
  // (0x10).
  void SetAWordAsString(std::int32_t row, std::int32_t column, std::u16string_view text) override;
  // Column 1 only.
  std::u16string GetAPrefixAsString(std::int32_t column) const override;
  std::u16string GetASuffixAsString(std::int32_t column) const override;
  void SetAPrefixAsString(std::int32_t row, std::int32_t column, std::u16string_view text) override;
  void SetASuffixAsString(std::int32_t row, std::int32_t column, std::u16string_view text) override;
  // The stored record (layout above) in the width given. Reading takes the
  // list version from the parent's stored list info (the current version
  // without a parent); see also the overload below.
  bool ReadFromStream(ByteReader& in, bool unicode) override;
  bool SaveToStream(ByteWriter& out, bool unicode) const override;
  std::u16string_view ThisListsMainWord() const override { return data.w; }
  std::int32_t WordFrequency() const override { return data.f; }
  // Length of prefix + word + suffix, in UTF-16 units.
  std::int32_t WordLength() const override;

  // Reads the record of the given list version. On failure (short or
  // corrupt record) the reader is failed and the entry is unchanged. On
  // success the parent word list (if any) notes the entry's dispersion,
  // frequency and affixes (has_dispersion_data, cloud bounds, has_affixes).
  bool ReadFromStream(ByteReader& in, bool unicode, std::int32_t list_version);

  // prefix + word + suffix.
  std::u16string WordPlusAffixes() const { return data.prefix_or_tag + data.w + data.suffix; }

 private:
  void NoteEdited(bool frequency_changed);
};

}  // namespace tx

#endif  // TX_WORDLIST_WORDLIST_ENTRY_H_
