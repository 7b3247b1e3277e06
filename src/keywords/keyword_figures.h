#ifndef TX_KEYWORDS_KEYWORD_FIGURES_H_
#define TX_KEYWORDS_KEYWORD_FIGURES_H_

// The figures a reader of a key-word table wants for one row, in double
// precision: what hosts and the tx7 command print (frequencies, percentages
// of the two token totals, keyness, p, log ratio, BIC). The grid columns of
// TKeyWordList give the same values in single precision and in the user's
// display unit (per cent, per thousand or per million); these are always
// per cent, and p is not cut to single precision (p values of strong key
// words are far below the smallest single).

#include <cstdint>
#include <string>

#include "keywords/keyword_list.h"

namespace tx {

struct TKeyWordFigures {
  std::u16string word;  // the word itself (no prefix or suffix)
  std::int32_t freq = 0;
  std::int32_t rc_freq = 0;
  std::int32_t n_texts = 0;
  bool is_negative = false;
  double keyness = 0;
  double p = 1;
  double log_ratio = 0;
  double bic_score = 0;
  // freq per hundred tokens of the text list, rc_freq per hundred of the
  // reference list; -1 when that total is unknown (0 or less).
  double percent = -1;
  double rc_percent = -1;
};

// The figures of a row. REQUIRES: 0 <= row < list.Count().
TKeyWordFigures KeyWordFiguresOf(const TKeyWordList& list, std::int32_t row);

}  // namespace tx

#endif  // TX_KEYWORDS_KEYWORD_FIGURES_H_
