#ifndef TX_SEARCH_SEARCH_AND_DO_ENGINE_H_
#define TX_SEARCH_SEARCH_AND_DO_ENGINE_H_
// The search-word engines: find the occurrences of typed search words in a
// prepared chunk (the text and one class per character, as the buffer
// processor makes it), by the word list's own tokenisation, so that the
// concordance of a word finds exactly the occurrences the word list counts.
//
//   TSearchAndDoEngine engine(true, lcid);
//   per chunk:  engine.PrepareForConcordancing(chunk, on_found, on_unit_end);
//               for each search word i: engine.ClearChunkTextStats();
//                                        engine.SearchAndDo(items, i);
//   per text:   engine.StartText() before its first chunk, engine.EndText()
//               after its last (reports the units still open).
//
// Search-word syntax (case-insensitive unless asked otherwise): '*' any run
// of word characters, '?' one, anywhere in a word; '/' separates
// alternatives; spaces make a phrase (matched across line breaks and across
// markup that is not counted as words; punctuation and sentence ends break
// it unless the chunk skips punctuation; never across chunks); '#' any
// number; "<TAG>WORD" (or "WORD<TAG>") a word with its tag when tags are
// kept, and a tag alone. See search/search_pattern.h. A hit is the first
// word's first character to the last word's last character; its
// statistics are those of its first word.
//
// Interface contract for the tools above: the declarations below may gain
// members; their meaning stays as documented.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "search/search_records.h"
#include "suite/corekit1/search_word_items.h"

namespace tx {

// What a word is, as the word list decides it (its settings): the engine
// finds exactly the running words the word list counts, in the form it
// lists them. By default taken from the settings store when an engine is
// made.
struct TSearchTokenRules {
  std::int32_t min_word_length = 1;   // shorter tokens are no words
  std::int32_t max_word_length = 50;  // longer ones are listed cut, ending in '+'
  bool exact_word_length = false;     // long words are kept whole, not cut
  bool numbers_included = true;       // false: a token with a digit is the word "#"
  bool texts_have_tags = false;       // "<TAG>word" (and word/TAG) tokens carry a tag
  std::uint8_t tag_treatment = 1;     // 0 words without tags, 3 the tags are the words
};
// The rules of the current word-list and text settings.
TSearchTokenRules SearchTokenRulesFromSettings();

// A prepared chunk as the engine searches it.
struct TSearchChunk {
  std::span<const char16_t> text;
  std::span<const std::uint16_t> classes;  // one per character (two zeros may follow)
  std::int64_t file_byte_pos = 0;          // where the chunk starts in its file
  std::int64_t file_size = 0;
  // Phrases: punctuation and sentence ends between their words are passed
  // over (else they break the phrase).
  bool skip_punctuation = false;
  // The chunk's counts of text markers, marker 14 first (as the buffer
  // processor's BufferDetails.Arr_OfTextMarkersFound): whether a chunk has
  // end markers of a kind decides whether start markers end units.
  std::array<std::int32_t, 8> markers_found{};
  // The byte position in the file of a character of the chunk, when the
  // tool can tell it (for percent_of_file); else the engine estimates it.
  std::function<std::int64_t(std::size_t index)> byte_of_character;
};

// Called for each match in text order; returns whether the hit was kept.
using TOnSearchFound = std::function<bool(const TSearchFound_Rec& found)>;
// Called when a unit (sentence, paragraph, heading, section) ends: its
// number in the text (from 1) and its length in words (units without a
// word are none, as in the word list). Each search word's pass over a chunk
// reports the unit ends it passes, so with several words they come once
// per pass; a chunk in which no word is sought reports its own when the
// next chunk is prepared, EndText is called or WordsCountedSoFar is asked.
using TOnUnitEnd = std::function<void(TSearchUnit unit, std::int32_t number, std::int32_t length)>;

class TSearchAndDoEngine {
 public:
  TSearchAndDoEngine(bool unicode, std::uint32_t lcid);
  ~TSearchAndDoEngine();
  TSearchAndDoEngine(const TSearchAndDoEngine&) = delete;
  TSearchAndDoEngine& operator=(const TSearchAndDoEngine&) = delete;

  void SetCaseSensitive(bool case_sensitive);
  void SetTokenRules(const TSearchTokenRules& rules);
  // A new text begins: word and unit counts start again.
  void StartText();
  // The text has ended: its open sentence, paragraph and section end
  // (on_unit_end), as the word list closes them.
  void EndText();
  // The chunk to search next (the previous chunk's counts carry over).
  void PrepareForConcordancing(const TSearchChunk& chunk, TOnSearchFound on_found,
                               TOnUnitEnd on_unit_end);
  // Forgets the counts made by the last pass over the current chunk, so the
  // next search word's pass starts from the chunk's start.
  void ClearChunkTextStats();
  // Seeks word `index` of `items` over the current chunk, calling on_found
  // for each match in text order until FoundEnough.
  void SearchAndDo(const TBaseSearchItems& items, int index);
  void FoundEnough();
  // The running words of the text up to the end of the current chunk.
  std::int64_t WordsCountedSoFar() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> fImpl;
};

// Context and exclusion words: seeks words within a window of a saved line
// (its text and classes), e.g. the context horizons around a hit.
class TAdditionalSearchAndDoEngine {
 public:
  TAdditionalSearchAndDoEngine(bool unicode, std::uint32_t lcid);
  ~TAdditionalSearchAndDoEngine();
  TAdditionalSearchAndDoEngine(const TAdditionalSearchAndDoEngine&) = delete;
  TAdditionalSearchAndDoEngine& operator=(const TAdditionalSearchAndDoEngine&) = delete;

  void SetCaseSensitive(bool case_sensitive);
  void SetTokenRules(const TSearchTokenRules& rules);
  void SetSkipPunctuation(bool skip_punctuation);
  // The word gap at which a context word must stand (0: anywhere).
  void SetContext_exact_gap_required(std::int32_t gap);
  std::int32_t Context_exact_gap_required() const;
  // Where (offset in the window) the word at the exact gap starts, or -1:
  // with a gap required and this set, only a match starting within one
  // character of it is reported.
  void SetExpectedStart(std::int32_t offset);
  // Seeks word `index` of `items` in the window; on_found gets each match
  // (offset within the window) in text order until it returns true.
  // Returns whether a match was found.
  bool SearchWindow(std::span<const char16_t> text, std::span<const std::uint16_t> classes,
                    const TBaseSearchItems& items, int index, const TOnSearchFound& on_found);

 private:
  struct Impl;
  std::unique_ptr<Impl> fImpl;
};

// Whether a word-list entry (a whole word, with its tag when it has one)
// matches a search word, by the same rules.
class TWLSearchAndDo {
 public:
  explicit TWLSearchAndDo(std::uint32_t lcid);
  ~TWLSearchAndDo();
  void SetSearchWord(std::u16string_view typed, bool case_sensitive);
  // The entry's word (a leading "<TAG>" is passed over) against the search
  // word's words, tags ignored. Phrases match entries with spaces.
  bool QuickSearchFoundIgnoringTags(std::u16string_view word) const;
  // The entry's word and its tag (empty when none) against the search word.
  bool Matches(std::u16string_view word, std::u16string_view tag) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> fImpl;
};

}  // namespace tx

#endif  // TX_SEARCH_SEARCH_AND_DO_ENGINE_H_
