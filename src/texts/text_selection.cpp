/*
 * Decides whether a text passes whole-text selection. The 28 entries are read once, either from
 * the settings or from the caller. Passes then tests a chunk against the exclude entries first,
 * and after that against each include group.
 */
#include "texts/text_selection.h"

#include <string>
#include <string_view>

#include "settings/settings_store.h"
#include "texts/text_selection_entry.h"

namespace tx {
namespace {

constexpr int kGroupEntries = 12;  // entries 1 to 12 form the four groups
constexpr int kGroupSize = 3;

}  // namespace

TTextSelection::TTextSelection(
    const std::array<TSelectTextFile_RecW, kTextSelectionEntries>& entries)
    : fEntries(entries) {
  // Worked out once, so that Passes can return at once when no entry is set.
  for (const auto& e : fEntries) fAnySet = fAnySet || !e.search.empty();
}

TTextSelection TTextSelection::FromSettings() {
  std::array<TSelectTextFile_RecW, kTextSelectionEntries> entries;
  for (int i = 1; i <= kTextSelectionEntries; ++i)
    entries[static_cast<std::size_t>(i - 1)] = Settings().GetTextSelectAtAllString(i);
  return TTextSelection(entries);
}

bool TTextSelection::Passes(std::span<const char16_t> text) const {
  if (!fAnySet) return true;
  const std::u16string_view view(text.data(), text.size());
  const auto matches = [&](int entry) {
    const auto& e = fEntries[static_cast<std::size_t>(entry - 1)];
    return !e.search.empty() && FindTextSelectionEntry(view, 0, e) != std::u16string_view::npos;
  };
  for (int entry = kGroupEntries + 1; entry <= kTextSelectionEntries; ++entry)
    if (matches(entry)) return false;
  for (int first = 1; first <= kGroupEntries; first += kGroupSize) {
    bool any_set = false;
    bool any_match = false;
    // The loop stops at a group's first match, so any_set may skip the group's later entries; the
    // group passes anyway.
    for (int entry = first; entry < first + kGroupSize && !any_match; ++entry) {
      any_set = any_set || !fEntries[static_cast<std::size_t>(entry - 1)].search.empty();
      any_match = matches(entry);
    }
    // A group with no set entry is ignored. If only entry 5 is set and it does not match, group
    // 4-6 fails the text.
    if (any_set && !any_match) return false;
  }
  return true;
}

}  // namespace tx
