// TKeyWordList: creation, entries, the grid's columns, word clouds, lemma
// lines and the text export.
#include "keywords/keyword_list.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "base/text_file.h"
#include "base/utf16.h"
#include "corekit2/maths_routines.h"
#include "settings/settings_store.h"

namespace tx {

TKeyWordList::TKeyWordList(TTXBaseHolder* holder, std::uint32_t lcid, std::int32_t codepage,
                           bool unicode)
    : TTXBaseLemmaMatchCapableList(
          holder, 0, lcid, codepage, unicode, kKeyWordListType, kKeyWordGridKind,
          [](TTXBaseDataClass& list) {
            // The entry factory given to the base class builds key-word entries with this list as
            // parent and the list's current width, so entries the base creates are TKeyWordEntry
            // too.
            return std::make_unique<TKeyWordEntry>(&list, list.OperatingInUnicode());
          }),
      fKWStats(std::make_unique<TTXStatsList>(holder, lcid)) {
  // Routes the base class's numeric requests to this class's NumericalData. The lambda captures
  // this, so it is valid only while the list lives.
  fOnNumericalData = [this](std::int32_t column, std::int32_t row) {
    return NumericalData(column, row);
  };
  // The base constructor could not reach this class's virtual operations.
  RecomputeColumnSetnums();
  InstallCompareWords();
  // The default sort is set before LastTXSortSettings copies it, so the two start out equal.
  SetSortSettingsToDefault(true);
  LastTXSortSettings = TXSortSettings;
}

TKeyWordList::~TKeyWordList() = default;

// ---- Entries ------------------------------------------------------------------------------------

std::int32_t TKeyWordList::AddKeyWord(TKeyword_entry_rec rec) {
  // Any prefix or suffix sets has_affixes. Nothing here clears the flag again.
  if (!rec.prefix.empty() || !rec.suffix.empty()) StoredListInfo.fdata.has_affixes = true;
  return TTXBaseLemmaMatchCapableList::Add(
      std::make_unique<TKeyWordEntry>(this, OperatingInUnicode(), std::move(rec)));
}

std::int32_t TKeyWordList::Add(std::unique_ptr<TTXBaseListObject> entry) {
  // This type check keeps the static_cast in KeyWordEntry valid for every row.
  if (dynamic_cast<const TKeyWordEntry*>(entry.get()) == nullptr)
    throw std::invalid_argument("a key-word list takes only key-word entries");
  return TTXBaseLemmaMatchCapableList::Add(std::move(entry));
}

TKeyWordEntry& TKeyWordList::KeyWordEntry(std::int32_t row) const {
  // Every row of a key-word list is a TKeyWordEntry (Add and MergeWith check it).
  return static_cast<TKeyWordEntry&>(Entry(row));
}

TKeyword_entry_rec TKeyWordList::KeywordData(std::int32_t row) const {
  return KeyWordEntry(row).data;
}

void TKeyWordList::Remove(std::int32_t row) {
  // Extract hands the entry over; dropping it frees it, which also detaches
  // it from any join.
  Extract(row);
}

bool TKeyWordList::MergeWith(TTXBaseLemmaMatchCapableList& another) {
  // A list of any other class is refused before the base merge runs.
  if (dynamic_cast<TKeyWordList*>(&another) == nullptr) return false;
  return TTXBaseLemmaMatchCapableList::MergeWith(another);
}

// ---- Columns
// ---------------------------------------------------------------------------------------

bool TKeyWordList::BasedOnOneTextFile() { return fKWStats != nullptr && fKWStats->Count() == 1; }

float TKeyWordList::LemmasColumnValue(const TKeyWordEntry& e) const {
  // Example: freq 10 with joined forms of 4 and 3 gives 17, or 10 when the setting is on. The sum
  // is 64-bit so that large frequencies cannot overflow before the conversion to float.
  if (tx::Settings().GetLemmaHeadWordFreqOnly()) return static_cast<float>(e.data.freq);
  std::int64_t sum = e.data.freq;
  if (const TJoinlist* joins = e.OwnJoinlist())
    for (std::int32_t i = 0; i < joins->Count(); ++i) sum += joins->At(i)->WordFrequency();
  return static_cast<float>(sum);
}

float TKeyWordList::NumericalData(std::int32_t true_column, std::int32_t row) {
  const TKeyWordEntry& e = KeyWordEntry(row);
  const TKeyword_entry_rec& d = e.data;
  // Every number of the row is copied first, whatever column is asked, so NumericalDataAndNegative
  // can read this row's is_negative afterwards.
  ftemp_KW_Rec.freq = d.freq;
  ftemp_KW_Rec.rc_freq = d.rc_freq;
  ftemp_KW_Rec.keyness = d.keyness;
  ftemp_KW_Rec.n_texts = d.n_texts;
  ftemp_KW_Rec.bic_score = d.bic_score;
  ftemp_KW_Rec.log_ratio = d.log_ratio;
  ftemp_KW_Rec.is_negative = d.is_negative;
  switch (true_column) {
    case kKeyWordColumnN:
      // The row is widened to 64 bits so that adding 1 cannot overflow.
      return static_cast<float>(std::int64_t{row} + 1);
    case kKeyWordColumnFreq:
      return static_cast<float>(d.freq);
    case kKeyWordColumnFreqPercent:
      if (Settings.text_total_tokens <= 0) return -1.0f;
      return static_cast<float>(AsPercentOrPPMOfTotal(Settings.text_total_tokens, d.freq));
    case kKeyWordColumnTexts:
      if (d.n_texts != 0) return static_cast<float>(d.n_texts);
      // When n_texts was not recorded, a list built from one text shows 1; otherwise the cell has
      // no value.
      return BasedOnOneTextFile() ? 1.0f : kNoValue;
    case kKeyWordColumnRCFreq:
      return static_cast<float>(d.rc_freq);
    case kKeyWordColumnRCPercent:
      if (Settings.rc_total_tokens <= 0) return -1.0f;
      return static_cast<float>(AsPercentOrPPMOfTotal(Settings.rc_total_tokens, d.rc_freq));
    case kKeyWordColumnBIC:
      return has_BIC_Scores ? d.bic_score : kNoValue;
    case kKeyWordColumnKeyness:
      return d.keyness;
    case kKeyWordColumnLogRatio:
      return has_LOGR_scores ? d.log_ratio : kNoValue;
    case kKeyWordColumnPValue:
      return static_cast<float>(Norberto(d.keyness));
    case kKeyWordColumnLemmas:
      return LemmasColumnValue(e);
    default:
      break;
  }
  // The word, the set columns and any other column without data.
  if (true_column < kKeyWordStandardColumns || IsASetColumnColumn(true_column)) return 1.0f;
  return GetParsedValue(true_column - kKeyWordStandardColumns, row, true_column);
}

float TKeyWordList::NumericalDataAndNegative(std::int32_t true_column, std::int32_t row,
                                             bool& negative) {
  const float value = NumericalData(true_column, row);
  negative = ftemp_KW_Rec.is_negative;
  return value;
}

// ---- Word clouds, string lists, limits
// --------------------------------------------------------------

TKeyWordCloudDatum TKeyWordList::GetNextCloudDatum() {
  const std::int32_t row = cloudData.next_row;
  // The index stops at the int32 maximum instead of wrapping, and no list reaches that many rows,
  // so later calls keep returning the zeroed datum.
  if (cloudData.next_row < std::numeric_limits<std::int32_t>::max()) ++cloudData.next_row;
  if (row < 0 || row >= Count() || GetEntry(row) == nullptr) return {};
  const TKeyWordEntry& e = KeyWordEntry(row);
  // A keyness that is not a number, or beyond the int32 range, must not
  // reach the rounding (that would be undefined).
  const double keyness = e.data.keyness;
  std::int32_t weight = 0;
  if (std::isfinite(keyness)) {
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    // Example: keyness 12.6 gives 13, -2.5 gives -3 (llround rounds halves away from zero), and
    // 1e12 is clamped to 2147483647.
    weight = static_cast<std::int32_t>(std::llround(std::clamp(keyness, kMin, kMax)));
  }
  return TKeyWordCloudDatum{e.data.word, weight, row + 1};
}

std::vector<std::u16string> TKeyWordList::GetKWSAsStringList() const {
  std::vector<std::u16string> words;
  words.reserve(static_cast<std::size_t>(Count()));
  for (std::int32_t row = 0; row < Count(); ++row) {
    const TTXBaseListObject* e = GetEntry(row);
    // A missing entry keeps its place as an empty word, so index i always matches row i.
    words.emplace_back(e != nullptr ? e->ThisListsMainWord() : std::u16string_view());
  }
  return words;
}

bool TKeyWordList::LimitReached() const { return Count() >= Settings.max_keywords; }

std::vector<std::u16string> TKeyWordList::LemmaListFromThisList() {
  // The head-word lines are appended after whatever lines the base class returns.
  std::vector<std::u16string> lines = TTXBaseLemmaMatchCapableList::LemmaListFromThisList();
  for (std::int32_t row = 0; row < Count(); ++row) {
    const TTXBaseListObject* head = GetEntry(row);
    if (head == nullptr || !head->HasJoined()) continue;
    std::u16string line(head->ThisListsMainWord());
    line += u" -> ";
    const TJoinlist& joins = *head->OwnJoinlist();
    for (std::int32_t i = 0; i < joins.Count(); ++i) {
      // Example: a head word "go" joined with "went" and "gone" gives the line "go -> went,gone".
      if (i > 0) line += u',';
      line += joins.At(i)->ThisListsMainWord();
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

bool TKeyWordList::SaveWholeListAsText(std::u16string_view file_name) const {
  std::u16string text;
  for (std::int32_t row = 0; row < Count(); ++row) {
    const TTXBaseListObject* e = GetEntry(row);
    // Rows without an entry are left out of the export, not written as empty lines.
    if (e == nullptr) continue;
    // Only the main word is written, without its prefix or suffix.
    text += e->ThisListsMainWord();
    text += u'\t';
    text += ToU16(e->WordFrequency());
    text += u"\r\n";
  }
  return WriteUtf16TextFile(file_name, text);
}

}  // namespace tx
