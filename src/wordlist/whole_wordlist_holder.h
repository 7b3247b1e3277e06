#ifndef TX_WORDLIST_WHOLE_WORDLIST_HOLDER_H_
#define TX_WORDLIST_WHOLE_WORDLIST_HOLDER_H_

// T_WholeWordlistHolder: the holder of a word-list result. It builds the
// word list of a set of texts (wordlist_making.cpp), saves and reads the
// word-list result file (wordlist_result_file.cpp), and offers the list
// operations of a word-list result: rank orders, equal strings, tagged-word
// deletion and merging (wordlist_holder_operations.cpp).
//
// Result file, after the common header and the holder's extra block:
//   24 bytes   word-list settings (stored_settings_records.h)
//   notes      string list (stream_forms.h)
//   3028 bytes text settings
//   by list type: 0 the word list, the statistics list, the key-words list
//                   in its own form (keyword_list_stream.cpp: reserved byte,
//                   list stream, its statistics list), the 2664-byte
//                   key-words settings block (that list's Settings, as held:
//                   keywords_settings_block.h), 192 colour bytes
//                 4 the consistency list, then the statistics list
//
// Results written before the key-words list had its own form carry it as
// the bare list stream (an empty list, no reserved byte, no statistics
// list); reading tells the two apart by their first nine bytes
// (wordlist_result_file.cpp) and reads both.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "holder/textorin_holder.h"
#include "keywords/keyword_list.h"
#include "lists/stats_list.h"
#include "lists/text_stats_accumulator.h"
#include "settings/settings_records.h"
#include "texts/texts_not_read.h"
#include "wordlist/word_list.h"

namespace tx {

// The list type of a word-list index (and of the word list read from one).
inline constexpr std::uint8_t kIndexListType = 23;

class TDetailedConsistencyList;
class TSharedChosenFilesClass;
class TWordlistTree;
class TWordlistTokenSink;
struct TChosenFileDetailsFullRec;

class T_WholeWordlistHolder : public TTextorinholder {
 public:
  // `list_type`: 0 a word list, 23 the word list of an index.
  T_WholeWordlistHolder(const TTextsett_rec32& text_settings, std::uint8_t list_type,
                        bool using_stoplist = false, bool using_lemmalist = false,
                        std::shared_ptr<TTextTagHandler> tag_handler = {},
                        std::shared_ptr<TTagsToTranslateList> translate_tag_handler = {});
  ~T_WholeWordlistHolder() override;

  // ---- Building (wordlist_making.cpp) ---------------------------------------------------
  // Makes the word list of the chosen texts. `batch_mode` 0 makes one list;
  // 1 one list per text saved into the batch folder. False when there is no
  // text, the run was stopped hard, or (batch) a save failed.
  // `type_of_list` 23 hands every token to fIndexHandler (which must be
  // set) instead: no word list is made, the statistics list is.
  // `text_number_base` is added to the texts' numbers (the texts already in
  // an index that is being extended).
  bool MakeWordlist(TSharedChosenFilesClass& texts, std::int32_t batch_mode,
                    std::uint8_t type_of_list, std::int32_t& converted_to_unicode,
                    std::int32_t text_number_base = 0);
  // One text into the tree: false when the text could not be read (it is
  // then reported through the dud-file event).
  bool MadeOneFileWordlist(std::int32_t index, std::int32_t out_of,
                           const TChosenFileDetailsFullRec& text, TWordlistTree& tree,
                           std::int64_t& words_counted, std::int32_t text_number_base = 0);
  // Walks the tree into the word list and completes the statistics;
  // `adjusting_lemmas` goes to SortAndApplyLinguisticLists. The tree's
  // types are freed on the way (its counters stay): it can count no more.
  void FinishWordList(TWordlistTree& tree, bool adjusting_lemmas = false);
  // Creates a tree for this job with the given dispersion divisions.
  std::unique_ptr<TWordlistTree> NewTree(std::vector<std::int64_t> byte_divisions);
  // Puts the word list in its default order and applies the lemma and stop
  // lists in use.
  void SortAndApplyLinguisticLists(bool adjusting_lemmas);

  // ---- Result file (wordlist_result_file.cpp) -------------------------------------------------
  bool SaveToStream(ByteWriter& out) override;
  bool ReadWholeFromStream(ByteReader& in) override;
  // One line per entry: the word, a tab, the frequency; UTF-16 with a
  // byte-order mark. False when the file cannot be written.
  bool SaveWholeListAsText(std::u16string_view file_name) override;
  void AddTextSettingsNotes() override;

  // ---- Operations (wordlist_holder_operations.cpp)
  // ------------------------------------------------ fRankOrders of the word list: each row's
  // frequency rank.
  void ComputedRankOrdersOfWords();
  // Entries whose prefix + word + suffix hold both "<" and ">" get the
  // deleted flag `deleting`, the others the opposite.
  void DeleteAllTaggedWords(bool deleting);
  // Neighbouring rows that compare equal: (row to drop, row to keep).
  std::vector<std::pair<std::int32_t, std::int32_t>> CheckForEqualStrings();
  void MergeEqualWords(std::pair<std::int32_t, std::int32_t> pair);
  // Drops the entries whose frequency (a lemma head's: the lemma's total)
  // is below `min_frequency`, for minimums above what the word-list settings
  // can hold. The texts, running words and tokens stay those of the texts
  // read; the types become the entries kept, as with the settings' minimum;
  // the notes' minimum frequency becomes `min_frequency`. Returns the
  // entries dropped.
  std::int32_t DropEntriesBelow(std::int64_t min_frequency);
  // Merges another word-list result into this one (word lists and
  // statistics; counts added). False when a list merge fails.
  bool MergeWith(T_WholeWordlistHolder& another);

  // The main list of the result (the word list).
  TTXWordList& WordList() { return *fWLWords; }
  // The key-words list the result carries: empty in a word list that was
  // built; the key words of one word list against another after a
  // comparison of two word lists. Its Settings are the result's key-words
  // settings block.
  TKeyWordList& KeywordsList() { return *fKeywordsList; }
  const TKeyWordList& KeywordsList() const { return *fKeywordsList; }
  // Replaces the key-words list (the old one is freed): the new list is
  // registered with this holder in place of the old one and its holder (and
  // its statistics list's) becomes this one. REQUIRES: `list` is not null
  // (std::invalid_argument otherwise).
  void SetKeywordsList(std::unique_ptr<TKeyWordList> list);
  TTXStatsList& Stats() { return *fStats; }
  std::int32_t MainListCount() const;

  // ---- Fields -----------------------------------------------------------------------------------
  std::unique_ptr<TTXStatsList> fStats;
  std::unique_ptr<TTXWordList> fWLWords;
  // The detailed-consistency table of a consistency result (list type 4;
  // detailed_consistency_list.h), empty in a word-list result.
  std::unique_ptr<TDetailedConsistencyList> fDetailedConsistencyList;
  // The key-words list (KeywordsList, SetKeywordsList); never null.
  std::unique_ptr<TKeyWordList> fKeywordsList;
  wordlist_settings_rec WordlistSettings;
  std::array<std::int32_t, 3> WordlistCounts{};  // running words, types, types
  std::int64_t overall_file_bytes_done = 0;
  // Texts that could not be read in the last job.
  std::int32_t dud_texts = 0;
  // The same texts with the reason each was not read.
  std::vector<TTextNotRead> texts_not_read;
  // A text whose reading failed after some of it was counted: its partial
  // counts are in the tree, so the one list of all texts cannot be made.
  bool text_failed_part_way = false;
  // The word-list index that a job of list type 23 feeds (not owned): every
  // token goes to it instead of into a word list.
  TWordlistTokenSink* fIndexHandler = nullptr;
  // Job figures while building.
  TOne_text_stats_rec overall_stats;
  TTextStatsAccumulator overall_spreads;

 private:
  void CreateLists(std::uint32_t lcid, std::int32_t codepage, bool unicode);
  // A key-words list for this holder: empty, with an all-zero settings block.
  std::unique_ptr<TKeyWordList> NewKeywordsList();
  bool ReadListsOfType(ByteReader& in);
  bool ReadKeywordsPart(ByteReader& in);
};

}  // namespace tx

#endif  // TX_WORDLIST_WHOLE_WORDLIST_HOLDER_H_
