/*
 * Drives the word-list exports over one holder kept in the process-wide API state.
 * StartWordListJob prepares the chosen texts, the linguistic lists and a fresh holder.
 * ComputeWordListJob then builds either one list of all texts or one saved list per text, and
 * records the texts not read. The other exports read, save, load or free that held list. Each
 * failing or throwing path frees the holder and zeroes wordlist_count, so the count never
 * describes a list that is gone.
 */
#include "api/wordlist_job.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>

#include "api/api_state.h"
#include "api/holder_steps.h"
#include "api/linguistic_lists.h"
#include "api/result_file_checks.h"
#include "api/shell_messages.h"
#include "base/file_util.h"
#include "base/log.h"
#include "base/record_writer.h"
#include "base/utf16.h"
#include "settings/settings_store.h"
#include "suite/corekit1/note_texts.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/resource_texts.h"
#include "suite/corekit1/tools.h"
#include "texts/text_tag_handler.h"
#include "wordlist/whole_wordlist_holder.h"
#include "wordlist/wordlist_tree.h"

namespace tx {
namespace {

// A severe stop: the text being read is not listed.
constexpr std::uint8_t kSevereStopLevel = 2;
// The linguistic lists a word list asks for: lemma, match, stop, relation.
constexpr int kFirstListKind = 0;
constexpr int kLastListKind = 3;
// Characters of the word in the details record (and its zero).
constexpr std::size_t kDetailsWordUnits = 200;

// Clamps instead of wrapping: 3000000000 becomes 2147483647, and a value below INT32_MIN becomes
// INT32_MIN.
std::int32_t Saturated32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// One word list of all chosen texts.
bool MakeOneWordList(T_WholeWordlistHolder& holder, TTXFileDetails& texts) {
  std::int32_t converted = 0;
  if (!holder.MakeWordlist(texts, 0, kWordListKindWordList, converted)) return false;
  // Only a successful build sets the job's count, to the held list's main entries.
  Api().rec.wordlist_count = holder.MainListCount();
  return true;
}

// One word list per text, each saved into the folder.
bool MakePerTextWordLists(T_WholeWordlistHolder& holder, TTXFileDetails& texts, bool lemma_and_text,
                          std::u16string_view folder) {
  // The folder is checked and made before any text is read, so a run never computes lists it has
  // nowhere to save.
  if (folder.empty() || !ForceDirectories(folder)) {
    if (LoggingOn()) Log("per-text word lists: the folder " + ToUtf8(folder) + " cannot be made");
    return false;
  }
  const TSettingsStore& settings = Settings();
  TApiState& api = Api();
  // The job's preparation, as the holder makes it for one list.
  holder.error_filename.clear();
  holder.dud_texts = 0;
  holder.dudfiles.clear();
  holder.texts_not_read.clear();
  holder.WordlistSettings = settings.GetWordlistSettings();
  holder.TextTagHandler->LoadCurrentTextMarkers();
  holder.TextTagHandler->ClearBeforeMulti_fileProcessing();
  const std::int32_t count = texts.GetFileCount();
  holder.fTotalTextsToProcess = count;
  // The setting is capped at kMaxDispersionDivisions; zero or less gives no division bounds at
  // all.
  const std::int32_t divisions =
      std::min<std::int32_t>(settings.GetWordListDispersionDivisions(), kMaxDispersionDivisions);
  // One naming object for the whole run, so its record of names already given spans every text.
  TPerTextListNames names(folder, settings.GetToolExtension(kToolWordList));

  std::int32_t saved = 0;
  // A stop raised during one text ends the loop before the next. A mild stop keeps the lists saved
  // so far, and the run succeeds when there is at least one.
  for (std::int32_t i = 0; i < count && StopLevel() == 0; ++i) {
    const TChosenFileDetailsFullRec text = texts.GetFullFileDetails(i);
    // Each list describes its own text only: its statistics, its overall
    // figures (which the % columns divide by) and its dispersion divisions,
    // which span that text rather than the whole set of texts.
    holder.overall_stats = TOne_text_stats_rec{};
    holder.overall_spreads.Clear();
    holder.overall_file_bytes_done = 0;
    holder.WordlistCounts = {};
    holder.fWLWords->ClearButNotGridHeadings();
    holder.fStats->ClearButNotGridHeadings();
    // An unreadable size counts as 0 bytes, which makes every division bound 0.
    const std::int64_t bytes = FileSize(text.FullName()).value_or(0);
    // The tree is owned here and released as soon as the list is finished, so only one text's tree
    // is held at a time.
    std::unique_ptr<TWordlistTree> tree = holder.NewTree(OneTextByteDivisions(bytes, divisions));
    tree->SeedWords();
    std::int64_t words = 0;
    const bool made = holder.MadeOneFileWordlist(i, count, text, *tree, words);
    // A list is finished only for a text that was read with no severe stop meanwhile. A mild stop
    // still lets this text's list be finished and saved.
    if (made && StopLevel() < kSevereStopLevel) {
      holder.FinishWordList(*tree, lemma_and_text);
      // Running words beyond int32 are clamped, so a huge text shows INT32_MAX instead of a
      // negative count.
      holder.WordlistCounts[0] = Saturated32(tree->RunningWords());
      holder.fWLWords->StoredListInfo.fdata.has_affixes = tree->HasAffixes();
    }
    tree.reset();
    // A severe stop fails the whole run; lists already saved are not removed here.
    if (StopLevel() >= kSevereStopLevel) return false;
    // A text that could not be read has no list: an empty one saved in its
    // name would pass for a text without words.
    if (!made) continue;
    holder.StartStandardNotes(0, u"TXWordList", FormatResource(TXBasedOnNmanyFiles, {u"1"}));
    const std::u16string name = names.NameFor(ExtractFileName(text.FullName()));
    if (!SaveHolderResult(holder, name, lemma_and_text, api.rec.wordlist_filename)) {
      if (LoggingOn()) Log("per-text word lists: " + ToUtf8(name) + " could not be saved");
      return false;
    }
    ++saved;
  }
  // Success needs at least one saved list: when no text could be read, the run fails with a count
  // of 0.
  api.rec.wordlist_count = saved;
  return saved > 0;
}

// The run's texts not read: those that could not be chosen, then those
// that could not be read. Each goes into the result's notes as well.
void RecordTextsNotRead(const TTXFileDetails& texts, T_WholeWordlistHolder& holder,
                        bool into_notes) {
  std::vector<TTextNotRead>& all = Api().texts_not_read;
  // The API's list is replaced, not appended to, so it names only this run's texts, with the
  // unchosen ones first.
  all = texts.NotChosen();
  all.insert(all.end(), holder.texts_not_read.begin(), holder.texts_not_read.end());
  // Nothing goes into the notes when into_notes is false or no text was missed. Otherwise a count
  // line such as "Texts not read: 2" comes first, then one tab-indented line per text with its
  // reason.
  if (!into_notes || all.empty()) return;
  holder.fNotes.push_back(u"Texts not read: " + ToU16(static_cast<long long>(all.size())));
  for (const TTextNotRead& text : all)
    holder.fNotes.push_back(u"\t" + text.name + u" (" +
                            std::u16string(NotReadReasonText(text.reason)) + u")");
}

}  // namespace

TTXFileDetails* StartWordListJob(std::uint8_t list_kind) {
  TApiState& api = Api();
  // Cleared first, so a message left by an earlier export is not read as this job's.
  ClearLastErrorMessage();
  TTXFileDetails* texts = api.CurrentChosenTexts();
  if (texts == nullptr || texts->GetFileCount() == 0) {
    // No texts: the names given that could not be chosen say why.
    api.texts_not_read = texts != nullptr ? texts->NotChosen() : std::vector<TTextNotRead>{};
    return nullptr;
  }
  // Whatever happens now, the previous word list is gone.
  api.rec.wordlist_count = 0;
  api.texts_not_read.clear();
  // Any non-empty result from loading the lists stops the start, and the held holder is freed so
  // no stale list stays held.
  if (!LoadWantedLinguisticLists(kFirstListKind, kLastListKind).empty()) {
    api.FreeWordlistHolder();
    return nullptr;
  }
  if (!RenewWordListHolder(list_kind)) return nullptr;
  // If refreshing the tag handler throws, the half-prepared holder is freed before the exception
  // goes on, so no caller finds one that was not fully set up.
  try {
    RefreshHolderTagHandler(*api.WordlistHolder());
  } catch (...) {
    api.FreeWordlistHolder();
    throw;
  }
  return texts;
}

bool ComputeWordListJob(bool per_text, bool lemma_and_text, std::u16string_view folder) {
  TApiState& api = Api();
  TTXFileDetails* texts = StartWordListJob(kWordListKindWordList);
  if (texts == nullptr) return false;
  bool ok = false;
  try {
    T_WholeWordlistHolder& holder = *api.WordlistHolder();
    ok = per_text ? MakePerTextWordLists(holder, *texts, lemma_and_text, folder)
                  : MakeOneWordList(holder, *texts);
    // Per-text lists are saved already; each describes one text read.
    RecordTextsNotRead(*texts, holder, ok && !per_text);
  } catch (...) {
    // An exception leaves the same state as a returned false: no holder and a count of 0.
    api.FreeWordlistHolder();
    api.rec.wordlist_count = 0;
    throw;
  }
  if (!ok) {
    api.FreeWordlistHolder();
    api.rec.wordlist_count = 0;
    return false;
  }
  // The shell is told only after success, and only when the chosen texts were saved to a temporary
  // file; NotifyShellTextsSaved may still send nothing.
  if (texts->SavedToTempFile()) NotifyShellTextsSaved(kTextsSavedCode);
  return true;
}

bool SaveWordListJob(std::u16string_view name, bool as_text) {
  TApiState& api = Api();
  ClearLastErrorMessage();
  T_WholeWordlistHolder* holder = api.WordlistHolder();
  if (holder == nullptr) {
    LogExportFailure("SaveWordList", "no word list is held");
    return false;
  }
  // as_word_list lives until the function returns, so it spans both the save and the refusal
  // check.
  const TSavingAsTool as_word_list(kToolWordList);
  if (SaveHolderResult(*holder, name, as_text, api.rec.wordlist_filename)) return true;
  // SaveRefusal gives a reason when the target's kind or its hard links forbid replacing it; an
  // empty reason leaves a plain write failure.
  const std::string refusal = SaveRefusal(name);
  LogExportFailure("SaveWordList",
                   ToUtf8(name) + (refusal.empty() ? std::string(" could not be written")
                                                   : " not replaced: " + refusal));
  return false;
}

void FreeWordListJob() {
  Api().FreeWordlistHolder();
  Api().rec.wordlist_count = 0;
}

bool LoadWordListJob(std::u16string_view name) {
  TApiState& api = Api();
  ClearLastErrorMessage();
  // Freed before reading, so a failed load never leaves the earlier list in place.
  FreeWordListJob();
  if (!RenewWordListHolder(kWordListKindWordList)) return false;
  bool ok = false;
  try {
    T_WholeWordlistHolder& holder = *api.WordlistHolder();
    // A file that reads well but holds another list kind, such as an index, fails too.
    ok = holder.ReadWholeFromFile(name, kToolWordList) &&
         holder.ReadListType() == kWordListKindWordList;
  } catch (...) {
    FreeWordListJob();
    throw;
  }
  if (!ok) {
    FreeWordListJob();
    const TWantedResult list{kToolWordList, kWordListKindWordList, "a word list"};
    LogExportFailure("TX7LoadWordList",
                     ResultFileProblem(name, list).value_or(DamagedResultFile(name, list)));
    return false;
  }
  api.rec.wordlist_count = api.WordlistHolder()->MainListCount();
  return true;
}

TWordListDetailsBytes WordListDetails(std::int32_t index, bool by_frequency) {
  // Zero-initialised, so an early return hands the host the all-zero record for no entry.
  TWordListDetailsBytes bytes{};
  T_WholeWordlistHolder* holder = Api().WordlistHolder();
  if (holder == nullptr || index < 0 || index >= holder->MainListCount()) return bytes;
  TTXWordList& list = holder->WordList();
  // by_frequency turns a frequency rank into the list's alphabetical row; everything after this
  // reads that row.
  const std::int32_t row = by_frequency ? list.RowOfFrequencyRank(index) : index;
  const TWordlistEntry& entry = list.WordEntry(row);
  const std::u16string word = entry.GetAWordAsString(row, kWordListColumnWord);
  RecordWriter<kWordListDetailsSize> w{std::span<std::uint8_t, kWordListDetailsSize>(bytes)};
  w.Put<0, std::int32_t>(entry.data.n_files);
  // The frequency the list ranks the entry by: a lemma head's own plus its
  // joined forms'.
  const std::int64_t f = TTXWordList::EffectiveFrequency(entry);
  w.Put<4, std::int32_t>(static_cast<std::int32_t>(std::min<std::int64_t>(f, INT32_MAX)));
  // The word fills offsets 8 to 407; the last four bytes are never written and stay zero from the
  // initialiser.
  w.PutText<8, kDetailsWordUnits>(word);
  return bytes;
}

float WordListDispersion(std::int32_t index, bool by_frequency) {
  T_WholeWordlistHolder* holder = Api().WordlistHolder();
  if (holder == nullptr || index < 0 || index >= holder->MainListCount()) return 0.0f;
  TTXWordList& list = holder->WordList();
  // Uses the same rank-to-row mapping as WordListDetails, so both describe one entry for one
  // index.
  return list.WordEntry(by_frequency ? list.RowOfFrequencyRank(index) : index).data.dispersion;
}

std::u16string WordListForms(std::int32_t index, bool by_frequency) {
  T_WholeWordlistHolder* holder = Api().WordlistHolder();
  if (holder == nullptr || index < 0 || index >= holder->MainListCount()) return {};
  TTXWordList& list = holder->WordList();
  return TTXWordList::JoinedFormsText(
      list.WordEntry(by_frequency ? list.RowOfFrequencyRank(index) : index));
}

TWordListFiguresBytes WordListFigures() {
  TWordListFiguresBytes bytes{};
  T_WholeWordlistHolder* holder = Api().WordlistHolder();
  if (holder == nullptr) return bytes;
  const TOne_text_stats_rec& overall = holder->Stats().Overall_stats;
  // Offsets 16 to 31 are never written and stay zero; without a holder the whole record does.
  RecordWriter<kWordListFiguresSize> w{std::span<std::uint8_t, kWordListFiguresSize>(bytes)};
  w.Put<0, std::int32_t>(holder->Stats().Count());
  w.Put<4, std::int32_t>(overall.tokens);
  w.Put<8, std::int32_t>(overall.tokens_used);
  w.Put<12, std::int32_t>(holder->MainListCount());
  return bytes;
}

TPerTextListNames::TPerTextListNames(std::u16string_view folder, std::u16string_view extension)
    : fFolder(IncludeTrailingDelimiter(folder)), fExtension(extension) {
  // The folder always gains a trailing delimiter and a non-empty extension gains a leading dot, so
  // "lst" and ".lst" give the same names.
  if (!fExtension.empty() && fExtension.front() != u'.')
    fExtension.insert(fExtension.begin(), u'.');
}

std::u16string TPerTextListNames::NameFor(std::u16string_view text_file_name) {
  const std::u16string base = ChangeFileExt(text_file_name, fExtension);
  // Splitting the stem from the extension puts the number between them: "a.lst" becomes
  // "a(2).lst", not "a.lst(2)".
  const std::u16string ext = ExtractFileExt(base);
  const std::u16string stem = base.substr(0, base.size() - ext.size());
  std::u16string name = base;
  // insert fails for a name already given, so n counts up until a free one is found. For texts
  // "a.txt", "a(2).txt" and another "a.txt", the third gets "a(3).lst". Names compare exactly,
  // case included.
  for (std::int32_t n = 2; !fGiven.insert(name).second; ++n)
    name = stem + u"(" + ToU16(n) + u")" + ext;
  return fFolder + name;
}

std::vector<std::int64_t> OneTextByteDivisions(std::int64_t bytes, std::int32_t divisions) {
  std::vector<std::int64_t> bounds;
  if (divisions <= 0) return bounds;
  // A negative size counts as 0.
  bytes = std::max<std::int64_t>(bytes, 0);
  // bytes * k / divisions without overflow: quotient and remainder apart.
  const std::int64_t quotient = bytes / divisions;
  const std::int64_t remainder = bytes % divisions;
  bounds.reserve(static_cast<std::size_t>(divisions));
  for (std::int64_t k = 1; k <= divisions; ++k)
    bounds.push_back(quotient * k + remainder * k / divisions);
  return bounds;
}

}  // namespace tx
