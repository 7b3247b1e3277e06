#ifndef TX_CONCORD_CONCORDANCE_ENTRY_H_
#define TX_CONCORD_CONCORDANCE_ENTRY_H_
// TConcordanceEntry: one concordance line of a TConcordanceList, holding
// its TKwixEntryRec (the hit, its place, the words around it and the saved
// line).
//
// Stream form of an entry (SaveToStream), little-endian:
//   224 bytes   the record (kwix_entry_rec_codec.h), sentinel 500 and
//               ExtraKwixEntryDatNum 2
//   text        conc_line    } stream_forms.h "unknown length pointer",
//   text        tag_context  } in the list's width
//   int32 n, n x 6 bytes   other_context_words
//   int32 -t, and when t > 0 the 64-byte tag extra record and t x 16 bytes
//   int32 n, n x 6 bytes   other_left_collocs (L6, L7, ...)
//   int32 n, n x 6 bytes   other_right_collocs (R6, R7, ...)
// Older files wrote a positive tag count t with no extra record; then a
// tag that starts at the hit marks search_word_started_with_Tag.
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "concord/kwix_entry_rec.h"
#include "lists/base_list_object.h"

namespace tx {

// The messages of a stored entry that cannot be read.
inline constexpr char kConcEntrySentinelProblem[] = "concordance entry sentinel problem!";
inline constexpr char kConcEntryReadProblem[] = "concordance entry read problem!";

// The list versions that changed the entry's stream form.
inline constexpr std::int32_t kFirstConcVersionWithLineChars = 22;  // below: taken from the line
inline constexpr std::int32_t kFirstConcVersionWithPercent = 23;    // below: whole-number percent
inline constexpr std::int32_t kConcordanceListSavedVersion = 24;

// Cached count of the highlighted collocate in a line (-1: not computed)
// and the positions (0..101) where it stands.
struct THighlightNumAndPos {
  std::int32_t Highlight_number = -1;
  std::bitset<kCollocatePositions> Highlight_span_pos_set;
};

class TConcordanceEntry : public TTXBaseListObject {
 public:
  // Takes over the record with its line, tag context and lists.
  explicit TConcordanceEntry(TKwixEntryRec data, TTXBaseDataClass* parent = nullptr,
                             bool unicode = true);
  TConcordanceEntry(TTXBaseDataClass* parent, bool unicode)
      : TConcordanceEntry({}, parent, unicode) {}

  TKwixEntryRec& Data() { return fData; }
  const TKwixEntryRec& Data() const { return fData; }

  THighlightNumAndPos fhighlightnumAndPos;
  // Set each time the line's text is made with "sentence only" on.
  mutable bool found_both_ends_of_sentence = false;

  // ---- Overrides of the entry's virtual operations --------------------------
  // Two lines with equal midpoints whose text agrees: the 500 characters
  // from midpoint - 250 on, or the whole lines when either holds fewer.
  bool Duplicates(const TTXBaseListObject& another) const override;
  // The parent concordance list's NumericalData; 0 without one.
  float GetAValueAsSingle(std::int32_t row, std::int32_t true_column) const override;
  // Column 1 the display text, 2 the category, 3 the tag context, 13 the
  // file name (through the parent list), 14 the file's date as
  // "YYYY-MM-DD" (empty without one); others as the base.
  std::u16string GetAWordAsString(std::int32_t row, std::int32_t true_column) const override;
  // Sets only the category of the set column (2).
  void SetAWordAsString(std::int32_t row, std::int32_t column, std::u16string_view text) override;
  // The stored entry (layout above). Reading takes the list version and the
  // file and search-word facts from the parent concordance list (the
  // current version and no checks without one).
  bool ReadFromStream(ByteReader& in, bool unicode) override;
  bool SaveToStream(ByteWriter& out, bool unicode) const override;
  std::int32_t ThisListsConcordanceMidpoint() const override { return fData.midpoint; }
  std::u16string_view ThisListsMainWord() const override { return fData.conc_line; }
  std::int32_t WordLength() const override {
    return static_cast<std::int32_t>(fData.conc_line.size());
  }

  // ---- Line helpers -----------------------------------------------------------
  // The midpoint when it lies inside the line, else -1 (a stored midpoint
  // is not trusted).
  std::int32_t SafeMidpoint() const;
  // numchars characters of the line starting numchars div 2 before the
  // midpoint (clipped to the line).
  std::u16string ConcordanceCharactersAroundMidpoint(std::int32_t numchars) const;
  // The hit's characters taken from the line at the midpoint (clipped).
  std::u16string_view HitText() const;
  // The word at fixed position index 45..55 (clipped to the line; empty
  // where the line does not reach it).
  std::u16string_view WordAtPosition(std::int32_t position_index) const;
  // Context word 0's text (empty when there is none).
  std::u16string_view FirstContextWord() const;

  // Reads the stored entry of a list of the given version. On failure the
  // reader is failed and ReadProblem() names the cause.
  bool ReadFromStream(ByteReader& in, bool unicode, std::int32_t list_version);
  const std::string& ReadProblem() const { return fReadProblem; }

 private:
  TKwixEntryRec fData;
  std::string fReadProblem;
};

}  // namespace tx

#endif  // TX_CONCORD_CONCORDANCE_ENTRY_H_
