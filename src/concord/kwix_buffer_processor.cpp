/*
 * Turns the hits that the search engine reports in one text file into concordance lines and adds
 * them to the shared holder. For each hit, DoSearchFound applies the per-word and total limits,
 * random sampling and close-hit rules; BuildLine cuts the saved line and its word positions;
 * PassesFilters runs the exclusion and context words over a window of the line; and SetTagContext
 * and KeepHit finish and store the record. SearchChunk searches the search words one after another
 * within each chunk. fKeptWordNums carries each word's hit word numbers across chunks, and
 * fWaitingForUnitEnd holds rows until DoWordCount reports the lengths of their units.
 * RereadKnownEntry instead reads a narrow window around an existing record, and
 * ProcessAChunkOfFile rebuilds that one record.
 */
#include "concord/kwix_buffer_processor.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "base/log.h"
#include "base/utf16.h"
#include "concord/kwix_line_words.h"
#include "concord/whole_kwix_holder.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"
#include "texts/character_classes.h"
#include "texts/text_encoding.h"

namespace tx {

namespace {

// A stop of this level or more makes the chunk fail.
constexpr std::uint8_t kSevereStopLevel = 2;
// fWaitingForUnitEnd holds one list of waiting rows per search unit.
constexpr std::size_t kUnits = kSearchUnits;

// The horizon is clamped to 0..kMaxHorizon and turned into a word index left of the hit, e.g.
// horizon 5 gives kHitPositionIndex - 5, and a negative horizon gives the hit's own index.
int LeftIndex(std::int16_t horizon) {
  return kHitPositionIndex - std::clamp<int>(horizon, 0, kMaxHorizon);
}
int RightIndex(std::int16_t horizon) {
  return kHitPositionIndex + std::clamp<int>(horizon, 0, kMaxHorizon);
}

// Clamps to T's range instead of wrapping, e.g. Saturated<std::int16_t>(40000) = 32767 and
// Saturated<std::uint32_t>(-1) = 0.
template <typename T>
T Saturated(std::int64_t value) {
  return static_cast<T>(std::clamp<std::int64_t>(value, std::numeric_limits<T>::min(),
                                                 std::numeric_limits<T>::max()));
}

// Whether a typed search word holds tag markup ("<NN*>WORK", "<b>").
bool ContainsTagMarkup(std::u16string_view typed) {
  // A '<' with a '>' somewhere after it is enough; "a>b<c" has no such pair and gives false.
  const std::size_t open = typed.find(u'<');
  return open != std::u16string_view::npos && typed.find(u'>', open) != std::u16string_view::npos;
}

// The kept tag classes lie strictly between the markup class and the marker class. RecordTags
// turns class c into tag index c - kClassKeptTagBase.
bool IsKeptTagClass(std::uint16_t cls) { return cls > kClassMarkup && cls < kClassMarker; }

}  // namespace

// Horizons become word indices once, here. The context and exclusion engines are built only when
// their setting is on and their list is non-empty. A non-zero exact gap on the context list
// overrides the one in the settings.
TKwixBufferProcessor::TKwixBufferProcessor(
    T_WholeKwixHolder& holder, bool is_first_file, const TChosenFileDetailsFullRec& text,
    TSearchAndDoEngine* engine, const TKwixSearchLists& lists, bool requiring_precomposed,
    std::int32_t main_search_word_number, TOnUnicodeChangeEvent on_unicode_change,
    TUpdateAllFileHandledInfoEvent on_file_handled)
    : TBufferProcessor(holder.ftextsettings, is_first_file, Settings().GetMaySaveTXBufferFile(),
                       requiring_precomposed, kConcordanceListType, text, *holder.TextTagHandler,
                       std::move(on_unicode_change), std::move(on_file_handled)),
      fHolder(holder),
      fSearchAndDoEngine(engine),
      fLists(lists),
      fThis_text_file(text),
      DoingSWsOneAtATime(main_search_word_number >= 0),
      fMainSearchWordNumber(main_search_word_number) {
  const TConcSettingsRec32& settings = holder.fSettings;
  // A negative gap turns the close-hit checks off.
  allowed_last_word_gap = settings.avoid_hits_within_words;
  Checking_avoid_hits_within_X_chars = allowed_last_word_gap >= 0;
  fRandomising = Settings().GetRandomising();
  // The random range is at least 1, which keeps every hit.
  fRandomRange = std::max(Settings().GetRandomRange(), 1);
  fCharactersToSaveonDisk = std::max<std::int32_t>(settings.characters_to_save, 1);
  fStopAt = settings.stop_at_level;
  fSkipPunctuation = settings.skip_punctuation;
  fContextLeft = LeftIndex(settings.context_horizon_left);
  fContextRight = RightIndex(settings.context_horizon_right);
  fCollocLeft = LeftIndex(settings.collocate_horizon_left);
  fCollocRight = RightIndex(settings.collocate_horizon_right);
  const std::uint32_t lcid = holder.ftextsettings.lcid;
  fContextActive =
      settings.context_active && lists.context_words != nullptr && lists.context_words->Count() > 0;
  if (fContextActive) {
    fExactGap = lists.context_words->fExactGapRequired != 0 ? lists.context_words->fExactGapRequired
                                                            : settings.exact_context_gap;
    fContextEngine = std::make_unique<TAdditionalSearchAndDoEngine>(true, lcid);
    fContextEngine->SetCaseSensitive(holder.case_sensitive);
    fContextEngine->SetContext_exact_gap_required(fExactGap);
  }
  fExclusionActive = settings.exclusion_active && lists.exclusion_words != nullptr &&
                     lists.exclusion_words->Count() > 0;
  if (fExclusionActive) {
    fExclusionEngine = std::make_unique<TAdditionalSearchAndDoEngine>(true, lcid);
    fExclusionEngine->SetCaseSensitive(holder.case_sensitive);
  }
  // The per-word arrays are indexed by search-word number and sized to the holder's word count.
  fSearchWords = holder.fSWs->Count();
  fFirstRowOfWord.assign(static_cast<std::size_t>(fSearchWords), 0);
  fKeptWordNums.resize(static_cast<std::size_t>(fSearchWords));
  fWaitingForUnitEnd.resize(kUnits);
}

TKwixBufferProcessor::~TKwixBufferProcessor() = default;

// The base setup runs first, because these flags override whatever it chose. The word count before
// the chunk restarts at 0 for the new text.
bool TKwixBufferProcessor::SetupTheBuffer() {
  const bool ok = TBufferProcessor::SetupTheBuffer();
  // Lines show the text as it is: punctuation, ignored tags and tag-file
  // tags stay in the chunk (marked, not blanked); words are found from the
  // classes, which blanking does not change.
  Removing_Punctuation = false;
  Removing_IgnoreTags = false;
  Retaining_Section_Starts = TagHandler().HasSectionTags() || TagHandler().HasMediaTags();
  // The engine begins its per-text counts here; FinishText closes them.
  if (fSearchAndDoEngine != nullptr) fSearchAndDoEngine->StartText();
  fWordsBeforeChunk = 0;
  return ok;
}

void TKwixBufferProcessor::FinishText() {
  if (fSearchAndDoEngine != nullptr) fSearchAndDoEngine->EndText();
}

void TKwixBufferProcessor::HandleTextStatsAtEndOfBuffer(std::int32_t chunk_number,
                                                        std::int32_t total_chunks) {
  if (LoggingOn()) {
    char line[96];
    std::snprintf(line, sizeof line, "End of buffer %d of %d: hits so far = %d", chunk_number,
                  total_chunks, fHolder.LineCount());
    Log(line);
  }
}

// A negative file number together with a known entry means RereadKnownEntry is running, so the
// chunk rebuilds that one record instead of being searched. Returns false once the stop level
// reaches kSevereStopLevel.
bool TKwixBufferProcessor::ProcessAChunkOfFile(std::int32_t filenum, std::int32_t /*chunknum*/,
                                               std::int32_t /*chunks_to_do*/) {
  if (StopLevel() >= kSevereStopLevel) {
    if (LoggingOn()) Log("**** stopping = " + std::to_string(StopLevel()));
    return false;
  }
  if (filenum < 0 && fKnownEntry != nullptr) {
    const std::size_t at = PlaceOfKnownHit(*fKnownEntry);
    // Tag positions are cleared because BuildLine appends to them. An existing tag context is
    // kept, so the record's sort keys stay the same.
    fKnownEntry->tag_positions_in_line = {};
    (void)BuildLine(*fKnownEntry, at, fKnownEntry->hit_characters);
    if (fKnownEntry->tag_context.empty()) SetTagContext(*fKnownEntry);
    fKnownEntryRebuilt = true;
  } else if (fSearchAndDoEngine != nullptr) {
    SearchChunk();
  }
  return StopLevel() < kSevereStopLevel;
}

// For each search word (or only the main one), the first row of its pass is recorded so that
// RemoveCloseHitsAcrossWords knows which rows are new. Words that already have their wanted hits
// are skipped, and the loop ends at any non-zero stop level.
void TKwixBufferProcessor::SearchChunk() {
  TSearchAndDoEngine& engine = *fSearchAndDoEngine;
  // The text's entry is the last of the list of texts with lines.
  fCurrent_filenum = fHolder.fTextFilesWithSearchWord.Count();
  TSearchChunk chunk;
  chunk.text = Text();
  chunk.classes = Classes();
  chunk.file_byte_pos = FileBytePos();
  chunk.file_size = FileSize();
  chunk.skip_punctuation = fSkipPunctuation;
  const TextMarkerCounts& markers = BufferDetails.Arr_OfTextMarkersFound;
  std::copy_n(markers.begin(), std::min(markers.size(), chunk.markers_found.size()),
              chunk.markers_found.begin());
  chunk.byte_of_character = [this](std::size_t index) { return ByteOfCharacter(index); };
  // This count from before the chunk lets DoSearchFound number a hit for which the engine gave no
  // word number.
  fWordsBeforeChunk = engine.WordsCountedSoFar();
  engine.PrepareForConcordancing(
      chunk, [this](const TSearchFound_Rec& found) { return DoSearchFound(found); },
      [this](TSearchUnit unit, std::int32_t number, std::int32_t length) {
        DoWordCount(unit, number, length);
      });
  for (std::int32_t i = 0; i < fSearchWords && StopLevel() == 0; ++i) {
    if (DoingSWsOneAtATime && i != fMainSearchWordNumber) continue;
    fFirstRowOfWord[static_cast<std::size_t>(i)] = fHolder.LineCount();
    ProcessMessages();
    // ProcessMessages runs before this check, so a stop requested meanwhile ends the loop at the
    // next word.
    if (fHolder.HitsCounted(i) >= HitsWanted(i)) continue;
    // The last line kept for this word in this text, in an earlier chunk
    // too: close hits across a chunk boundary are close hits.
    const std::vector<std::int32_t>& kept = fKeptWordNums[static_cast<std::size_t>(i)];
    last_hit_word_num = kept.empty() ? kNoHitYet : kept.back();
    fCurrentSw = i;
    engine.ClearChunkTextStats();
    engine.SearchAndDo(*fHolder.fSWs, i);
    // Close hits between different words can only occur when there are several words.
    if (Checking_avoid_hits_within_X_chars && fSearchWords > 1)
      RemoveCloseHitsAcrossWords(i, fFirstRowOfWord[static_cast<std::size_t>(i)]);
  }
  // Section starts of this chunk reach the lines of later chunks.
  if (!SectionStarts.empty()) fLastSectionStart = SectionStarts.back();
}

// A non-positive global limit means no limit (the int32 maximum), and a word's own positive limit
// can only lower it. For example, a global limit of 0 with an own limit of 50 gives 50, while a
// global limit of 100 with an own limit of 200 gives 100.
std::int64_t TKwixBufferProcessor::HitsWanted(std::int32_t sw_index) const {
  std::int64_t wanted = fHolder.fSettings.entries_wanted_per_sw;
  if (wanted <= 0) wanted = std::numeric_limits<std::int32_t>::max();
  const std::int32_t own = fHolder.fSWs->GetSWR(sw_index).wanted;
  if (own > 0) wanted = std::min<std::int64_t>(wanted, own);
  return wanted;
}

// The limit is lines in the holder against planned searches times the per-word limit.
bool TKwixBufferProcessor::TotalLimitReached() const {
  std::int64_t wanted = fHolder.fSettings.entries_wanted_per_sw;
  if (wanted <= 0) wanted = std::numeric_limits<std::int32_t>::max();
  // 64 bits: the default 2147483647 per word times several words.
  return fHolder.LineCount() >= static_cast<std::int64_t>(fHolder.SearchesPlanned()) * wanted;
}

// Returns true only when the hit became a line. The checks run from cheapest to dearest, and only
// the limit checks tell the engine to stop.
bool TKwixBufferProcessor::DoSearchFound(const TSearchFound_Rec& found) {
  const std::int32_t sw = found.sw_index;
  if (sw < 0 || sw >= fSearchWords) return false;
  // The per-word limit first: the hit that passes it is counted and marks
  // the limit reached even when it also reaches the total limit (as with a
  // single search word).
  std::int32_t& counted = fHolder.HitsCounted(sw);
  if (counted >= HitsWanted(sw)) {
    // The word has all the lines wanted: this hit is counted, none more
    // is sought in this pass.
    if (counted < std::numeric_limits<std::int32_t>::max()) ++counted;
    fHolder.SetSearchWordLimitReached();
    fSearchAndDoEngine->FoundEnough();
    return false;
  }
  if (TotalLimitReached()) {
    fSearchAndDoEngine->FoundEnough();
    return false;
  }
  // Each hit is kept only when the draw is 0, so a range of 10 keeps about one hit in ten.
  if (fRandomising && fRandomRange > 1 &&
      std::uniform_int_distribution<std::int32_t>(0, fRandomRange - 1)(fRandom) != 0)
    return false;
  if (found.offset < 0 || static_cast<std::size_t>(found.offset) >= Text().size()) return false;
  // When the engine gives no word number, it is derived, e.g. 1000 words before the chunk plus
  // word_in_chunk 4 gives 1005.
  const std::int64_t word_num = found.stats.number[kUnitWord] > 0
                                    ? found.stats.number[kUnitWord]
                                    : fWordsBeforeChunk + found.word_in_chunk + 1;
  // Close hits: a hit too near the last one kept in this pass.
  if (Checking_avoid_hits_within_X_chars && last_hit_word_num != kNoHitYet &&
      word_num - last_hit_word_num <= allowed_last_word_gap)
    return false;

  TKwixEntryRec rec;
  rec.extras = found.stats;
  rec.ExtraKwixEntryDatNum = 2;
  const auto offset = static_cast<std::size_t>(found.offset);
  rec.byte_position = Saturated<std::uint32_t>(ByteOfCharacter(offset));
  rec.byte_size_of_file = FileSize();
  rec.percent_of_file = found.percent_of_file;
  rec.has_percent = true;
  rec.word_num = Saturated<std::int32_t>(word_num);
  rec.filename_num_original = fCurrent_filenum;
  rec.hit_characters = found.length;
  rec.sw_contains_a_tag = ContainsTagMarkup(fHolder.fSWs->GetSWR(sw).typed);
  // Any exception from building or filtering the line is rethrown with context, so the caller sees
  // which step failed.
  try {
    const TKwixLineWords words = BuildLine(rec, offset, found.length);
    if (!PassesFilters(rec, words)) return false;
    SetTagContext(rec);
    KeepHit(std::move(rec), sw);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("problem copying a concordance line: ") + e.what());
  }
  return true;
}

// The collocate lists reach out to the widest of the fixed, context and collocate horizons,
// stopping where the line's words end. Words left of the fixed positions are stored nearest first.
// RecordTags must run before the text is moved into rec, and the returned words are what
// PassesFilters reads.
TKwixLineWords TKwixBufferProcessor::BuildLine(TKwixEntryRec& rec, std::size_t offset,
                                               std::int32_t hit_length) {
  // A chunk whose limit reaches the file size holds the end of the text, so the line may stop
  // short there.
  const bool chunk_ends_text = BufferDetails.chunk_limit >= FileSize();
  TKwixSavedLine line =
      CutSavedLine(Text(), Classes(), offset, fCharactersToSaveonDisk, chunk_ends_text);
  TKwixLineWords words(line.text, line.classes, line.midpoint, hit_length, line.ends_text);
  rec.midpoint = Saturated<std::int16_t>(line.midpoint);
  // The characters the line holds (fewer than the setting where the text
  // ends sooner): readers check the line against it.
  rec.conc_line_chars = static_cast<std::int32_t>(line.text.size());
  for (int k = 0; k < kFixedSortPositions; ++k)
    rec.fixed_sort_positions[static_cast<std::size_t>(k)] = words.At(kFirstFixedSortIndex + k);
  const int left = std::min({kFirstFixedSortIndex, fContextLeft, fCollocLeft});
  const int right =
      std::max({kFirstFixedSortIndex + kFixedSortPositions - 1, fContextRight, fCollocRight});
  rec.other_left_collocs.clear();
  for (int i = kFirstFixedSortIndex - 1; i >= left && words.Reaches(i); --i)
    rec.other_left_collocs.push_back(words.At(i));
  rec.other_right_collocs.clear();
  for (int i = kFirstFixedSortIndex + kFixedSortPositions; i <= right && words.Reaches(i); ++i)
    rec.other_right_collocs.push_back(words.At(i));
  // RecordTags also copies the line's classes into fLineClasses, which PassesFilters depends on.
  RecordTags(rec, line.text, line.classes);
  rec.tag_positions_in_line.centre_sw_position = line.midpoint;
  rec.conc_line = std::move(line.text);
  return words;
}

// Both filters search a window made from the context horizons, which TKwixLineWords may cut short
// at fStopAt. One exclusion item found anywhere rejects the line. Context items need either one
// match or a match for every item, and each accepted context word is stored with its length in
// other_context_words.
bool TKwixBufferProcessor::PassesFilters(TKwixEntryRec& rec, const TKwixLineWords& words) {
  if (!fExclusionActive && !fContextActive) return true;
  const auto [first, limit] = words.Window(fContextLeft, fContextRight, fStopAt);
  const std::u16string_view line = rec.conc_line;
  // The classes of the line again (the line's text was moved into rec).
  const std::span<const std::uint16_t> classes = fLineClasses;
  const auto window_text =
      line.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(limit - first));
  const auto window_classes =
      classes.subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(limit - first));
  if (fExclusionActive) {
    const TExclusionWordItems& items = *fLists.exclusion_words;
    for (int i = 0; i < items.Count(); ++i) {
      bool found = false;
      fExclusionEngine->SearchWindow(window_text, window_classes, items, i,
                                     [&](const TSearchFound_Rec&) { return found = true; });
      if (found) {
        if (LoggingOn()) Log("excluded in " + ToUtf8(window_text));
        return false;
      }
    }
  }
  if (!fContextActive) return true;
  const TContextWordItems& items = *fLists.context_words;
  const bool all_required = items.fAllContextWordsRequired;
  // With an exact gap, only a context word starting at the word that far
  // from the hit (within one character) counts.
  std::int32_t expected = -1;
  // For example, a gap of 2 looks for the word at kHitPositionIndex + 2. If the line does not
  // reach it, or it starts outside the window, the line fails.
  if (fExactGap != 0) {
    const int index = kHitPositionIndex + fExactGap;
    if (!words.Reaches(index)) return false;
    expected = words.FirstChar(index) - first;
    if (expected < 0 || expected >= limit - first) return false;
  }
  fContextEngine->SetExpectedStart(expected);
  const std::int32_t hit_first = rec.midpoint;
  const std::int32_t hit_limit = rec.midpoint + rec.hit_characters;
  struct Found {
    std::int32_t at;
    std::int32_t length;
  };
  std::vector<Found> details;
  // With all items required, the loop ends at the first item with no match; otherwise it ends at
  // the first item with a match. The starting value covers the case where every item is searched
  // without the loop breaking early.
  bool passes = all_required;
  for (int i = 0; i < items.Count(); ++i) {
    bool accepted = false;
    fContextEngine->SearchWindow(window_text, window_classes, items, i,
                                 [&, window_first = first](const TSearchFound_Rec& f) {
                                   const std::int32_t at = window_first + f.offset;
                                   // The hit itself is no context.
                                   if (at >= hit_first && at + f.length <= hit_limit) return false;
                                   // The engine offset is relative to the window, like expected,
                                   // so a match starting one character early or late still counts.
                                   if (expected >= 0 && std::abs(f.offset - expected) > 1)
                                     return false;
                                   details.push_back({at, f.length});
                                   accepted = true;
                                   return true;
                                 });
    if (!all_required && accepted) {
      passes = true;
      break;
    }
    if (all_required && !accepted) {
      passes = false;
      break;
    }
  }
  if (LoggingOn())
    Log(std::string(passes ? "*** FOUND in " : "not found in ") + ToUtf8(window_text));
  if (!passes) return false;
  // Only matches that map to a word index within the collocate positions are stored.
  for (const Found& d : details) {
    const int index = words.IndexOfCharacter(d.at);
    if (index < 0 || index >= kCollocatePositions) continue;
    TSortInfoRec r = words.At(index);
    r.coll_length = Saturated<std::int16_t>(d.length);
    rec.other_context_words.push_back(r);
  }
  return true;
}

// Each run of one kept tag class becomes one tag, e.g. characters 10..13 with class
// kClassKeptTagBase + 2 give tag_position 10, used_length 4 and tag_number 3. Colours come from
// the tag file when it has that tag. fLineTagTexts holds each tag's text at the same index as its
// tag record, which SetTagContext relies on.
void TKwixBufferProcessor::RecordTags(TKwixEntryRec& rec, std::u16string_view text,
                                      std::span<const std::uint16_t> classes) {
  fLineClasses.assign(classes.begin(), classes.end());
  fLineTagTexts.clear();
  const std::vector<TextTagRec>& keep = TagHandler().TagfileTags(TTagHandlerOperation::ttho_keep);
  for (std::size_t k = 0; k < classes.size();) {
    const std::uint16_t c = classes[k];
    if (!IsKeptTagClass(c)) {
      ++k;
      continue;
    }
    std::size_t j = k + 1;
    while (j < classes.size() && classes[j] == c) ++j;
    TTagPositionRec tag;
    tag.used_length = Saturated<std::int16_t>(static_cast<std::int64_t>(j - k));
    tag.tag_position = Saturated<std::int16_t>(static_cast<std::int64_t>(k));
    const std::size_t n = c - kClassKeptTagBase;
    tag.tag_number = Saturated<std::int16_t>(static_cast<std::int64_t>(n) + 1);
    if (n < keep.size()) {
      tag.tag_colours = {static_cast<std::int32_t>(keep[n].FromSwapFile.foreground_colour),
                         static_cast<std::int32_t>(keep[n].FromSwapFile.background_colour)};
    }
    rec.tag_positions_in_line.tags.push_back(tag);
    fLineTagTexts.emplace_back(text.substr(k, j - k));
    k = j;
  }
}

void TKwixBufferProcessor::SetTagContext(TKwixEntryRec& rec) {
  rec.tag_context.clear();
  rec.tag_context_distance_from_SW = 0;
  rec.tag_context_sort_Ptrpos = 0;
  // With section or media tags, the context is the text of the latest section start at or before
  // the hit's byte, and the distance is in bytes, e.g. a start at 5000 and a hit at 5230 give 230.
  if (BufferDetails.HasSectionTags || BufferDetails.HasMediaTags) {
    // The last section start at or before the hit.
    const TSectionStart* last = fLastSectionStart ? &*fLastSectionStart : nullptr;
    for (const TSectionStart& s : SectionStarts)
      if (s.byte_position <= rec.byte_position) last = &s;
    if (last != nullptr) {
      rec.tag_context = last->text;
      rec.tag_context_distance_from_SW = Saturated<std::int32_t>(
          static_cast<std::int64_t>(rec.byte_position) - last->byte_position);
    }
    return;
  }
  // Otherwise the "on" tags and the nearest unique tag before the hit.
  const std::vector<TextTagRec>& keep = TagHandler().TagfileTags(TTagHandlerOperation::ttho_keep);
  const auto& tags = rec.tag_positions_in_line.tags;
  // Walking from the last tag back toward the start, only tags at or before the hit are used. On
  // tags are prepended, and the first unique tag is prepended and ends the walk, recording its
  // character distance from the hit.
  for (std::size_t k = tags.size(); k-- > 0;) {
    const TTagPositionRec& tag = tags[k];
    if (tag.tag_position > rec.midpoint) continue;
    const auto n = static_cast<std::size_t>(tag.tag_number - 1);
    if (n >= keep.size() || k >= fLineTagTexts.size()) continue;
    const TTag_OnOffUnique type = keep[n].FromSwapFile.tag_type;
    if (type == TTag_OnOffUnique::on_tag) {
      rec.tag_context.insert(0, fLineTagTexts[k]);
      rec.tag_context_sort_Ptrpos = Saturated<std::uint8_t>(static_cast<std::int64_t>(k));
    } else if (type == TTag_OnOffUnique::unique_tag) {
      rec.tag_context.insert(0, fLineTagTexts[k]);
      rec.tag_context_distance_from_SW = rec.midpoint - tag.tag_position;
      break;
    }
  }
}

// The new line's row is the holder's line count before AddLine. Counting saturates at the int32
// maximum.
void TKwixBufferProcessor::KeepHit(TKwixEntryRec&& rec, std::int32_t sw_index) {
  last_hit_word_num = rec.word_num;
  fKeptWordNums[static_cast<std::size_t>(sw_index)].push_back(rec.word_num);
  std::int32_t& counted = fHolder.HitsCounted(sw_index);
  if (counted < std::numeric_limits<std::int32_t>::max()) ++counted;
  rec.sw_number = sw_index;
  rec.textfile_date = fThis_text_file.file.date_time;
  // Each line waits for the ends of its sentence, paragraph, heading and
  // section, which give their lengths.
  const std::int32_t row = fHolder.LineCount();
  // The row waits in every unit list from index 1 up; DoWordCount ignores word reports.
  for (std::size_t u = 1; u < kUnits; ++u) fWaitingForUnitEnd[u].push_back(row);
  // The line gets its search word as category only when there are several words or they are
  // searched one at a time.
  const bool named = fSearchWords > 1 || DoingSWsOneAtATime;
  const std::u16string category = named ? fHolder.fSWs->GetSWR(sw_index).typed : std::u16string();
  fHolder.AddLine(std::move(rec), category);
}

// For each row waiting on this unit: a row past the list's end is dropped; a row whose number
// equals the reported one gets the length as out_of; any row with a number at or below the
// reported one leaves the list. For example, with rows in sentences 7 and 8 waiting, a report for
// sentence 7 with length 20 sets 20 on the first row, which leaves, and the second keeps waiting.
void TKwixBufferProcessor::DoWordCount(TSearchUnit unit, std::int32_t number, std::int32_t length) {
  const auto u = static_cast<std::size_t>(unit);
  if (u == kUnitWord || u >= kUnits) return;
  std::vector<std::int32_t>& waiting = fWaitingForUnitEnd[u];
  std::erase_if(waiting, [&](std::int32_t row) {
    if (row >= fHolder.LineCount()) return true;
    TKwixEntryRec& rec = fHolder.LineRec(row);
    const std::int32_t own = rec.extras.number[u];
    if (own == number) rec.extras.out_of[u] = length;
    // A unit that ended before this one will not be reported again.
    return own <= number;
  });
}

// The rows from first_row_of_word on are this pass's lines, in ascending row order, which the
// lower_bound over doomed below requires. For example, with a gap of 3 and another word's numbers
// {40, 48}, a hit at word 50 searches from 47, finds 48 and is removed. The word's own list is cut
// back by the pass's count and refilled with the surviving numbers.
void TKwixBufferProcessor::RemoveCloseHitsAcrossWords(std::int32_t sw_index,
                                                      std::int32_t first_row_of_word) {
  const std::int32_t count = fHolder.LineCount();
  // Whether another word kept a line of this text within the gap, on
  // either side (the word numbers of each word's lines ascend).
  auto near_another = [&](std::int64_t w) {
    for (std::size_t j = 0; j < fKeptWordNums.size(); ++j) {
      if (static_cast<std::int32_t>(j) == sw_index) continue;
      const std::vector<std::int32_t>& nums = fKeptWordNums[j];
      const auto at = std::lower_bound(nums.begin(), nums.end(), w - allowed_last_word_gap);
      if (at != nums.end() && *at <= w + allowed_last_word_gap) return true;
    }
    return false;
  };
  std::vector<std::int32_t> doomed;
  std::vector<std::int32_t> kept_nums;
  for (std::int32_t row = first_row_of_word; row < count; ++row) {
    const std::int32_t w = fHolder.LineRec(row).word_num;
    if (near_another(w)) {
      doomed.push_back(row);
    } else {
      kept_nums.push_back(w);
    }
  }
  // This pass's word numbers are the last of the word's list.
  std::vector<std::int32_t>& own = fKeptWordNums[static_cast<std::size_t>(sw_index)];
  own.resize(own.size() - static_cast<std::size_t>(count - first_row_of_word));
  own.insert(own.end(), kept_nums.begin(), kept_nums.end());
  if (doomed.empty()) return;
  fHolder.RemoveLines(doomed);
  // The rows waiting for unit ends move down past the removed ones.
  for (std::vector<std::int32_t>& waiting : fWaitingForUnitEnd) {
    std::vector<std::int32_t> kept;
    for (std::int32_t row : waiting) {
      // Each waiting row moves down by the number of removed rows before it, e.g. with {4, 6}
      // removed, row 7 becomes 5 and row 5 becomes 4.
      const auto below = std::lower_bound(doomed.begin(), doomed.end(), row);
      if (below != doomed.end() && *below == row) continue;
      kept.push_back(row - static_cast<std::int32_t>(below - doomed.begin()));
    }
    waiting = std::move(kept);
  }
}

// When the chunk has no exact map, the byte is estimated by proportion: for example, chunk bytes
// 1000..3000, 500 characters and index 125 give 1000 + 2000 * 125 / 500 = 1500. In UTF-16 the
// result is rounded down to an even byte.
std::int64_t TKwixBufferProcessor::ByteOfCharacter(std::size_t index) const {
  if (const std::optional<std::int64_t> exact = FileByteOfCharacter(index)) return *exact;
  // The chunk no longer maps character by character (entities replaced,
  // characters composed, a double-byte code page, a pre-parsed UTF-8
  // text): the place by proportion within the chunk's bytes, at a whole
  // code unit.
  std::int64_t first = BufferDetails.chunk_start;
  // A chunk starting at byte 0 begins after any signature or UTF-8 byte-order mark.
  if (first == 0)
    first = FileSignatureBytes > 0 ? FileSignatureBytes : FileHandledInfo.utf8_mark ? 3 : 0;
  const std::int64_t limit = std::max(BufferDetails.chunk_limit, first);
  const auto chars = static_cast<std::int64_t>(std::max<std::size_t>(Text().size(), 1));
  const std::int64_t unit = IsUtf16(Encoding()) ? 2 : 1;
  const std::int64_t offset =
      static_cast<std::int64_t>((static_cast<long double>(limit - first) * index) / chars);
  return first + offset / unit * unit;
}

// The binary search assumes bytes do not decrease as characters advance. A byte before the first
// character, or an empty text, gives 0.
std::size_t TKwixBufferProcessor::CharacterAtByte(std::int64_t byte) const {
  const std::size_t n = Text().size();
  if (n == 0) return 0;
  // Bytes grow with characters: the last character starting at or before
  // the byte.
  std::size_t low = 0;
  std::size_t high = n;
  while (high - low > 1) {
    const std::size_t mid = low + (high - low) / 2;
    if (ByteOfCharacter(mid) <= byte) {
      low = mid;
    } else {
      high = mid;
    }
  }
  return low;
}

// The hit's text is taken from the saved line at midpoint and checked at the estimated place. If
// it is not there, the nearest occurrence on either side is used, with ties going to the later
// one, e.g. with the estimate at 100, an occurrence at 104 against one at 97 gives 97.
std::size_t TKwixBufferProcessor::PlaceOfKnownHit(const TKwixEntryRec& rec) const {
  const std::size_t at = CharacterAtByte(rec.byte_position);
  const std::u16string_view text(Text().data(), Text().size());
  const std::u16string_view line = rec.conc_line;
  if (rec.midpoint < 0 || rec.hit_characters <= 0 ||
      static_cast<std::size_t>(rec.midpoint) + static_cast<std::size_t>(rec.hit_characters) >
          line.size())
    return at;
  const std::u16string_view hit = line.substr(static_cast<std::size_t>(rec.midpoint),
                                              static_cast<std::size_t>(rec.hit_characters));
  if (text.substr(at, hit.size()) == hit) return at;
  // A position found by proportion (a chunk that did not map character by
  // character): the occurrence of the hit's own text nearest to it.
  const std::size_t after = text.find(hit, at);
  const std::size_t before = at == 0 ? std::u16string_view::npos : text.rfind(hit, at - 1);
  if (after == std::u16string_view::npos) return before == std::u16string_view::npos ? at : before;
  if (before == std::u16string_view::npos) return after;
  return after - at <= at - before ? after : before;
}

// For example, 200 characters give a reach of 200 * 3 + 512 = 1112 bytes, a read starting 1112
// bytes before the hit (never below 0) and a spare buffer of 2226. Returns true only when
// ProcessAChunkOfFile actually rebuilt the record. fKnownEntry is cleared afterwards so later
// chunks are searched normally.
bool TKwixBufferProcessor::RereadKnownEntry(TKwixEntryRec& rec, std::int32_t chars_to_save,
                                            bool& reached_file_end) {
  fCharactersToSaveonDisk = std::max(chars_to_save, 1);
  // One window around the hit: room for the characters to save on each
  // side in any encoding (up to three bytes a UTF-16 unit in UTF-8).
  const std::int64_t reach = static_cast<std::int64_t>(fCharactersToSaveonDisk) * 3 + 512;
  const std::int64_t from = std::max<std::int64_t>(rec.byte_position - reach, 0);
  fReadTheWholeFile = false;
  StartReadingFrom = static_cast<std::uint32_t>(std::min<std::int64_t>(from, UINT32_MAX));
  SpareBufferSize = Saturated<std::int32_t>(2 * reach + 2);
  KnownBytePosition = rec.byte_position;
  fKnownEntry = &rec;
  fKnownEntryRebuilt = false;
  const bool ok = ReadAndProcess(-1);
  fKnownEntry = nullptr;
  reached_file_end = BufferDetails.chunk_limit >= FileSize();
  return ok && fKnownEntryRebuilt;
}

}  // namespace tx
