#ifndef TX_COREKIT2_KEYWORD_ENTRY_REC_H_
#define TX_COREKIT2_KEYWORD_ENTRY_REC_H_

#include <cstdint>
#include <string>
#include <vector>

namespace tx {

// One key word: its counts and statistics, as KWStatsCalculated fills them,
// plus the texts the key-word list attaches. In stored files the first 44
// bytes of the record are written (the key-word list writes them):
//
//   offset size  field
//   0      4     freq         int32, frequency in the text word list
//   4      4     rc_freq      int32, frequency in the reference word list
//   8      4     keyness      single, log-likelihood, negative for a negative key word
//   12     4     n_texts      int32
//   16     4     bic_score    single, log-likelihood minus ln(total tokens)
//   20     4     reserved     zero
//   24     4     log_ratio    single
//   28     1     is_negative  Boolean; bytes 29-31 zero
//   32     12    reserved     zero
//   44     16    four references (the string list and the three texts), not stored
//
// The four references of the record are owned values here. An empty word,
// prefix or suffix is the shared empty-word marker.
struct TKeyword_entry_rec {
  std::int32_t freq = 0;
  std::int32_t rc_freq = 0;
  float keyness = 0;
  std::int32_t n_texts = 0;
  float bic_score = 0;
  float log_ratio = 0;
  bool is_negative = false;
  std::vector<std::u16string> entry_strings;  // owned; the computation leaves it empty
  std::u16string word;
  std::u16string prefix;
  std::u16string suffix;
};

}  // namespace tx

#endif  // TX_COREKIT2_KEYWORD_ENTRY_REC_H_
