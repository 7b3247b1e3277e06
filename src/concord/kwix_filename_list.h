#ifndef TX_CONCORD_KWIX_FILENAME_LIST_H_
#define TX_CONCORD_KWIX_FILENAME_LIST_H_

// The two lists of texts a concordance run keeps: the texts that gave
// lines (TKwixFilenamelist: every line's filename_num_original is 1 + its
// text's row when the line was made) and the texts searched that gave
// none (TUnusedFileList).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "texts/chosen_file_record.h"

namespace tx {

// A text of a concordance: its status, words and the lines it gave.
struct TKwixFilenameEntryRecPlus {
  std::uint8_t filestatus = 1;             // 0 not checked, 1 present, 2 missing
  std::int32_t words_in_source_file = -1;  // running words; -1 until read
  std::u16string full_filename;
  std::int32_t version = 0;  // of the chosen file's details
  bool StillInConcordance = false;
  std::uint64_t KindOfFile = 0;  // kind of text found
  double TextualDateAndTime = 0;
  std::int32_t hits_this_file = 0;
  std::int64_t file_size = 0;
  std::int32_t zero_based_filename_num = 0;  // the text's original number
};

class TKwixFilenameEntry {
 public:
  // A text as chosen, numbered `order` (the list's count when added).
  TKwixFilenameEntry(const TChosenFileDetailsFullRec& d, std::int32_t order);
  TKwixFilenameEntryRecPlus fData;
};

class TKwixFilenamelist {
 public:
  TKwixFilenameEntry& Add(const TChosenFileDetailsFullRec& d);
  std::int32_t Count() const { return static_cast<std::int32_t>(fEntries.size()); }
  // REQUIRES: 0 <= row < Count() (std::out_of_range otherwise).
  TKwixFilenameEntry& At(std::int32_t row);
  const TKwixFilenameEntry& At(std::int32_t row) const;
  void Remove(std::int32_t row);
  void Clear() { fEntries.clear(); }
  // The first row whose full name equals `name` ignoring case, else -1.
  std::int32_t IndexOfAFilename(std::u16string_view name) const;

 private:
  std::vector<std::unique_ptr<TKwixFilenameEntry>> fEntries;
};

// A text searched without a kept line.
struct TUnusedFileRec {
  double Juliandate = 0;
  std::int32_t wordcount = 0;
  std::u16string filename;
};

class TUnusedFileList {
 public:
  void Add(TUnusedFileRec rec) { fItems.push_back(std::move(rec)); }
  std::int32_t Count() const { return static_cast<std::int32_t>(fItems.size()); }
  const TUnusedFileRec& At(std::int32_t i) const { return fItems.at(static_cast<std::size_t>(i)); }
  std::int32_t IndexOfAFilename(std::u16string_view name) const;
  // By file name (ordinal, ignoring case).
  void SortAlphabetically();
  void Clear();
  std::int32_t fversion_num = 1;

 private:
  std::vector<TUnusedFileRec> fItems;
};

}  // namespace tx

#endif  // TX_CONCORD_KWIX_FILENAME_LIST_H_
