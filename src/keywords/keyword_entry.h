#ifndef TX_KEYWORDS_KEYWORD_ENTRY_H_
#define TX_KEYWORDS_KEYWORD_ENTRY_H_

// TKeyWordEntry: one key word of a key-word list, with its counts and
// statistics (TKeyword_entry_rec).
//
// Texts are held as UTF-16 whatever the list's width; the stored record
// writes them in the width the list has.
//
// Stored record (little-endian), written by SaveToStream:
//   the 44-byte fixed part (keyword_entry_rec_codec.h)
//   entry_strings  string list (stream_forms.h: int32 n, then n AStrings)
//   prefix         } each a text in the list's width (stream_forms.h:
//   suffix         } int32 n, then n units; -1 reads as empty)
//   word           }
// Older lists, read only, by the list's version v:
//   v <= 10        12-byte fixed part, no string list, no prefix or suffix
//   11 <= v <= 22  48-byte fixed part, no string list, then prefix and suffix
//   v < 22         is_negative is taken from the sign of keyness (those
//                  versions did not store it reliably)

#include <cstdint>
#include <string>
#include <string_view>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "corekit2/keyword_entry_rec.h"
#include "lists/base_list_object.h"

namespace tx {

// List versions that changed the entry record.
inline constexpr std::int32_t kLastKeyWordVersionWithoutAffixes = 10;
inline constexpr std::int32_t kLastKeyWordVersionWithReferenceSlot = 22;
inline constexpr std::int32_t kFirstKeyWordVersionWithNegativeFlag = 22;
// The list version key-word lists are written as (never lower).
inline constexpr std::int32_t kKeyWordListSavedVersion = 23;

// Columns of the key-word grid (true column numbers). Columns from
// kKeyWordStandardColumns on are computed columns.
inline constexpr std::int32_t kKeyWordColumnN = 0;
inline constexpr std::int32_t kKeyWordColumnWord = 1;
inline constexpr std::int32_t kKeyWordColumnFreq = 2;
inline constexpr std::int32_t kKeyWordColumnFreqPercent = 3;
inline constexpr std::int32_t kKeyWordColumnTexts = 4;
inline constexpr std::int32_t kKeyWordColumnRCFreq = 5;
inline constexpr std::int32_t kKeyWordColumnRCPercent = 6;
inline constexpr std::int32_t kKeyWordColumnBIC = 7;
inline constexpr std::int32_t kKeyWordColumnKeyness = 8;
inline constexpr std::int32_t kKeyWordColumnLogRatio = 9;
inline constexpr std::int32_t kKeyWordColumnPValue = 10;
inline constexpr std::int32_t kKeyWordColumnLemmas = 11;
inline constexpr std::int32_t kKeyWordColumnSet = 12;
inline constexpr std::int32_t kKeyWordStandardColumns = 13;

class TKeyWordEntry : public TTXBaseListObject {
 public:
  TKeyWordEntry(TTXBaseDataClass* parent, bool unicode, TKeyword_entry_rec data = {});

  TKeyword_entry_rec data;

  // ---- Overrides of the entry's virtual operations, in slot order ----------
  // Zeroes the record (numbers, entry strings and texts).
  TTXBaseListObject& InitialiseEntry() override;
  // The parent list's NumericalData(true_column, row); 0 without a parent.
  float GetAValueAsSingle(std::int32_t row, std::int32_t true_column) const override;
  std::int32_t GetFreq() const override { return data.freq; }
  std::int32_t GetNTexts() const override { return data.n_texts; }
  std::u16string MainWordOnly() const override { return data.word; }
  std::u16string MainWordPrefix() const override { return data.prefix; }
  std::u16string MainWordSuffix() const override { return data.suffix; }
  // Column 1 the word; 2 freq, 4 n_texts and 5 rc_freq as decimal text; a
  // category ("set") column of the parent (12 without a parent) its
  // category text; other columns the parent's numeric cell in its number
  // format (empty without a parent, for a cell without a value, and for a
  // percentage column whose token total is unknown).
  std::u16string GetAWordAsString(std::int32_t row, std::int32_t true_column) const override;
  // Column 1 replaces the word; column 2 takes a whole number as freq and
  // ignores any other text; a category column sets the category text (an
  // empty text is ignored). A change marks the parent modified (0x10).
  void SetAWordAsString(std::int32_t row, std::int32_t column, std::u16string_view text) override;
  // Column 1 only.
  std::u16string GetAPrefixAsString(std::int32_t column) const override;
  void SetAPrefixAsString(std::int32_t row, std::int32_t column, std::u16string_view text) override;
  std::u16string GetASuffixAsString(std::int32_t column) const override;
  void SetASuffixAsString(std::int32_t row, std::int32_t column, std::u16string_view text) override;
  // The stored record (layout above) in the width given. Reading takes the
  // list version from the parent's stored list info (the current version
  // without a parent); see the overload below.
  bool ReadFromStream(ByteReader& in, bool unicode) override;
  bool SaveToStream(ByteWriter& out, bool unicode) const override;
  std::u16string_view ThisListsMainWord() const override { return data.word; }
  std::int32_t WordFrequency() const override { return data.freq; }
  // Length of prefix + word + suffix, in UTF-16 units.
  std::int32_t WordLength() const override;

  // Reads the record of the given list version. On failure (short or
  // corrupt record) the reader is failed and the entry is unchanged. On
  // success a parent key-word list notes the entry (has_affixes, cloud
  // frequency bounds).
  bool ReadFromStream(ByteReader& in, bool unicode, std::int32_t list_version);

 private:
  void NoteEdited();
};

}  // namespace tx

#endif  // TX_KEYWORDS_KEYWORD_ENTRY_H_
