// The concordance list with the number of lines a concordance of THE over
// the Brown corpus gives (70 000): sorting on three levels (1R, 2R, the hit;
// and on the whole line), finding duplicate lines, the display text of
// every line, and writing and reading the list's stored form. Lines are 120
// characters of words drawn from a Zipfian vocabulary of 20 000 types, the
// hit in the middle; one line in ten is a copy of another. Reports lines per
// second (items_per_second).
//
// Build: cmake -DTX_BUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release, then run
// bench/concordance_list_bench.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "concord/concordance_list.h"

namespace {

// A concordance of THE over the Brown corpus gives about this many lines; one in ten (k % 10 == 9)
// is a copy, so 7 000 of them duplicate earlier lines.
constexpr std::int32_t kLines = 70'000;
constexpr std::size_t kTypes = 20'000;

// The fixed seed gives the same lines on every run, so results compare across builds. Rank i is
// drawn with weight 1/(i+1), a Zipfian law with exponent 1.
std::vector<tx::TKwixEntryRec> MakeLines() {
  std::mt19937 rng(42);
  std::vector<double> weights(kTypes);
  for (std::size_t i = 0; i < kTypes; ++i) weights[i] = 1.0 / static_cast<double>(i + 1);
  std::discrete_distribution<std::size_t> zipf(weights.begin(), weights.end());
  // Spells the drawn rank in base 26, lowest digit first, so each rank gives its own word: rank 0
  // is "a", rank 1 is "b", rank 27 is "bb".
  const auto word = [&]() {
    std::size_t n = zipf(rng);
    std::u16string w;
    do {
      w.push_back(static_cast<char16_t>(u'a' + n % 26));
      n /= 26;
    } while (n > 0);
    return w;
  };
  std::vector<tx::TKwixEntryRec> lines;
  lines.reserve(kLines);
  for (std::int32_t k = 0; k < kLines; ++k) {
    if (k % 10 == 9) {  // a duplicate of an earlier line
      lines.push_back(lines[static_cast<std::size_t>(k / 2)]);
      continue;
    }
    tx::TKwixEntryRec r;
    std::vector<std::u16string> words;
    // Eleven words, the hit "the" at index 5, so five context words stand on each side.
    for (int p = 0; p < 11; ++p) words.push_back(p == 5 ? std::u16string(u"the") : word());
    std::u16string line;
    std::vector<std::int32_t> starts;
    for (const std::u16string& w : words) {
      if (!line.empty()) line += u' ';
      starts.push_back(static_cast<std::int32_t>(line.size()));
      line += w;
    }
    while (line.size() < 120) line += u" " + word();
    for (int p = 0; p < 11; ++p) {
      // Positions are relative to the hit's start: with three-letter words starting at 0, 4, 8 and
      // so on, the hit starts at 20, word 4 gets -4 and word 6 gets 4.
      r.fixed_sort_positions[static_cast<std::size_t>(p)].start_position =
          static_cast<std::int16_t>(starts[static_cast<std::size_t>(p)] - starts[5]);
      r.fixed_sort_positions[static_cast<std::size_t>(p)].coll_length =
          static_cast<std::int16_t>(words[static_cast<std::size_t>(p)].size());
    }
    r.midpoint = static_cast<std::int16_t>(starts[5]);
    r.hit_characters = 3;
    r.conc_line = std::move(line);
    r.conc_line_chars = static_cast<std::int32_t>(r.conc_line.size());
    r.word_num = k + 1;
    r.filename_num_original = 1 + k % 500;
    r.byte_size_of_file = 2147483647;
    lines.push_back(std::move(r));
  }
  return lines;
}

// Built on the first call and then shared, so generating the lines never falls inside timed code.
const std::vector<tx::TKwixEntryRec>& Lines() {
  static const std::vector<tx::TKwixEntryRec> lines = MakeLines();
  return lines;
}

// Every call builds a new list in generation order, so each sort begins from the same unsorted
// input.
std::unique_ptr<tx::TConcordanceList> MakeList() {
  auto list = std::make_unique<tx::TConcordanceList>(nullptr, 1033, 1252, true);
  for (const tx::TKwixEntryRec& r : Lines()) list->Add(std::make_unique<tx::TConcordanceEntry>(r));
  return list;
}

void BM_Sort1R2RHit(benchmark::State& state) {
  for (auto _ : state) {
    // Building the list is paused out of the timing; only DoASort is measured.
    state.PauseTiming();
    auto list = MakeList();
    list->Set3Sorts(tx::kConcSortR1, 7, tx::kConcSortHit);
    state.ResumeTiming();
    list->DoASort(-1, 0, list->Count() - 1);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_Sort1R2RHit)->Unit(benchmark::kMillisecond);

void BM_SortWholeLine(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto list = MakeList();
    list->Set1Sort(0, tx::kConcSortWholeLine);
    state.ResumeTiming();
    list->DoASort(-1, 0, list->Count() - 1);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_SortWholeLine)->Unit(benchmark::kMillisecond);

void BM_RemoveDuplicates(benchmark::State& state) {
  std::int32_t found = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto list = MakeList();
    state.ResumeTiming();
    // Each iteration works on a new list, since a list whose duplicates are already gone would
    // have nothing left to find.
    found = list->RemoveDuplicates();
  }
  state.counters["duplicates"] = found;
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_RemoveDuplicates)->Unit(benchmark::kMillisecond);

void BM_DisplayText(benchmark::State& state) {
  // The list is built once; each iteration renders every row's display text again.
  auto list = MakeList();
  list->display.concordance_blanking = true;
  std::size_t chars = 0;
  for (auto _ : state)
    for (std::int32_t row = 0; row < list->Count(); ++row)
      chars += list->LineDisplayText(row, false).size();
  // Summing the lengths keeps the display calls from being optimised away.
  benchmark::DoNotOptimize(chars);
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_DisplayText)->Unit(benchmark::kMillisecond);

void BM_SaveAndRead(benchmark::State& state) {
  auto list = MakeList();
  std::size_t bytes = 0;
  // Each iteration times both the save and the read back; the counter reports the size of the
  // stored form.
  for (auto _ : state) {
    tx::ByteWriter out;
    list->SaveToStream(out);
    bytes = out.Size();
    tx::TConcordanceList back(nullptr, 1033, 1252, true);
    tx::ByteReader in(out.Bytes());
    if (!back.ReadFromStream(in)) state.SkipWithError("read failed");
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_SaveAndRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
