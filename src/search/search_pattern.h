#ifndef TX_SEARCH_SEARCH_PATTERN_H_
#define TX_SEARCH_SEARCH_PATTERN_H_

// A search word as typed, compiled for matching against the words of a
// text in the form the word list gives them (a word and its tag).
//
// Syntax:
//   WORD        one word; case-insensitive unless asked otherwise (both
//               sides upper-cased as the word list does for the language)
//   *  ?        in a word: any run of characters (also none), one character
//   A/B         alternatives: A or B (any number of them)
//   A B         a phrase: A followed by B (across line breaks and markup
//               that is no word; punctuation and sentence ends break it
//               unless the chunk skips punctuation)
//   #           a number: any word with a digit (the word list's "#")
//   <TAG>WORD   WORD carrying a tag that matches <TAG> (which may hold * and
//               ?); WORD<TAG> the same; <TAG> alone: any word with that tag
//               (or, where the tags are the words, that tag)
//
//   TSearchPattern p = TSearchPattern::Compile(u"COLO?R/HUE*", rules, lcid, false);
//   p.MatchesWord(0, 0, word, tag, has_digit)

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "search/search_and_do_engine.h"

namespace tx {

// One word of a phrase.
struct TSearchPatternWord {
  std::u16string word;  // folded when not case-sensitive; empty: tag alone
  std::u16string tag;   // "<...>" folded likewise; empty: any tag or none
  // A tag typed after its word ("WORD<TAG>"): the whole, for words that
  // are listed with such a tag inside them (tags left out of the list).
  std::u16string spelled;
  bool any_number = false;
  // Quick tests before the word is matched: its least length in code
  // units, and the literal end after its last '*' (code units below the
  // surrogates, no '?'; empty when there is none).
  std::size_t min_units = 0;
  std::u16string literal_end;
  bool word_has_wildcards = false;
  bool tag_has_wildcards = false;
};

class TSearchPattern {
 public:
  // Compiles `typed`. Alternatives and words that are empty are dropped;
  // a pattern without any alternative matches nothing.
  static TSearchPattern Compile(std::u16string_view typed, const TSearchTokenRules& rules,
                                std::uint32_t lcid, bool case_sensitive);

  bool Empty() const { return fAlternatives.empty(); }
  std::size_t AlternativeCount() const { return fAlternatives.size(); }
  const std::vector<TSearchPatternWord>& Alternative(std::size_t a) const {
    return fAlternatives[a];
  }
  // The longest phrase, in words.
  std::size_t MaxPhraseWords() const { return fMaxPhraseWords; }

  // Whether a word whose text has no markup (and so no tag) can start a
  // match when its first code unit is `unit`: a quick test before the
  // word's form is made.
  bool MayStartPlainWord(char16_t unit) const { return fFirstUnits->test(unit); }

  // Whether word `w` of alternative `a` matches a text's word form (word,
  // tag) with the given digit flag.
  bool MatchesWord(std::size_t a, std::size_t w, std::u16string_view word, std::u16string_view tag,
                   bool has_digit) const;

  // The same with the pattern's tags left out (a tag alone matches
  // nothing).
  bool MatchesWordIgnoringTag(std::size_t a, std::size_t w, std::u16string_view word,
                              bool has_digit) const;

  bool CaseSensitive() const { return fCaseSensitive; }
  // Whether a word's digits matter (a '#' anywhere in the pattern).
  bool NeedsDigits() const { return fNeedsDigits; }

 private:
  bool WordMatches(const TSearchPatternWord& pw, std::u16string_view word) const;
  bool TextMatches(std::u16string_view pattern, bool wildcards, std::u16string_view text) const;

  std::vector<std::vector<TSearchPatternWord>> fAlternatives;
  std::size_t fMaxPhraseWords = 0;
  bool fCaseSensitive = false;
  bool fNeedsDigits = false;
  bool fTurkic = false;
  std::uint8_t fTagTreatment = 1;
  // Code units that may start a plain word's match (shared by copies).
  std::shared_ptr<const std::bitset<0x10000>> fFirstUnits;
};

// Whether `pattern` (with '*' any run and '?' one character) matches all
// of `text`; with `fold` the text's code units are upper-cased on the fly
// (`pattern` is upper-cased already). Surrogate pairs count as one
// character for '?'.
bool GlobMatches(std::u16string_view pattern, std::u16string_view text, bool fold, bool turkic);

}  // namespace tx

#endif  // TX_SEARCH_SEARCH_PATTERN_H_
