#ifndef TX_WORDLIST_DETAILED_CONSISTENCY_COLLECTOR_H_
#define TX_WORDLIST_DETAILED_CONSISTENCY_COLLECTOR_H_

// TDetailedConsistencyCollector: gathers the words of several word lists
// while a detailed-consistency table is made, then walks them once in
// ordinal order (by UTF-16 code unit) to make the table's rows and count,
// for each pair of lists, the word types they share.
//
//   TDetailedConsistencyCollector words(lists);
//   for each word list k, for each entry: words.AddConsistencyWord(w, k, ...);
//   TConsistencyWalk walk = words.Do_In_Order(lists_used, min_lists, min_total, emit);
//
// Words are held in a hash table; sorting the words once at the end gives
// the order a balanced tree would walk. (A tree seeded with fixed words
// would list them only if some list holds them, so seeds change nothing.)

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "wordlist/detailed_consistency_list.h"

namespace tx {

// The number of texts of an entry that cannot be used (the list has no
// number-of-texts figures): the word's texts become unknown.
inline constexpr std::int32_t kTextsNotToBeUsed = -2147483647;

// One word while collecting (its word is the hash table's key).
struct TDetailedCRec {
  std::int32_t n_files = 0;
  std::int32_t lemma_count = 0;
  std::vector<std::int32_t> freqs;
};

// What the walk found besides the rows.
struct TConsistencyWalk {
  // Word types found in both lists of each pair, at the pair's packed
  // position (SingleArrayPosForXYValue over lists_used lists).
  std::vector<std::int32_t> word_type_matches;
  std::int32_t rows = 0;
  // The smallest and largest per-list frequency of the rows (cloud bounds);
  // 2147483647 and 0 without rows.
  std::int32_t lowest_freq = 2147483647;
  std::int32_t highest_freq = 0;
};

class TDetailedConsistencyCollector {
 public:
  // REQUIRES: 0 <= lists <= kMaxConsistencyWordLists (else std::length_error).
  explicit TDetailedConsistencyCollector(std::int32_t lists);

  std::int32_t Lists() const { return fLists; }
  std::size_t WordCount() const { return fWords.size(); }

  // One entry of word list `column` (0-based, below Lists(); others are
  // ignored): its frequency is added to the word's count in that list, its
  // lemma forms to the word's lemma count, and its texts to the word's
  // texts; a number of texts that is not positive (kTextsNotToBeUsed, or 0
  // from a list of several texts) makes the word's texts unknown. Counts
  // saturate at the Int32 range.
  void AddConsistencyWord(std::u16string_view word, std::int32_t column, std::int32_t f,
                          std::int32_t lemma_count, std::int32_t n_files);

  // Walks the words in ordinal order over the first `lists_used` lists
  // (0..Lists()). For each word: its frequencies, their minimum and
  // maximum, the first list with the maximum (most_frequent_column) and the
  // lists it occurs in (frequency above 0); every pair of those lists
  // counts one shared word type. The word becomes a row (handed to `emit`,
  // in ordinal order) when it occurs in at least `min_lists` lists, its
  // total reaches `min_total` and it occurs somewhere; texts that are
  // unknown become -999999. The collector is empty afterwards.
  TConsistencyWalk Do_In_Order(std::int32_t lists_used, std::int32_t min_lists,
                               std::int32_t min_total,
                               const std::function<void(TDetailedConsistency_rec&&)>& emit);

 private:
  std::int32_t fLists;
  std::unordered_map<std::u16string, TDetailedCRec> fWords;
};

}  // namespace tx

#endif  // TX_WORDLIST_DETAILED_CONSISTENCY_COLLECTOR_H_
