// T_WholeKeywordsHolder::ComputeKWs: the key words of text word lists
// against a reference corpus word list.
//
// The run reads the reference corpus word list once (side 1), then each
// text word list in turn (side 0). For each text it walks the text list
// and looks every candidate up in the reference list (a halving search, so
// both lists are brought into alphabetical ascending order first), computes
// the keyness of the candidate from the two frequencies and the two token
// totals, and keeps the candidates that pass the filters. A second walk
// (handle_amount 1) does the same from the reference side, which finds the
// words that the text lacks. The key words end sorted by signed keyness,
// descending, key words of equal keyness alphabetically.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/file_util.h"
#include "base/log.h"
#include "base/utf16.h"
#include "corekit2/maths_routines.h"
#include "corekit2/message_dialogs.h"
#include "corekit2/message_format.h"
#include "corekit2/message_routines.h"
#include "corekit2/message_texts.h"
#include "holder/result_file_view.h"
#include "keywords/keyword_list.h"
#include "keywords/kw_cluster_list.h"
#include "keywords/kw_link_list.h"
#include "keywords/kw_plot_list.h"
#include "keywords_holder/whole_keywords_holder.h"
#include "lists/stats_list.h"
#include "settings/settings_store.h"
#include "suite/corekit1/note_texts.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/resource_texts.h"
#include "suite/corekit1/result_file_header.h"
#include "suite/corekit1/tools.h"
#include "texts/zip_entry_reader.h"
#include "wordlist/whole_wordlist_holder.h"
#include "wordlist/word_list.h"

namespace tx {

namespace {

// Below this many tokens in the text word list, a minimum frequency of 3 or
// more becomes kSmallTextMinFrequency for that text.
constexpr std::int32_t kSmallTextTokens = 600;
constexpr std::int16_t kSmallTextMinFrequencyFrom = 3;
constexpr std::int16_t kSmallTextMinFrequency = 2;
// A text list of at least this many entries without one word found in the
// reference corpus means that the two do not belong together.
constexpr std::int32_t kMismatchMinEntries = 100;
// Below this share (percent) of candidates found in the reference corpus the
// user is warned.
constexpr std::int32_t kLowMatchPercent = 50;
// From this stop level on a run is abandoned without its finishing steps.
constexpr std::uint8_t kSevereStopLevel = 2;
// The largest word-list result read, from a file or an archive entry.
constexpr std::uint64_t kMaxWordListBytes = std::uint64_t{4} << 30;
constexpr std::uint64_t kMaxZippedWordListBytes = std::uint64_t{1} << 30;
// The list type of a word list, the only kind of word-list result compared.
constexpr std::uint8_t kWordListListType = 0;

std::uint32_t PrimaryLanguage(std::uint32_t lcid) { return lcid & 0x3FF; }

bool IsZipName(std::u16string_view name) {
  return EqualIgnoringCase(ExtractFileExt(name), u".zip");
}

std::int32_t Saturated(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// value x 100 / total, rounded half to even, in 64 bits; 0 for a total of
// 0 or less.
std::int32_t RoundedPercent(std::int64_t value, std::int64_t total) {
  if (total <= 0) return 0;
  return Saturated(static_cast<std::int64_t>(
      std::nearbyint(static_cast<double>(value) * 100.0 / static_cast<double>(total))));
}

// Trunc(n x percent / 100): the least number of texts an entry must occur
// in. The product is formed first so that whole percentages of whole
// numbers of texts are exact.
std::int32_t MinTexts(std::int32_t n_texts, float percent) {
  const double value = static_cast<double>(n_texts) * static_cast<double>(percent) / 100.0;
  if (!std::isfinite(value)) return 0;
  return Saturated(
      static_cast<std::int64_t>(std::trunc(std::clamp(value, -2147483648.0, 2147483647.0))));
}

// The frequency of an entry corrected for lemma processing: with full lemma
// processing a head word counts its joined forms too, otherwise its own
// frequency alone.
std::int32_t CorrectFreq(const TWordlistEntry& entry, bool full_lemma_processing) {
  if (!full_lemma_processing) return entry.data.f;
  return Saturated(TTXWordList::EffectiveFrequency(entry));
}

// Brings a word list into the order its word search halves: alphabetical
// ascending. Lists of format version 10 or older with affixes were sorted
// without them, so they are sorted again too.
void EnsureFindOrder(TTXWordList& list) {
  const TStoredListInfo& info = list.StoredListInfo.fdata;
  const bool old_with_affixes = info.has_affixes && info.version_number <= 10;
  if (list.TXSortSettings.sort_is_alph_ascending && !old_with_affixes) return;
  list.DoAlphabeticalAscendingSort();
}

// The tokens of the word list as it stands: every entry's frequency with
// its joined forms' (saturated); a form still in the rows counts under its
// head only.
std::int32_t RecountedTokens(const TTXWordList& list) {
  std::int64_t total = 0;
  for (std::int32_t row = 0; row < list.Count(); ++row)
    if (const TTXBaseListObject* e = list.GetEntry(row); e != nullptr && !e->JoinedElsewhere())
      total += TTXWordList::EffectiveFrequency(*e);
  return Saturated(total);
}

// The token total of a word list: its statistics' running words, or, when
// "recompute token count" is on, the words the list holds now (recounted
// into the statistics' sum of running words used in the list).
std::int32_t TokenTotal(const TTXWordList& list, TTXStatsList& stats, bool recompute) {
  if (!recompute) return stats.Overall_stats.tokens;
  stats.Overall_stats.sum_of_running_words_used_in_list = RecountedTokens(list);
  return stats.Overall_stats.sum_of_running_words_used_in_list;
}

// The whole of a word-list result file, read into a new holder without
// touching the "last file" setting of the running tool. Null when the bytes
// are not a word list of the word list tool.
bool ReadWordListBytes(T_WholeWordlistHolder& holder, std::span<const std::uint8_t> bytes) {
  return holder.ReadWholeFromBytes(bytes, kToolWordList) &&
         holder.ReadListType() == kWordListListType &&
         holder.MainFile.list_type == kWordListListType;
}

bool ReadWordListFile(T_WholeWordlistHolder& holder, std::u16string_view name) {
  const std::optional<TResultFileView> file =
      TResultFileView::Open(name, kToolWordList, kMaxWordListBytes);
  return file && ReadWordListBytes(holder, file->Bytes());
}

// Whether the file starts with the header of a word list tool's result (an
// archive is taken to hold such results).
bool IsWordListToolFile(std::u16string_view name) {
  return IsZipName(name) ||
         TResultFileView::Open(name, kToolWordList, std::numeric_limits<std::uint64_t>::max());
}

// The result file's entries of an archive (0 when it cannot be opened).
std::int32_t ZipEntryCount(std::u16string_view name) {
  TZipEntryReader archive;
  if (!archive.Open(name)) return 0;
  return Saturated(archive.EntryCount());
}

// Makes `tool` the current tool for the length of a scope.
class ScopedCurrentTool {
 public:
  explicit ScopedCurrentTool(std::uint8_t tool) : fOld(CurrentTool()) { SetCurrentTool(tool); }
  ~ScopedCurrentTool() { SetCurrentTool(fOld); }
  ScopedCurrentTool(const ScopedCurrentTool&) = delete;
  ScopedCurrentTool& operator=(const ScopedCurrentTool&) = delete;

 private:
  std::uint8_t fOld;
};

// The ways a text list and the reference list were made differently that
// make their frequencies unlike: case, minimum word length, numbers, and a
// text list larger than its reference. One line each, naming the text list.
std::vector<std::string> RulesThatDiffer(const T_WholeWordlistHolder& text,
                                         const T_WholeWordlistHolder& reference,
                                         std::int32_t text_tokens, std::int32_t reference_tokens,
                                         std::u16string_view text_name) {
  std::vector<std::string> found;
  const std::string name = ToUtf8(ExtractFileName(text_name));
  const auto yes_no = [](bool b) { return std::string(b ? "yes" : "no"); };
  const wordlist_settings_rec& a = text.WordlistSettings;
  const wordlist_settings_rec& b = reference.WordlistSettings;
  if (a.case_sensitive != b.case_sensitive)
    found.push_back(name + ": the study and reference lists differ in case sensitivity (" +
                    yes_no(a.case_sensitive) + " and " + yes_no(b.case_sensitive) + ")");
  if (a.min_word_length != b.min_word_length)
    found.push_back(name + ": the study and reference lists differ in minimum word length (" +
                    std::to_string(a.min_word_length) + " and " +
                    std::to_string(b.min_word_length) + ")");
  if (text.ftextsettings.numbers_included != reference.ftextsettings.numbers_included)
    found.push_back(name + ": the study and reference lists differ in counting numbers (" +
                    yes_no(text.ftextsettings.numbers_included) + " and " +
                    yes_no(reference.ftextsettings.numbers_included) + ")");
  if (text_tokens > reference_tokens)
    found.push_back(name + ": the study list has more running words than the reference list (" +
                    std::to_string(text_tokens) + " and " + std::to_string(reference_tokens) + ")");
  return found;
}

}  // namespace

// One run of ComputeKWs: its arguments, the two sides and the run's state.
class TKeyWordsRun {
 public:
  TKeyWordsRun(T_WholeKeywordsHolder& holder, const std::vector<std::u16string>& fnames,
               std::u16string_view ref_corpus_name, std::u16string_view batch_filename,
               std::uint8_t batch_mode, std::uint8_t handle_amount, std::uint8_t list_type,
               bool can_warn_about_consistency, bool& zip_failure)
      : fHolder(holder),
        fList(*holder.fKWList),
        fNames(fnames),
        fRefCorpusName(ref_corpus_name),
        fBatchFilename(batch_filename),
        fBatchMode(batch_mode),
        fHandleAmount(handle_amount),
        fListType(list_type),
        fCanWarnAboutConsistency(can_warn_about_consistency),
        fZipFailure(zip_failure) {}

  bool Run();

 private:
  // One side of the comparison: side 0 the text word list, side 1 the
  // reference corpus word list.
  struct TSide {
    TTXWordList* list = nullptr;
    std::int32_t n_texts = 1;
    std::int32_t freq = 0;  // the current candidate's corrected frequency
  };

  bool Silent() const { return fHolder.fWithoutErrorMessages; }
  void Fail(std::u16string message);
  void Progress(std::int32_t n, std::int32_t out_of, std::u16string_view message) const;
  std::unique_ptr<T_WholeWordlistHolder> NewWordListHolder() const;
  bool ReadReferenceCorpus();
  void ReportUnreadableReference();
  void ProcessFile(const std::u16string& name);
  void ProcessArchive(const std::u16string& name);
  void AfterText();
  bool ProcessText(T_WholeWordlistHolder& text_holder, std::u16string_view source_name);
  std::int32_t Passes();
  void Walk(std::size_t a, std::size_t b, bool second_walk);
  void AddKeyWord(const TWordlistEntry& walked, const TKeyword_entry_rec& stats, bool second_walk);
  bool AlreadyFoundInFirstWalk(const TWordlistEntry& walked) const;
  void SortBySignedKeyness();
  void FinishNotes();

  T_WholeKeywordsHolder& fHolder;
  TKeyWordList& fList;
  const std::vector<std::u16string>& fNames;
  std::u16string fRefCorpusName;
  std::u16string fBatchFilename;
  std::uint8_t fBatchMode;
  std::uint8_t fHandleAmount;
  std::uint8_t fListType;
  bool fCanWarnAboutConsistency;
  bool& fZipFailure;

  std::unique_ptr<T_WholeWordlistHolder> fRefHolder;
  std::uint32_t fRefLcid = 0;
  bool fRecomputeTokens = false;
  std::array<TSide, 2> fSides{};
  std::vector<std::int32_t> fFirstWalkRows;
  bool fRunGood = true;
  bool fStopFlag = false;
  bool fLanguageWarned = false;
  std::int32_t fTextsDone = 0;
  std::int32_t fLastNTexts = 0;
  std::int32_t fProducedInArchive = 0;
  TListTimings fTimings;
};

void TKeyWordsRun::Fail(std::u16string message) {
  // The first failure of a run explains the run best.
  if (fHolder.fFailureMessage.empty()) fHolder.fFailureMessage = std::move(message);
}

void TKeyWordsRun::Progress(std::int32_t n, std::int32_t out_of,
                            std::u16string_view message) const {
  if (fHolder.ShowProgressNOutOfandMessageProc)
    fHolder.ShowProgressNOutOfandMessageProc(n, out_of, message);
}

std::unique_ptr<T_WholeWordlistHolder> TKeyWordsRun::NewWordListHolder() const {
  return std::make_unique<T_WholeWordlistHolder>(
      fHolder.ftextsettings, kWordListListType, fHolder.Using_Stoplist, fHolder.Using_Lemmalist,
      fHolder.TextTagHandler, fHolder.TextTranslateTagHandler);
}

bool TKeyWordsRun::Run() {
  fHolder.fFailureMessage.clear();
  fHolder.fProducedNames.clear();
  fHolder.fWarnings.clear();
  fHolder.fTextsCompleted = 0;
  fHolder.dudfiles.clear();
  fZipFailure = false;
  SetStopLevel(0);
  fHolder.batch.mode = fBatchMode;

  // Texts to process: the names, an archive counting its entries.
  std::int32_t total = 0;
  for (const std::u16string& name : fNames)
    total = Saturated(std::int64_t{total} + (IsZipName(name) ? ZipEntryCount(name) : 1));
  fHolder.fTotalTextsToProcess = total;

  fList.Settings.AssignFrom(Settings().GetKeywordsSettings());
  fHolder.temp_words_examined = 0;
  fHolder.ref_corpus_and_KW_mismatch = 0;
  fHolder.FailedToFindAText = false;

  if (fNames.empty() || !FileExists(fNames.front()) || !FileExists(fRefCorpusName)) return false;

  fRecomputeTokens = Settings().GetWordlistIndexSettings().relationships.recompute_token_count;
  if (!ReadReferenceCorpus()) return false;

  if (fList.GridHeadings().Count() == 0) fList.GridHeadings().LoadStandardSet(kKeyWordListType);
  fList.fKWStats->ClearButNotGridHeadings();

  for (std::size_t i = 0; i < fNames.size() && fRunGood && StopLevel() == 0 && !fStopFlag; ++i) {
    const std::u16string& name = fNames[i];
    if (IsZipName(name))
      ProcessArchive(name);
    else
      ProcessFile(name);
  }

  if (fBatchMode == kKeyWordsInteractive && fHolder.fTextsCompleted > 0) FinishNotes();

  // Side 1's lists go with the reference holder; side 0's went with each text.
  fSides = {};
  fRefHolder.reset();
  bool result = fRunGood && StopLevel() == 0 && !fStopFlag;
  if (fBatchMode == 1 && fListType == kKeyWordListType && StopLevel() < kSevereStopLevel &&
      Settings().GetZipAllResults(kToolKeyWords) && !fHolder.fProducedNames.empty()) {
    if (!fHolder.BatchZipFromTempDir(DefaultListTypeExtension(kKeyWordListType), fBatchFilename,
                                     static_cast<std::int32_t>(fHolder.fProducedNames.size())))
      result = false;
  }
  // Nothing computed is no success: a text that was no word list, in
  // another language, or whose passes failed gives no key words to report.
  return result && fHolder.fTextsCompleted > 0;
}

bool TKeyWordsRun::ReadReferenceCorpus() {
  Progress(0, 0, fRefCorpusName);
  fRefHolder = NewWordListHolder();
  if (!ReadWordListFile(*fRefHolder, fRefCorpusName)) {
    ReportUnreadableReference();
    fRefHolder.reset();
    return false;
  }
  TTXWordList& ref_list = fRefHolder->WordList();
  fHolder.ftextsettings = fRefHolder->ftextsettings;
  fRefLcid = fRefHolder->ftextsettings.lcid;
  if (ref_list.OperatingInUnicode()) fList.ConvertToUnicode();
  EnsureFindOrder(ref_list);
  fList.Settings.rc_total_tokens = TokenTotal(ref_list, fRefHolder->Stats(), fRecomputeTokens);
  fSides[1].list = &ref_list;
  fSides[1].n_texts = std::max(1, fRefHolder->Stats().Count());
  fList.Settings.ref_corpus_filename = fRefCorpusName;
  return true;
}

void TKeyWordsRun::ReportUnreadableReference() {
  if (Silent()) {
    Fail(FormatMessageText(TXFailedToReadX, {fRefCorpusName}));
    return;
  }
  if (!FileExists(fRefCorpusName)) {
    FailedToFind(0, fRefCorpusName);
  } else if (IsWordListToolFile(fRefCorpusName)) {
    FailedToRead(0, fRefCorpusName);
  } else {
    ShowMessageDialog(DialogKind::kInformation,
                      FormatResource(TXInvalidFileForTool, {fRefCorpusName}), TXMsgDlgInformation,
                      DialogAnswer::kOk);
  }
}

void TKeyWordsRun::ProcessFile(const std::u16string& name) {
  // Texts done out of all, and the file's name.
  Progress(fTextsDone, fHolder.fTotalTextsToProcess, name);
  ProcessMessages();
  std::unique_ptr<T_WholeWordlistHolder> text_holder = NewWordListHolder();
  if (!FileExists(name) || !ReadWordListFile(*text_holder, name)) {
    fHolder.dudfiles.push_back(name);
    return;
  }
  ++fTextsDone;
  if (ProcessText(*text_holder, name)) {
    ++fHolder.fTextsCompleted;
    fHolder.fProducedNames.push_back(ExtractFileName(fList.Settings.kw_list_name));
  }
  AfterText();
}

void TKeyWordsRun::ProcessArchive(const std::u16string& name) {
  TZipEntryReader archive;
  if (!archive.Open(name)) {
    fZipFailure = true;
    fHolder.dudfiles.push_back(name);
    return;
  }
  fProducedInArchive = 0;
  const std::int64_t entries = archive.EntryCount();
  for (std::int64_t i = 0; i < entries && fRunGood && StopLevel() == 0 && !fStopFlag; ++i) {
    Progress(fTextsDone, fHolder.fTotalTextsToProcess, name);
    ProcessMessages();
    // An entry is read into memory only; its name is never used as a path.
    const auto bytes = archive.ReadEntry(i, kMaxZippedWordListBytes);
    std::unique_ptr<T_WholeWordlistHolder> text_holder = NewWordListHolder();
    if (!bytes || bytes->size() < kResultFileHeaderSize ||
        !ReadWordListBytes(*text_holder, *bytes)) {
      fZipFailure = true;
      continue;
    }
    ++fTextsDone;
    if (ProcessText(*text_holder, name)) {
      ++fHolder.fTextsCompleted;
      ++fProducedInArchive;
      fHolder.fProducedNames.push_back(ExtractFileName(fList.Settings.kw_list_name));
    }
    AfterText();
  }
  if (fBatchMode >= 2 && fListType == kKeyWordListType &&
      Settings().GetZipAllResults(kToolKeyWords) && fProducedInArchive > 0 &&
      !fHolder.BatchZipFromTempDir(DefaultListTypeExtension(kKeyWordListType),
                                   ChangeFileExt(name, u""), fProducedInArchive))
    fRunGood = false;
}

// The interactive warnings after a text.
void TKeyWordsRun::AfterText() {
  if (fBatchMode != kKeyWordsInteractive || Silent() || StopLevel() > 0) return;
  const TKeyWordsSettingsBlock& s = fList.Settings;
  if (s.joined_entries_skipped && !s.full_lemma_processing)
    ShowMessageDialog(DialogKind::kInformation, TXNotLemmaProcessingButLemmasFound,
                      TXMsgDlgInformation, DialogAnswer::kOk);
  if (!s.second_pass_wanted && s.percent_found_in_rc < kLowMatchPercent)
    ShowMessageDialog(
        DialogKind::kWarning,
        FormatResource(TXKeyWordsFoundLessThanNPercentMatches, {ToU16(s.percent_found_in_rc)}),
        TXMsgDlgWarning, DialogAnswer::kOk);
}

bool TKeyWordsRun::ProcessText(T_WholeWordlistHolder& text_holder,
                               std::u16string_view source_name) {
  const auto started = std::chrono::steady_clock::now();
  TKeyWordsSettingsBlock& s = fList.Settings;
  TTXWordList& text_list = text_holder.WordList();

  // 1. The text list in search order, its token total.
  EnsureFindOrder(text_list);
  s.text_total_tokens = TokenTotal(text_list, text_holder.Stats(), fRecomputeTokens);

  // 2. Both sides in one character width.
  fSides[0].list = &text_list;
  TTXWordList& ref_list = *fSides[1].list;
  if (text_list.OperatingInUnicode() != ref_list.OperatingInUnicode()) {
    // Texts are held as UTF-16 either way, so the conversion changes no
    // word and the alphabetical order stands.
    if (!text_list.OperatingInUnicode()) text_list.ConvertToUnicode();
    if (!ref_list.OperatingInUnicode()) ref_list.ConvertToUnicode();
    fList.ConvertToUnicode();
  }

  // 3. The text's statistics move to the key-word list.
  const std::int32_t n_texts = std::max(1, text_holder.Stats().Count());
  fSides[0].n_texts = n_texts;
  fLastNTexts = n_texts;
  fList.fKWStats = std::move(text_holder.fStats);
  fList.fKWStats->SetPatrao(&fHolder);
  // The text list's % columns read the statistics through its holder's
  // list, which has gone.
  text_list.fOnOverallFigures = {};

  // 4. The key-word list's name, and the minimum-texts warning.
  TTXStatsList& stats = *fList.fKWStats;
  s.several_texts = n_texts >= 2;
  s.study_wordlist_name = source_name;
  if (stats.Count() == 0) {
    s.kw_list_name = stats.Overall_stats.filename;
  } else if (stats.Count() == 1) {
    s.kw_list_name = stats.FullFilename(0);
  } else {
    s.kw_list_name = ChangeFileExt(stats.FullFilename(0), u"") + std::u16string(TXEtc);
    const std::int32_t min_texts = MinTexts(n_texts, s.min_percent_of_texts);
    if (fCanWarnAboutConsistency && min_texts >= 1 && !Silent()) {
      ShowMessageDialog(DialogKind::kInformation,
                        FormatResource(TXWillIgnoreEntriesNotInXYPercentOfTexts,
                                       {ToU16(min_texts), ToU16(n_texts),
                                        FormatMessageText(u"%n", {s.min_percent_of_texts})}),
                        TXMsgDlgInformation, DialogAnswer::kOk);
    }
  }
  s.joined_entries_skipped = false;

  // 5. The text's settings.
  s.text_settings = text_holder.ftextsettings;
  fList.SetLcid(text_holder.ftextsettings.lcid);

  // 6. Both in one language.
  if (PrimaryLanguage(text_holder.ftextsettings.lcid) != PrimaryLanguage(fRefLcid)) {
    if (Silent()) {
      Fail(FormatMessageText(TXCannotComputeXIfLangsDiffer, {TXKeywords}));
    } else if (!fLanguageWarned) {
      CantComputeKWSIfDifferentLanguages(0);
    }
    fLanguageWarned = true;
    fList.ClearButNotGridHeadings();
    fSides[0].list = nullptr;
    return false;
  }
  // Lists made under other rules are compared all the same, with a warning.
  for (std::string& warning : RulesThatDiffer(text_holder, *fRefHolder, s.text_total_tokens,
                                              s.rc_total_tokens, source_name))
    fHolder.fWarnings.push_back(std::move(warning));

  // 7. The filters of this text.
  const TX_keywords_settings_type32 stored = Settings().GetKeywordsSettings();
  s.min_percent_of_texts = stored.min_percent_of_texts;
  s.max_p_value = stored.max_p_value;
  s.min_kw_frequency = stored.min_kw_frequency;
  s.max_keywords = stored.max_keywords;
  s.exclude_negative_kws = stored.exclude_negative_kws;
  if (s.text_total_tokens < kSmallTextTokens && s.min_kw_frequency >= kSmallTextMinFrequencyFrom)
    s.min_kw_frequency = kSmallTextMinFrequency;
  s.second_pass_wanted = fHandleAmount == 1;

  // 8. The passes.
  fList.ClearButNotGridHeadings();
  const std::int32_t found = Passes();
  bool ok = found >= 0;

  // 9. A text none of whose words is in the reference corpus.
  if (ok && fHolder.temp_wds_found_this_file == 0 && text_list.Count() >= kMismatchMinEntries) {
    ++fHolder.ref_corpus_and_KW_mismatch;
    if (Silent()) {
      Fail(FormatMessageText(TXRefCorpWLincompat, {s.kw_list_name, text_list.Count(),
                                                   fHolder.temp_wds_found_this_file}));
      fStopFlag = true;
    } else if (RefCorpusAndKWMismatch(0, s.kw_list_name, static_cast<float>(text_list.Count()),
                                      static_cast<float>(fHolder.temp_wds_found_this_file)) ==
               MsgDlgAnswer::kYes) {
      fStopFlag = true;
    }
  }

  fTimings.milliseconds[kKeyWordListType] = std::chrono::duration_cast<std::chrono::milliseconds>(
                                                std::chrono::steady_clock::now() - started)
                                                .count();

  // 10. Notes, plots and (batch) saving. Plots need the concordance tool,
  // which this engine does not have yet: plots_computed stays false, and
  // no plot, link or cluster of an earlier result stays beside these key
  // words.
  fHolder.fPlots->ClearPlots();
  fHolder.fPlots->words_in_file = 0;
  fHolder.fKWLinks->ClearButNotGridHeadings();
  fHolder.fClusterList->ClearButNotGridHeadings();
  s.plots_computed = false;
  s.links_computed = false;
  if (ok && fBatchMode != kKeyWordsInteractive) {
    fHolder.StartStandardNotes(fTextsDone, TXKeyWordList,
                               FormatResource(TXBasedOnNmanyFiles, {ToU16(n_texts)}));
    if (fListType == kKeyWordListType && fList.Count() > 0) {
      // A key-words result file carries the key words tool's signature
      // whatever tool runs the computation.
      // Without a batch folder there is nowhere to save.
      bool saved = false;
      if (!fHolder.batch.folder.empty()) {
        const ScopedCurrentTool key_words_tool(kToolKeyWords);
        saved =
            fHolder.BatchSaveToTempDir(s.kw_list_name, fTextsDone, fHolder.fTotalTextsToProcess);
      }
      if (!saved) {
        ok = false;
        fRunGood = false;
      }
    }
    fList.fKWStats->ClearButNotGridHeadings();
    fList.ClearButNotGridHeadings();
  }

  // 11. Side 0's lists go with the text holder.
  fSides[0].list = nullptr;
  return ok;
}

std::int32_t TKeyWordsRun::Passes() {
  try {
    TKeyWordsSettingsBlock& s = fList.Settings;
    if (fList.fKWStats->GridHeadings().Count() == 0)
      fList.fKWStats->GridHeadings().LoadStandardSet(fList.fKWStats->ListType());
    fFirstWalkRows.clear();

    if (s.second_pass_wanted) Progress(0, 0, TXFirstPass);
    Walk(0, 1, false);
    const std::int64_t found1 = fHolder.temp_wds_found_this_file;
    const std::int64_t considered1 = found1 + fHolder.temp_wds_not_found_this_file;
    s.percent_found_in_rc = RoundedPercent(found1, std::max<std::int64_t>(1, considered1));

    if (s.second_pass_wanted) {
      Progress(0, 0, TXSecondPass);
      fList.wds_considered_for_Dice[0] = Saturated(considered1);
      fHolder.temp_wds_found_this_file = 0;
      fHolder.temp_wds_not_found_this_file = 0;
      Walk(1, 0, true);
      const std::int64_t found2 = fHolder.temp_wds_found_this_file;
      const std::int64_t considered2 = found2 + fHolder.temp_wds_not_found_this_file;
      fList.wds_considered_for_Dice[1] = Saturated(considered2);
      // The share of both walks' candidates found on the other side: a
      // value between 0 and 1, as the one-walk value is.
      const std::int64_t considered = considered1 + considered2;
      fList.DiceCoefficient = considered > 0
                                  ? static_cast<float>(static_cast<double>(found1 + found2) /
                                                       static_cast<double>(considered))
                                  : 0.0f;
    } else {
      const std::int32_t considered = Saturated(considered1);
      fList.wds_considered_for_Dice = {considered, considered};
      fList.DiceCoefficient = Dice_Coefficient(Saturated(found1), considered, considered);
    }

    fList.n_actually_obtained = fList.Count();
    if (fList.Count() > 0) {
      if (fHolder.Using_Lemmalist) fList.CheckLemmas(false);
      if (fHolder.Using_Stoplist) fList.CheckStops();
    }

    bool sorted_by_signed_keyness = false;
    const std::int32_t max_keywords = s.max_keywords;
    if (max_keywords >= 0 && fList.Count() > max_keywords) {
      const std::uint8_t tool = CurrentTool();
      if (tool == kToolWordList || tool == kToolKeyWords) {
        SortBySignedKeyness();
        sorted_by_signed_keyness = true;
      } else {
        fList.SetSortSettingsToDefault(false);
        fList.SetDescendingSortWithAlphabeticalTies(TKeyWordSortKey::kAbsoluteKeyness);
        fList.DoASort(-1, 0, fList.Count() - 1);
      }
      // Ties sort alphabetically, so a cut inside a run of equal keyness
      // keeps the same words whatever order the rows came in.
      for (std::int32_t row = fList.Count() - 1; row >= max_keywords; --row) fList.Remove(row);
      fList.Pack();
    }
    if (!sorted_by_signed_keyness && fList.Count() > 1) SortBySignedKeyness();
    return fList.Count();
  } catch (const std::exception& e) {
    if (LoggingOn()) Log(std::string("key-word passes failed: ") + e.what());
    return -1;
  }
}

void TKeyWordsRun::SortBySignedKeyness() {
  fList.SetSortSettingsToDefault(false);
  fList.DoASort(-1, 0, fList.Count() - 1);
}

void TKeyWordsRun::Walk(std::size_t a, std::size_t b, bool second_walk) {
  fHolder.temp_wds_not_found_this_file = 0;
  fHolder.temp_wds_found_this_file = 0;
  fHolder.temp_words_ignored_by_consistency = 0;
  TKeyWordsSettingsBlock& s = fList.Settings;
  TTXWordList& walked = *fSides[a].list;
  TTXWordList& other = *fSides[b].list;
  const std::int32_t min_texts = MinTexts(fSides[a].n_texts, s.min_percent_of_texts);
  const TIntegerPair totals{s.text_total_tokens, s.rc_total_tokens};
  const std::int32_t rows = walked.Count();
  std::int32_t shown_percent = -1;

  for (std::int32_t row = 0; row < rows; ++row) {
    const std::int32_t percent = Saturated(std::int64_t{row} * 100 / rows);
    if (percent != shown_percent) {
      Progress(percent, 100, {});
      shown_percent = percent;
    }
    ProcessMessages();
    if (StopLevel() > 0) break;

    const TWordlistEntry& entry = walked.WordEntry(row);
    if (entry.JoinedTo() != nullptr && !s.full_lemma_processing) {
      s.joined_entries_skipped = true;
      continue;
    }
    fHolder.temp_words_examined = Saturated(std::int64_t{fHolder.temp_words_examined} + 1);
    if (entry.data.n_files < min_texts) {
      ++fHolder.temp_words_ignored_by_consistency;
      continue;
    }
    fSides[a].freq = CorrectFreq(entry, s.full_lemma_processing);
    if (fSides[a].freq < s.min_kw_frequency) continue;

    const std::int32_t found_row =
        other.Find_Word(entry.data.w, entry.data.prefix_or_tag, entry.data.suffix);
    if (found_row >= 0) {
      ++fHolder.temp_wds_found_this_file;
      fSides[b].freq = CorrectFreq(other.WordEntry(found_row), s.full_lemma_processing);
    } else {
      ++fHolder.temp_wds_not_found_this_file;
      fSides[b].freq = 0;
    }

    // The text side comes first in both pairs, whichever side is walked.
    const TKeyword_entry_rec stats = KWStatsCalculated({fSides[0].freq, fSides[1].freq}, totals);
    // A keyness that is not a number has no p value and passes nothing.
    if (!std::isfinite(stats.keyness)) continue;
    if (Norberto(stats.keyness) > static_cast<double>(s.max_p_value)) continue;
    if (!stats.is_negative &&
        (!(stats.log_ratio >= s.min_log_ratio) || !(stats.bic_score >= s.min_bic_score)))
      continue;
    AddKeyWord(entry, stats, second_walk);
  }
}

bool TKeyWordsRun::AlreadyFoundInFirstWalk(const TWordlistEntry& walked) const {
  for (const std::int32_t row : fFirstWalkRows) {
    const TKeyword_entry_rec& d = fList.KeyWordEntry(row).data;
    if (fList.comparefunct(d.word, walked.data.w) == 0 &&
        fList.comparefunct(d.prefix, walked.data.prefix_or_tag) == 0 &&
        fList.comparefunct(d.suffix, walked.data.suffix) == 0)
      return true;
  }
  return false;
}

void TKeyWordsRun::AddKeyWord(const TWordlistEntry& walked, const TKeyword_entry_rec& stats,
                              bool second_walk) {
  if (fList.Settings.exclude_negative_kws && stats.is_negative) return;
  if (second_walk && AlreadyFoundInFirstWalk(walked)) return;
  TKeyword_entry_rec rec = stats;
  rec.n_texts = walked.data.n_files;
  rec.word = walked.data.w;
  rec.prefix = walked.data.prefix_or_tag;
  rec.suffix = walked.data.suffix;
  const std::int32_t row = fList.AddKeyWord(std::move(rec));
  if (!second_walk) fFirstWalkRows.push_back(row);
}

void TKeyWordsRun::FinishNotes() {
  fHolder.StartStandardNotes(0, TXKeyWordList,
                             FormatResource(TXBasedOnNmanyFiles, {ToU16(fLastNTexts)}));
  // The timing lines follow the standard notes, which start afresh.
  fHolder.AddATimingNote(kKeyWordListType, fTimings);
  if (!Settings().GetFastMinimalProcessing(CurrentTool()))
    fHolder.AddATimingNote(kKWPlotListType, fTimings);
}

bool T_WholeKeywordsHolder::ComputeKWs(const std::vector<std::u16string>& fnames,
                                       std::u16string_view ref_corpus_name,
                                       std::u16string_view batch_filename, std::uint8_t batch_mode,
                                       std::uint8_t handle_amount, std::uint8_t list_type,
                                       bool can_warn_about_consistency, bool& zip_failure) {
  TKeyWordsRun run(*this, fnames, ref_corpus_name, batch_filename, batch_mode, handle_amount,
                   list_type, can_warn_about_consistency, zip_failure);
  return run.Run();
}

}  // namespace tx
