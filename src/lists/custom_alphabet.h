#ifndef TX_LISTS_CUSTOM_ALPHABET_H_
#define TX_LISTS_CUSTOM_ALPHABET_H_

// TCustomAlphabet: a user's own sort order of letters (the list's
// CustomSortStringList), turned into sort keys that compare in that order
// with a plain code-unit comparison.
//
// Each line of the alphabet is one position, in order. A line may hold
// several spellings separated by spaces or commas, which sort alike ("a á
// à"), and a spelling may be longer than one character ("ch"). Letters
// compare ignoring case (simple lower-casing of both sides).
//
// Key of a word: the word is lower-cased and read from left to right,
// taking at each point the longest spelling that matches there. A matched
// spelling gives one unit, 1 + its position; a character that no spelling
// matches gives two units, 0xF000 and the character itself. So every
// listed letter sorts before every unlisted one, unlisted ones sort by
// code, and a shorter word sorts before its longer continuations.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tx {

class TCustomAlphabet {
 public:
  // Positions beyond this are ignored, so that a key unit of a listed
  // letter stays below the mark of unlisted ones.
  static constexpr std::size_t kMaxPositions = 0xE000;
  static constexpr char16_t kUnlistedMark = 0xF000;

  TCustomAlphabet() = default;
  explicit TCustomAlphabet(const std::vector<std::u16string>& lines);

  bool Empty() const { return fSpellings.empty(); }
  // The key of a word (see above); `out` is overwritten.
  void KeyOf(std::u16string_view word, std::u16string& out) const;
  std::u16string KeyOf(std::u16string_view word) const;

 private:
  // Lower-cased spelling -> position.
  std::unordered_map<std::u16string, char16_t> fSpellings;
  std::size_t fLongest = 0;
};

// The custom-order keys of one list's entries: the alphabet of the list's
// lines (CustomSortStringList), rebuilt when they change, and the keys of
// the entries, prepared once before a sort. Entries are named by address,
// so the prepared keys must be dropped when the sort ends.
class TCustomOrderKeys {
 public:
  // Rebuilds the alphabet when `lines` differ from those it was built from
  // (the prepared keys go with it).
  void Use(const std::vector<std::u16string>& lines);
  const TCustomAlphabet& Alphabet() const { return fAlphabet; }
  // Prepares the key of an entry's word (an entry prepared already keeps
  // its key).
  void Prepare(const void* entry, std::u16string_view word);
  // The entry's prepared key; else the key of `word` computed now (valid
  // until the next call), the alphabet first brought up to date with
  // `lines` (Use).
  const std::u16string& KeyOf(const void* entry, std::u16string_view word,
                              const std::vector<std::u16string>& lines);
  void DropPrepared() { fPrepared.clear(); }

 private:
  std::vector<std::u16string> fSource;
  TCustomAlphabet fAlphabet;
  std::unordered_map<const void*, std::u16string> fPrepared;
  std::u16string fScratch;
};

}  // namespace tx

#endif  // TX_LISTS_CUSTOM_ALPHABET_H_
