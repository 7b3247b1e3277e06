#ifndef TX_API_KEYWORDS_JOB_H_
#define TX_API_KEYWORDS_JOB_H_

// The key-word work behind the exports: computing the key words of one
// word-list result file against a reference corpus word-list result file,
// and reading one key word into the host's details record.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tx {

// ComputeKeyWords: the previous key words are freed first, whatever
// follows. A new key words holder is made; two names of one file (equal
// ignoring case, or the same file once links and relative parts are
// resolved) give false; the stop list is loaded when the settings want one;
// then the key words of `text_file` against `reference_file`.
// keywordlist_count = the key words found. On failure the new holder is
// freed and keywordlist_count is 0.
bool ComputeKeyWordsJob(std::u16string_view text_file, std::u16string_view reference_file);

// SaveKeyWordList: saves the key words held (SaveHolderResult,
// holder_steps.h) and names the file written in keywords_filename. False
// when none are held or they cannot be saved.
bool SaveKeyWordListJob(std::u16string_view name, bool as_text);
// FreeUpKeywords: frees the key words held; keywordlist_count becomes 0.
void FreeKeyWordsJob();
// TX7LoadKeyWords: the key words held are freed first, whatever follows.
// Then the key-words result file `name` is read into a new holder, which is
// kept; keywordlist_count = its key words. On failure none are held and
// keywordlist_count is 0.
bool LoadKeyWordsJob(std::u16string_view name);

// The warnings of the last ComputeKeyWords whose key words are held, one
// line each ("" when there are none or the key words were loaded).
std::u16string KeyWordWarnings();

// The host's key-word details record: 424 bytes.
//   offset size  meaning
//   0      4     freq: frequency in the studied text (int32)
//   4      4     rc_freq: frequency in the reference corpus (int32)
//   8      8     keyness (float64; the list keeps it in single precision)
//   16     400   the key word, UTF-16, at most 199 units, zero-terminated,
//                zero-filled
//   416    8     zero
inline constexpr std::size_t kKeyWordDetailsSize = 424;
using TKeyWordDetailsBytes = std::array<std::uint8_t, kKeyWordDetailsSize>;

// The record of row `index` of the key-word list held, in the list's order.
// All zero when none is held or the index is outside the list (negative
// included).
TKeyWordDetailsBytes KeyWordDetails(std::int32_t index);

// The figures of the same row, an extension record of 80 bytes:
//   offset size  meaning
//   0      4     freq (int32)
//   4      4     rc_freq (int32)
//   8      4     n_texts (int32)
//   12     4     1 for a negative key word, else 0 (int32)
//   16     8     keyness (float64)
//   24     8     p value (float64)
//   32     8     log ratio (float64)
//   40     8     BIC score (float64)
//   48     8     freq per hundred tokens of the text list; -1 unknown
//   56     8     rc_freq per hundred tokens of the reference list; -1 unknown
//   64     4     tokens of the text list (int32)
//   68     4     tokens of the reference list (int32)
//   72     8     zero
// Nothing when none is held or the index is outside the list.
inline constexpr std::size_t kKeyWordFiguresSize = 80;
using TKeyWordFiguresBytes = std::array<std::uint8_t, kKeyWordFiguresSize>;
std::optional<TKeyWordFiguresBytes> KeyWordFiguresRecord(std::int32_t index);

}  // namespace tx

#endif  // TX_API_KEYWORDS_JOB_H_
