// Building a word list: every chosen text read through the tree, then the
// tree walked into the word list with the output filters.

#include <algorithm>
#include <chrono>
#include <optional>
#include <unordered_map>

#include "base/file_util.h"
#include "base/log.h"
#include "base/utf16.h"
#include "corekit2/list_types.h"
#include "corekit2/maths_routines.h"
#include "settings/settings_store.h"
#include "suite/corekit1/note_texts.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/resource_texts.h"
#include "suite/corekit1/tools.h"
#include "suite/lemmatiser/lemmatiser.h"
#include "texts/shared_chosen_files.h"
#include "wordlist/user_word_filter.h"
#include "wordlist/whole_wordlist_holder.h"
#include "wordlist/wordlist_buffer_processor.h"
#include "wordlist/wordlist_tree.h"

namespace tx {

namespace {

// A severe stop skips even the finishing step.
constexpr std::int32_t kSevereStopLevel = 2;

}  // namespace

std::unique_ptr<TWordlistTree> T_WholeWordlistHolder::NewTree(
    std::vector<std::int64_t> byte_divisions) {
  // Collects the counting rules from the word-list and text settings for one tree. MakeWordlist
  // calls this again for each batch text, with the same byte divisions.
  const TSettingsStore& settings = Settings();
  TWordlistRules rules;
  rules.type_token_basis = WordlistSettings.type_token_basis;
  rules.min_word_length = WordlistSettings.min_word_length;
  rules.max_word_length = WordlistSettings.max_word_length;
  rules.numbers_included = ftextsettings.numbers_included;
  rules.no_untagged_words = WordlistSettings.no_untagged_words;
  rules.texts_have_tags = settings.GetTagsWanted() || settings.GetTaggedTextSeparator() != 0;
  rules.tag_treatment = ftextsettings.tag_treatment;
  // The stop-word test is installed only when a stoplist is in use and continuous stoplist
  // processing is on for the word-list tool. Otherwise no word is treated as a stop word while
  // counting.
  if (Using_Stoplist && settings.GetContinuousStopListProcessing(kToolWordList))
    rules.is_stop_word = [](std::u16string_view word) {
      return Lemmatiser().IsStopWord(kToolWordList, word);
    };
  return std::make_unique<TWordlistTree>(std::move(rules), std::move(byte_divisions), overall_stats,
                                         overall_spreads);
}

bool T_WholeWordlistHolder::MakeWordlist(TSharedChosenFilesClass& texts, std::int32_t batch_mode,
                                         std::uint8_t type_of_list,
                                         std::int32_t& converted_to_unicode,
                                         std::int32_t text_number_base) {
  (void)converted_to_unicode;  // texts are read as they are; nothing is converted on disk
  const auto started = std::chrono::steady_clock::now();
  error_filename.clear();
  dud_texts = 0;
  dudfiles.clear();
  texts_not_read.clear();
  text_failed_part_way = false;
  WordlistSettings = Settings().GetWordlistSettings();
  batch.mode = batch_mode;
  MainFile.list_type = type_of_list;
  const std::int32_t count = texts.GetFileCount();
  const bool indexing = type_of_list == kIndexListType;
  // Only a plain word list (type 0) or an index can be made, and an index also needs an index
  // handler.
  if (count == 0 || (type_of_list != 0 && !indexing) || (indexing && fIndexHandler == nullptr)) {
    if (LoggingOn()) Log("word list not made: no texts");
    return false;
  }
  // An index is one list of all its texts.
  if (indexing) batch_mode = 0;
  // The dispersion divisions from the settings are capped at kMaxDispersionDivisions. The byte
  // boundaries are computed once over all texts and reused by every tree.
  const std::int32_t divisions =
      std::min<std::int32_t>(Settings().GetWordListDispersionDivisions(), kMaxDispersionDivisions);
  std::vector<std::int64_t> byte_divisions = texts.ComputedByteDivisions(divisions);

  if (ShowProgressNOutOfandMessageProc)
    ShowProgressNOutOfandMessageProc(0, count, ListTypeName(type_of_list));
  // The tag handling of this job: the current text markers, counts cleared.
  TextTagHandler->LoadCurrentTextMarkers();
  TextTagHandler->ClearBeforeMulti_fileProcessing();
  overall_stats = TOne_text_stats_rec{};
  overall_spreads.Clear();
  overall_file_bytes_done = 0;
  WordlistCounts = {};
  std::unique_ptr<TWordlistTree> tree = NewTree(byte_divisions);
  tree->SeedWords();
  if (indexing) tree->SetTokenSink(fIndexHandler);
  fTotalTextsToProcess = count;

  bool ok = true;
  // A stop of any level ends the loop before the next text. The work after the loop then depends
  // on how severe the stop was.
  for (std::int32_t i = 0; i < count && StopLevel() == 0; ++i) {
    if (ShowProgressNOutOfandMessageProc) ShowProgressNOutOfandMessageProc(i, count, u"");
    const TChosenFileDetailsFullRec text = texts.GetFullFileDetails(i);
    std::int64_t words = 0;
    const bool text_ok = MadeOneFileWordlist(i, count, text, *tree, words, text_number_base);
    // Counts of part of a text cannot be taken out of the list again: the
    // run fails rather than give figures that disagree with its totals.
    if (text_failed_part_way) {
      if (LoggingOn()) Log("word list not made: " + ToUtf8(text.FullName()) + " failed part-way");
      return false;
    }
    // The text number given here is the one MadeOneFileWordlist gives the tree, text_number_base +
    // i + 1. For example, base 10 and i 0 give 11.
    if (indexing && !fIndexHandler->EndText(text_number_base + i + 1, text.FullName(), text_ok)) {
      if (LoggingOn()) Log("index not made: the tokens of " + ToUtf8(text.FullName()) + " failed");
      return false;
    }
    // In batch mode each text that was read becomes its own list. The list is finished, saved to
    // the temporary folder, and then a fresh tree is built. A text that failed before its counts
    // started leaves the tree unchanged and is simply skipped.
    if (batch_mode != 0 && text_ok) {
      FinishWordList(*tree);
      // The running-word total is clamped to the int32 range. For example, 3,000,000,000 tokens
      // are stored as 2147483647.
      WordlistCounts[0] =
          static_cast<std::int32_t>(std::min<std::int64_t>(tree->RunningWords(), 2147483647));
      StartStandardNotes(i + 1, u"TXWordList", FormatResource(TXBasedOnNmanyFiles, {u"1"}));
      ok = BatchSaveToTempDir(text.FullName(), i, count) && ok;
      tree = NewTree(byte_divisions);
      tree->SeedWords();
      // The next text's lists start empty but keep their column headings,
      // which every saved list carries.
      fWLWords->ClearButNotGridHeadings();
      fStats->ClearButNotGridHeadings();
      overall_stats = TOne_text_stats_rec{};
      overall_spreads.Clear();
    }
  }
  // One of three endings runs after the loop. Batch mode zips the saved lists, an index completes
  // only its statistics, and a single list is finished unless the stop was severe.
  if (batch_mode != 0) {
    ok = BatchZipFromTempDir(DefaultListTypeExtension(type_of_list), u"", count) && ok;
  } else if (indexing) {
    // The index holds the tokens: only the statistics are completed.
    fStats->SetOverallStats(overall_stats);
    fStats->ComputeTotalWordStats();
    fStats->SetSortToFNameSort();
    WordlistCounts[0] =
        static_cast<std::int32_t>(std::min<std::int64_t>(tree->RunningWords(), 2147483647));
  } else if (StopLevel() < kSevereStopLevel) {
    FinishWordList(*tree);
    WordlistCounts[0] =
        static_cast<std::int32_t>(std::min<std::int64_t>(tree->RunningWords(), 2147483647));
  }
  // In batch mode the affix flag reflects only the last tree built.
  fWLWords->StoredListInfo.fdata.has_affixes = tree->HasAffixes();
  tree.reset();
  // A severe stop returns false even when the batch zip succeeded.
  if (StopLevel() >= kSevereStopLevel) return false;
  if (batch_mode == 0) {
    StartStandardNotes(0, u"TXWordList",
                       FormatResource(TXBasedOnNmanyFiles, {ToU16(count - dud_texts)}));
    TListTimings timings;
    timings.milliseconds[type_of_list] = std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now() - started)
                                             .count();
    AddATimingNote(type_of_list, timings);
  }
  return ok;
}

bool T_WholeWordlistHolder::MadeOneFileWordlist(std::int32_t index, std::int32_t out_of,
                                                const TChosenFileDetailsFullRec& text,
                                                TWordlistTree& tree, std::int64_t& words_counted,
                                                std::int32_t text_number_base) {
  (void)out_of;
  words_counted = 0;
  // The tree's counts for this text are opened under its number, and EndFileCounts closes them
  // below. Between the two, the reader feeds the words to the tree.
  tree.StartFileCounts(text_number_base + index + 1);
  TWordlistBufferProcessor reader(
      ftextsettings, index == 0, ftextsettings.require_precomposed, text, *TextTagHandler, tree,
      WordlistSettings.case_sensitive, Settings().GetCutLowCase(),
      [this](bool is_unicode) {
        // The first Unicode text switches the whole list to Unicode before its words are listed.
        if (is_unicode && !fWLWords->OperatingInUnicode()) ChangeAllToUnicode();
      },
      [this](const TFileHandledInfoRec& info, bool) { AllFileHandledInfo.Add(info); });
  bool ok = false;
  try {
    // ReadAndProcess runs only after SetupTheBuffer succeeds. Any exception thrown while reading
    // counts as a failed text and keeps its file name as the error name.
    ok = reader.SetupTheBuffer() && reader.ReadAndProcess(index + 1);
  } catch (const std::exception& e) {
    if (LoggingOn()) Log("error reading " + ToUtf8(text.FullName()) + ": " + e.what());
    error_filename = text.FullName();
    ok = false;
  }
  if (!ok) {
    ++dud_texts;
    dudfiles.push_back(text.FullName());
    // A failure the reader gave no reason for is recorded as unreadable.
    texts_not_read.push_back(
        {text.FullName(), reader.NotReadReason().value_or(TNotReadReason::kUnreadable)});
    // A failure after counting began sets the flag that makes MakeWordlist give up the whole run.
    if (reader.CountsStarted()) text_failed_part_way = true;
    if (fOnDudFile) fOnDudFile(text.FullName());
    return false;
  }
  TOne_text_stats_rec stats;
  tree.EndFileCounts(reader.FileSize(), stats);
  stats.filename = text.FullName();
  stats.text_date = text.file.julian_date;
  overall_file_bytes_done += reader.FileSize();
  fStats->AddTextStats(std::move(stats));
  fStats->SetOverallStats(overall_stats);
  // The words counted are taken from the tree's first counter after EndFileCounts.
  words_counted = tree.Clearables().wd_contagems[0];
  return true;
}

void T_WholeWordlistHolder::FinishWordList(TWordlistTree& tree, bool adjusting_lemmas) {
  if (StopLevel() >= kSevereStopLevel) return;
  fStats->SetOverallStats(overall_stats);
  fStats->ComputeTotalWordStats();

  TUserWordFilter filter;
  const TSettingsStore& settings = Settings();
  // The user filter is loaded only when it is switched on and its file exists. Otherwise
  // filter.Active() is false and the direct path below is used.
  if (settings.GetUseUserFilter(kToolWordList) && FileExists(settings.GetUserDLLFileName()))
    filter.Load(settings.GetUserDLLFileName());
  const bool unicode = fWLWords->OperatingInUnicode();

  const std::int32_t min_f = WordlistSettings.min_word_frequency;
  const std::int32_t max_f = WordlistSettings.max_word_frequency;
  const std::int32_t min_texts = WordlistSettings.min_texts;
  const std::int32_t max_texts = ftextsettings.max_texts;
  // The tree is only walked from here on: its hash index is freed, and its
  // types once they are listed, before the list is sorted.
  tree.FinishedCollecting();
  auto listed = [&](const TWordlistTreeType& t) -> std::optional<TWordlist_entry_rec> {
    // Seeds (and any type never met) have frequency 0 and are never listed.
    if (t.f == 0 || t.f < min_f || t.f > max_f || t.n_files < min_texts || t.n_files > max_texts)
      return std::nullopt;
    TWordlist_entry_rec rec;
    rec.f = t.f;
    rec.n_files = t.n_files;
    // Dispersion is computed only when more than two division frequencies exist. Otherwise it
    // stays 0, meaning not computed. The suffix is never set here, so it stays empty.
    rec.dispersion =
        t.division_freqs.size() > 2 ? static_cast<float>(DispersionValue(t.division_freqs)) : 0.0f;
    rec.w.assign(t.w);
    rec.prefix_or_tag.assign(t.prefixo_or_tag);
    return rec;
  };
  if (!filter.Active()) {
    // Each type straight into the list: no second copy of the list exists
    // at any time.
    fWLWords->ReserveEntries(tree.NodeCount());
    tree.Traverse([&](const TWordlistTreeType& t) {
      if (std::optional<TWordlist_entry_rec> rec = listed(t))
        fWLWords->AddCollectedEntry(std::move(*rec));
    });
  } else {
    // Words the filter renames may meet words already listed: the rows by
    // word and tag, so that such a word adds its frequency there (before
    // the list notes its frequency bounds).
    std::vector<TWordlist_entry_rec> records;
    std::unordered_map<std::u16string, std::size_t> rows_by_key;
    tree.Traverse([&](const TWordlistTreeType& t) {
      std::optional<TWordlist_entry_rec> rec = listed(t);
      if (!rec) return;
      // A word the filter rejects (nullopt) is left out of the list.
      std::optional<std::u16string> changed =
          filter.ChangeWord(rec->w, ftextsettings.lcid, unicode);
      if (!changed) return;
      rec->w = std::move(*changed);
      // The key is word + NUL + tag, so that the same word with different tags stays on separate
      // rows.
      std::u16string key = rec->w + u'\0' + rec->prefix_or_tag;
      if (auto found = rows_by_key.find(key); found != rows_by_key.end()) {
        // When two words meet under the same key, only their frequencies are added. For example,
        // two words renamed to the same form with f 3 and 5 become one row with f 8. The first
        // row's text count and dispersion are kept.
        records[found->second].f += rec->f;
        return;
      }
      rows_by_key.emplace(std::move(key), records.size());
      records.push_back(std::move(*rec));
    });
    fWLWords->AddCollectedEntries(std::move(records));
  }
  // Frees the tree's types once they have all been listed. Only the filtered path holds a second
  // copy until AddCollectedEntries.
  tree.FreeTypes();
  const std::int32_t entries = fWLWords->Count();
  fStats->SetOverallEntries(entries);
  // The type counts are set to the entries listed, so types dropped by the bounds or the filter
  // are not counted.
  WordlistCounts[1] = WordlistCounts[2] = entries;
  SortAndApplyLinguisticLists(adjusting_lemmas);
  fStats->SetStopListInfo(fWLWords->stoplist_types, fWLWords->stoplist_tokens,
                          fWLWords->stoplist_wordlengths);
  // The statistics in file-name order, as a read result has them.
  fStats->SetSortToFNameSort();
}

void T_WholeWordlistHolder::SortAndApplyLinguisticLists(bool adjusting_lemmas) {
  // The default sort settings and an alphabetical ascending sort are applied first. The lemma and
  // stop-list checks then run on the sorted list, lemmas first.
  fWLWords->SetSortSettingsToDefault(true);
  fWLWords->EnsureAlphabeticalAscendingSort();
  fWLWords->DoAlphabeticalAscendingSort();
  // Words are flagged as capitalised whenever the counting was not case-sensitive.
  fWLWords->capitalised_words = !WordlistSettings.case_sensitive;
  if (Using_Lemmalist) fWLWords->CheckLemmas(adjusting_lemmas);
  if (Using_Stoplist) fWLWords->CheckStops();
}

}  // namespace tx
