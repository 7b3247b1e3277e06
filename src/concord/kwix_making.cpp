// Making a concordance: every chosen text searched for the search words by
// one engine, each text through a TKwixBufferProcessor, then the notes and
// the list's order.

#include <algorithm>
#include <chrono>
#include <limits>

#include "base/log.h"
#include "base/utf16.h"
#include "concord/kwix_buffer_processor.h"
#include "concord/whole_kwix_holder.h"
#include "search/search_and_do_engine.h"
#include "settings/settings_store.h"
#include "suite/corekit1/note_texts.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/resource_texts.h"
#include "suite/corekit1/tools.h"
#include "texts/shared_chosen_files.h"
#include "texts/text_tag_handler.h"

namespace tx {

namespace {

// At or above this level the run returns false and FinishRun does nothing. A lower nonzero level
// only ends the loop over texts, keeps the lines so far and still reports success.
constexpr std::uint8_t kSevereStopLevel = 2;
// Texts without lines named in the notes.
constexpr std::size_t kNotFoundNamesInNotes = 5;

// Notes of a concordance (each "%s" takes one text, in order).
constexpr std::u16string_view kNoteSearchWord = u"Search word: %s";
// The leading tabs indent these notes beneath the search-word or lines-found note they follow.
constexpr std::u16string_view kNoteNotFoundTotal = u"\tTotal texts without the search word = %s";
constexpr std::u16string_view kNoteNotFoundIn = u"\t\tnot found in %s";
constexpr std::u16string_view kNoteEtc = u"\t\tetc.";
constexpr std::u16string_view kNoteCharactersSaved = u"\t%s characters saved per entry";
constexpr std::u16string_view kNoteContext = u"\tContext: %s";
constexpr std::u16string_view kNoteExcluding = u"\tExcluding: %s";
constexpr std::u16string_view kNoteContextHorizons = u"\tContext word horizons: L%s to R%s";
constexpr std::u16string_view kNoteCollocateHorizons = u"\tCollocate horizons: L%s to R%s";
constexpr std::u16string_view kNoteLinesFound = u"%s concordance lines found";
constexpr std::u16string_view kNoteLinesFoundFor = u"\t%s lines for %s (%s%%)";
constexpr std::u16string_view kNoteTextsNotRead = u"\t%s texts could not be read";

// For word counts held in 64 bits but stored in 32-bit fields: a total above 2147483647 is stored
// as 2147483647 rather than wrapping.
std::int32_t SaturatedI32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A negative horizon becomes 0 and one above kMaxHorizon becomes kMaxHorizon, so horizons stay
// within the positions TKwixLineWords fills on each side of the hit.
std::int16_t ClampedHorizon(std::int16_t horizon) {
  return static_cast<std::int16_t>(std::clamp<int>(horizon, 0, kMaxHorizon));
}

// The label of a run: the first four search words, then the first four
// context words each after "-".
std::u16string RunLabel(const TSearchWordItems& words, const TContextWordItems* context) {
  // Example: search words "cat" and "dog" with context word "big" give "cat, dog -big"; a fifth
  // search or context word is left out.
  std::u16string label;
  for (int i = 0; i < std::min(words.Count(), 4); ++i) {
    if (!label.empty()) label += u", ";
    label += words.GetSWR(i).typed;
  }
  if (context != nullptr)
    for (int i = 0; i < std::min(context->Count(), 4); ++i)
      label += u" -" + context->GetSWR(i).typed;
  return label;
}

}  // namespace

bool T_WholeKwixHolder::MakeConcordance(TSharedChosenFilesClass& texts,
                                        const TKwixSearchLists& lists, std::uint8_t type_of_list) {
  // The elapsed time passed to FinishRun runs from here to the end of the text loop, so
  // FinishRun's own sorting is not counted.
  const auto started = std::chrono::steady_clock::now();
  // The state of any earlier run is cleared first, so notes and not-read lists describe this run
  // only. This happens even when the check below then returns false.
  SetStopLevel(0);
  error_filename.clear();
  dudfiles.clear();
  texts_not_read.clear();
  NotFoundFilesForNotesList.clear();
  fTextFilesWithoutSearchWord.Clear();
  const std::int32_t count = texts.GetFileCount();
  if (LoggingOn()) Log("concordance of " + std::to_string(count) + " texts");
  // With no texts or no search words nothing is searched and the cleared lists stay empty.
  if (count == 0 || lists.search_words == nullptr || lists.search_words->Count() == 0) return false;

  // Settings are read again for each run, and the horizons are clamped before the list takes them.
  fSettings = Settings().GetConcSaveRec();
  fSettings.context_horizon_left = ClampedHorizon(fSettings.context_horizon_left);
  fSettings.context_horizon_right = ClampedHorizon(fSettings.context_horizon_right);
  fSettings.collocate_horizon_left = ClampedHorizon(fSettings.collocate_horizon_left);
  fSettings.collocate_horizon_right = ClampedHorizon(fSettings.collocate_horizon_right);
  fConcordanceList->ApplyConcSettings(fSettings);
  // Must come before the progress call and SearchesPlanned below, since it rebuilds fSWs and sets
  // the number of searches planned.
  CopySearchWords(*lists.search_words);
  if (ShowProgressNOutOfandMessageProc)
    ShowProgressNOutOfandMessageProc(0, count, fSWs->AllTypedSearchWordsAsOne());

  // One engine, set up once, serves every text of the run.
  TSearchAndDoEngine engine(true, ftextsettings.lcid);
  engine.SetCaseSensitive(case_sensitive);
  MainFile.list_type = type_of_list;
  TextTagHandler->LoadCurrentTextMarkers();
  TextTagHandler->ClearBeforeMulti_fileProcessing();
  fTotalTextsToProcess = count;
  fConcordanceList->sw_limit_reached = false;
  const std::u16string label = RunLabel(*fSWs, lists.context_words);
  SuggestedFilename = label;
  // A '/' would act as a folder separator in a file name, so each becomes '_': "and/or" gives
  // "and_or".
  std::replace(SuggestedFilename.begin(), SuggestedFilename.end(), u'/', u'_');
  if (LoggingOn()) Log("First search-word: \"" + ToUtf8(fSWs->GetSWR(0).typed) + "\"");

  // The total limit, in 64 bits: 2147483647 lines wanted per word (the
  // default) times several words.
  std::int64_t per_word = fSettings.entries_wanted_per_sw;
  if (per_word <= 0) per_word = std::numeric_limits<std::int32_t>::max();
  const std::int64_t total_wanted = static_cast<std::int64_t>(SearchesPlanned()) * per_word;

  bool ok = true;
  for (std::int32_t i = 0; i < count; ++i) {
    if (StopLevel() != 0) break;
    // Once the total is reached, the remaining texts are passed over without reading. The loop
    // does not break, so a stop request still ends it.
    if (LineCount() >= total_wanted) continue;
    if (ShowProgressNOutOfandMessageProc) ShowProgressNOutOfandMessageProc(i, count, u"");
    const TChosenFileDetailsFullRec d = texts.GetFullFileDetails(i);
    TKwixFileOutcome outcome;
    // False means a severe stop or an exception while reading. The run ends at once with ok false,
    // but FinishRun below still runs.
    if (!MadeOneFileConcordance(i, count, -1, d, engine, lists, outcome)) {
      ok = false;
      break;
    }
    // Texts that could not be read keep whatever counts texts already held for them.
    if (!outcome.read) continue;
    texts.SetConcordanceLines(i, outcome.lines);
    texts.SetWords(i, SaturatedI32(outcome.words));
    texts.SetWanted(i, outcome.wanted);
    texts.SetContentsKind(i, outcome.contents_kind);
  }
  // A severe stop raised anywhere in the run, not only through a text's result, makes the result
  // false.
  if (StopLevel() >= kSevereStopLevel) ok = false;
  FinishRun(type_of_list, count,
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                  started)
                .count());
  return ok;
}

bool T_WholeKwixHolder::MadeOneFileConcordance(std::int32_t fnumber, std::int32_t out_of,
                                               std::int32_t main_search_word_number,
                                               const TChosenFileDetailsFullRec& d,
                                               TSearchAndDoEngine& engine,
                                               const TKwixSearchLists& lists,
                                               TKwixFileOutcome& outcome) {
  (void)out_of;
  // Reset first, so an unread text reports read false and zero counts except lines.
  outcome = TKwixFileOutcome{};
  if (LoggingOn()) Log("TEXT FILE = " + ToUtf8(d.FullName()));
  // The text's entry is the last of the texts with lines while it is read:
  // its lines are numbered by it.
  fTextFilesWithSearchWord.Add(d);
  // The text's lines are counted as the growth of the list across this call.
  const std::int32_t lines_before = LineCount();
  // The first flag is set only for the first text. The first callback switches the list to Unicode
  // when a Unicode text meets a list not yet in Unicode. The second appends each file-handled
  // record to AllFileHandledInfo.
  TKwixBufferProcessor reader(
      *this, fnumber == 0, d, &engine, lists, ftextsettings.require_precomposed,
      main_search_word_number,
      [this](bool is_unicode) {
        if (is_unicode && !fConcordanceList->OperatingInUnicode()) ChangeAllToUnicode();
      },
      [this](const TFileHandledInfoRec& info, bool) { AllFileHandledInfo.Add(info); });
  bool read = false;
  try {
    // The reader gets the one-based text number; FinishText runs only after a full read.
    read = reader.SetupTheBuffer() && reader.ReadAndProcess(fnumber + 1);
    if (read) reader.FinishText();
  } catch (const std::exception& e) {
    // An error while making a line: the run cannot go on.
    if (LoggingOn()) Log("error in " + ToUtf8(d.FullName()) + ": " + e.what());
    // The provisional entry added above is taken off again, and error_filename names the text for
    // the caller.
    error_filename = d.FullName();
    fTextFilesWithSearchWord.Remove(fTextFilesWithSearchWord.Count() - 1);
    return false;
  }
  // Counted even when reading failed, since lines made before a failure stay in the list.
  outcome.lines = LineCount() - lines_before;
  if (!read) {
    // A severe stop while reading ends the run like an exception, without naming the text as not
    // read.
    if (StopLevel() >= kSevereStopLevel) {
      fTextFilesWithSearchWord.Remove(fTextFilesWithSearchWord.Count() - 1);
      return false;
    }
    // The text could not be read (missing, unreadable, empty, binary, or
    // failed part-way): it is named, lines it gave before failing stay,
    // and the run goes on.
    dudfiles.push_back(d.FullName());
    // When the reader gives no reason, kUnreadable is recorded.
    texts_not_read.push_back(
        {d.FullName(), reader.NotReadReason().value_or(TNotReadReason::kUnreadable)});
    if (fOnDudFile) fOnDudFile(d.FullName());
    // An unread text that still gave lines keeps its entry, since those lines are numbered by it.
    if (outcome.lines == 0) fTextFilesWithSearchWord.Remove(fTextFilesWithSearchWord.Count() - 1);
    return true;
  }
  outcome.read = true;
  outcome.words = engine.WordsCountedSoFar();
  // 2 marks a text that fails the selection, 1 one that passes.
  outcome.wanted = reader.FileHandledInfo.fails_selection ? 2 : 1;
  outcome.contents_kind = static_cast<std::uint8_t>(reader.Encoding());
  // The entry added at the start of this call, still the last one.
  TKwixFilenameEntryRecPlus& entry =
      fTextFilesWithSearchWord.At(fTextFilesWithSearchWord.Count() - 1).fData;
  entry.words_in_source_file = SaturatedI32(outcome.words);
  entry.hits_this_file = outcome.lines;
  entry.KindOfFile = outcome.contents_kind;
  entry.StillInConcordance = outcome.lines > 0;
  // Sums the words of every text read, saturating at 2147483647.
  fSettings.running_words = SaturatedI32(fSettings.running_words + outcome.words);
  // A text read without lines loses its entry. Only a text that passes the selection is booked as
  // a text without the search word.
  if (outcome.lines == 0) {
    if (outcome.wanted == 1) BookTextWithoutLines(d, outcome.words);
    fTextFilesWithSearchWord.Remove(fTextFilesWithSearchWord.Count() - 1);
  }
  return true;
}

void T_WholeKwixHolder::BookTextWithoutLines(const TChosenFileDetailsFullRec& d,
                                             std::int64_t words) {
  // Every such text counts in the total, but only the first kNotFoundNamesInNotes names are kept
  // for the notes.
  fTextFilesWithoutSearchWord.Add({d.file.julian_date, SaturatedI32(words), d.FullName()});
  if (NotFoundFilesForNotesList.size() < kNotFoundNamesInNotes)
    NotFoundFilesForNotesList.push_back(d.FullName());
}

void T_WholeKwixHolder::FinishRun(std::uint8_t type_of_list, std::int32_t chosen,
                                  std::int64_t elapsed_ms) {
  // After a severe stop the list is left without duplicate removal, notes, resort or timing.
  if (StopLevel() >= kSevereStopLevel) return;
  if (Settings().GetRemoveDuplicatesAutomatically(kToolConcordance) &&
      fConcordanceList->RemoveDuplicates() > 0)
    fConcordanceList->Zap(false);
  fConcordanceList->ListModified |= 0x08;
  // Example: 10 chosen texts with 2 not read give 8 in the based-on note.
  const std::int32_t read = chosen - static_cast<std::int32_t>(texts_not_read.size());
  StartStandardNotes(0, u"TXConcordanceList", FormatResource(TXBasedOnNmanyFiles, {ToU16(read)}));
  AddNotesOnSWResults();
  fTextFilesWithoutSearchWord.SortAlphabetically();
  const auto& sort = fSettings.sort;
  // The three sort keys from the settings are applied, each ascending, before the full resort.
  fConcordanceList->Set3Sorts(sort[0].code, sort[1].code, sort[2].code);
  fConcordanceList->TXSortSettings.ascending_orders = {true, true, true};
  fConcordanceList->CompleteResort(kConcColumnLine);
  TListTimings timings;
  // Only this list type's slot gets the time; the others stay as TListTimings sets them.
  timings.milliseconds[type_of_list] = elapsed_ms;
  AddATimingNote(type_of_list, timings);
}

void T_WholeKwixHolder::AddNotesOnSWResults() {
  // The hits are padded or cut to one per search word, so hits[i] exists for every i below
  // fSWs->Count().
  const std::vector<std::int32_t> hits = HitsPerSearchWord();
  fSWs->SetHits(hits);
  const std::int32_t lines = LineCount();
  AddOneDuringMainComputationNote(FormatResource(kNoteLinesFound, {ToU16(lines)}));
  // Per-word notes need at least one line, which also keeps the division below from dividing by
  // zero, and more than one word.
  if (lines > 0 && fSWs->Count() > 1) {
    for (int i = 0; i < fSWs->Count(); ++i) {
      // Multiplied in 64 bits and truncated: 7 hits of 9 lines give 700 / 9 = 77.
      const std::int64_t percent =
          static_cast<std::int64_t>(hits[static_cast<std::size_t>(i)]) * 100 / lines;
      AddOneDuringMainComputationNote(FormatResource(
          kNoteLinesFoundFor,
          {ToU16(hits[static_cast<std::size_t>(i)]), fSWs->GetSWR(i).typed, ToU16(percent)}));
    }
  }
}

void T_WholeKwixHolder::AddTextSettingsNotes() {
  // The base class's notes come first.
  TTextorinholder::AddTextSettingsNotes();
  fNotes.push_back(FormatResource(kNoteSearchWord, {fSWs->AllTypedSearchWordsAsOne()}));
  // Gives the total, then up to kNotFoundNamesInNotes names, then "etc." only when more texts
  // lacked the search word than names were kept.
  if (fTextFilesWithoutSearchWord.Count() > 0) {
    fNotes.push_back(
        FormatResource(kNoteNotFoundTotal, {ToU16(fTextFilesWithoutSearchWord.Count())}));
    for (const std::u16string& name : NotFoundFilesForNotesList)
      fNotes.push_back(FormatResource(kNoteNotFoundIn, {name}));
    if (fTextFilesWithoutSearchWord.Count() > static_cast<std::int32_t>(kNotFoundNamesInNotes))
      fNotes.emplace_back(kNoteEtc);
  }
  if (!texts_not_read.empty())
    fNotes.push_back(
        FormatResource(kNoteTextsNotRead, {ToU16(static_cast<long long>(texts_not_read.size()))}));
  fNotes.push_back(FormatResource(kNoteCharactersSaved, {ToU16(fSettings.characters_to_save)}));
  fNotes.push_back(FormatResource(kNoteContext, {fSettings.context_word}));
  fNotes.push_back(FormatResource(kNoteExcluding, {fSettings.exclusion_word}));
  fNotes.push_back(FormatResource(
      kNoteCollocateHorizons,
      {ToU16(fSettings.collocate_horizon_left), ToU16(fSettings.collocate_horizon_right)}));
  fNotes.push_back(FormatResource(kNoteContextHorizons, {ToU16(fSettings.context_horizon_left),
                                                         ToU16(fSettings.context_horizon_right)}));
  // The last note tells whether the list works in Unicode or single-byte format.
  fNotes.emplace_back(fConcordanceList->OperatingInUnicode() ? TXUnicode : TXSingleByteFormat);
}

}  // namespace tx
