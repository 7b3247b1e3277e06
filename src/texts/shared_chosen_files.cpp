/*
 * Keeps the list of chosen texts: file records that each name a folder by index into a folder
 * list, a case-folded lookup from folder names to those indices, and a name lookup from file names
 * to record indices that is built only when needed. Files come in through ToolAddAFile,
 * AddedFolderContents and AddedZipEntries, which all end in AddedAFile; that call resolves the
 * folder, keeps the byte total and extends the name lookup. Removal always goes through Remove,
 * which compacts the list in order; Delete, CheckDuplicates, RemoveDuplicates and CheckFilesExist
 * each build a drop mask for it. Sorting is a stable sort on up to two record fields, or a
 * clock-seeded shuffle. Saving and reading go through the chosen-texts file functions, and reading
 * replaces the lists and rebuilds the folder lookup.
 */
#include "texts/shared_chosen_files.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <random>
#include <stdexcept>
#include <utility>

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include "base/file_util.h"
#include "base/utf16.h"
#include "suite/corekit1/process_control.h"
#include "suite/filekit/folder_iterator.h"
#include "texts/chosen_texts_file.h"
#include "texts/zip_entry_reader.h"

namespace tx {
namespace {

// Indices are handed out as int32, so neither list may grow past the int32 maximum; this keeps
// every size_t-to-int32 cast of an index in range.
constexpr std::size_t kMaxCount =
    static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
// Upper bound on divs in ComputedByteDivisions; with it, remainder * k stays below divs * divs,
// far inside int64.
constexpr std::int32_t kMaxByteDivisions = 65535;

// Every folder is stored, looked up and compared in this one form, so equality checks and lookup
// keys compare like with like.
std::u16string NormalizedFolder(std::u16string_view folder) {
  return ExcludeTrailingDelimiter(folder);
}

bool HasLineBreak(std::u16string_view text) {
  return text.find_first_of(u"\r\n") != std::u16string_view::npos;
}

// Full case folding, the same folding CompareIgnoringCase compares by, so
// two names are equal ignoring case exactly when their keys are equal.
std::u16string FoldedKey(std::u16string_view text) {
  // An empty name gives an empty key without calling ICU.
  if (text.empty()) return {};
  // Folding can lengthen text ("ß" folds to "ss"), so the first buffer has 16 spare units; a
  // longer result reports its needed length with U_BUFFER_OVERFLOW_ERROR.
  std::u16string out(text.size() + 16, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = u_strFoldCase(out.data(), static_cast<int32_t>(out.size()), text.data(),
                                 static_cast<int32_t>(text.size()), U_FOLD_CASE_DEFAULT, &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    out.assign(static_cast<std::size_t>(length), u'\0');
    // ICU functions do nothing when handed a failing status, so it is reset before the second call
    // with the exact length.
    status = U_ZERO_ERROR;
    length = u_strFoldCase(out.data(), static_cast<int32_t>(out.size()), text.data(),
                           static_cast<int32_t>(text.size()), U_FOLD_CASE_DEFAULT, &status);
  }
  // On any other failure the unfolded text is the key, so that name then only meets names
  // identical to it.
  if (U_FAILURE(status)) return std::u16string(text);
  out.resize(static_cast<std::size_t>(length));
  return out;
}

bool SameFolderOnDisk(std::u16string_view a, std::u16string_view b) {
  std::error_code ec_a;
  std::error_code ec_b;
  // canonical fails for a path that does not exist; then the two are not the same folder, so a
  // folder gone from disk is matched only exactly.
  const std::filesystem::path pa = std::filesystem::canonical(ToPath(a), ec_a);
  const std::filesystem::path pb = std::filesystem::canonical(ToPath(b), ec_b);
  return !ec_a && !ec_b && pa == pb;
}

// Keeps byte totals from wrapping: an overflowing sum pins at the int64 limit on the side of b's
// sign, since overflow needs both operands of one sign.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum))
    return b > 0 ? std::numeric_limits<std::int64_t>::max()
                 : std::numeric_limits<std::int64_t>::min();
  return sum;
}

// Extensions of more than four characters (dot included) are suspect: the
// engine's own pre-parsed files are never texts, and with the restriction on
// only ".html" passes.
bool AcceptedExtension(std::u16string_view filename, bool restrict_to_3_letters) {
  // The extension includes its dot: ".txt" (4) passes at once; ".docx" (5) goes on. With the
  // restriction ".docx" fails and ".HTML" passes; without it all but the pre-parsed extension
  // pass, and that one is compared exactly, case included.
  const std::u16string ext = ExtractFileExt(filename);
  if (ext.size() <= 4) return true;
  if (ext == u".TXpreparsed") return false;
  return !restrict_to_3_letters || EqualIgnoringCase(ext, u".html");
}

template <typename T>
int Compare3(const T& a, const T& b) {
  // Three-way result from operator< alone: -1, 0 or 1.
  return a < b ? -1 : (b < a ? 1 : 0);
}

// Dates read from a file may be NaN; they sort first so that the order
// stays a strict weak order.
int CompareDates(double a, double b) {
  const bool a_nan = std::isnan(a);
  const bool b_nan = std::isnan(b);
  // NaN maps to false and false < true, so a NaN sorts before any number; two NaNs compare equal.
  if (a_nan || b_nan) return Compare3(!a_nan, !b_nan);
  return Compare3(a, b);
}

// Returns negative, zero or positive for one sort field; random gives 0 for every pair, so
// SortFiles does the shuffling itself.
int CompareBy(TChosenFileSort_type kind, const TChosenFileRec& a, const TChosenFileRec& b) {
  switch (kind) {
    case TChosenFileSort_type::chosen_caminho:
      return Compare3(a.folder_index, b.folder_index);
    case TChosenFileSort_type::chosen_nome_arquivo:
      return CompareIgnoringCase(a.filename, b.filename);
    case TChosenFileSort_type::chosen_tamanho:
      return Compare3(a.size, b.size);
    case TChosenFileSort_type::chosen_palavras:
      return Compare3(a.words, b.words);
    case TChosenFileSort_type::chosen_tipo_de_arquivo:
      return Compare3(a.contents_kind, b.contents_kind);
    case TChosenFileSort_type::chosen_randomico:
      return 0;
    case TChosenFileSort_type::chosen_data_textual:
      return CompareDates(a.julian_date, b.julian_date);
    case TChosenFileSort_type::chosen_whether_unwanted:
      return Compare3(a.wanted, b.wanted);
  }
  // Reached only by a value outside the listed enumerators; such a field leaves every pair equal.
  return 0;
}

// Key of the texts that can be duplicates of each other: same file name in
// the same folder. File names cannot hold a zero unit.
std::u16string NameAndFolderKey(const TChosenFileRec& rec) {
  // The zero unit keeps name and folder number apart: "ab" in folder 12 and "ab1" in folder 2
  // would both read "ab12" without it. The name part is case-sensitive.
  std::u16string key = rec.filename;
  key += u'\0';
  key += ToU16(rec.folder_index);
  return key;
}

// Seeded from the clock, so each random sort gives a different order and cannot be replayed.
std::mt19937 ClockSeededGenerator() {
  const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  return std::mt19937(static_cast<std::mt19937::result_type>(ticks));
}

}  // namespace

TSharedChosenFilesClass::TSharedChosenFilesClass(bool restrict_to_3_letter_extensions,
                                                 ChosenErrorEvent on_error, int tool)
    : fErrorEvent(std::move(on_error)),
      fRestrictTo3LetterExtensions(restrict_to_3_letter_extensions),
      fTool(tool) {}

// Folder names compare ignoring case, but on a case-sensitive file system
// "/Corpus" and "/corpus" are two folders: a name that differs from a known
// one only in case is the same folder only when both resolve to one folder on
// disk. An exact match always wins.
std::int32_t TSharedChosenFilesClass::FolderIndex(std::u16string_view a_path) const {
  // The path is normalized before folding, so the key matches the one AddFolder stored.
  const std::u16string folder = NormalizedFolder(a_path);
  const auto [first, last] = fFolderLookup.equal_range(FoldedKey(folder));
  std::int32_t same_on_disk = -1;
  // Several folders can share one folded key, so every candidate is looked at; an exact match
  // returns at once, while the first on-disk match is only remembered.
  for (auto it = first; it != last; ++it) {
    const std::u16string& known = fFolders[static_cast<std::size_t>(it->second)];
    if (known == folder) return it->second;
    if (same_on_disk < 0 && SameFolderOnDisk(known, folder)) same_on_disk = it->second;
  }
  // -1 when no known folder matches.
  return same_on_disk;
}

FolderInfo TSharedChosenFilesClass::GetFolderInfo(std::u16string_view a_dir) {
  std::u16string folder = NormalizedFolder(a_dir);
  const std::int32_t index = FolderIndex(folder);
  if (index >= 0) return {index, false};
  // AddFolder returns -1 for a refused name; then is_new is false and the index stays -1.
  const std::int32_t added = AddFolder(std::move(folder));
  return {added, added >= 0};
}

std::int32_t TSharedChosenFilesClass::AddFolder(std::u16string folder) {
  // A line break would split the name when the folder list is stored.
  if (HasLineBreak(folder) || fFolders.size() >= kMaxCount) return -1;
  // The index is taken from the size before push_back, so the lookup entry and the folder's
  // position agree.
  const auto index = static_cast<std::int32_t>(fFolders.size());
  fFolderLookup.emplace(FoldedKey(folder), index);
  fFolders.push_back(std::move(folder));
  return index;
}

// The folder lookup is derived from fFolders and must be rebuilt whenever the folder list is
// replaced wholesale.
void TSharedChosenFilesClass::RebuildFolderLookup() {
  fFolderLookup.clear();
  for (std::size_t i = 0; i < fFolders.size(); ++i)
    fFolderLookup.emplace(FoldedKey(fFolders[i]), static_cast<std::int32_t>(i));
}

bool TSharedChosenFilesClass::AddedAFile(TChosenFileRec d, std::u16string_view a_path) {
  // Runs before any check, so rejected records pass through it too.
  ProcessMessages();
  if (d.filename.empty() || fFiles.size() >= kMaxCount) return false;
  if (!AcceptedExtension(d.filename, fRestrictTo3LetterExtensions)) return false;
  // Callers pass -1 to have the folder resolved from a_path, which adds the folder when it is new;
  // a refused folder rejects the record.
  if (d.folder_index < 0 || d.folder_index >= GetFolderCount()) {
    d.folder_index = GetFolderInfo(a_path).index;
    if (d.folder_index < 0) return false;
  }
  std::sort(d.jump_positions.begin(), d.jump_positions.end());
  // An unknown (negative) size counts as 0 bytes in the total.
  fExtraStats.total_bytes =
      SaturatingAdd(fExtraStats.total_bytes, std::max<std::int64_t>(d.size, 0));
  const auto index = static_cast<std::int32_t>(fFiles.size());
  // A valid name lookup is extended in place; an invalid one is rebuilt by FileIndex on its next
  // call, and then includes this record.
  if (fNameLookupValid) fNameLookup[d.filename].push_back(index);
  fFiles.push_back(std::move(d));
  return true;
}

bool TSharedChosenFilesClass::AddIfNotInAlready(TChosenFileRec d, std::u16string_view a_path) {
  // A text is already in when name, size and normalized folder all match exactly.
  if (FileIndex(d.size, a_path, d.filename) >= 0) return false;
  return AddedAFile(std::move(d), a_path);
}

bool TSharedChosenFilesClass::ToolAddAFile(std::u16string_view long_filename) {
  if (const std::optional<TNotReadReason> why = WhyNotAText(long_filename)) {
    // The reason is noted only when there is a name to note it under.
    if (!long_filename.empty()) NoteNotChosen(std::u16string(long_filename), *why);
    return false;
  }
  const std::optional<std::int64_t> size = FileSize(long_filename);
  // A file whose size cannot be read is dropped without a note.
  if (!size) return false;
  TChosenFileRec d;
  d.folder_index = -1;
  // Zip entry 0 marks a plain file; archive entries are numbered from 1.
  d.zip_entry = 0;
  d.date_time = FileDateTime(long_filename).value_or(0.0);
  d.julian_date = d.date_time + kJulianDayOfDateZero;
  d.size = *size;
  d.words = -1;
  d.filename = ExtractFileName(long_filename);
  return AddIfNotInAlready(std::move(d), NormalizedFolder(ExtractFilePath(long_filename)));
}

std::optional<std::int32_t> TSharedChosenFilesClass::AddedZipEntries(
    std::u16string_view archive_name) {
  TZipEntryReader archive;
  // nullopt when the archive cannot be opened, so AddedFolderContents adds the zip file itself as
  // a plain text instead.
  if (!archive.Open(archive_name)) return std::nullopt;
  const std::u16string folder = NormalizedFolder(ExtractFilePath(archive_name));
  const double date = FileDateTime(archive_name).value_or(0.0);
  std::int32_t added = 0;
  // Capped so that the 1-based entry number i + 1 always fits in int32.
  const std::int64_t entries = std::min<std::int64_t>(archive.EntryCount(), INT32_MAX - 1);
  for (std::int64_t i = 0; i < entries; ++i) {
    const std::optional<std::uint64_t> size = archive.EntrySize(i);
    if (!size || *size == 0) continue;
    // Oversized entries are noted under the archive name with their 1-based number, e.g. "a.zip
    // (entry 3)".
    if (*size > kMaxZipEntryBytes) {
      NoteNotChosen(std::u16string(archive_name) + u" (entry " + ToU16(i + 1) + u")",
                    TNotReadReason::kTooLarge);
      continue;
    }
    TChosenFileRec d;
    d.folder_index = -1;
    d.zip_entry = static_cast<std::int32_t>(i + 1);
    d.date_time = date;
    d.julian_date = date + kJulianDayOfDateZero;
    d.size = static_cast<std::int64_t>(*size);
    d.words = -1;
    // Every entry record carries the archive's file name; entries differ only by zip_entry.
    d.filename = ExtractFileName(archive_name);
    if (AddedAFile(std::move(d), folder)) ++added;
  }
  if (added > 0) ++fExtraStats.zip_archives;
  // An opened archive returns a value even when it is 0, so the caller's test stays false and the
  // archive itself is not added as a text.
  return added;
}

std::int32_t TSharedChosenFilesClass::AddedFolderContents(std::u16string_view a_path,
                                                          std::u16string_view a_mask,
                                                          bool with_sub_dirs, bool within_zips) {
  const std::int32_t count_before = GetFileCount();
  bool check_duplicates = false;
  // Clearing fProcessingFiles while the walk runs stops it after the current file.
  fProcessingFiles = true;
  TFileAndDirIterator walker(a_path, std::u16string(a_mask), with_sub_dirs);
  walker.SetOnFolder([&](const std::u16string& folder) {
    const FolderInfo info = GetFolderInfo(folder);
    // Reaching a folder that was already known means texts may now be listed twice, so duplicates
    // are checked after the walk.
    if (info.index >= 0 && !info.is_new) check_duplicates = true;
    // Files found next take this folder index; a refused folder leaves -1, and AddedAFile then
    // tries found.folder itself.
    fTempFolderPos = info.index;
  });
  walker.SetOnSkipped([&](const std::u16string& name, SkippedEntry why) {
    NoteNotChosen(name, ReasonForSkipped(why));
  });
  walker.SetOnFile([&](const FoundFile& found) {
    TChosenFileRec d;
    d.folder_index = fTempFolderPos;
    d.zip_entry = 0;
    d.date_time = found.date;
    d.julian_date = found.date + kJulianDayOfDateZero;
    d.size = found.size;
    d.words = -1;
    d.filename = found.name;
    // Archives are expanded only when within_zips is set and the extension is ".zip" in any case.
    const bool zip = within_zips && EqualIgnoringCase(ExtractFileExt(found.name), u".zip");
    if (!zip || !AddedZipEntries(found.full_name)) AddedAFile(std::move(d), found.folder);
    if (!fProcessingFiles) walker.Stop();  // StopCollecting from the yield
  });
  walker.Run();
  fProcessingFiles = false;
  fTempFolderPos = -1;
  if (check_duplicates) CheckDuplicates();
  // CheckDuplicates can drop older records too, so the count may fall below count_before; the
  // difference is floored at 0.
  return std::max(0, GetFileCount() - count_before);
}

std::int32_t TSharedChosenFilesClass::FileIndex(std::int64_t a_size, std::u16string_view a_path,
                                                std::u16string_view a_shortname) const {
  // The lookup is rebuilt lazily inside a const method from the whole list.
  if (!fNameLookupValid) {
    fNameLookup.clear();
    for (std::size_t i = 0; i < fFiles.size(); ++i)
      fNameLookup[fFiles[i].filename].push_back(static_cast<std::int32_t>(i));
    fNameLookupValid = true;
  }
  const auto it = fNameLookup.find(std::u16string(a_shortname));
  if (it == fNameLookup.end()) return -1;
  const std::u16string folder = NormalizedFolder(a_path);
  for (const std::int32_t i : it->second) {
    const TChosenFileRec& rec = fFiles[static_cast<std::size_t>(i)];
    // Size and exact normalized folder must match as well as the name.
    if (rec.size == a_size && FolderName(i) == folder) return i;
  }
  return -1;
}

TChosenFileDetailsFullRec TSharedChosenFilesClass::GetFullFileDetails(std::int32_t index) {
  // Both flags are reset first, so an invalid index leaves them false.
  starting_a_folder = false;
  finishing_a_folder = false;
  if (!ValidIndex(index)) {
    if (fErrorEvent) fErrorEvent(index, GetFileCount());
    return {};
  }
  const auto i = static_cast<std::size_t>(index);
  TChosenFileDetailsFullRec details;
  details.file = fFiles[i];
  details.folder_name = FolderName(index);
  // With folder indices [0,0,1], index 1 gives starting false and finishing true, index 2 both
  // true; the flags only group folders while their files are adjacent.
  starting_a_folder = i == 0 || fFiles[i - 1].folder_index != fFiles[i].folder_index;
  finishing_a_folder =
      i + 1 == fFiles.size() || fFiles[i + 1].folder_index != fFiles[i].folder_index;
  return details;
}

std::u16string TSharedChosenFilesClass::FolderName(std::int32_t index) const {
  if (!ValidIndex(index)) return {};
  const std::int32_t folder = fFiles[static_cast<std::size_t>(index)].folder_index;
  // Guards records whose folder index is out of range, such as ones read from a stream.
  if (folder < 0 || folder >= GetFolderCount()) return {};
  return fFolders[static_cast<std::size_t>(folder)];
}

std::u16string TSharedChosenFilesClass::FullFilename(std::int32_t index) const {
  if (!ValidIndex(index)) return {};
  TChosenFileDetailsFullRec details;
  details.folder_name = FolderName(index);
  details.file.filename = fFiles[static_cast<std::size_t>(index)].filename;
  // The full name is joined by details.FullName, the same rule used for full details.
  return details.FullName();
}

double TSharedChosenFilesClass::TextDate(std::int32_t index) const {
  if (!ValidIndex(index)) return 0;
  const TChosenFileRec& rec = fFiles[static_cast<std::size_t>(index)];
  // The stored Julian date wins; otherwise it is derived from date_time; when both are 0 the
  // result is 0.
  if (rec.julian_date != 0) return rec.julian_date;
  return rec.date_time != 0 ? rec.date_time + kJulianDayOfDateZero : 0;
}

std::u16string TSharedChosenFilesClass::TempFilewithZipOpened(std::int32_t index) const {
  (void)index;
  return {};
}

std::int32_t TSharedChosenFilesClass::FirstJumpPosition(std::int32_t index) const {
  return ValidIndex(index) ? tx::FirstJumpPosition(fFiles[static_cast<std::size_t>(index)]) : 0;
}

std::vector<std::int64_t> TSharedChosenFilesClass::ComputedByteDivisions(std::int32_t divs) const {
  // No divisions for zero or negative divs.
  if (divs <= 0) return {};
  if (divs > kMaxByteDivisions)
    throw std::out_of_range("byte divisions " + std::to_string(divs) + " (at most " +
                            std::to_string(kMaxByteDivisions) + ")");
  std::int64_t total = 0;
  for (std::size_t i = 0; i < fFiles.size(); ++i) {
    std::int64_t size = fFiles[i].size;
    // Unknown sizes are read from disk; a file that cannot be sized counts 0.
    if (size <= 0) size = FileSize(FullFilename(static_cast<std::int32_t>(i))).value_or(0);
    total = SaturatingAdd(total, size);
  }
  // total * k / divs without overflow: the quotient and remainder parts
  // separately (remainder * k < divs * divs fits easily).
  const std::int64_t quotient = total / divs;
  const std::int64_t remainder = total % divs;
  std::vector<std::int64_t> bounds;
  bounds.reserve(static_cast<std::size_t>(divs));
  for (std::int64_t k = 1; k <= divs; ++k) bounds.push_back(quotient * k + remainder * k / divs);
  return bounds;
}

const TChosenFileRec& TSharedChosenFilesClass::File(std::int32_t index) const {
  // Unlike the other accessors, a bad index throws here rather than giving a default.
  if (!ValidIndex(index))
    throw std::out_of_range("chosen text index " + std::to_string(index) +
                            " (Count = " + std::to_string(fFiles.size()) + ")");
  return fFiles[static_cast<std::size_t>(index)];
}

// REQUIRES: drop has at least one entry per record. Kept records keep their order; dropped sizes
// leave the byte total, which never goes below 0.
void TSharedChosenFilesClass::Remove(const std::vector<bool>& drop) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < fFiles.size(); ++i) {
    if (drop[i]) {
      fExtraStats.total_bytes = std::max<std::int64_t>(
          0, fExtraStats.total_bytes - std::max<std::int64_t>(fFiles[i].size, 0));
      continue;
    }
    if (kept != i) fFiles[kept] = std::move(fFiles[i]);
    ++kept;
  }
  fFiles.resize(kept);
  FilesChanged();
}

void TSharedChosenFilesClass::Delete(std::int32_t index) {
  // An invalid index is ignored.
  if (!ValidIndex(index)) return;
  std::vector<bool> drop(fFiles.size(), false);
  drop[static_cast<std::size_t>(index)] = true;
  Remove(drop);
}

void TSharedChosenFilesClass::ClearThem() {
  fNotes.clear();
  fNotChosen.clear();
  fFiles.clear();
  fFolders.clear();
  fFolderLookup.clear();
  fExtraStats.total_bytes = 0;
  // fVersion and the sort settings survive a clear.
  fExtraStats.zip_archives = 0;
  fHasSorted = false;
  FilesChanged();
}

void TSharedChosenFilesClass::CheckDuplicates() {
  if (fFiles.size() < 2) return;
  // The first of a group of equal texts is kept: each text is compared with
  // the kept texts of the same name and folder.
  std::unordered_map<std::u16string, std::vector<std::size_t>> kept;
  std::vector<bool> drop(fFiles.size(), false);
  for (std::size_t i = 0; i < fFiles.size(); ++i) {
    const TChosenFileRec& rec = fFiles[i];
    // Equal texts share name, folder, size, date and zip entry; operator[] gives a new name an
    // empty kept list.
    std::vector<std::size_t>& same_name = kept[NameAndFolderKey(rec)];
    drop[i] = std::any_of(same_name.begin(), same_name.end(), [&](std::size_t j) {
      const TChosenFileRec& other = fFiles[j];
      return other.size == rec.size && other.date_time == rec.date_time &&
             other.zip_entry == rec.zip_entry;
    });
    if (!drop[i]) same_name.push_back(i);
  }
  Remove(drop);
  // The remaining list is then sorted with the current settings, fSorting raised around the sort.
  if (fFiles.size() < 2) return;
  fSorting = true;
  SortFiles();
  fSorting = false;
  fHasSorted = true;
}

void TSharedChosenFilesClass::RemoveDuplicates() {
  if (fFiles.size() < 2) return;
  // The first sort level becomes size, ascending, and the list stays sorted so afterwards. Here
  // only name, folder and size make a duplicate; date and zip entry do not count.
  fCurrentSort[0] = TChosenFileSort_type::chosen_tamanho;
  DoASort(true);
  std::unordered_map<std::u16string, std::vector<std::int64_t>> sizes_kept;
  std::vector<bool> drop(fFiles.size(), false);
  for (std::size_t i = 0; i < fFiles.size(); ++i) {
    std::vector<std::int64_t>& sizes = sizes_kept[NameAndFolderKey(fFiles[i])];
    drop[i] = std::find(sizes.begin(), sizes.end(), fFiles[i].size) != sizes.end();
    if (!drop[i]) sizes.push_back(fFiles[i].size);
  }
  Remove(drop);
}

std::int32_t TSharedChosenFilesClass::CheckFilesExist() {
  fProcessingFiles = true;
  std::vector<bool> drop(fFiles.size(), false);
  // Every record is checked on disk by its full name; zip entries carry the archive's name, so the
  // archive is what is checked.
  for (std::size_t i = 0; i < fFiles.size(); ++i)
    drop[i] = !FileExists(FullFilename(static_cast<std::int32_t>(i)));
  Remove(drop);
  fProcessingFiles = false;
  return GetFileCount();
}

void TSharedChosenFilesClass::DoASort(bool main_sort_ascending) {
  // The second level is always ascending and the third never used.
  fSortsAscending = {main_sort_ascending, true, true};
  fSortsWanted = {true, true, false};
  if (fFiles.size() < 2) return;
  fSorting = true;
  SortFiles();
  fSorting = false;
  fHasSorted = true;
}

void TSharedChosenFilesClass::SortFiles() {
  FilesChanged();
  const TChosenFileSort_type level1 = fCurrentSort[0];
  const TChosenFileSort_type level2 = fCurrentSort[1];
  const bool ascending1 = fSortsAscending[0];
  const bool ascending2 = fSortsAscending[1];
  // A second level equal to the first would add nothing, so it is used only when wanted and
  // different.
  const bool use_level2 = fSortsWanted[1] && level2 != level1;
  constexpr TChosenFileSort_type kRandom = TChosenFileSort_type::chosen_randomico;
  // A random first level shuffles the whole list; the second level is then ignored.
  if (level1 == kRandom) {
    std::mt19937 generator = ClockSeededGenerator();
    std::shuffle(fFiles.begin(), fFiles.end(), generator);
    return;
  }
  // Stable, so records equal on every used level keep their current order.
  std::stable_sort(fFiles.begin(), fFiles.end(),
                   [&](const TChosenFileRec& a, const TChosenFileRec& b) {
                     const int c1 = CompareBy(level1, a, b);
                     if (c1 != 0) return ascending1 ? c1 < 0 : c1 > 0;
                     if (!use_level2) return false;
                     const int c2 = CompareBy(level2, a, b);
                     return ascending2 ? c2 < 0 : c2 > 0;
                   });
  // A random second level compares as equal, so the stable sort leaves runs equal on level 1; each
  // run is then shuffled alone, e.g. sizes [5,5,7] shuffle only the two 5s.
  if (use_level2 && level2 == kRandom) {
    std::mt19937 generator = ClockSeededGenerator();
    for (auto start = fFiles.begin(); start != fFiles.end();) {
      auto limit = std::next(start);
      while (limit != fFiles.end() && CompareBy(level1, *start, *limit) == 0) ++limit;
      std::shuffle(start, limit, generator);
      start = limit;
    }
  }
}

void TSharedChosenFilesClass::SetWords(std::int32_t index, std::int32_t words) {
  if (ValidIndex(index)) fFiles[static_cast<std::size_t>(index)].words = words;
}

void TSharedChosenFilesClass::SetWanted(std::int32_t index, std::uint8_t wanted) {
  if (ValidIndex(index)) fFiles[static_cast<std::size_t>(index)].wanted = wanted;
}

void TSharedChosenFilesClass::SetContentsKind(std::int32_t index, std::uint8_t contents_kind) {
  if (ValidIndex(index)) fFiles[static_cast<std::size_t>(index)].contents_kind = contents_kind;
}

void TSharedChosenFilesClass::SetConcordanceLines(std::int32_t index, std::int32_t lines) {
  if (ValidIndex(index)) fFiles[static_cast<std::size_t>(index)].conc_lines = lines;
}

void TSharedChosenFilesClass::SetJumpPositions(std::int32_t index,
                                               std::vector<std::int32_t> positions) {
  if (!ValidIndex(index)) return;
  // Kept sorted, as AddedAFile keeps them.
  std::sort(positions.begin(), positions.end());
  fFiles[static_cast<std::size_t>(index)].jump_positions = std::move(positions);
}

bool TSharedChosenFilesClass::SaveToStream(ByteWriter& out) const {
  // The not-chosen list is not among what is written.
  return WriteChosenTextsFile(out, fVersion, fExtraStats, fFiles, fFolders, fNotes);
}

bool TSharedChosenFilesClass::ReadFromStream(ByteReader& in) {
  TChosenTextsContent content;
  switch (ReadChosenTextsFile(in, content)) {
    case ChosenTextsRead::kForeign:
      // A file of another format counts as success and leaves the list unchanged.
      return true;
    case ChosenTextsRead::kFailed:
      return false;
    case ChosenTextsRead::kLoaded:
      break;
  }
  fVersion = content.list_version;
  fExtraStats = content.extra_stats;
  fFiles = std::move(content.files);
  fFolders = std::move(content.folders);
  // Loaded folders are normalized so they match the form the lookup and comparisons use.
  for (std::u16string& folder : fFolders) folder = NormalizedFolder(folder);
  fNotes = std::move(content.notes);
  RebuildFolderLookup();
  fHasSorted = false;
  FilesChanged();
  return true;
}

}  // namespace tx
