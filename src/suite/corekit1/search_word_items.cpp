/*
 * Keeps an ordered list of search-word records that typed text, lines of a text file or direct
 * puts fill, and that a search then reads and marks with hit counts. AddedSearchWords is the one
 * path that builds records from text: it splits on '/', normalises each piece and counts the gaps
 * of a phrase. The index of the only word to seek is kept apart from the list, so
 * SearchesPlannedCount checks it against the current count each time.
 */
#include "suite/corekit1/search_word_items.h"

#include <stdexcept>
#include <string>

#include "base/text_file.h"
#include "base/utf16.h"

namespace tx {
namespace {

constexpr std::uint64_t kMaxSearchWordFileBytes = 64u << 20;

// Trims the word and collapses inner runs of white space to one space.
std::u16string NormalisedWord(std::u16string_view word, std::int32_t& spaces) {
  std::u16string out;
  spaces = 0;
  bool in_gap = false;
  for (char16_t c : Trimmed(word)) {
    // Any code unit up to the space, control characters included, counts as white space. A run of
    // them yields one space and one counted gap only once a later character follows, so trailing
    // white space adds nothing. For example, "big   red dog" gives "big red dog" with spaces 2.
    if (c <= u' ') {
      in_gap = true;
      continue;
    }
    if (in_gap) {
      out += u' ';
      ++spaces;
      in_gap = false;
    }
    out += c;
  }
  return out;
}

}  // namespace

TBaseSearchItems::TBaseSearchItems(const TSearchMarkupFlags& markup, std::uint32_t lcid, bool own)
    : fMarkup(markup), fLcid(lcid), fOwn(own) {}

std::vector<int> TBaseSearchItems::AddedSearchWords(std::u16string_view text, std::int32_t wanted) {
  std::vector<int> added;
  std::size_t start = 0;
  // The <= lets the piece after the last '/' (or the whole text when there is no '/') still be
  // read. "a//b/" yields a and b, and the empty pieces are skipped.
  while (start <= text.size()) {
    std::size_t slash = text.find(u'/', start);
    if (slash == std::u16string_view::npos) slash = text.size();
    TSearch_word_format_rec rec;
    rec.typed = NormalisedWord(text.substr(start, slash - start), rec.spaces);
    // A wanted count of 0 or below means no limit.
    rec.wanted = wanted > 0 ? wanted : kAllHitsWanted;
    if (!rec.typed.empty()) {
      fItems.push_back(std::move(rec));
      // Each index is taken after its push, so it points at the new record even when the list
      // already held words.
      added.push_back(Count() - 1);
    }
    start = slash + 1;
  }
  return added;
}

bool TBaseSearchItems::LoadFromFile(std::u16string_view name, std::int32_t n) {
  const auto text = ReadTextFile(name, kMaxSearchWordFileBytes);
  if (!text) return false;
  bool any = false;
  for (const std::u16string& line : SplitLines(*text))
    any = !AddedSearchWords(line, n).empty() || any;
  return any;
}

void TBaseSearchItems::Clear() {
  fItems.clear();
  // The singled-out index is dropped too, since it would name nothing in an empty list.
  fOnlyWordToSeek = -1;
}

int TBaseSearchItems::TypeInIndexOf(std::u16string_view text) const {
  // A linear scan, so the first match wins when several typed texts differ only in case.
  for (int i = 0; i < Count(); ++i)
    if (EqualIgnoringCase(fItems[static_cast<std::size_t>(i)].typed, text)) return i;
  return -1;
}

void TBaseSearchItems::CheckIndex(int i) const {
  if (i < 0 || i >= Count())
    throw std::out_of_range("search word index " + std::to_string(i) +
                            " (Count = " + std::to_string(Count()) + ")");
}

const TSearch_word_format_rec& TBaseSearchItems::GetSWR(int i) const {
  CheckIndex(i);
  return fItems[static_cast<std::size_t>(i)];
}

void TBaseSearchItems::PutSWR(int i, const TSearch_word_format_rec& rec) {
  CheckIndex(i);
  fItems[static_cast<std::size_t>(i)] = rec;
}

void TBaseSearchItems::SetHits(const std::vector<std::int32_t>& counts) {
  // Counts pair with records by position.
  for (std::size_t i = 0; i < fItems.size() && i < counts.size(); ++i)
    fItems[i].hits_found = counts[i];
}

void TBaseSearchItems::ClearHits() {
  for (TSearch_word_format_rec& rec : fItems) rec.hits_found = 0;
}

int TBaseSearchItems::SearchesPlannedCount() const {
  if (fOnlyWordToSeek >= 0 && fOnlyWordToSeek < Count()) return 1;
  return Count();
}

std::u16string TBaseSearchItems::AllTypedSearchWordsAsOne() const {
  std::u16string all;
  for (const TSearch_word_format_rec& rec : fItems) {
    if (!all.empty()) all += u'/';
    all += rec.typed;
  }
  return all;
}

}  // namespace tx
