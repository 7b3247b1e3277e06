#ifndef TX_KEYWORDS_KEYWORD_NOTES_H_
#define TX_KEYWORDS_KEYWORD_NOTES_H_

// The lines that the notes of a key-word result add after the text-settings
// lines of every result: the settings the key words were computed under and
// what was found. The key-words holder calls KeyWordListNotesLines from its
// text-settings notes when its main list is a key-word list.

#include <cstdint>
#include <string>
#include <vector>

namespace tx {

class TKeyWordList;

// What the lines report that the list does not hold itself.
struct TKeyWordNotesFacts {
  std::int32_t words_examined = 0;                // entries examined over the run
  std::int32_t words_ignored_by_consistency = 0;  // dropped by the minimum-texts rule
  bool fast_minimal_processing = false;
  bool using_stoplist = false;
  std::int32_t link_count = 0;
  std::int32_t cluster_count = 0;
  std::int32_t plot_count = 0;
};

// The p value as the notes write it: decimal, enough places for two
// significant digits, trailing zeros dropped ("0.0000001", "0.05"); values
// below 1E-15 in exponent form; 0 or less, or a value that is not finite,
// gives "0".
std::u16string PValueStr(double p);

// The lines, each beginning with one TAB or two:
//   TAB       current settings for key words
//   TAB TAB   source text (kw_list_name)
//   TAB TAB   study word list=name; reference corpus=name
//   TAB TAB   the procedures: log-likelihood, BIC score, log ratio
//   TAB TAB   minimum log ratio, minimum BIC score, maximum p value,
//             minimum frequency, maximum wanted, negative key words excluded
//   TAB       percent found in the reference corpus (one text; "***!" below
//             50), or the share ignored by the minimum-texts rule (several
//             texts, when some were ignored)
//   TAB       UTF-16 or single-byte
//   TAB       key words found, or found and reduced by max_keywords
//   TAB       fast minimal processing; or the stop-list items found (with a
//             stop list) and, for one text, the links, clusters and plots
std::vector<std::u16string> KeyWordListNotesLines(const TKeyWordList& list,
                                                  const TKeyWordNotesFacts& facts);

}  // namespace tx

#endif  // TX_KEYWORDS_KEYWORD_NOTES_H_
