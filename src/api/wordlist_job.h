#ifndef TX_API_WORDLIST_JOB_H_
#define TX_API_WORDLIST_JOB_H_

// The word-list work behind the exports: making the word list of the chosen
// texts (one list, or one list per text saved into a folder), and reading
// one entry of the list held into the host's details record.

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tx {

class TTXFileDetails;

// The steps a word-list job (a word list, or an index: list_kind 23)
// starts with: nothing at once when the current tool has no chosen texts
// (texts_not_read then names those given that could not be chosen);
// otherwise the word-list count and texts not read are cleared, the wanted
// linguistic lists loaded and a new word-list holder of the list kind made
// with its tag handler refreshed. The chosen texts, or null when a step
// failed (and no holder is held).
TTXFileDetails* StartWordListJob(std::uint8_t list_kind);

// ComputeWordList: false at once (nothing touched) when the current tool has
// no chosen texts. Otherwise loads the wanted linguistic lists, renews the
// word list holder and refreshes its tag handler, then
//  - one list (per_text false): the word list of all chosen texts;
//    wordlist_count = its entries. Nothing is saved.
//  - per text: one word list per text, saved into `folder` (made when
//    missing) under the text's name with the word-list extension, as text
//    when lemma_and_text (which also adds joined forms' frequencies to their
//    heads). A text that cannot be read gets no list; a failed save ends the
//    run. wordlist_count = lists saved; wordlist_filename = the last one.
// On failure the holder is freed and wordlist_count is 0.
bool ComputeWordListJob(bool per_text, bool lemma_and_text, std::u16string_view folder);

// SaveWordList: saves the word list held (SaveHolderResult, holder_steps.h)
// and names the file written in wordlist_filename. False when no list is
// held or it cannot be saved.
bool SaveWordListJob(std::u16string_view name, bool as_text);
// FreeUpWordlist: frees the word list held; wordlist_count becomes 0.
void FreeWordListJob();
// TX7LoadWordList: the word list held is freed first, whatever follows.
// Then the word-list result file `name` (a word list, not an index or
// another list of the word list tool) is read into a new holder, which is
// kept; wordlist_count = its entries. On failure no list is held and
// wordlist_count is 0.
bool LoadWordListJob(std::u16string_view name);

// The host's word-list details record: 412 bytes.
//   offset size  meaning
//   0      4     n_files: texts the word occurs in (int32)
//   4      4     f: frequency (int32)
//   8      400   the word (prefix + word + suffix), UTF-16, at most 199
//                units, zero-terminated, zero-filled
//   408    4     zero
inline constexpr std::size_t kWordListDetailsSize = 412;
using TWordListDetailsBytes = std::array<std::uint8_t, kWordListDetailsSize>;

// The record of entry `index` of the word list held: alphabetical row, or
// with by_frequency the rank in descending frequency. All zero when no list
// is held or the index is outside it (negative included).
TWordListDetailsBytes WordListDetails(std::int32_t index, bool by_frequency);
// The dispersion of the same entry; 0 when there is none.
float WordListDispersion(std::int32_t index, bool by_frequency);
// The lemma forms joined under the same entry, most frequent first, one
// line each: the form's text, a TAB, its frequency, a TAB, its texts, "\n".
// Empty when the entry has none or there is no such entry.
std::u16string WordListForms(std::int32_t index, bool by_frequency);

// The figures of the word list held, an extension record of 32 bytes:
//   offset size  meaning
//   0      4     texts the list was made from (int32)
//   4      4     running words of those texts (int32)
//   8      4     tokens used for the list (int32)
//   12     4     types: entries of the list (int32)
//   16     16    zero
// All zero when no list is held.
inline constexpr std::size_t kWordListFiguresSize = 32;
using TWordListFiguresBytes = std::array<std::uint8_t, kWordListFiguresSize>;
TWordListFiguresBytes WordListFigures();

// The names of per-text word lists in one run: the folder, then the text's
// file name with its extension replaced. Two texts of the same name (from
// different folders) would overwrite each other's list, so a name already
// given in this run is numbered: "a.lst", "a(2).lst", "a(3).lst"...
class TPerTextListNames {
 public:
  TPerTextListNames(std::u16string_view folder, std::u16string_view extension);
  std::u16string NameFor(std::u16string_view text_file_name);

 private:
  std::u16string fFolder;
  std::u16string fExtension;
  std::set<std::u16string> fGiven;
};

// Dispersion division bounds for one text of `bytes` bytes: `divisions`
// equal shares (none when divisions <= 0).
std::vector<std::int64_t> OneTextByteDivisions(std::int64_t bytes, std::int32_t divisions);

}  // namespace tx

#endif  // TX_API_WORDLIST_JOB_H_
