// TKeyWordList: the key-word list's part of a result file, little-endian:
//
//   offset size  field      meaning
//   0      1     reserved   written 0, ignored when read
//   1      -     the list stream of every list (lists/list_stream.cpp):
//                formulas, headings, stored list info (version written as
//                at least 23), trailer 6789, sort settings, width flag, then
//                each entry's record (keyword_entry.h) with its private
//                block and joined entries
//   -      -     the statistics list stream (lists/stats_list.h)
//
// After a read: has_BIC_Scores and has_LOGR_scores say whether some entry
// has a non-zero BIC score or log ratio; when no entry has a number of
// texts, the overspill data records that the texts figures are missing.
// A written copy already carries that record when it applies.
#include <algorithm>

#include "keywords/keyword_list.h"

namespace tx {

void TKeyWordList::NoteEntryLoaded(const TKeyword_entry_rec& data) {
  if (!data.prefix.empty() || !data.suffix.empty()) StoredListInfo.fdata.has_affixes = true;
  cloudData.lowest_freq = std::min(cloudData.lowest_freq, data.freq);
  cloudData.highest_freq = std::max(cloudData.highest_freq, data.freq);
}

bool TKeyWordList::SaveToStream(ByteWriter& out) {
  TStoredListInfo& info = StoredListInfo.fdata;
  info.version_number = std::max(info.version_number, kKeyWordListSavedVersion);
  out.WriteU8(0);
  // Reading marks the texts figures missing when no entry has any
  // (NoteListRead); the written copy carries the mark already, so that a
  // list read back saves to the same bytes. The list in memory keeps its own.
  bool& missing = info.OverSpillData.Doesnt_have_NTExts_data;
  const bool missing_in_memory = missing;
  missing = missing || !HasTextsFigures();
  const bool saved = TTXBaseLemmaMatchCapableList::SaveToStream(out);
  missing = missing_in_memory;
  return saved && fKWStats->SaveToStream(out);
}

bool TKeyWordList::HasTextsFigures() const {
  for (std::int32_t row = 0; row < Count(); ++row)
    if (KeyWordEntry(row).data.n_texts != 0) return true;
  return false;
}

bool TKeyWordList::ReadFromStream(ByteReader& in) {
  in.ReadU8();
  if (!in.Ok() || !ReadListStream(in) || !fKWStats->ReadFromStream(in)) return false;
  NoteListRead();
  return true;
}

bool TKeyWordList::ReadBareListStream(ByteReader& in) {
  if (!ReadListStream(in)) return false;
  NoteListRead();
  return true;
}

bool TKeyWordList::ReadListStream(ByteReader& in) {
  if (!TTXBaseLemmaMatchCapableList::ReadFromStream(in)) return false;
  // The comparators in memory belong to the settings before the read.
  ReinstallComparators();
  return true;
}

void TKeyWordList::NoteListRead() {
  bool bic = false;
  bool log_ratio = false;
  for (std::int32_t row = 0; row < Count(); ++row) {
    const TKeyword_entry_rec& d = KeyWordEntry(row).data;
    bic = bic || d.bic_score != 0;
    log_ratio = log_ratio || d.log_ratio != 0;
  }
  has_BIC_Scores = bic;
  has_LOGR_scores = log_ratio;
  if (!HasTextsFigures()) StoredListInfo.fdata.OverSpillData.Doesnt_have_NTExts_data = true;
  ListModified = 0;
}

}  // namespace tx
