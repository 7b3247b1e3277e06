#ifndef TX_KEYWORDS_HOLDER_WHOLE_KEYWORDS_HOLDER_H_
#define TX_KEYWORDS_HOLDER_WHOLE_KEYWORDS_HOLDER_H_

// T_WholeKeywordsHolder: the holder of a key-words result. It compares the
// word list of a text (or of a set of texts) with the word list of a
// reference corpus and keeps the words whose frequency in the text differs
// significantly from what the reference corpus predicts (ComputeKWs), and
// saves and reads the key-words result file.
//
// Its members are spread over files by job: whole_keywords_holder.cpp
// (creation, accessors), keywords_computation.cpp (the run, the per-text
// steps, the passes, the walk and adding a key word) and
// keywords_result_file.cpp (the result file, the text export, the notes).
//
// Result file, after the common header and the holder's extra block (list
// type 1; list type 2, the key-words database, is not built here):
//   2664 bytes  key-words settings block (keywords/keywords_settings_block.h),
//               written with byte 2 = 1, max_keywords = -|max_keywords| and
//               version >= 7
//   192 bytes   colour settings
//   notes       string list (suite/corekit1/stream_forms.h)
//   3028 bytes  text settings
//   the key-word list stream, the cluster list, the plot list and the link
//   list streams, then Int32 the plot list's words_in_file
//
// Threading: one thread, as every holder.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "holder/textorin_holder.h"
#include "settings/settings_records.h"

namespace tx {

class TKeyWordList;
class TKWPlotList;
class TKWLinkList;
class TKWClusterList;

// ComputeKWs' batch modes: 0 interactive (one result kept in the holder),
// 1 or 2 batch (every text's result saved into the batch folder).
inline constexpr std::uint8_t kKeyWordsInteractive = 0;

class T_WholeKeywordsHolder : public TTextorinholder {
 public:
  // `list_type`: 1 key words (2, the key-words database, is not built).
  // The link distances come from the settings store's key-word settings.
  T_WholeKeywordsHolder(const TTextsett_rec32& text_settings, std::uint8_t list_type,
                        bool using_stoplist = false, bool using_lemmalist = false,
                        std::shared_ptr<TTextTagHandler> tag_handler = {},
                        std::shared_ptr<TTagsToTranslateList> translate_tag_handler = {});
  ~T_WholeKeywordsHolder() override;

  // ---- Computing (keywords_computation.cpp) ---------------------------------------------
  // Computes the key words of each word-list result file of `fnames` (an
  // entry may be a zip archive of word-list result files) against the
  // reference corpus word-list result file `ref_corpus_name`.
  //   batch_mode    0 interactive: KWList() keeps the last text's key words;
  //                 1 or 2: each text's key words are saved into the batch
  //                 folder (batch.folder) when list_type is 1
  //   batch_filename  the archive batch_mode 1 zips the saved results into
  //                 (when the key words tool's "zip all results" is on;
  //                 empty: the batch folder's name with ".zip")
  //   handle_amount 1 adds a second walk over the reference corpus list
  //   can_warn_about_consistency  allows the minimum-texts warning
  //   zip_failure   set when a zip archive could not be read completely
  // True when the reference corpus was read, at least one text completed
  // the per-text steps, the run was not stopped and (batch) every save
  // succeeded. False at once, without a message, when `fnames` is empty or
  // its first file or the reference corpus file does not exist.
  // Messages go through the dialog layer unless fWithoutErrorMessages is
  // set (the default), in which case the first one is kept in
  // LastFailureMessage(). Plots, links and clusters are not computed (they
  // need the concordance tool): after a run those lists are empty and
  // plots_computed and links_computed are false.
  bool ComputeKWs(const std::vector<std::u16string>& fnames, std::u16string_view ref_corpus_name,
                  std::u16string_view batch_filename, std::uint8_t batch_mode,
                  std::uint8_t handle_amount, std::uint8_t list_type,
                  bool can_warn_about_consistency, bool& zip_failure);

  // ---- Lists --------------------------------------------------------------------------------
  TKeyWordList& KWList() { return *fKWList; }
  const TKeyWordList& KWList() const { return *fKWList; }
  TKWPlotList& Plots() { return *fPlots; }
  TKWLinkList& KWLinks() { return *fKWLinks; }
  TKWClusterList& ClusterList() { return *fClusterList; }
  // Hands the key-word list over to another owner (a word-list result that
  // shows the comparison of two word lists) and gives the holder a new,
  // empty one like it.
  std::unique_ptr<TKeyWordList> ReleaseKWList();
  std::int32_t MainListCount() const;

  // The failure message of the last run (empty when none): what a dialog
  // would have said, for a host that runs without dialogs.
  const std::u16string& LastFailureMessage() const { return fFailureMessage; }
  // Names (without folder) of the key-word lists the last run produced.
  const std::vector<std::u16string>& ProducedNames() const { return fProducedNames; }
  // Texts of the last run that completed the per-text steps.
  std::int32_t TextsCompleted() const { return fTextsCompleted; }
  // What the last run found doubtful without failing, one line each: a text
  // list made under other case or token rules than the reference list, or
  // with more running words than it.
  const std::vector<std::string>& Warnings() const { return fWarnings; }

  // Also clear / convert the key-word list, which is not in the registry of
  // lists (it can be handed over).
  void AfterReadWhole(bool success) override;
  void ChangeAllToUnicode() override;

  // ---- Result file (keywords_result_file.cpp) -----------------------------------------------
  bool SaveToStream(ByteWriter& out) override;
  bool ReadWholeFromStream(ByteReader& in) override;
  // One line per key word: the word, a tab, the frequency; UTF-16 with a
  // byte-order mark. False when the file cannot be written.
  bool SaveWholeListAsText(std::u16string_view file_name) override;
  // The base lines, then (key-words results) the key-word settings and
  // what was found (keywords/keyword_notes.h).
  void AddTextSettingsNotes() override;

  // ---- Fields -------------------------------------------------------------------------------
  std::int32_t fmin_link_span = 0;
  std::int32_t fmax_link_span = 0;
  // Texts of this run for which no word at all was found in the reference
  // corpus.
  std::int32_t ref_corpus_and_KW_mismatch = 0;
  // Candidates of the last walk absent from / present in the other list.
  std::int32_t temp_wds_not_found_this_file = 0;
  std::int32_t temp_wds_found_this_file = 0;
  // Entries examined over the whole run.
  std::int32_t temp_words_examined = 0;
  // Entries of the last walk dropped by the minimum-texts rule.
  std::int32_t temp_words_ignored_by_consistency = 0;
  std::unique_ptr<TKWLinkList> fKWLinks;
  std::unique_ptr<TKWPlotList> fPlots;
  std::unique_ptr<TKeyWordList> fKWList;
  std::unique_ptr<TKWClusterList> fClusterList;
  bool SourceTextKWSentencesOnly = false;
  bool FailedToFindAText = false;
  // Run without dialogs: a message that would be shown becomes the
  // failure message instead, and questions take the answer that stops.
  bool fWithoutErrorMessages = true;

 private:
  friend class TKeyWordsRun;  // the run of ComputeKWs (keywords_computation.cpp)

  void CreateKWList(std::uint32_t lcid, std::int32_t codepage, bool unicode);

  std::u16string fFailureMessage;
  std::vector<std::u16string> fProducedNames;
  std::vector<std::string> fWarnings;
  std::int32_t fTextsCompleted = 0;
};

}  // namespace tx

#endif  // TX_KEYWORDS_HOLDER_WHOLE_KEYWORDS_HOLDER_H_
