#ifndef TX_INDEX_INDEX_HANDLER_H_
#define TX_INDEX_INDEX_HANDLER_H_

// TIndexHandler: builds, extends, saves and reads a word-list index
// (index_files.h gives its four files).
//
// Building. The word list's own machinery reads the texts (list type 23):
// every token the word list would count is handed here with its type in the
// word list's collector, its byte position and the unit boundary before it
// (TWordlistTokenSink), so the index's tokens are exactly the word list's.
// Tokens are kept in memory and each links the previous token of its type
// to itself. Saving writes all four files under temporary names and renames
// them over the old ones only when every one is complete: a build that
// fails leaves an earlier index as it was.
//
//   TIndexHandler h(holder, u"corpus", kIndexModeCreate);   // or kIndexModeAdd
//   h.LoadedTheFiles() && h.ReadyToStartComputing();
//   holder.fIndexHandler = &h; holder.MakeWordlist(texts, 0, 23, converted, h.TextsBefore());
//   h.ProcessAfterWordHandling(notes, n_texts);
//
// Reading (kIndexModeRead): LoadedTheFiles reads the types, the texts and
// the settings, and maps the tokens file; questions then read only the
// tokens they lead to.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "index/index_files.h"
#include "index/index_texts.h"
#include "index/mapped_file.h"
#include "wordlist/wordlist_tree.h"

namespace tx {

class T_WholeWordlistHolder;
class TTXStatsList;

// TIndexFileOpeningMode.
inline constexpr std::int32_t kIndexModeCreate = 0;
inline constexpr std::int32_t kIndexModeAdd = 1;
inline constexpr std::int32_t kIndexModeRead = 2;

// A token with its number in the index.
struct TTokenAndPlaceRec {
  std::int32_t index_place = 0;
  TTokensFileRec data;
};

// One occurrence of a word or phrase: its first token, its text (from 0),
// its byte position there, and its word and sentence number in the text
// (from 1).
struct TIndexOccurrence {
  std::int32_t token = 0;
  std::int32_t text = 0;
  std::int32_t byte_position = 0;
  std::int32_t word = 0;
  std::int32_t sentence = 0;
};

class TIndexHandler : public TWordlistTokenSink {
 public:
  // `aPai`: the word-list holder whose job feeds the index (may be null when
  // only reading).
  TIndexHandler(T_WholeWordlistHolder* aPai, std::u16string_view aFilename,
                std::int32_t AnIndexMode);
  ~TIndexHandler() override;

  // Mode 0: nothing is read (an existing index stays until the new one
  // replaces it). Mode 1: the existing index is read to be extended (false
  // when there is none, or when the holder's settings would count words
  // otherwise than the index did). Mode 2: the index is read. False with
  // LastError() when a file is missing or faulty.
  bool LoadedTheFiles();
  // LoadedTheFiles for files already in memory (`stats_file` absent: the
  // index has no statistics file). The token bytes must outlive the
  // handler's questions.
  bool LoadedFromBytes(std::span<const std::uint8_t> tokens_file,
                       std::span<const std::uint8_t> types_file,
                       std::span<const std::uint8_t> markup_file,
                       std::optional<std::span<const std::uint8_t>> stats_file);
  bool ReadyToStartComputing();
  // After the job: notes (and, when extending, a note saying so), then
  // Save. False with LastError() when the files cannot be written.
  bool ProcessAfterWordHandling(const std::vector<std::u16string>& NotesToAdd,
                                std::int32_t n_files);
  bool Save(const std::vector<std::u16string>& ANotes);

  // ---- TWordlistTokenSink -------------------------------------------------
  bool TakeTokens(const TWordlistTree& tree, std::int32_t text_number,
                  std::span<const TLoggedToken> tokens) override;
  bool EndText(std::int32_t text_number, std::u16string_view name, bool read) override;

  // ---- Reading -------------------------------------------------------------
  // The types of the word (any tag), in type order; empty when absent. A
  // search word is upper-cased first when the index is not case-sensitive.
  std::vector<std::int32_t> TypesOfWord(std::u16string_view w) const;
  // The type number of the word, -1 when absent.
  std::int32_t WordNumberFromWord(std::u16string_view w) const;
  std::u16string WordFromWordType(std::int32_t n) const;
  // Every token of the word, in corpus order.
  std::vector<TTokenAndPlaceRec> ListOfAllContextsToAWord(std::u16string_view w) const;
  // Every occurrence of `w`, a word or several separated by spaces (a
  // phrase: its words on consecutive tokens of one text), in corpus order.
  // Throws std::runtime_error("Index Seek problem") on a faulty token file.
  std::vector<TIndexOccurrence> AllContextsOf(std::u16string_view w) const;
  TTokensFileRec IndexTokenRecFromN(std::int64_t n) const;
  // The words of the sentence that holds token `token` (at most `limit`
  // of them on each side of it), separated by spaces.
  std::u16string SentenceOfToken(std::int32_t token, std::int32_t limit) const;

  const std::vector<TIndexTypeRec>& Types() const { return fTypes; }
  const std::vector<TIndexText>& Texts() const { return fTexts; }
  const TIndexSettingsBlock& IndexSettings() const { return fSettings; }
  const std::vector<std::u16string>& Notes() const { return fNotes; }
  std::int64_t TotalTokensInIndex() const { return fTotalTokens; }
  std::int32_t TextsBefore() const { return fOldTexts; }
  // The format version of the index read (kIndexFormatVersion once saved).
  std::int32_t FormatVersion() const { return fFormatVersion; }
  const TIndexFileNames& FileNames() const { return fNames; }
  const std::string& LastError() const { return fError; }
  // The statistics list of the index (read from X.stats in mode 2; null
  // when it has none).
  TTXStatsList* Stats() const { return fStats.get(); }

  bool fOk = false;
  bool fCancel_pressed = false;

 private:
  bool ReadIndex();
  bool Fail(std::string why);
  // Writes the tokens file to `name`.
  bool WriteTokensFile(const std::u16string& name);
  std::u16string SearchForm(std::u16string_view w) const;
  // The tokens of the types, in corpus order.
  std::vector<std::int32_t> TokensOfTypes(const std::vector<std::int32_t>& types) const;

  T_WholeWordlistHolder* fPai;
  TIndexFileNames fNames;
  std::int32_t fIndexMode;
  std::string fError;

  TIndexSettingsBlock fSettings;
  std::vector<TIndexTypeRec> fTypes;
  std::vector<TIndexText> fTexts;
  std::vector<std::u16string> fNotes;
  std::unique_ptr<TTXStatsList> fStats;
  std::int64_t fTotalTokens = 0;
  std::int32_t fFormatVersion = kIndexFormatVersion;

  // Reading: the mapped token file and its records.
  TMappedFile fTokenFile;
  std::span<const std::uint8_t> fTokenBytes;

  // Building. A new token is held as its first field and its byte
  // position, in blocks that never move; its text follows from fTexts and
  // the links to the next token of each type are made when saving, in one
  // pass backwards over the tokens.
  struct TNewToken {
    std::uint32_t word_type_number = 0;
    std::int32_t file_byte_position = 0;
  };
  static constexpr std::size_t kBlockShift = 18;
  struct TFreeBlock {
    void operator()(TNewToken* p) const { std::free(p); }
  };
  TNewToken& NewToken(std::size_t n) {
    return fNewBlocks[n >> kBlockShift].get()[n & ((std::size_t{1} << kBlockShift) - 1)];
  }
  void AddNewToken(const TNewToken& token);
  // The counts a token changes, per type (kept apart from the words: small
  // and hot).
  struct TTypeCounts {
    std::int32_t first = -1;
    std::int32_t last = -1;
    std::int32_t freq = 0;
    std::int32_t n_texts = 0;
    std::int32_t last_text = 0;
  };
  std::int64_t fOldTokens = 0;  // tokens of the index being extended
  std::int32_t fOldTexts = 0;
  std::vector<std::unique_ptr<TNewToken, TFreeBlock>> fNewBlocks;
  std::size_t fNewCount = 0;
  std::vector<TTypeCounts> fCounts;
  std::vector<std::int32_t> fOldLast;     // per old type: its last token in the old index
  std::vector<std::int32_t> fTypeOfNode;  // the collector's type -> index type, -1 new
  std::unordered_map<std::u16string, std::int32_t> fTypeByKey;  // when extending
  std::int32_t fCurrentText = 0;
};

}  // namespace tx

#endif  // TX_INDEX_INDEX_HANDLER_H_
