// MakeDetailedConsistencyList: the detailed-consistency table of a set of
// saved word lists (see detailed_consistency_making.h).
#include "wordlist/detailed_consistency_making.h"

#include <zip.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <optional>

#include "base/file_util.h"
#include "base/log.h"
#include "base/utf16.h"
#include "corekit2/maths_routines.h"
#include "lists/locale_collator.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/resource_texts.h"
#include "suite/corekit1/tools.h"
#include "wordlist/detailed_consistency_collector.h"
#include "wordlist/detailed_consistency_list.h"
#include "wordlist/detailed_consistency_texts.h"
#include "wordlist/whole_wordlist_holder.h"

namespace tx {

namespace {

// From this stop level on a run is abandoned.
constexpr std::uint8_t kSevereStopLevel = 2;
// The largest word-list result read from inside an archive, in bytes.
constexpr std::uint64_t kMaxZippedResultBytes = std::uint64_t{1} << 30;
// A result file is at least its 57-byte header.
constexpr std::uint64_t kMinResultBytes = 57;
// Entries added between two yields to the host.
constexpr std::int32_t kEntriesPerYield = 4096;

// Keeps the low ten bits of a locale id, its primary language, so regional variants match: 0x0809
// & 0x3FF and 0x0409 & 0x3FF both give 0x009.
std::uint32_t PrimaryLanguage(std::uint32_t lcid) { return lcid & 0x3FF; }

// Deleter for ZipArchive that calls zip_discard, which closes an archive opened read-only without
// writing anything back.
struct ZipDiscard {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipDiscard>;

// The libzip error code is dropped: on failure this returns an empty pointer, and callers test for
// that.
ZipArchive OpenArchive(std::u16string_view name) {
  int error = 0;
  return ZipArchive(zip_open(ToUtf8(name).c_str(), ZIP_RDONLY, &error));
}

// The extension test ignores case, so "LISTS.ZIP" is also treated as an archive.
bool IsArchiveName(std::u16string_view name) {
  return EqualIgnoringCase(ExtractFileExt(name), u".zip");
}

// One word list to read: a file, or an entry of an archive.
struct TConsistencySource {
  std::u16string file_name;   // the listed file (the archive for an entry)
  std::u16string short_name;  // without folder
  // -1 for a plain file; otherwise the entry's index in its archive. LoadOneWordListForConsistency
  // chooses its reader by the sign.
  std::int64_t zip_index = -1;
};

// The word lists named, in order; an archive's non-empty entries in the
// order of their names without folder. Entry names are never used as paths.
std::vector<TConsistencySource> ListSources(const std::vector<std::u16string>& file_names) {
  std::vector<TConsistencySource> sources;
  for (const std::u16string& name : file_names) {
    // Missing files are dropped silently; they never reach dudfiles.
    if (!FileExists(name)) continue;
    if (!IsArchiveName(name)) {
      sources.push_back({name, ExtractFileName(name), -1});
      continue;
    }
    ZipArchive archive = OpenArchive(name);
    // An archive that cannot be opened contributes no sources.
    if (!archive) continue;
    std::vector<TConsistencySource> entries;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
      zip_stat_t st;
      zip_stat_init(&st);
      // Entries whose stat fails, whose size is unknown or zero, or that have no name are skipped.
      if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0) continue;
      if ((st.valid & ZIP_STAT_SIZE) == 0 || st.size == 0 || (st.valid & ZIP_STAT_NAME) == 0)
        continue;
      // The index kept is the archive's own index, so later reads need no name lookup; only the
      // folder-less name is kept for sorting and display.
      entries.push_back({name, ExtractFileName(FromUtf8(st.name)), i});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TConsistencySource& a, const TConsistencySource& b) {
                       // Names are ordered ignoring case, with ties broken by exact code units, so
                       // "B.lst" comes before "b.lst". Names equal in both ways, such as one file
                       // name in two folders, keep archive order because the sort is stable.
                       const int r = CompareIgnoringCase(a.short_name, b.short_name);
                       return r != 0 ? r < 0 : a.short_name < b.short_name;
                     });
    // An archive's entries stay together, in the place of the archive's name in the list.
    sources.insert(sources.end(), entries.begin(), entries.end());
  }
  return sources;
}

// The bytes of an archive entry; nullopt when it cannot be read whole or
// its size is outside what a result file can be.
std::optional<std::vector<std::uint8_t>> ReadArchiveEntry(zip_t* archive, std::int64_t index) {
  zip_stat_t st;
  zip_stat_init(&st);
  // Sizes are checked before the buffer is allocated, so the 1 GiB cap also bounds memory.
  if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &st) != 0 ||
      (st.valid & ZIP_STAT_SIZE) == 0 || st.size < kMinResultBytes ||
      st.size > kMaxZippedResultBytes)
    return std::nullopt;
  // zip_fclose runs on every return path.
  std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(
      zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0), zip_fclose);
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    // zip_fread may return fewer bytes than asked for, so reading loops. An error (-1) or an early
    // end (0) rejects the entry.
    const zip_int64_t got = zip_fread(file.get(), bytes.data() + done, bytes.size() - done);
    if (got <= 0) return std::nullopt;
    done += static_cast<std::size_t>(got);
  }
  // The stated size must be the whole entry.
  std::uint8_t extra = 0;
  // One more read must return 0. A byte here means the entry is longer than stated, and -1 means a
  // read error; both reject the entry.
  if (zip_fread(file.get(), &extra, 1) != 0) return std::nullopt;
  return bytes;
}

// "ddmmhhnn" of the local time now.
std::u16string DayMonthHourMinute() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::u16string text;
  // Each part becomes two digits, so 5 March at 09:07 gives "05030907".
  for (const int part : {local.tm_mday, local.tm_mon + 1, local.tm_hour, local.tm_min}) {
    text += static_cast<char16_t>(u'0' + part / 10 % 10);
    text += static_cast<char16_t>(u'0' + part % 10);
  }
  return text;
}

// Reads one source as a word-list result into `loaded`.
bool LoadOneWordListForConsistency(const TConsistencySource& source, ZipArchive& archive,
                                   std::u16string& archive_name, T_WholeWordlistHolder& loaded) {
  bool read = false;
  if (source.zip_index < 0) {
    read = loaded.ReadWholeFromFile(source.file_name, kToolWordList);
  } else {
    // An open archive is reused while consecutive sources come from it, so an archive whose
    // entries are contiguous is opened once. If opening fails, archive stays empty and the next
    // entry tries again.
    if (!archive || archive_name != source.file_name) {
      archive = OpenArchive(source.file_name);
      archive_name = source.file_name;
    }
    if (!archive) return false;
    const auto bytes = ReadArchiveEntry(archive.get(), source.zip_index);
    read = bytes && loaded.ReadWholeFromBytes(*bytes, kToolWordList);
  }
  // A consistency result carries the word-list tool's signature too.
  return read && loaded.MainFile.list_type == 0;
}

}  // namespace

bool MakeDetailedConsistencyList(T_WholeWordlistHolder& holder,
                                 const std::vector<std::u16string>& file_names) {
  // The timing note covers the whole run, including the reading of every list.
  const auto started = std::chrono::steady_clock::now();
  // The table is dereferenced without a check, so the holder must already own one.
  TDetailedConsistencyList& table = *holder.fDetailedConsistencyList;
  holder.WordlistSettings = Settings().GetWordlistSettings();
  // The table is cleared before any early return, so a false result never leaves an earlier table
  // behind.
  table.dudfiles.clear();
  table.ResetForLists(0);

  const std::vector<TConsistencySource> sources = ListSources(file_names);
  // The limit is checked after archives are expanded, so one archive with many entries can exceed
  // it.
  if (sources.size() > static_cast<std::size_t>(kMaxConsistencyWordLists)) {
    if (LoggingOn())
      Log("detailed consistency: too many word lists (" + std::to_string(sources.size()) + ")");
    return false;
  }
  const auto counted = static_cast<std::int32_t>(sources.size());
  // The collector is sized for every source, but words are added under the accepted column index.
  TDetailedConsistencyCollector words(counted);

  const bool case_sensitive = holder.WordlistSettings.case_sensitive;
  std::int32_t accepted = 0;
  std::uint32_t first_lcid = 0;
  std::int64_t total_types = 0;
  std::vector<std::int32_t> types;
  std::vector<std::u16string> relation_names;
  std::vector<std::u16string> column_names;
  std::u16string first_folder;
  ZipArchive archive;
  std::u16string archive_name;
  // Scratch buffer that receives each word's upper-cased form.
  std::u16string upper;

  for (std::int32_t i = 0; i < counted; ++i) {
    // Lets the host process pending messages, including a stop request, before each source is
    // read.
    ProcessMessages();
    if (StopLevel() >= kSevereStopLevel) {
      table.ResetForLists(0);
      return false;
    }
    const TConsistencySource& source = sources[static_cast<std::size_t>(i)];
    // A fresh holder per source is destroyed at the end of each pass, so at most one loaded list
    // sits beside the collector.
    T_WholeWordlistHolder loaded(Settings().GetTextSettings(), 0, false, false,
                                 holder.TextTagHandler);
    if (!LoadOneWordListForConsistency(source, archive, archive_name, loaded)) continue;
    TTXWordList& list = loaded.WordList();
    // All words reach the collector as UTF-16, whatever width the list was saved in.
    if (!list.OperatingInUnicode()) loaded.ChangeAllToUnicode();
    // Comparison is against the first accepted list, not the first named one; a source that failed
    // to load sets nothing.
    if (accepted > 0 && PrimaryLanguage(loaded.ftextsettings.lcid) != PrimaryLanguage(first_lcid)) {
      // An archive entry is named by archive path and entry name, e.g. "c:/w/lists.zip/one.lst".
      table.dudfiles.push_back(source.zip_index < 0 ? source.file_name
                                                    : source.file_name + u"/" + source.short_name);
      continue;
    }
    // Progress counts every source, skipped ones included, so it reaches counted of counted.
    if (holder.ShowProgressNOutOfandMessageProc)
      holder.ShowProgressNOutOfandMessageProc(i + 1, counted, source.short_name);
    if (accepted == 0) {
      // The first list fixes the table's language, width and text settings.
      first_lcid = loaded.ftextsettings.lcid;
      holder.ftextsettings = loaded.ftextsettings;
      table.SetLcid(first_lcid);
      table.SetCodepageAndUnicode(static_cast<std::int32_t>(loaded.ftextsettings.codepage), true);
      table.Relations().SetLcid(first_lcid);
      table.Relations().SetCodepageAndUnicode(
          static_cast<std::int32_t>(loaded.ftextsettings.codepage), true);
      // For an archive entry this is the archive's folder.
      first_folder = ExtractFilePath(source.file_name);
    }
    // A word shared by several lists is counted once in each list's total.
    total_types += list.Count();
    types.push_back(list.Count());
    relation_names.push_back(source.short_name);

    const TOverspillExtraSavedData& overspill = list.StoredListInfo.fdata.OverSpillData;
    const bool one_text = list.BasedOnOneTextFile();
    for (std::int32_t row = 0; row < list.Count(); ++row) {
      // Yields at rows 0, 4096, 8192 and so on.
      if (row % kEntriesPerYield == 0) ProcessMessages();
      const TWordlistEntry& e = list.WordEntry(row);
      std::int32_t n_files = e.data.n_files;
      // A list saved without per-text data marks every word kTextsNotToBeUsed; a list built from
      // one text that stores 0 texts reads as 1.
      if (overspill.Doesnt_have_NTExts_data)
        n_files = kTextsNotToBeUsed;
      else if (n_files == 0 && one_text)
        n_files = 1;
      std::u16string_view word = e.data.w;
      if (!case_sensitive) {
        // Every list is upper-cased with the first list's locale, so "Dog" in one list and "DOG"
        // in another fall into one row.
        UpperCaseForLocale(word, first_lcid, upper);
        word = upper;
      }
      // The column is accepted, not i, so skipped sources leave no empty columns.
      words.AddConsistencyWord(word, accepted, e.data.f, e.JoinCount(), n_files);
    }
    // Column heading without extension: "one.lst" becomes "one".
    column_names.push_back(ChangeFileExt(source.short_name, u""));
    ++accepted;
    // The sum is computed in 64 bits and clamped to the int32 maximum so it cannot overflow.
    holder.WordlistCounts[0] = static_cast<std::int32_t>(std::min<std::int64_t>(
        std::int64_t{holder.WordlistCounts[0]} + loaded.WordlistCounts[0], 2147483647));
    holder.fStats->MergeWith(*loaded.fStats);
  }
  if (accepted == 0) {
    table.ResetForLists(0);
    return false;
  }

  // The table has a column for each list read, not for each list named.
  table.ResetForLists(accepted);
  const TDetConsistSettingsRec& settings = table.DetConsistSettings;
  // Rows that pass min_lists and min_total_frequency are moved into the table one by one; the walk
  // also returns the frequency range and the shared-type count of every pair.
  const TConsistencyWalk walk =
      words.Do_In_Order(accepted, settings.min_lists, settings.min_total_frequency,
                        [&table](TDetailedConsistency_rec&& row) { table.AddRow(std::move(row)); });
  table.cloudData.lowest_freq = walk.lowest_freq;
  table.cloudData.highest_freq = walk.highest_freq;
  // Only pairs with x < y are visited. With 3 lists, (0,1), (0,2) and (1,2) take packed positions
  // 0, 1 and 2, the same index used in walk.word_type_matches.
  for (std::int32_t x = 0; x < accepted; ++x) {
    for (std::int32_t y = x + 1; y < accepted; ++y) {
      TDetailedConsistencyRelationsEntry* entry = table.Relations().RelationAt(x, y);
      const std::int32_t pos = SingleArrayPosForXYValue(x, y, accepted);
      // A pair with no entry or no valid position keeps its zeroed record.
      if (entry == nullptr || pos < 0) continue;
      TInterFileRelation& r = entry->dcr_data;
      r.word_type_matches = walk.word_type_matches[static_cast<std::size_t>(pos)];
      r.file1_Total = types[static_cast<std::size_t>(x)];
      r.file2_total = types[static_cast<std::size_t>(y)];
      r.file1_name = relation_names[static_cast<std::size_t>(x)];
      r.file2_name = relation_names[static_cast<std::size_t>(y)];
      // Dice coefficient 2·matches/(types1 + types2): 300 shared types between lists of 1000 and
      // 500 types gives 0.4.
      r.relation = Dice_Coefficient(r.word_type_matches, r.file1_Total, r.file2_total);
    }
  }

  table.FinalUpdate();
  table.BuildHeadings(column_names);
  holder.MainFile.list_type = kDetailedConsistencyListType;
  std::u16string names;
  // Names joined by ", ", e.g. "a.lst, b.lst".
  for (const std::u16string& name : relation_names) names += (names.empty() ? u"" : u", ") + name;
  holder.StartStandardNotes(0, TXDetailedConsistency,
                            FormatResource(TXConsistencyBasedOn, {names}));
  TListTimings timings;
  timings.milliseconds[kDetailedConsistencyListType] =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                            started)
          .count();
  holder.AddATimingNote(kDetailedConsistencyListType, timings);
  // The table is sorted before the lemma and stop lists are applied to it.
  table.DoAlphabeticalAscendingSort();
  if (holder.Using_Lemmalist) table.CheckLemmas(false);
  if (holder.Using_Stoplist) table.CheckStops();
  // The types of the lists read, then less the stop list's when it is subtracted.
  holder.fStats->SetOverallEntries(
      static_cast<std::int32_t>(std::min<std::int64_t>(total_types, 2147483647)));
  holder.fStats->SetStopListInfo(table.stoplist_types, table.stoplist_tokens,
                                 table.stoplist_wordlengths);
  // Counts 1 and 2 get the same clamped sum of per-list types.
  holder.WordlistCounts[1] = holder.WordlistCounts[2] =
      static_cast<std::int32_t>(std::min<std::int64_t>(total_types, 2147483647));
  // E.g. "/data/detailed consistency_(3_files)_05030907" for three lists read from /data/.
  holder.SuggestedFilename = FormatResource(
      u"%s%s_(%s_%s)_%s",
      {first_folder, TXDetailedConsistency, ToU16(accepted), TXFiles, DayMonthHourMinute()});
  table.ListModified |= kModifiedZappedOrMarked;
  return true;
}

}  // namespace tx
