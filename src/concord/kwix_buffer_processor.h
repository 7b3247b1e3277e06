#ifndef TX_CONCORD_KWIX_BUFFER_PROCESSOR_H_
#define TX_CONCORD_KWIX_BUFFER_PROCESSOR_H_

// TKwixBufferProcessor: reads one text for a concordance. The run's engine
// seeks each search word in every prepared chunk; each match it reports
// (DoSearchFound) is turned into a concordance line or dropped:
//
//   limits     the total limit, keeping one hit in N, the per-word limit
//   the line   the saved line around the hit, the 102 word positions with
//              the boundary after each word, the hit's byte position in
//              its file and its place in words, sentences, paragraphs...
//   filters    exclusion words and context words within the context
//              horizons (stopped at the stop-at boundary; a context word
//              at an exact gap), hits too close to the previous one
//   the entry  tags in the line, the tag context, the unit lengths filled
//              in once each unit ends (DoWordCount)
//
// After each search word's pass over a chunk, lines of that word that
// stand too close after a line of an earlier word are removed ("avoid hits
// within X words" across search words).
//
// The processor can also re-read one known line from its source file
// (RereadKnownEntry), so that a line can be grown from the text.
//
// Threading: one processor serves one text on the calling thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "concord/kwix_entry_rec.h"
#include "concord/kwix_line_words.h"
#include "concord/kwix_search_lists.h"
#include "search/search_and_do_engine.h"
#include "texts/buffer_processor.h"

namespace tx {

class T_WholeKwixHolder;

class TKwixBufferProcessor : public TBufferProcessor {
 public:
  // `engine`: the run's engine (not owned). `main_search_word_number`:
  // -1 to seek every search word, else the only word's index (one word at
  // a time). REQUIRES: holder, engine and lists outlive the processor.
  TKwixBufferProcessor(T_WholeKwixHolder& holder, bool is_first_file,
                       const TChosenFileDetailsFullRec& text, TSearchAndDoEngine* engine,
                       const TKwixSearchLists& lists, bool requiring_precomposed,
                       std::int32_t main_search_word_number,
                       TOnUnicodeChangeEvent on_unicode_change = {},
                       TUpdateAllFileHandledInfoEvent on_file_handled = {});
  ~TKwixBufferProcessor() override;

  bool SetupTheBuffer() override;
  bool ProcessAChunkOfFile(std::int32_t filenum, std::int32_t chunknum,
                           std::int32_t chunks_to_do) override;
  void HandleTextStatsAtEndOfBuffer(std::int32_t chunk_number, std::int32_t total_chunks) override;

  // After the last chunk: the units still open end (their lengths reach the
  // lines waiting for them).
  void FinishText();

  // Rebuilds the saved line of `rec` (its line, midpoint, word positions
  // and tag positions) from the text around rec.byte_position, saving
  // `chars_to_save` characters. REQUIRES: the processor was made for rec's
  // text without an engine; SetupTheBuffer succeeded. False when the text
  // cannot be read there.
  // `reached_file_end` tells whether the window read ran to the text's end.
  bool RereadKnownEntry(TKwixEntryRec& rec, std::int32_t chars_to_save, bool& reached_file_end);

  // The byte position in the file of chunk character `index`: exact where
  // the chunk maps character by character (every encoding, when no step
  // changed its length); otherwise the place found by proportion within
  // the chunk's bytes.
  std::int64_t ByteOfCharacter(std::size_t index) const;
  // The chunk character at file byte `byte` (the last one that starts at
  // or before it).
  std::size_t CharacterAtByte(std::int64_t byte) const;
  // The chunk character where a known line's hit stands: at its byte
  // position, or, where that holds other text (a position found by
  // proportion), the nearest place that holds the hit's text.
  std::size_t PlaceOfKnownHit(const TKwixEntryRec& rec) const;

 private:
  bool DoSearchFound(const TSearchFound_Rec& found);
  void DoWordCount(TSearchUnit unit, std::int32_t number, std::int32_t length);
  // Builds the saved line of `rec` for the hit at chunk character
  // `offset`: the line, midpoint, word positions and tags in the line.
  TKwixLineWords BuildLine(TKwixEntryRec& rec, std::size_t offset, std::int32_t hit_length);
  // Whether the hit passes the exclusion and context words; records the
  // context words found.
  bool PassesFilters(TKwixEntryRec& rec, const TKwixLineWords& words);
  void RecordTags(TKwixEntryRec& rec, std::u16string_view text,
                  std::span<const std::uint16_t> classes);
  void SetTagContext(TKwixEntryRec& rec);
  void KeepHit(TKwixEntryRec&& rec, std::int32_t sw_index);
  void SearchChunk();
  // Removes the lines search word `sw_index` added from `first_row_of_word`
  // on that stand within the gap of a line of another word in this text.
  void RemoveCloseHitsAcrossWords(std::int32_t sw_index, std::int32_t first_row_of_word);
  std::int64_t HitsWanted(std::int32_t sw_index) const;
  bool TotalLimitReached() const;

  T_WholeKwixHolder& fHolder;
  TSearchAndDoEngine* fSearchAndDoEngine;
  TKwixSearchLists fLists;
  std::unique_ptr<TAdditionalSearchAndDoEngine> fContextEngine;
  std::unique_ptr<TAdditionalSearchAndDoEngine> fExclusionEngine;
  TChosenFileDetailsFullRec fThis_text_file;

  bool Checking_avoid_hits_within_X_chars = false;
  bool DoingSWsOneAtATime = false;
  std::int32_t fMainSearchWordNumber = -1;
  std::int32_t allowed_last_word_gap = -1;
  std::int32_t last_hit_word_num = kNoHitYet;
  std::int32_t fCurrent_filenum = 0;
  std::int32_t fCharactersToSaveonDisk = 1000;
  bool fRandomising = false;
  std::int32_t fRandomRange = 1;
  std::mt19937 fRandom{12345};
  std::uint8_t fStopAt = 0;
  bool fSkipPunctuation = false;
  // Horizons as position indexes (left 50 - L, right 50 + R).
  int fContextLeft = kHitPositionIndex;
  int fContextRight = kHitPositionIndex;
  int fCollocLeft = kHitPositionIndex;
  int fCollocRight = kHitPositionIndex;
  bool fContextActive = false;
  bool fExclusionActive = false;
  std::int32_t fExactGap = 0;
  std::int32_t fSearchWords = 0;  // in the run's list
  // Running words of the text before the current chunk.
  std::int64_t fWordsBeforeChunk = 0;
  // The word numbers of the lines kept in this text, per search word
  // (ascending).
  std::vector<std::vector<std::int32_t>> fKeptWordNums;
  std::vector<std::int32_t> fFirstRowOfWord;
  // Lines whose unit lengths are still unknown, per unit (rows of the
  // concordance list).
  std::vector<std::vector<std::int32_t>> fWaitingForUnitEnd;
  std::int32_t fCurrentSw = 0;
  // The last section start of the earlier chunks.
  std::optional<TSectionStart> fLastSectionStart;
  // The classes of the line being made, and the text of each tag in it.
  std::vector<std::uint16_t> fLineClasses;
  std::vector<std::u16string> fLineTagTexts;
  // The line being re-read (RereadKnownEntry).
  TKwixEntryRec* fKnownEntry = nullptr;
  bool fKnownEntryRebuilt = false;

  static constexpr std::int32_t kNoHitYet = -1000;
};

}  // namespace tx

#endif  // TX_CONCORD_KWIX_BUFFER_PROCESSOR_H_
