/*
 * Copies one key-word row's record into double-precision figures. It computes p from keyness and
 * expresses each frequency as a percentage of its own list's token total.
 */
#include "keywords/keyword_figures.h"

#include "corekit2/maths_routines.h"

namespace tx {
namespace {

double PercentOf(std::int32_t count, std::int32_t total) {
  // A total of 0 or less gives -1, the marker for unknown, and avoids dividing by zero. Example: a
  // count of 5 out of 200 gives 2.5.
  if (total <= 0) return -1;
  return static_cast<double>(count) * 100.0 / static_cast<double>(total);
}

}  // namespace

TKeyWordFigures KeyWordFiguresOf(const TKeyWordList& list, std::int32_t row) {
  const TKeyword_entry_rec& d = list.KeyWordEntry(row).data;
  TKeyWordFigures f;
  f.word = d.word;
  f.freq = d.freq;
  f.rc_freq = d.rc_freq;
  f.n_texts = d.n_texts;
  f.is_negative = d.is_negative;
  f.keyness = d.keyness;
  f.p = Norberto(d.keyness);
  f.log_ratio = d.log_ratio;
  f.bic_score = d.bic_score;
  f.percent = PercentOf(d.freq, list.Settings.text_total_tokens);
  f.rc_percent = PercentOf(d.rc_freq, list.Settings.rc_total_tokens);
  return f;
}

}  // namespace tx
