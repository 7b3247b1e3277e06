// The statistics routines per call, as the tools call them once per entry of
// lists of millions of words: KWStatsCalculated (key words), each selector
// of RelationshipComputation (collocates and relationships) and Norberto
// (the p value of each key word). Each iteration runs a million calls over
// varied counts; items_per_second is calls per second.
//
// Build: cmake -DTX_BUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release, then run
// bench/maths_bench.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "corekit2/maths_routines.h"

namespace {

constexpr int kCalls = 1'000'000;
constexpr const char* kMeasureNames[] = {"Dice",           "MI", "MI3",      "Z",
                                         "log-likelihood", "T",  "log ratio"};

struct Counts {
  std::int32_t f1, f2, joint, total;
};

// Zipf-like frequencies in a corpus of 100 million tokens.
const std::vector<Counts>& SampleCounts() {
  static const std::vector<Counts> counts = [] {
    std::mt19937 generator(12345);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<Counts> v(kCalls);
    constexpr std::int32_t kTotal = 100'000'000;
    for (Counts& c : v) {
      const auto freq = [&] {
        return static_cast<std::int32_t>(1 + 1e6 * std::pow(unit(generator), 6));
      };
      c.f1 = freq();
      c.f2 = freq();
      c.joint = 1 + static_cast<std::int32_t>(unit(generator) * std::min(c.f1, c.f2) * 0.1);
      c.total = kTotal;
    }
    return v;
  }();
  return counts;
}

void BM_KWStatsCalculated(benchmark::State& state) {
  const std::vector<Counts>& counts = SampleCounts();
  for (auto _ : state) {
    for (const Counts& c : counts) {
      // Text list of 1 million tokens against a reference corpus of 100 million;
      // one word in eight is absent from the reference list.
      const std::int32_t ref = (c.f1 & 7) == 0 ? 0 : c.f2;
      tx::TKeyword_entry_rec rec = tx::KWStatsCalculated({c.joint, ref}, {1'000'000, c.total});
      benchmark::DoNotOptimize(rec.keyness);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_KWStatsCalculated)->Unit(benchmark::kMillisecond);

void BM_RelationshipComputation(benchmark::State& state) {
  const auto stat = static_cast<tx::TMutualInfoStats>(state.range(0));
  const std::vector<Counts>& counts = SampleCounts();
  const tx::Tdouble_smallint_type span{5, 5};
  for (auto _ : state) {
    for (const Counts& c : counts) {
      float value = 0;
      try {
        value = tx::RelationshipComputation(stat, c.joint, c.f1, c.f2, c.total, span);
      } catch (const tx::MathsError&) {
        value = -1;
      }
      benchmark::DoNotOptimize(value);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCalls);
  state.SetLabel(kMeasureNames[state.range(0)]);
}
BENCHMARK(BM_RelationshipComputation)->DenseRange(0, 6)->Unit(benchmark::kMillisecond);

void BM_Norberto(benchmark::State& state) {
  std::mt19937 generator(7);
  std::uniform_real_distribution<float> keyness(0.0f, 40.0f);
  std::vector<float> values(100'000);
  for (float& v : values) v = keyness(generator);
  for (auto _ : state) {
    for (const float v : values) benchmark::DoNotOptimize(tx::Norberto(v));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(BM_Norberto)->Unit(benchmark::kMillisecond);

}  // namespace
