#ifndef TX_SUITE_COREKIT1_SEARCH_WORD_ITEMS_H_
#define TX_SUITE_COREKIT1_SEARCH_WORD_ITEMS_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tx {

// The kinds of search-word list, as the exports number them.
enum class SearchWordKind : std::uint8_t {
  kSearchWords = 0,
  kTagContextWords = 1,
  kExclusionWords = 2,
  kContextWords = 3,
};
inline constexpr int kSearchWordKinds = 4;
// Hits wanted when no limit is given.
inline constexpr std::int32_t kAllHitsWanted = 2147483647;

// One search word as the user typed it. Spaces inside it make a phrase.
struct TSearch_word_format_rec {
  std::u16string typed;
  std::int32_t wanted = kAllHitsWanted;  // hits wanted for this word
  std::int32_t hits_found = 0;
  std::int32_t spaces = 0;  // word gaps in the phrase (0 for one word)
};

// The six markup flags of the text settings that a list hands to its
// search engine (how tags in search words are understood).
using TSearchMarkupFlags = std::array<bool, 6>;

// A list of search words of one kind, in the order they were added.
class TBaseSearchItems {
 public:
  TBaseSearchItems(const TSearchMarkupFlags& markup, std::uint32_t lcid, bool own);
  virtual ~TBaseSearchItems() = default;
  TBaseSearchItems(const TBaseSearchItems&) = delete;
  TBaseSearchItems& operator=(const TBaseSearchItems&) = delete;

  virtual SearchWordKind Kind() const = 0;

  // Adds the search words of a typed text: several words are separated by
  // '/', each is trimmed and its inner runs of spaces become one space; empty
  // words are skipped. Returns the indexes of the records added.
  std::vector<int> AddedSearchWords(std::u16string_view text, std::int32_t wanted = kAllHitsWanted);
  // Adds the search words of a text file (UTF-16 or UTF-8 with or without a
  // mark, else Windows-1252), one typed text per line, each wanting n hits
  // (n <= 0: no limit). True when the file was read and gave a word.
  bool LoadFromFile(std::u16string_view name, std::int32_t n);
  void Clear();
  int Count() const { return static_cast<int>(fItems.size()); }
  // The index of a typed text (compared ignoring case), or -1.
  int TypeInIndexOf(std::u16string_view text) const;

  // REQUIRES for the indexed operations: 0 <= i < Count(); otherwise they
  // throw std::out_of_range naming the index and the count.
  const TSearch_word_format_rec& GetSWR(int i) const;
  void PutSWR(int i, const TSearch_word_format_rec& rec);
  int GetSpacesInSW(int i) const { return GetSWR(i).spaces; }
  std::int32_t GetHitsFound(int i) const { return GetSWR(i).hits_found; }
  // Stores per-word hit counts; counts beyond the list are ignored.
  void SetHits(const std::vector<std::int32_t>& counts);
  void ClearHits();

  // The index of the only word to seek, or -1 for all of them.
  int OnlyWordToSeek() const { return fOnlyWordToSeek; }
  void SetOnlyWordToSeek(int index) { fOnlyWordToSeek = index; }
  // How many words a search will seek: 1 when one word is singled out and
  // exists, else all of them.
  int SearchesPlannedCount() const;
  // Every typed word joined by '/', as shown in notes.
  std::u16string AllTypedSearchWordsAsOne() const;

  std::uint32_t Lcid() const { return fLcid; }
  const TSearchMarkupFlags& Markup() const { return fMarkup; }
  bool Own() const { return fOwn; }

 private:
  void CheckIndex(int i) const;

  std::vector<TSearch_word_format_rec> fItems;
  TSearchMarkupFlags fMarkup;
  std::uint32_t fLcid;
  bool fOwn;
  int fOnlyWordToSeek = -1;
};

class TSearchWordItems final : public TBaseSearchItems {
 public:
  using TBaseSearchItems::TBaseSearchItems;
  SearchWordKind Kind() const override { return SearchWordKind::kSearchWords; }
};

class TTagContextWordItems final : public TBaseSearchItems {
 public:
  using TBaseSearchItems::TBaseSearchItems;
  SearchWordKind Kind() const override { return SearchWordKind::kTagContextWords; }
};

class TExclusionWordItems final : public TBaseSearchItems {
 public:
  using TBaseSearchItems::TBaseSearchItems;
  SearchWordKind Kind() const override { return SearchWordKind::kExclusionWords; }
};

// Context words: whether every context word must be present, and at which
// word gap (0: anywhere).
class TContextWordItems final : public TBaseSearchItems {
 public:
  using TBaseSearchItems::TBaseSearchItems;
  SearchWordKind Kind() const override { return SearchWordKind::kContextWords; }
  bool fAllContextWordsRequired = false;
  std::int32_t fExactGapRequired = 0;
};

}  // namespace tx

#endif  // TX_SUITE_COREKIT1_SEARCH_WORD_ITEMS_H_
