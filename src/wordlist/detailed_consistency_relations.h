#ifndef TX_WORDLIST_DETAILED_CONSISTENCY_RELATIONS_H_
#define TX_WORDLIST_DETAILED_CONSISTENCY_RELATIONS_H_

// TDetailedConsistencyRelationsList: how much each pair of word lists of a
// detailed-consistency table overlaps. One entry per unordered pair of
// lists, at the pair's packed position ((0,1), (0,2) ... (0,n-1), (1,2) ...;
// SingleArrayPosForXYValue), each with the number of word types the two
// lists share and their Dice coefficient.
//
// Stored entry record (inside the list stream, lists/list_stream.cpp),
// little-endian:
//   offset size  field              meaning
//   0      4     relation           float: Dice coefficient of the pair
//   4      4     word_type_matches  int32: word types found in both lists
//   8      4     file1_Total        int32: word types of the first list
//   12     4     file2_total        int32: word types of the second list
//   16     -     file1_name         AString (stream_forms.h)
//   -      -     file2_name         AString
//
// Columns: 0 N, 1 first list's name, 2 its types, 3 second list's name,
// 4 its types, 5 word types shared, 6 Dice coefficient, 7 set.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "lists/lemma_match_list.h"

namespace tx {

inline constexpr std::uint8_t kDetailedConsistencyRelationsListType = 3;
inline constexpr std::int32_t kDetailedConsistencyRelationsGridKind = 22;

inline constexpr std::int32_t kDCRColumnN = 0;
inline constexpr std::int32_t kDCRColumnFile1 = 1;
inline constexpr std::int32_t kDCRColumnTypes1 = 2;
inline constexpr std::int32_t kDCRColumnFile2 = 3;
inline constexpr std::int32_t kDCRColumnTypes2 = 4;
inline constexpr std::int32_t kDCRColumnMatches = 5;
inline constexpr std::int32_t kDCRColumnRelation = 6;
inline constexpr std::int32_t kDCRColumnSet = 7;

// One pair of word lists.
struct TInterFileRelation {
  float relation = 0;  // Dice coefficient
  std::int32_t word_type_matches = 0;
  std::int32_t file1_Total = 0;  // word types of each list
  std::int32_t file2_total = 0;
  std::u16string file1_name;  // without folder
  std::u16string file2_name;

  friend bool operator==(const TInterFileRelation&, const TInterFileRelation&) = default;
};

class TDetailedConsistencyRelationsEntry : public TTXBaseListObject {
 public:
  TDetailedConsistencyRelationsEntry(TTXBaseDataClass* parent, bool unicode,
                                     TInterFileRelation rec = {})
      : TTXBaseListObject(parent, unicode), dcr_data(std::move(rec)) {}

  TInterFileRelation dcr_data;

  TTXBaseListObject& InitialiseEntry() override;
  std::int32_t GetFreq() const override { return dcr_data.word_type_matches; }
  std::int32_t WordFrequency() const override { return dcr_data.word_type_matches; }
  std::u16string MainWordOnly() const override { return dcr_data.file1_name; }
  std::u16string_view ThisListsMainWord() const override { return dcr_data.file1_name; }
  std::int32_t WordLength() const override {
    return static_cast<std::int32_t>(dcr_data.file1_name.size());
  }
  // Columns 1 and 3: the names; the set column: the category text; others:
  // the parent's numeric cell.
  std::u16string GetAWordAsString(std::int32_t row, std::int32_t true_column) const override;
  // The record above (texts are UTF-16 whatever the width). Reading fails,
  // leaving the entry unchanged, on a short record.
  bool ReadFromStream(ByteReader& in, bool unicode) override;
  bool SaveToStream(ByteWriter& out, bool unicode) const override;
};

class TDetailedConsistencyRelationsList : public TTXBaseLemmaMatchCapableList {
 public:
  TDetailedConsistencyRelationsList(TTXBaseHolder* holder, std::uint32_t lcid,
                                    std::int32_t codepage, bool unicode);

  // Empties the list and makes one zeroed entry per unordered pair of
  // `lists` word lists. Throws std::length_error when the pairs would not
  // fit a list.
  void ResetPairs(std::int32_t lists);
  // The entry of the pair (x, y), either order, 0-based; null when x = y,
  // either lies outside 0..square_n-1, or the list holds no entry there (a
  // stored list that lost rows).
  TDetailedConsistencyRelationsEntry* RelationAt(std::int32_t x, std::int32_t y) const;
  TDetailedConsistencyRelationsEntry& RelationEntry(std::int32_t row) const;
  // Appends an entry; it must be a TDetailedConsistencyRelationsEntry (else
  // std::invalid_argument).
  std::int32_t Add(std::unique_ptr<TTXBaseListObject> entry) override;

  float NumericalData(std::int32_t true_column, std::int32_t row) override;
  std::int32_t PredefinedSetColumnNumber() override { return kDCRColumnSet; }

  // The number of word lists whose pairs the list holds.
  std::int32_t square_n = 0;
};

}  // namespace tx

#endif  // TX_WORDLIST_DETAILED_CONSISTENCY_RELATIONS_H_
