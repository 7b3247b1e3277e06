#ifndef TX_WORDLIST_WORDLIST_TREE_H_
#define TX_WORDLIST_WORDLIST_TREE_H_

// TWordlistTree: turns prepared chunks into word types with their counts.
//
// It tokenises a chunk from its character classes, applies the per-token
// rules in order (stop words, type/token segments, numbers, word lengths,
// tags), counts units (sentences, paragraphs, headings, sections) and
// collects each type with its frequency, number of texts, last text, last
// running word and counts per dispersion division. The types are held in a
// hash table (word_type_table.h) and put into ordinal order (word, then
// tag, by UTF-16 code unit) once, when the list is built: the order a
// balanced tree would walk, without its cost per token.
//
//   TWordlistTree tree(rules, divisions, overall, overall_spreads);
//   tree.SeedWords();
//   for each text: tree.StartFileCounts(n); per chunk Processed_Buffer(...);
//                  tree.EndFileCounts(...)
//   tree.Traverse([&](const TWordlistTreeType& t) { ... });

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lists/one_text_stats_rec.h"
#include "lists/text_stats_accumulator.h"
#include "texts/text_tag_handler.h"
#include "wordlist/word_type_table.h"

namespace tx {

// "No division": a token outside every dispersion division.
inline constexpr std::uint8_t kNoDivision = 255;
// At most this many dispersion divisions (255 is the no-division mark).
inline constexpr std::int32_t kMaxDispersionDivisions = 254;
// The tag treatment in which the tag itself is the word.
inline constexpr std::uint8_t kTagTreatmentTagsAsWords = 3;

// The rules the tree applies to each token, from the word-list settings and
// the text settings.
struct TWordlistRules {
  std::int32_t type_token_basis = 1000;
  std::int32_t min_word_length = 1;
  std::int32_t max_word_length = 50;  // below 2 counts as 2
  bool exact_word_length = false;     // long words are kept whole, not cut
  bool numbers_included = true;
  bool no_untagged_words = false;
  bool texts_have_tags = false;  // split "<tag>word" into tag and word
  std::uint8_t tag_treatment = 1;
  // Drops stop words before they are counted (continuous stop-list
  // processing); null when not in use.
  std::function<bool(std::u16string_view word)> is_stop_word;
};

// The per-text counters (zeroed at the start of each text).
struct TWLTree_rec {
  std::uint8_t division_num = kNoDivision;
  std::int32_t this_files_entries = 0;
  std::int32_t valid_type_token_ratio_types = 0;
  std::int32_t file_number = 0;
  std::int64_t old_run_ws_atFileStart = 0;
  std::int64_t run_ws_atTokenStart = 0;
  std::int32_t token_counter = 0;
  std::int32_t numbers_removed_count = 0;
  // [0] words counted in this text; [1]..[4] its value at the last sentence,
  // paragraph, heading and section boundary.
  std::array<std::int32_t, 5> wd_contagems{};
  bool heading_open = false;
};

// One collected type, as the walk hands it on.
struct TWordlistTreeType {
  std::u16string_view w;
  std::u16string_view prefixo_or_tag;
  std::int32_t f = 0;
  std::int32_t n_files = 0;
  std::span<const std::int32_t> division_freqs;
};

class TWordlistTree {
 public:
  // `byte_divisions`: the upper byte limits of the dispersion divisions over
  // the whole job (at most 254). `overall` and `overall_spreads` receive the
  // job's figures; they belong to the caller and outlive the tree.
  TWordlistTree(TWordlistRules rules, std::vector<std::int64_t> byte_divisions,
                TOne_text_stats_rec& overall, TTextStatsAccumulator& overall_spreads);

  // Inserts the 19 seed words with zero counts. They keep the tree's order
  // stable and are never listed (their frequency stays 0 unless a text
  // contains one).
  void SeedWords();
  // Resets the per-text counters for text `text_number` (from 1).
  void StartFileCounts(std::int32_t text_number);
  // Tokenises one prepared chunk: `text` and its `classes` (at least as many
  // as characters), the chunk's byte position in its file, the bytes per
  // character there (for dispersion positions) and the chunk's counts of
  // text markers (marker 14 first). Returns false only when stopped.
  bool Processed_Buffer(std::span<char16_t> text, std::span<const std::uint16_t> classes,
                        std::int64_t byte_pos, std::int32_t bytes_per_char,
                        const TextMarkerCounts& markers_found);
  // Closes the text: open units, its counts into `text_stats`, and the
  // running totals. `text_bytes` is the text's size.
  void EndFileCounts(std::int64_t text_bytes, TOne_text_stats_rec& text_stats);

  // Calls `visit` for every type in ordinal order (word, then tag).
  void Traverse(const std::function<void(const TWordlistTreeType&)>& visit) const;
  // Empties the tree (types and counters), keeping rules and divisions.
  void Clear();

  std::int32_t NodeCount() const { return fTypes.Count(); }
  std::int64_t RunningWords() const { return fRunningWords; }
  bool HasAffixes() const { return fHasAffixes; }
  const TWLTree_rec& Clearables() const { return fClear; }
  std::size_t MemoryBytes() const;

 private:
  // A token with markup among its characters.
  void HandleMarkedToken(std::span<char16_t> text, std::span<const std::uint16_t> classes,
                         std::size_t start, std::size_t end, std::int64_t position);
  // The per-token rules, for a token's word text, its length and whether it
  // holds a digit; `word_hash_steps`, when given, is the hash of the word's
  // units, not yet finished (word_type_table.h).
  void HandleToken(std::u16string_view word, std::int32_t length, bool has_digit,
                   std::int64_t position, const std::uint64_t* word_hash_steps);
  void HandleMarker(std::int32_t marker, const TextMarkerCounts& markers_found);
  void AddTokenToTree(std::u16string_view word, std::u16string_view tag, std::int64_t position,
                      std::uint64_t hash);
  void RecordUnitLength(TTextUnit unit);
  void CloseTypeTokenSegment();
  std::uint8_t CorrectDivision(std::int64_t position);

  TWordlistRules fRules;
  std::vector<std::int64_t> fByteDivisions;
  std::size_t fDivisions = 0;
  std::size_t fDivisionCursor = 0;
  TOne_text_stats_rec& fOverall;
  TTextStatsAccumulator& fOverallSpreads;

  TWordTypeTable fTypes;  // the types with their counts and division counts

  TWLTree_rec fClear;
  TTextStatsAccumulator fTextSpreads;
  TOne_text_stats_rec fTempStats;
  std::int64_t fRunningWords = 0;
  std::int64_t fFileBytesDone = 0;
  bool fHasAffixes = false;
  std::u16string fScratch;
};

}  // namespace tx

#endif  // TX_WORDLIST_WORDLIST_TREE_H_
