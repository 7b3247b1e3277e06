/*
 * Holds one concordance result as a list of TConcordanceEntry rows and serves everything the grid
 * and result need from them. Entries come in through Add, which keeps fFattest_hit at the widest
 * hit, and leave through Remove or RemoveRows, which forget the remembered row. KwixData reads a
 * row and can first grow its line through the fLineRegrower hook, tracking file states in
 * Sources(). NumericalData turns a true column into a float, handing computed columns to
 * fOnComputedValue. The later parts remove duplicates by hashing, merge another list, mark
 * stop-word hits and recolour tags.
 */
#include "concord/concordance_list.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <unordered_set>
#include <utility>

#include "lists/locale_collator.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"

namespace tx {

namespace {

// The row a grown line may reach before growing stops.
constexpr std::int32_t kGrowLinesBelow = 5000;
// Characters added to a grown line; a line of 1200 characters asks for 3200, with a spare buffer
// of 6400.
constexpr std::int32_t kGrowBy = 2000;
// Added to the file and search-word numbers of a list merged in, so that
// the holder can tell them apart and map them to its own lists.
constexpr std::int32_t kMergedNumberOffset = 0x1FFFFFFF;

}  // namespace

// The factory lambda makes each new entry in the list's own Unicode mode; sws_found_counter starts
// as a single zero.
TConcordanceList::TConcordanceList(TTXBaseHolder* holder, std::uint32_t lcid, std::int32_t codepage,
                                   bool unicode, std::uint8_t list_type, std::int32_t grid_kind)
    : TTXBaseLemmaMatchCapableList(holder, 0, lcid, codepage, unicode, list_type, grid_kind,
                                   [](TTXBaseDataClass& list) {
                                     return std::make_unique<TConcordanceEntry>(
                                         &list, list.OperatingInUnicode());
                                   }),
      sws_found_counter(1, 0) {
  // Routes the base class's requests for a column's value to this class's NumericalData.
  fOnNumericalData = [this](std::int32_t column, std::int32_t row) {
    return NumericalData(column, row);
  };
  // The base constructor could not reach this class's virtual operations.
  RecomputeColumnSetnums();
  // The snapshot taken next starts equal to the defaults just set.
  SetSortSettingsToDefault(true);
  LastTXSortSettings = TXSortSettings;
}

TConcordanceList::~TConcordanceList() = default;

const TConcordanceSources& TConcordanceList::Sources() const {
  // Without SetSources the empty fNoSources answers, so callers never need a null check.
  return fSources != nullptr ? *fSources : fNoSources;
}

TConcordanceSources& TConcordanceList::Sources() {
  return fSources != nullptr ? *fSources : fNoSources;
}

void TConcordanceList::ApplyConcSettings(const TConcSettingsRec32& settings) {
  display.concordance_blanking = settings.concordance_blanking;
  display.show_filename_with_path = settings.show_filename_with_path;
  display.characters_to_save = settings.characters_to_save;
  display.display_options = settings.display_options;
  display.hide_options = settings.hide_options;
  // The flags are copied before any level is set up, because TryToSetCaseSensitivity reads
  // display.case_sensitive.
  for (std::size_t level = 0; level < display.case_sensitive.size(); ++level)
    display.case_sensitive[level] = settings.sort[level].case_sensitive;
  for (std::int32_t level = 0; level < kSortLevels; ++level) TryToSetCaseSensitivity(level);
}

// ---- Entries -----------------------------------------------------------------------

std::int32_t TConcordanceList::Add(std::unique_ptr<TConcordanceEntry> entry) {
  if (!entry) throw std::invalid_argument("TConcordanceList::Add: no entry");
  // Read the hit width before the entry is moved into the base list.
  fFattest_hit = std::max(fFattest_hit, entry->Data().hit_characters);
  entry->SetParentAs(this);
  return TTXBaseLemmaMatchCapableList::Add(std::move(entry));
}

std::int32_t TConcordanceList::Add(std::unique_ptr<TTXBaseListObject> entry) {
  // The cast checks the type; release hands the same object to a typed pointer, so it never has
  // two owners. On a throw the original pointer still frees it.
  auto* conc = dynamic_cast<TConcordanceEntry*>(entry.get());
  if (conc == nullptr)
    throw std::invalid_argument("a concordance list holds only concordance entries");
  entry.release();
  return Add(std::unique_ptr<TConcordanceEntry>(conc));
}

TConcordanceEntry& TConcordanceList::ConcEntry(std::int32_t row) const {
  // Every row is a TConcordanceEntry (Add checks it).
  return static_cast<TConcordanceEntry&>(Entry(row));
}

void TConcordanceList::Remove(std::int32_t row) {
  // The remembered row no longer exists once extracted, so it is forgotten.
  if (row == last_KwixEntry) last_KwixEntry = -1;
  Extract(row);
}

// Slots are taken without packing, so later row numbers stay valid during the loop; one Pack at
// the end closes the gaps. Only a row actually taken counts.
void TConcordanceList::RemoveRows(const std::vector<std::int32_t>& rows) {
  bool any = false;
  for (std::int32_t row : rows) {
    if (row < 0 || row >= Count()) continue;
    if (TakeSlot(row)) any = true;
  }
  if (any) {
    // Packing shifts rows, so the remembered row is dropped.
    last_KwixEntry = -1;
    Pack();
  }
}

void TConcordanceList::SetSetColumnCategory(std::int32_t row, std::u16string_view category) {
  SetACategoryString(row, category, kConcColumnSet);
}

TKwixEntryRec TConcordanceList::KwixData(std::int32_t row, bool re_reading_from_source) {
  TConcordanceEntry& entry = ConcEntry(row);
  TKwixEntryRec& d = entry.Data();
  // Growing stops once a line holds 5000 characters or more.
  if (re_reading_from_source && d.conc_line_chars < kGrowLinesBelow) {
    const std::int32_t file_num = d.filename_num_original;
    TConcordanceSources& sources = Sources();
    const std::u16string name = sources.FileName(file_num);
    std::error_code ec;
    // The error_code overload keeps a bad path from throwing; it then counts as missing.
    const bool exists =
        !name.empty() && std::filesystem::is_regular_file(std::filesystem::path(name), ec);
    // A file with no name, already marked missing or beyond, or not a regular file is not read;
    // only a named file gets marked missing.
    if (name.empty() || sources.FileStatus(file_num) >= kConcFileMissing || !exists) {
      if (!name.empty()) sources.SetFileStatus(file_num, kConcFileMissing);
    } else if (fLineRegrower) {
      sources.SetFileStatus(file_num, kConcFileReading);
      TKwixRegrowRequest request;
      request.file_name = name;
      request.file_num = file_num;
      // With conc_line_chars 1200 and byte_position 10000: 3200 characters asked, read from byte
      // 8400. With byte_position 1000 the start clamps to 0 and at_file_start is set.
      request.characters_to_save = std::max(d.conc_line_chars, 0) + kGrowBy;
      request.spare_buffer_characters = request.characters_to_save * 2;
      request.known_byte_position = d.byte_position;
      request.read_from_byte =
          std::max<std::int64_t>(std::int64_t{d.byte_position} - request.characters_to_save / 2, 0);
      request.at_file_start = request.read_from_byte == 0;
      // Set before the read, so it holds even when the regrow fails.
      fAtFileEdge[0] = request.at_file_start;
      ++attempts_to_reread_source_file;
      // The regrower works on a copy, so a failed read leaves the stored record untouched.
      TKwixEntryRec grown = d;
      bool reached_end = false;
      if (fLineRegrower(request, grown, reached_end)) {
        // The count follows the line actually rebuilt, never the request.
        grown.conc_line_chars = static_cast<std::int32_t>(grown.conc_line.size());
        d = std::move(grown);
        fFattest_hit = std::max(fFattest_hit, d.hit_characters);
        fAtFileEdge[1] = reached_end;
      }
      // The file's state returns to 0 after every attempt, successful or not.
      sources.SetFileStatus(file_num, 0);
    }
  }
  // The returned value is a copy; the row and the record are also kept as the last one read.
  last_KwixEntry = row;
  last_KwixEntryRec = d;
  return d;
}

// ---- Columns -------------------------------------------------------------------------

std::u16string TConcordanceList::FullFileName(const TKwixEntryRec& d) const {
  return Sources().FileName(d.filename_num_original);
}

std::u16string TConcordanceList::FileNameForColumn(const TKwixEntryRec& d) const {
  // With blanking on, no file name is shown.
  if (display.concordance_blanking) return {};
  std::u16string name = FullFileName(d);
  if (display.show_filename_with_path) return name;
  // Either separator ends the folder part, so "C:\texts\a.txt" shows as "a.txt".
  const std::size_t slash = name.find_last_of(u"/\\");
  return slash == std::u16string::npos ? name : name.substr(slash + 1);
}

std::int32_t TConcordanceList::SaveAsCharacters() {
  return Settings().GetConcCharactersForTextOnly();
}

// A position of 3 out of 12 gives 25 as a percentage, else 3; out_of of 0 always gives the raw
// position.
float TConcordanceList::PositionValue(const TKwixEntryRec& d, std::int32_t unit) const {
  const auto u = static_cast<std::size_t>(unit);
  const std::int32_t position = d.extras.position[u];
  const std::int32_t out_of = d.extras.out_of[u];
  if (display.positions_as_percentages && out_of > 0)
    return static_cast<float>(static_cast<double>(position) * 100.0 / out_of);
  return static_cast<float>(position);
}

float TConcordanceList::NumericalData(std::int32_t true_column, std::int32_t row) {
  // Cleared on every call; only the percent column and position columns shown as percentages set
  // it again.
  ShowNumColsasPercent = false;
  // The N column is the 1-based row number.
  if (true_column == kConcColumnN) return static_cast<float>(row + 1);
  const TKwixEntryRec& d = EntryData(row);
  switch (true_column) {
    case kConcColumnLine:
    case kConcColumnSet:
    case kConcColumnTagContext:
    case kConcColumnFileName:
      return 1.0f;
    case kConcColumnWordNum:
      return static_cast<float>(d.word_num);
    case kConcColumnDate:
      return static_cast<float>(d.textfile_date);
    case kConcColumnPercent:
      ShowNumColsasPercent = true;
      return d.percent_of_file;
    default:
      break;
  }
  // Columns 5 to 12 come in pairs per unit, number then position; column 8 has offset 3, so it is
  // the position in unit kUnitSentence + 1.
  if (true_column >= kConcColumnSentence && true_column <= 12) {
    // Lines without extra unit data show -1.
    if (d.ExtraKwixEntryDatNum == 0) return -1.0f;
    const std::int32_t unit = (true_column - kConcColumnSentence) / 2 + kUnitSentence;
    if ((true_column - kConcColumnSentence) % 2 == 0)
      return static_cast<float>(d.extras.number[static_cast<std::size_t>(unit)]);
    ShowNumColsasPercent =
        display.positions_as_percentages && d.extras.out_of[static_cast<std::size_t>(unit)] > 0;
    return PositionValue(d, unit);
  }
  // Computed columns map to formula numbers from 0. A formula outside the list, or no evaluator,
  // gives 1.
  const std::int32_t formula = true_column - kConcColumnComputed;
  const auto formulas = static_cast<std::int32_t>(FormulaStrings.Translated_Strings.size());
  if (formula < 0 || formula >= formulas || !fOnComputedValue) return 1.0f;
  return fOnComputedValue(formula, row, true_column);
}

std::int64_t TConcordanceList::FileSizeForEntry(const TKwixEntryRec& d) const {
  // Returned when the texts are not in place, the name is empty, the size cannot be read or it is
  // zero.
  constexpr std::int64_t kUnknownSize = 2147483647;
  if (!Sources().TextsInPlace()) return kUnknownSize;
  const std::u16string name = FullFileName(d);
  if (name.empty()) return kUnknownSize;
  std::error_code ec;
  const auto size = std::filesystem::file_size(std::filesystem::path(name), ec);
  if (ec || size == 0) return kUnknownSize;
  return static_cast<std::int64_t>(size);
}

// ---- Duplicates, merging, stop words --------------------------------------------------

std::int32_t TConcordanceList::RemoveDuplicates(
    const std::function<void(std::int32_t percent, void* user_data)>& progress, void* user_data) {
  // After this sort the row kept for each key is the first of its group in alphabetical order.
  DoAlphabeticalAscendingSort();
  // Duplicates is an equivalence: lines with equal midpoints whose compared
  // stretch (the whole line when either holds fewer than 500 characters
  // from midpoint - 250, else those 500) is equal. A line can only equal a
  // line of the same kind, so the stretch with its kind and the midpoint is
  // a key, and the first row of each key stays.
  std::unordered_set<std::u16string> seen;
  std::int32_t marked = 0;
  std::int32_t last_percent = -1;
  const std::int32_t n = Count();
  std::u16string key;
  for (std::int32_t row = 0; row < n; ++row) {
    // Every 1024 rows, messages are handled; a stop request ends the pass with the count so far.
    if ((row & 1023) == 0) {
      ProcessMessages();
      if (StopLevel() > 0) break;
    }
    if (progress) {
      // The 64-bit product cannot overflow; the callback fires only when the percentage changes.
      const auto percent = static_cast<std::int32_t>(std::int64_t{row} * 100 / n);
      if (percent != last_percent) {
        last_percent = percent;
        progress(percent, user_data);
      }
    }
    TTXBaseListObject* e = GetEntry(row);
    // Rows already deleted are neither keys nor duplicates.
    if (e == nullptr || e->IsDeleted()) continue;
    const TKwixEntryRec& d = static_cast<TConcordanceEntry*>(e)->Data();
    // Midpoint 1000 in a 2000-character line gives p = 750 and the stretch 750..1249. Midpoint 100
    // in a 400-character line gives p = 0 and the whole line.
    const std::int64_t p = std::max<std::int64_t>(0, std::int64_t{d.midpoint} - 250);
    const bool whole = static_cast<std::int64_t>(d.conc_line.size()) - p < 500;
    key.clear();
    key.push_back(static_cast<char16_t>(static_cast<std::uint16_t>(d.midpoint)));
    // The kind marker keeps a whole line from matching a partial stretch with the same text.
    key.push_back(whole ? u'W' : u'P');
    if (whole)
      key.append(d.conc_line);
    else
      key.append(std::u16string_view(d.conc_line).substr(static_cast<std::size_t>(p), 500));
    if (seen.insert(key).second) continue;
    SetDeleted(row, true);
    ++marked;
  }
  return marked;
}

bool TConcordanceList::MergeWith(TTXBaseLemmaMatchCapableList& another) {
  auto* other = dynamic_cast<TConcordanceList*>(&another);
  // Only another concordance list can merge; merging with itself is refused.
  if (other == nullptr || other == this) return false;
  ListModified |= kModifiedZappedOrMarked;
  for (std::int32_t row = 0; row < other->Count(); ++row) {
    TTXBaseListObject* e = other->GetEntry(row);
    if (e == nullptr) continue;
    TKwixEntryRec& d = static_cast<TConcordanceEntry*>(e)->Data();
    // The other list's own entries are renumbered in place before the base merge takes them.
    d.filename_num_original += kMergedNumberOffset;
    d.sw_number += kMergedNumberOffset;
  }
  return TTXBaseLemmaMatchCapableList::MergeWith(another);
}

std::int32_t TConcordanceList::MarkStopWordHits(std::u16string_view stop_word) {
  // An empty stop word marks nothing.
  if (stop_word.empty()) return 0;
  const std::int32_t n = Count();
  std::int32_t found = 0;
  for (std::int32_t row = 0; row < n; ++row) {
    TTXBaseListObject* e = GetEntry(row);
    if (e == nullptr) continue;
    const std::u16string_view hit = static_cast<TConcordanceEntry*>(e)->HitText();
    // Equal length is checked first as a cheap filter before the collator compares.
    if (hit.size() != stop_word.size() || Collator().Compare(hit, stop_word, true) != 0) continue;
    // stoplist_tokens keeps counting across calls; found counts this call only.
    ++stoplist_tokens;
    SetDeleted(row, true);
    ++found;
  }
  return found;
}

void TConcordanceList::StopWordFound(const TLinguisticItem& item, bool /*unicode*/,
                                     std::int32_t total, std::int32_t index, bool /*structured*/) {
  // Progress is reported before the marking pass for this word.
  ReportProgress(index, total);
  MarkStopWordHits(item.text);
}

void TConcordanceList::ChangeTagColours(
    const std::vector<std::array<std::int32_t, 2>>& tag_colours) {
  for (std::int32_t row = 0; row < Count(); ++row) {
    TTXBaseListObject* e = GetEntry(row);
    if (e == nullptr) continue;
    for (TTagPositionRec& t :
         static_cast<TConcordanceEntry*>(e)->Data().tag_positions_in_line.tags) {
      // tag_number is 1-based into tag_colours; tags outside 1..size keep their colours.
      if (t.tag_number < 1 || static_cast<std::size_t>(t.tag_number) > tag_colours.size()) continue;
      t.tag_colours = tag_colours[static_cast<std::size_t>(t.tag_number - 1)];
    }
  }
}

}  // namespace tx
