#ifndef TX_SEARCH_CHUNK_SEARCH_H_
#define TX_SEARCH_CHUNK_SEARCH_H_

// One pass over a prepared chunk: finds its running words exactly as the
// word list does (texts/token_masks.h for what a token is, and the word
// list's rules for which tokens are words and in what form), counts them
// and the units they stand in, and seeks a compiled search word among them.
//
//   TSearchCounts counts;                 // carried from chunk to chunk
//   TChunkSearch pass(text, classes, markers, rules, skip_punctuation);
//   pass.Run(counts, &pattern, on_hit, on_unit_end);

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "search/search_and_do_engine.h"
#include "search/search_pattern.h"

namespace tx {

// The running counts of a text, as the word list keeps them.
struct TSearchCounts {
  std::int64_t running = 0;  // running words (every word, numbers too)
  std::int32_t words = 0;    // words counted in units (numbers out unless included)
  // [u] for the units 1..4: `words` at the unit's last boundary, and the
  // units of that kind ended so far (those with at least one word).
  std::array<std::int32_t, kSearchUnits> boundary{};
  std::array<std::int32_t, kSearchUnits> ended{};
  bool heading_open = false;
};

// A match as a pass reports it.
struct TChunkHit {
  std::size_t offset = 0;  // the first word's first character
  std::size_t length = 0;  // to the last word's last character
  std::int64_t running_before = 0;
  TSearchStatsRec stats;
};

// Returns whether to go on seeking (counting goes on regardless).
using TOnChunkHit = std::function<bool(const TChunkHit& hit)>;

class TChunkSearch {
 public:
  // REQUIRES: text and classes outlive the pass; classes cover the text.
  TChunkSearch(std::span<const char16_t> text, std::span<const std::uint16_t> classes,
               const std::array<std::int32_t, 8>& markers_found, const TSearchTokenRules& rules,
               bool skip_punctuation);

  // Counts the chunk's words and units into `counts` (units ending go to
  // on_unit_end, which may be empty) and, with a pattern, reports its
  // matches in text order to on_hit.
  void Run(TSearchCounts& counts, const TSearchPattern* pattern, const TOnChunkHit& on_hit,
           const TOnUnitEnd& on_unit_end);

  // Closes a text's open sentence, paragraph and section (as the word list
  // does at a text's end).
  static void EndText(TSearchCounts& counts, const TOnUnitEnd& on_unit_end);

 private:
  // A token's word form, as the word list lists it.
  struct TForm {
    bool running = false;  // a running word
    bool counted = false;  // counted in units (not a left-out number)
    bool has_digit = false;
    std::u16string_view word;  // empty: listed as nothing
    std::u16string_view tag;
  };
  template <bool kDigits>
  void RunPass(TSearchCounts& counts, const TSearchPattern* pattern, const TOnChunkHit& on_hit,
               const TOnUnitEnd& on_unit_end);
  // The form of token [start, limit); `marked`: it holds markup; `digit`:
  // it holds a digit (known only when the pass looks at digits). Uses the
  // given scratch strings for a form that is not the text itself.
  void FormOf(std::size_t start, std::size_t limit, bool marked, bool digit, TForm& form,
              std::u16string& scratch, std::u16string& tag_scratch) const;
  // Whether the phrase of alternative `a` goes on from its first word
  // (ending at `limit`); sets the end of its last word.
  bool PhraseFollows(const TSearchPattern& pattern, std::size_t a, std::size_t limit,
                     std::size_t& phrase_limit);
  void HandleMarker(std::int32_t marker, TSearchCounts& counts, const TOnUnitEnd& on_unit_end);
  static void RecordUnit(TSearchUnit unit, TSearchCounts& counts, const TOnUnitEnd& on_unit_end);

  std::span<const char16_t> fText;
  std::span<const std::uint16_t> fClasses;
  std::array<std::int32_t, 8> fMarkersFound;
  TSearchTokenRules fRules;
  bool fSkipPunctuation;
  std::u16string fScratch;
  std::u16string fTagScratch;
  std::u16string fAheadScratch;
  std::u16string fAheadTagScratch;
};

}  // namespace tx

#endif  // TX_SEARCH_CHUNK_SEARCH_H_
