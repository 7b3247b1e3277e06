#ifndef TX_SUITE_LEMMATISER_LEMMATISER_H_
#define TX_SUITE_LEMMATISER_LEMMATISER_H_

// Our layer for the suite's lemmatiser: it loads the lemma, match and stop
// lists of each tool from text files, holds them, and walks through them
// calling back once per item, as the lists of the engine expect.
//
// File formats (plain text: UTF-8 with or without a byte-order mark, or
// UTF-16 with a byte-order mark; other bytes are read as Windows-1252):
//   - every line is trimmed; blank lines and lines starting with "//" are
//     comments;
//   - stop list: one word per line (the whole line is the word, so a line
//     may hold a phrase);
//   - match list: one word or pattern per line ("*ing", "un*", "*ism*",
//     "#" for words with a digit);
//   - lemma list: a head word followed by its forms on one line, either
//     "head -> form, form, form" (then the head may be a phrase and forms
//     are separated by commas) or "head form form" separated by tabs,
//     commas or spaces.
// Items are kept in file order; a repeated item (ignoring case) is kept
// once; a form equal to its head word is skipped.
//
// Threading: the engine's one thread; the process-wide instance is not
// guarded.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tx {

enum class TLinguisticListKind : std::uint8_t { kLemma = 0, kMatch = 1, kStop = 2 };
inline constexpr int kLemmatiserListKinds = 3;

// One item handed to a callback: a stop or match word in `text`; for a
// lemma pair the form in `text` and its head word in `head`.
struct TLinguisticItem {
  std::u16string_view text;
  std::u16string_view head;
};

// Called once per item: the item, whether its texts are UTF-16 (always
// here), the number of items, the item's index (0-based; progress is
// index * 100 / count) and whether the texts carry prefix and suffix parts
// to split off (never here: the files hold plain words).
using TLinguisticItemCallback =
    std::function<void(const TLinguisticItem& item, bool unicode, std::int32_t count,
                       std::int32_t index, bool structured)>;

struct TLemmaPair {
  std::u16string form;
  std::u16string head;

  friend bool operator==(const TLemmaPair&, const TLemmaPair&) = default;
};

// The parsers of the file formats (texts already decoded).
std::vector<TLemmaPair> ParseLemmaList(std::u16string_view text);
std::vector<std::u16string> ParseWordList(std::u16string_view text);

// Full case folding (ICU), the key of case-insensitive lookups.
std::u16string FoldCase(std::u16string_view text);

class TLemmatiser {
 public:
  TLemmatiser() = default;
  TLemmatiser(const TLemmatiser&) = delete;
  TLemmatiser& operator=(const TLemmatiser&) = delete;

  // Loads the file as the tool's list of that kind, replacing the one held.
  // False (the list held before is kept) when the tool is outside the
  // tool slots or the file cannot be read.
  bool LoadList(int tool, TLinguisticListKind kind, std::u16string_view filename);
  // The same from a text (for hosts that hold their lists themselves).
  bool SetListText(int tool, TLinguisticListKind kind, std::u16string_view text,
                   std::u16string_view filename = {});
  void Unload(int tool, TLinguisticListKind kind);
  void Clear();

  bool Loaded(int tool, TLinguisticListKind kind) const;
  std::u16string Filename(int tool, TLinguisticListKind kind) const;
  std::int32_t ItemCount(int tool, TLinguisticListKind kind) const;

  // One callback per item, in file order. A tool without a list of that
  // kind calls nothing.
  void TraverseLemmasDoing(int tool, const TLinguisticItemCallback& callback) const;
  void TraverseMatchesDoing(int tool, const TLinguisticItemCallback& callback) const;
  void TraverseStopsDoing(int tool, const TLinguisticItemCallback& callback) const;

  // Whether the word is in the tool's stop list (ignoring case).
  bool IsStopWord(int tool, std::u16string_view word) const;
  // The head word of a form in the tool's lemma list (ignoring case; the
  // first pair of the form), or nothing.
  std::optional<std::u16string> HeadOf(int tool, std::u16string_view form) const;

 private:
  struct List {
    bool loaded = false;
    std::u16string filename;
    std::vector<std::u16string> words;                      // stop or match list
    std::vector<TLemmaPair> pairs;                          // lemma list
    std::unordered_map<std::u16string, std::size_t> index;  // folded word or form -> item
  };
  const List* Find(int tool, TLinguisticListKind kind) const;
  static void Traverse(const List* list, TLinguisticListKind kind,
                       const TLinguisticItemCallback& callback);

  std::unordered_map<int, std::array<List, kLemmatiserListKinds>> fLists;
};

// The process-wide lemmatiser (the one the engine's lists walk through).
TLemmatiser& Lemmatiser();

// The lemmatiser's exports, as the lists call them (on Lemmatiser()).
void TraverseLemmasDoing(int tool, const TLinguisticItemCallback& callback);
void TraverseMatchesDoing(int tool, const TLinguisticItemCallback& callback);
void TraverseStopsDoing(int tool, const TLinguisticItemCallback& callback);
// List selector 2: whether the word is a stop word (`head` untouched).
// Selector 0: whether the word is a form of the lemma list; its head word
// goes to `head` when given. Other selectors: false.
bool FoundInTheList(int tool, std::u16string_view word, bool unicode, int selector,
                    std::u16string* head = nullptr);

}  // namespace tx

#endif  // TX_SUITE_LEMMATISER_LEMMATISER_H_
