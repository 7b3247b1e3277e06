#ifndef TX_TEXTS_TEXT_SELECTION_H_
#define TX_TEXTS_TEXT_SELECTION_H_

// Selecting whole texts by what their first chunk contains: the 28 entries
// of the settings' text selection.
//
// An entry is set when its search string is not empty; it matches a chunk
// as FindTextSelectionEntry (texts/text_selection_entry.h) finds it.
// Entries 13 to 28 exclude: a text that matches any of them fails.
// Entries 1 to 12 form four groups (1-3, 4-6, 7-9, 10-12) whose set entries
// are alternatives: when any of them is set, a text passes only when every
// group that has a set entry has a matching entry.

#include <array>
#include <cstdint>
#include <span>

#include "settings/settings_records.h"

namespace tx {

class TTextSelection {
 public:
  // Entries 1 to 28 (index 0 is entry 1).
  explicit TTextSelection(const std::array<TSelectTextFile_RecW, kTextSelectionEntries>& entries);
  // The settings' entries (GetTextSelectAtAllString(1..28)).
  static TTextSelection FromSettings();

  // True when any entry is set: the texts are checked at all.
  bool AnySet() const { return fAnySet; }

  // Whether a chunk passes.
  bool Passes(std::span<const char16_t> text) const;

 private:
  std::array<TSelectTextFile_RecW, kTextSelectionEntries> fEntries;
  bool fAnySet = false;
};

}  // namespace tx

#endif  // TX_TEXTS_TEXT_SELECTION_H_
