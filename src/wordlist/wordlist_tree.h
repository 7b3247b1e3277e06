#ifndef TX_WORDLIST_WORDLIST_TREE_H_
#define TX_WORDLIST_WORDLIST_TREE_H_

// TWordlistTree: turns prepared chunks into word types with their counts.
//
// It tokenises a chunk from its character classes, applies the per-token
// rules in order (stop words, type/token segments, numbers, word lengths,
// tags), counts units (sentences, paragraphs, headings, sections) and
// collects each type with its frequency, number of texts, last text, last
// running word and counts per dispersion division. The types are held in a
// hashed TGeneral_Tree (word_type_table.h), which puts them into ordinal
// order (word, then tag, by UTF-16 code unit) once, when the list is
// built.
//
// Speed: a chunk is taken in pieces of 1024 characters. A piece's classes
// are read 64 at a time as bit masks (word characters, markup, digits), so
// that a token is found by two bit scans rather than a test per character,
// and its tokens and markers are listed as they are found. A plain token
// (letters and digits only, which no rule can change: whether a stop list
// or tags are in use is decided once per tree, its length and digits are
// known from the scan) has its key and hash made on the spot, from text
// fetched a block ahead, upper-cased in the same loads when the tree
// upper-cases, and its table slot fetched. Then the records of the
// piece's plain tokens are fetched, and its tokens counted in order: the
// lookups of a piece wait for memory together rather than one after the
// other.
//
//   TWordlistTree tree(rules, divisions, overall, overall_spreads);
//   tree.SeedWords();
//   for each text: tree.StartFileCounts(n); per chunk Processed_Buffer(...);
//                  tree.EndFileCounts(...)
//   tree.Traverse([&](const TWordlistTreeType& t) { ... });

#include <algorithm>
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

// At most this many dispersion divisions (255 is the no-division mark).
inline constexpr std::int32_t kMaxDispersionDivisions = 254;
// The tag treatment in which the tag itself is the word.
inline constexpr std::uint8_t kTagTreatmentTagsAsWords = 3;
// The tag treatment in which words are listed without their tags.
inline constexpr std::uint8_t kTagTreatmentWordsOnly = 0;

// The rules the tree applies to each token, from the word-list settings and
// the text settings.
struct TWordlistRules {
  std::int32_t type_token_basis = 1000;
  std::int32_t min_word_length = 1;
  std::int32_t max_word_length = 50;  // below 2 counts as 2
  bool exact_word_length = false;     // long words are kept whole, not cut
  bool numbers_included = true;
  bool no_untagged_words = false;
  bool texts_have_tags = false;  // split "<tag>word" (and word/TAG texts) into tag and word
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

// The unit boundary that comes before a token, as the word-list index
// stores it (larger codes for larger units); the index marks the last token
// of each text itself (kBoundaryTextEnd).
inline constexpr std::uint8_t kBoundaryNone = 0;
inline constexpr std::uint8_t kBoundarySentence = 1;
inline constexpr std::uint8_t kBoundaryParagraph = 2;  // a paragraph or heading
inline constexpr std::uint8_t kBoundarySection = 4;
inline constexpr std::uint8_t kBoundaryTextEnd = 8;

// A token counted into the tree, as the word-list index takes it.
struct TLoggedToken {
  std::int32_t type = 0;           // the type's number in the tree
  std::uint32_t start = 0;         // its first character in the chunk
  std::uint8_t boundary = 0;       // the largest unit boundary since the previous token
  std::int64_t byte_position = 0;  // in its text file (filled in by the reader)
};

class TWordlistTree;

// Takes every token the tree counts, chunk by chunk (the word-list index).
class TWordlistTokenSink {
 public:
  virtual ~TWordlistTokenSink() = default;
  // The tokens of one chunk of text `text_number` (from 1), in order, with
  // their byte positions. False stops the job (the index cannot be written).
  virtual bool TakeTokens(const TWordlistTree& tree, std::int32_t text_number,
                          std::span<const TLoggedToken> tokens) = 0;
  // Text `text_number` is done: `read` false when it could not be read (it
  // then has no tokens). False stops the job.
  virtual bool EndText(std::int32_t text_number, std::u16string_view name, bool read) = 0;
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
  // text markers (marker 14 first). With `upper_case_ascii` the text is
  // all ASCII and not yet upper-cased for a list that is not
  // case-sensitive: each token's letters are upper-cased (in place) as it
  // is taken, as CapitaliseUtf16 would have done (a language without a
  // special capital i; REQUIRES: every unit below 0x80). Returns false only
  // when stopped.
  bool Processed_Buffer(std::span<char16_t> text, std::span<const std::uint16_t> classes,
                        std::int64_t byte_pos, std::int32_t bytes_per_char,
                        const TextMarkerCounts& markers_found, bool upper_case_ascii = false);
  // Closes the text: open units, its counts into `text_stats`, and the
  // running totals. `text_bytes` is the text's size.
  void EndFileCounts(std::int64_t text_bytes, TOne_text_stats_rec& text_stats);

  // Calls `visit` for every type in ordinal order (word, then tag).
  void Traverse(const std::function<void(const TWordlistTreeType&)>& visit);
  // Empties the tree (types and counters), keeping rules and divisions.
  void Clear();
  // For a tree whose texts are all counted and which will now only be
  // walked: frees what finding a type needs (see
  // TGeneral_Tree::FinishedCollecting). No token may be counted after it.
  void FinishedCollecting() { fTypes.FinishedCollecting(); }
  // Frees the types, keeping the counters (running words, affixes...).
  void FreeTypes() { fTypes.Clear(); }

  // Every token counted from now on is also listed for `sink` (null: none):
  // the reader fills in their byte positions (LoggedTokens) and hands them
  // on (HandOnTokens) after each chunk.
  void SetTokenSink(TWordlistTokenSink* sink) { fSink = sink; }
  bool HasTokenSink() const { return fSink != nullptr; }
  std::span<TLoggedToken> LoggedTokens() { return fTokenLog; }
  // Hands the listed tokens to the sink and forgets them; false when the
  // sink refuses them.
  bool HandOnTokens();
  // The word and the tag of type `type` (while the tree still collects).
  std::u16string_view TypeWord(std::int32_t type) const { return fTypes.Word(type); }
  std::u16string_view TypeTag(std::int32_t type) const { return fTypes.Tag(type); }

  std::int32_t NodeCount() const { return fTypes.Count(); }
  std::int64_t RunningWords() const { return fRunningWords; }
  bool HasAffixes() const { return fHasAffixes; }
  const TWLTree_rec& Clearables() const { return fClear; }
  std::size_t MemoryBytes() const;

 private:
  // One token or marker found in a piece of a chunk.
  struct TEvent {
    std::uint32_t start = 0;  // first character (a marker: its position)
    std::uint32_t limit = 0;  // after the last character (a marker: unused)
    std::uint8_t kind = 0;    // kEvent... below
  };
  static constexpr std::uint8_t kEventPlain = 0;   // a token no rule changes or drops
  static constexpr std::uint8_t kEventToken = 1;   // letters and digits, rules to apply
  static constexpr std::uint8_t kEventDigits = 2;  // the same, with a digit
  static constexpr std::uint8_t kEventMarked = 3;  // a token with markup among its characters
  static constexpr std::uint8_t kEventMarker = 4;  // a text marker's first character
  // A chunk is tokenised in pieces of this many characters (a multiple of
  // 64): a piece's events and keys stay in the first-level cache.
  static constexpr std::size_t kPieceChars = 1024;
  // A token running on past the end of a piece (or of a block of 64).
  struct TOpenToken {
    bool open = false;
    bool markup = false;
    bool digit = false;
    std::size_t start = 0;
  };

  // Finds the tokens and markers of the chunk's characters [start, limit)
  // (start a multiple of 64) into fEvents, with the key of each plain token
  // in fKeys; returns how many. `open` carries a token from one piece to
  // the next. kDigits: whether a token's digits matter; kUpperCase: whether
  // to upper-case the tokens' (ASCII) letters on the way.
  template <bool kDigits, bool kUpperCase>
  std::size_t ScanPiece(std::size_t start, std::size_t limit, TOpenToken& open);
  // Handles the first `count` events of fEvents in order.
  void HandleEvents(std::size_t count);
  // An event other than a plain token (kept apart from the plain tokens'
  // loop, which it would otherwise crowd).
  [[gnu::noinline]] void HandleOtherEvent(const TEvent& e);
  // A token with markup among its characters.
  void HandleMarkedToken(std::size_t start, std::size_t limit);
  // The per-token rules, for a token's word text (from character `start`
  // of the chunk), its length and whether it holds a digit; `separated_tag`
  // is the tag that followed the word in a word/TAG text (without its
  // separator), empty otherwise.
  void HandleToken(std::u16string_view word, std::int32_t length, bool has_digit, std::size_t start,
                   std::u16string_view separated_tag = {});
  void HandleMarker(std::int32_t marker);
  // The next token listed for the sink follows a boundary of this size.
  void MarkBoundary(std::uint8_t boundary) {
    fPendingBoundary = std::max(fPendingBoundary, boundary);
  }
  void AddTokenToTree(std::u16string_view word, std::u16string_view tag, std::size_t start);
  // Counts one token of `type` at chunk character `start`.
  void CountToken(std::int32_t type, std::size_t start);
  void RecordUnitLength(TTextUnit unit);
  void CloseTypeTokenSegment();
  // The dispersion division of chunk character `start`; characters of a
  // chunk come in ascending order (they may start again at 0 in a new
  // chunk: Processed_Buffer resets the search).
  std::uint8_t DivisionAt(std::size_t start) {
    if (start >= fNextDivisionStart) FindDivision(start);
    return fDivision;
  }
  void FindDivision(std::size_t start);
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
  // The token lengths that take the short path (see the constructor).
  std::size_t fPlainMinLength = SIZE_MAX / 2;
  std::size_t fPlainLengthSpan = 0;
  std::u16string fScratch;
  std::u16string fJoined;      // a word that markup splits, without the markup
  std::u16string fTagScratch;  // a word/TAG text's tag as "<TAG>"

  // The chunk being tokenised (valid inside Processed_Buffer).
  std::span<char16_t> fText;
  std::span<const std::uint16_t> fClasses;
  const TextMarkerCounts* fMarkersFound = nullptr;
  std::int64_t fChunkBase = 0;  // the job's byte position of the chunk's start
  std::int32_t fBytesPerChar = 1;
  std::uint8_t fDivision = kNoDivision;  // of the characters before fNextDivisionStart
  std::size_t fNextDivisionStart = 0;
  std::vector<TEvent> fEvents;  // kPieceChars + 1 (a piece's events)
  std::vector<TWordKey> fKeys;  // the key of each plain token among them

  // The word-list index's tokens (SetTokenSink).
  TWordlistTokenSink* fSink = nullptr;
  std::vector<TLoggedToken> fTokenLog;
  std::uint8_t fPendingBoundary = kBoundaryNone;  // for the next token listed
};

}  // namespace tx

#endif  // TX_WORDLIST_WORDLIST_TREE_H_
