/*
 * Builds a custom alphabet's spelling-to-position table from its lines and turns words into sort
 * keys by longest match. TCustomOrderKeys remembers the lines it last built from, so Use rebuilds
 * only when they change and drops every prepared key with the old alphabet. Prepare fills
 * per-entry keys before a sort, and KeyOf falls back to computing a key on the spot for entries
 * that were not prepared.
 */
#include "lists/custom_alphabet.h"

#include <algorithm>

#include "base/utf16.h"

namespace tx {

namespace {

bool IsSeparator(char16_t c) { return c == u' ' || c == u',' || c == u'\t'; }

}  // namespace

TCustomAlphabet::TCustomAlphabet(const std::vector<std::u16string>& lines) {
  std::size_t position = 0;
  for (const std::u16string& line : lines) {
    // The largest unit a line can get is 1 + 0xDFFF, which stays below kUnlistedMark.
    if (position >= kMaxPositions) break;
    bool any = false;
    std::size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && IsSeparator(line[i])) ++i;
      std::size_t end = i;
      while (end < line.size() && !IsSeparator(line[end])) ++end;
      if (end > i) {
        std::u16string spelling = ToLowerSimple(std::u16string_view(line).substr(i, end - i));
        // The first position that lists a spelling keeps it.
        fSpellings.emplace(spelling, static_cast<char16_t>(1 + position));
        fLongest = std::max(fLongest, spelling.size());
        any = true;
      }
      i = end;
    }
    // A line holding only separators takes no position, so blank lines leave no gap in the order.
    if (any) ++position;
  }
}

void TCustomAlphabet::KeyOf(std::u16string_view word, std::u16string& out) const {
  out.clear();
  const std::u16string lower = ToLowerSimple(word);
  std::u16string probe;
  std::size_t i = 0;
  while (i < lower.size()) {
    std::size_t matched = 0;
    char16_t unit = 0;
    // Lengths are tried from longest to shortest, so with "c" and "ch" both listed, "chat" yields
    // the unit of "ch" for its first two characters. When fLongest is 0 the loop does not run.
    for (std::size_t n = std::min(fLongest, lower.size() - i); n >= 1; --n) {
      probe.assign(lower, i, n);
      const auto it = fSpellings.find(probe);
      if (it != fSpellings.end()) {
        matched = n;
        unit = it->second;
        break;
      }
    }
    if (matched > 0) {
      out.push_back(unit);
      i += matched;
    } else {
      out.push_back(kUnlistedMark);
      out.push_back(lower[i]);
      ++i;
    }
  }
}

std::u16string TCustomAlphabet::KeyOf(std::u16string_view word) const {
  std::u16string out;
  KeyOf(word, out);
  return out;
}

void TCustomOrderKeys::Use(const std::vector<std::u16string>& lines) {
  // Equal lines keep the alphabet and the prepared keys, so repeated calls during a sort cost only
  // a comparison.
  if (fSource == lines) return;
  fSource = lines;
  fAlphabet = TCustomAlphabet(fSource);
  fPrepared.clear();
}

void TCustomOrderKeys::Prepare(const void* entry, std::u16string_view word) {
  if (fPrepared.contains(entry)) return;
  fPrepared.emplace(entry, fAlphabet.KeyOf(word));
}

const std::u16string& TCustomOrderKeys::KeyOf(const void* entry, std::u16string_view word,
                                              const std::vector<std::u16string>& lines) {
  const auto it = fPrepared.find(entry);
  if (it != fPrepared.end()) return it->second;
  // Outside a prepared sort (a direct level sort, TopIdenticallySorted).
  Use(lines);
  // The returned reference is then fScratch, which the next unprepared call overwrites.
  fAlphabet.KeyOf(word, fScratch);
  return fScratch;
}

}  // namespace tx
