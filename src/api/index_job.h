#ifndef TX_API_INDEX_JOB_H_
#define TX_API_INDEX_JOB_H_

// The word-list index work behind the exports: building (or extending) an
// index of the chosen texts, and the index kept open for questions (the
// word list of an index, where a word or phrase occurs, its texts and
// figures).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tx {

// ComputeWordListIndex (extend false) and TX7AddToWordListIndex (extend
// true): false at once when the current tool has no chosen texts. The
// existing files of the index are backed up (a link named "<file>.bak"),
// the texts read through the word-list machinery, and the four files
// written under temporary names and renamed over the old ones only when
// all are complete: a failed build leaves an earlier index as it was.
// On success wordlist_index_filename names the index. The word list
// holder is freed either way.
bool ComputeWordListIndexJob(std::u16string_view name, bool extend);

// TX7LoadIndexWordList: the word list held is freed, then the word list of
// index `name` is loaded as a word list (wordlist_count = its entries).
bool LoadIndexWordListJob(std::u16string_view name);

// TX7OpenIndex: reads index `name` and keeps it for the questions below
// (a previous one is closed first). False, with nothing open, when a file
// is missing or faulty; the reason goes to TX7GetLastError.
bool OpenIndexJob(std::u16string_view name);
void CloseIndexJob();
// TX7FindInIndex: the occurrences of a word or phrase in the open index,
// kept for IndexOccurrence; -1 when no index is open or it is faulty.
std::int32_t FindInIndexJob(std::u16string_view phrase);

// The host's occurrence record, 20 bytes:
//   0  int32 text (from 0; its name: IndexTextName)
//   4  int32 word number in the text (from 1)
//   8  int32 sentence number in the text (from 1)
//   12 int32 byte position in the text file
//   16 int32 token number in the index (from 0)
inline constexpr std::size_t kIndexOccurrenceSize = 20;
using TIndexOccurrenceBytes = std::array<std::uint8_t, kIndexOccurrenceSize>;
// All zero when there is no such occurrence.
TIndexOccurrenceBytes IndexOccurrence(std::int32_t n);
// The words of the sentence of occurrence n (at most `limit` words on each
// side of it); empty when there is no such occurrence.
std::u16string IndexSentence(std::int32_t n, std::int32_t limit);
// The file name of text `text` (from 0) of the open index; empty if none.
std::u16string IndexTextName(std::int32_t text);

// The figures of the open index, 64 bytes:
//   0  int32 texts          4  int32 tokens       8  int32 types
//   12 int32 format version of the files read (now 2)
//   16 int32 1 case-sensitive   20 int32 min. word length
//   24 int32 max. word length   28 int32 1 numbers included
//   32 int32 sentences      36 int32 1 the words are UTF-16
//   40 24 zero
// All zero when no index is open.
inline constexpr std::size_t kIndexFiguresSize = 64;
using TIndexFiguresBytes = std::array<std::uint8_t, kIndexFiguresSize>;
TIndexFiguresBytes IndexFigures();

}  // namespace tx

#endif  // TX_API_INDEX_JOB_H_
