// TDetailedConsistencyCollector: the words of the word lists of a
// detailed-consistency table, and the walk that makes its rows.
#include "wordlist/detailed_consistency_collector.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "suite/corekit1/process_control.h"

namespace tx {

namespace {

constexpr std::int32_t kNoValueInt = -999999;
// Words walked between two yields to the host.
constexpr std::size_t kWordsPerYield = 4096;

std::int32_t Saturated(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

TDetailedConsistencyCollector::TDetailedConsistencyCollector(std::int32_t lists) : fLists(lists) {
  if (lists < 0 || lists > kMaxConsistencyWordLists)
    throw std::length_error("a consistency table of " + std::to_string(lists) + " word lists");
}

void TDetailedConsistencyCollector::AddConsistencyWord(std::u16string_view word,
                                                       std::int32_t column, std::int32_t f,
                                                       std::int32_t lemma_count,
                                                       std::int32_t n_files) {
  if (column < 0 || column >= fLists) return;
  auto [it, added] = fWords.try_emplace(std::u16string(word));
  TDetailedCRec& rec = it->second;
  if (added) {
    rec.freqs.assign(static_cast<std::size_t>(fLists), 0);
    rec.n_files = n_files;
    rec.lemma_count = lemma_count;
  } else {
    rec.n_files = n_files <= 0 || rec.n_files <= 0 ? kTextsNotToBeUsed
                                                   : Saturated(std::int64_t{rec.n_files} + n_files);
    rec.lemma_count = Saturated(std::int64_t{rec.lemma_count} + lemma_count);
  }
  // Added, not replaced: a list may hold the same word twice (under two
  // tags, or in two cases that upper-casing brings together).
  std::int32_t& slot = rec.freqs[static_cast<std::size_t>(column)];
  slot = Saturated(std::int64_t{slot} + f);
}

TConsistencyWalk TDetailedConsistencyCollector::Do_In_Order(
    std::int32_t lists_used, std::int32_t min_lists, std::int32_t min_total,
    const std::function<void(TDetailedConsistency_rec&&)>& emit) {
  const std::int64_t n = std::clamp(lists_used, 0, fLists);
  TConsistencyWalk walk;
  walk.word_type_matches.assign(static_cast<std::size_t>(n * (n - 1) / 2), 0);

  std::vector<std::pair<const std::u16string*, TDetailedCRec*>> order;
  order.reserve(fWords.size());
  for (auto& [word, rec] : fWords) order.emplace_back(&word, &rec);
  std::sort(order.begin(), order.end(),
            [](const auto& a, const auto& b) { return *a.first < *b.first; });

  std::vector<std::int32_t> occurs;
  occurs.reserve(static_cast<std::size_t>(n));
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (i % kWordsPerYield == 0) ProcessMessages();
    TDetailedCRec& rec = *order[i].second;
    occurs.clear();
    std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
    std::int32_t highest = 0;
    std::int32_t most_frequent = -1;
    std::int64_t total = 0;
    for (std::int32_t k = 0; k < n; ++k) {
      const std::int32_t f = rec.freqs[static_cast<std::size_t>(k)];
      total += f;
      lowest = std::min(lowest, f);
      if (f > highest) {
        highest = f;
        most_frequent = k;
      }
      if (f > 0) occurs.push_back(k);
    }
    // Every pair of lists holding the word shares one more word type. The
    // pair (s, l), s < l, sits at s * n + l - (s + 1) * (s + 2) / 2.
    for (std::size_t a = 0; a < occurs.size(); ++a) {
      const std::int64_t s = occurs[a];
      const std::int64_t row_start = s * n - (s + 1) * (s + 2) / 2;
      for (std::size_t b = a + 1; b < occurs.size(); ++b)
        ++walk.word_type_matches[static_cast<std::size_t>(row_start + occurs[b])];
    }
    const bool is_row = most_frequent >= 0 &&
                        static_cast<std::int64_t>(occurs.size()) >= min_lists && total >= min_total;
    if (is_row) {
      TDetailedConsistency_rec row;
      row.w = *order[i].first;
      row.most_frequent_column = most_frequent;
      row.lemma_count = rec.lemma_count;
      row.n_files = rec.n_files <= 0 ? kNoValueInt : rec.n_files;
      row.total = Saturated(total);
      row.freqs.assign(rec.freqs.begin(), rec.freqs.begin() + static_cast<std::ptrdiff_t>(n));
      walk.lowest_freq = std::min(walk.lowest_freq, lowest);
      walk.highest_freq = std::max(walk.highest_freq, highest);
      ++walk.rows;
      emit(std::move(row));
    }
    // The record is done with: free its counts now rather than hold every
    // word twice until the end.
    std::vector<std::int32_t>().swap(rec.freqs);
  }
  fWords.clear();
  return walk;
}

}  // namespace tx
