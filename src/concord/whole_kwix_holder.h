#ifndef TX_CONCORD_WHOLE_KWIX_HOLDER_H_
#define TX_CONCORD_WHOLE_KWIX_HOLDER_H_

// T_WholeKwixHolder: the holder of a concordance result. A run
// (kwix_making.cpp) searches the chosen texts for the search words and
// fills the concordance list with one line per kept hit, the list of texts
// that gave lines and the list of texts searched without one, and writes
// the notes.
//
// How a host makes a concordance:
//
//   T_WholeKwixHolder holder(text_settings);          // settings store's
//   TKwixSearchLists lists{&search_words, &context,   // concordance settings
//                          &exclusion, &tag_context};  // are taken at the run
//   bool ok = holder.MakeConcordance(chosen_texts, lists);
//   holder.LineCount();                 // lines made
//   holder.ConcordanceList();           // the lines (TConcordanceList)
//   holder.LineRec(row);                // one line's record
//   holder.TextsWithLines();            // texts: row r is filename_num_original r + 1
//   holder.TextsWithoutLines();         // texts searched without a line
//   holder.texts_not_read;              // texts that could not be read, with the reason
//   holder.SearchWords();               // every line's sw_number indexes it
//   holder.HitsPerSearchWord();         // hits counted per search word
//   holder.SearchWordLimitReached();    // a search word passed its limit
//   holder.fSettings;                   // the settings the lines were made under
//
// MakeConcordance is false when no text was chosen, the run was stopped,
// or a text could not be processed for a reason other than its reading
// (then no later text is searched; lines already made stay). A text that
// cannot be read (missing, unreadable, empty, binary) gives no lines, is
// named in texts_not_read, and the run goes on.
//
// Threading: one run at a time, on the calling thread (it yields to the
// host and reads the stop level).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "concord/concordance_list.h"
#include "concord/kwix_entry_rec.h"
#include "concord/kwix_filename_list.h"
#include "concord/kwix_search_lists.h"
#include "holder/textorin_holder.h"
#include "settings/settings_records.h"
#include "texts/texts_not_read.h"

namespace tx {

class TSearchAndDoEngine;
class TSharedChosenFilesClass;

// What one text gave (MadeOneFileConcordance).
struct TKwixFileOutcome {
  std::int64_t words = 0;   // running words
  std::int32_t lines = 0;   // lines added
  std::uint8_t wanted = 0;  // 1 searched, 2 rejected by the text selection
  bool read = false;        // false: the text could not be read (texts_not_read)
  std::uint8_t contents_kind = 0;
};

class T_WholeKwixHolder : public TTextorinholder {
 public:
  explicit T_WholeKwixHolder(const TTextsett_rec32& text_settings,
                             std::uint8_t list_type = kConcordanceListType,
                             std::shared_ptr<TTextTagHandler> tag_handler = {},
                             std::shared_ptr<TTagsToTranslateList> translate_tag_handler = {});
  ~T_WholeKwixHolder() override;

  // ---- The run (kwix_making.cpp) ---------------------------------------------
  // Makes the concordance of the chosen texts: see the top of this file.
  bool MakeConcordance(TSharedChosenFilesClass& texts, const TKwixSearchLists& lists,
                       std::uint8_t type_of_list = kConcordanceListType);
  // Searches one text (`fnumber` of `out_of`) with the run's engine.
  // `main_search_word_number`: -1 every search word, else only that one.
  // False when the text could not be processed for a reason other than its
  // reading (a stop, an error while making a line).
  bool MadeOneFileConcordance(std::int32_t fnumber, std::int32_t out_of,
                              std::int32_t main_search_word_number,
                              const TChosenFileDetailsFullRec& d, TSearchAndDoEngine& engine,
                              const TKwixSearchLists& lists, TKwixFileOutcome& outcome);
  // Copies the typed search words into SearchWords() (each once) and sizes
  // the per-word counters.
  void CopySearchWords(const TSearchWordItems& typed);
  // Rebuilds a line from its source text (the text at rec.filename_num_original
  // in TextsWithLines), saving `chars_to_save` characters around the hit:
  // line, midpoint, word positions and tags. False when the text cannot be
  // read.
  // `reached_file_end` tells whether the line now runs to the text's end.
  bool RereadLine(TKwixEntryRec& rec, std::int32_t chars_to_save, bool& reached_file_end);

  // ---- Notes (kwix_making.cpp) ---------------------------------------------------
  // The hits per search word into SearchWords(), and notes on them.
  void AddNotesOnSWResults();
  void AddTextSettingsNotes() override;

  // ---- The result ------------------------------------------------------------------
  TConcordanceList& ConcordanceList() { return *fConcordanceList; }
  std::int32_t LineCount() const;
  // REQUIRES: 0 <= row < LineCount().
  TKwixEntryRec& LineRec(std::int32_t row);
  TKwixFilenamelist& TextsWithLines() { return fTextFilesWithSearchWord; }
  TUnusedFileList& TextsWithoutLines() { return fTextFilesWithoutSearchWord; }
  const TSearchWordItems& SearchWords() const { return *fSWs; }
  std::vector<std::int32_t> HitsPerSearchWord() const;
  bool SearchWordLimitReached() const;

  // ---- For the run's text reader (kwix_holder_lines.cpp) --------------------------
  // Adds a line; `category` (may be empty) names the search word that
  // found it in the list's set column.
  void AddLine(TKwixEntryRec&& rec, std::u16string_view category);
  // Removes the lines at the rows given (ascending) and packs the list.
  void RemoveLines(const std::vector<std::int32_t>& rows);
  // The per-word counters (hits counted, kept or not) and the limit flag.
  std::int32_t& HitsCounted(std::int32_t sw_index);
  void SetSearchWordLimitReached();
  std::int32_t SearchesPlanned() const;

  // ---- Fields -------------------------------------------------------------------
  TConcSettingsRec32 fSettings;
  std::unique_ptr<TConcordanceList> fConcordanceList;
  TKwixFilenamelist fTextFilesWithSearchWord;
  TUnusedFileList fTextFilesWithoutSearchWord;
  std::unique_ptr<TSearchWordItems> fSWs;
  // At most five names of texts without lines, for the notes.
  std::vector<std::u16string> NotFoundFilesForNotesList;
  // Texts that could not be read in the last run, with the reason.
  std::vector<TTextNotRead> texts_not_read;
  // Search words match ignoring case unless this is set.
  bool case_sensitive = false;

 private:
  class TRunSources;
  // Duplicates, notes and the list's order after the last text.
  void FinishRun(std::uint8_t type_of_list, std::int32_t chosen, std::int64_t elapsed_ms);
  void BookTextWithoutLines(const TChosenFileDetailsFullRec& d, std::int64_t words);
  bool RegrowLine(const TKwixRegrowRequest& request, TKwixEntryRec& entry, bool& reached_file_end);

  std::unique_ptr<TRunSources> fSources;
};

}  // namespace tx

#endif  // TX_CONCORD_WHOLE_KWIX_HOLDER_H_
