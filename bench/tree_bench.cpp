// Collecting word tokens in TGeneral_Tree: 10 M tokens drawn from a Zipfian
// vocabulary of 500 000 word types (exponent 1, as in running text; frequent
// words are the short ones), the load of a word list over about 60 MB of
// text. Reports tokens per second (items_per_second) for the hashed tree
// (the word collector) and the ordered one, token by token (Add_One) and a
// text chunk at a time (Add_Many<WordTree>, and Add_Many through the base
// class), and for collecting followed by the walk in comparison order that
// builds the list.
//
// Build: cmake -DTX_BUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release, then run
// bench/tree_bench.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lists/general_tree.h"

namespace {

constexpr std::size_t kTypes = 500'000;
constexpr std::size_t kTokens = 10'000'000;
constexpr std::size_t kChunkTokens = 4096;

// A word type. An offered token views the text (no copy); a record that the
// tree keeps copies the word into its own storage (Do_Added_One), which
// never moves because the tree's records never move.
struct WordRec {
  std::u16string_view word;
  std::u16string storage;
  std::int32_t freq = 0;

  WordRec() = default;
  WordRec(std::u16string_view w, std::int32_t f) : word(w), freq(f) {}
  WordRec(const WordRec& o) : storage(o.storage), freq(o.freq) { word = o.Owns() ? storage : o.word; }
  WordRec(WordRec&& o) noexcept : storage(std::move(o.storage)), freq(o.freq) {
    word = o.word.data() == nullptr || storage.empty() ? o.word : std::u16string_view(storage);
  }
  WordRec& operator=(const WordRec&) = delete;
  bool Owns() const { return !storage.empty() && word.data() == storage.data(); }
};

// The shape of a word-list tree: ordinal order of the word, counts merged.
class WordTree final : public tx::TGeneral_Tree<WordRec> {
 public:
  explicit WordTree(bool hashed)
      : tx::TGeneral_Tree<WordRec>(hashed ? tx::TreeIndex::kHashed : tx::TreeIndex::kOrdered) {}
  int Compare(const WordRec& a, const WordRec& b) const override { return a.word.compare(b.word); }
  // Equal under Compare exactly when the code units are equal (Add_Many<WordTree>).
  bool SameKey(const WordRec& a, const WordRec& b) const { return tx::EqualUnits(a.word, b.word); }
  std::uint64_t Hash(const WordRec& r) const override { return tx::HashUnits(r.word); }
  bool OrderPrefix(const WordRec& r, std::uint64_t& prefix) const override {
    prefix = tx::OrdinalPrefix(r.word);
    return true;
  }
  void Do_Found_Match(WordRec& existing, const WordRec& offered) override { existing.freq += offered.freq; }
  void Do_Added_One(WordRec& added) override {
    added.storage.assign(added.word);
    added.word = added.storage;
  }
};

// Distinct pseudo-words of 3 to 14 letters (most of 3 to 8), in rank order.
const std::vector<std::u16string>& Vocabulary() {
  static const std::vector<std::u16string> words = [] {
    std::mt19937_64 rng(7);
    std::vector<std::u16string> out;
    out.reserve(kTypes);
    std::geometric_distribution<int> extra(0.3);
    std::uniform_int_distribution<int> letter(0, 25);
    std::vector<std::u16string> seen;
    while (out.size() < kTypes) {
      const int length = 1 + std::min(13, 2 + extra(rng));
      std::u16string w;
      for (int i = 0; i < length; ++i) w.push_back(static_cast<char16_t>(u'a' + letter(rng)));
      out.push_back(std::move(w));
      if (out.size() == kTypes) {
        std::vector<std::u16string> sorted = out;
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
        if (sorted.size() < kTypes) {  // drop duplicates and go on
          std::shuffle(sorted.begin(), sorted.end(), rng);
          out = std::move(sorted);
        }
      }
    }
    // Frequent words are short in every language (the law of abbreviation):
    // rank the words by length, randomly within one length.
    std::stable_sort(out.begin(), out.end(),
                     [](const std::u16string& a, const std::u16string& b) { return a.size() < b.size(); });
    return out;
  }();
  return words;
}

// Token stream: ranks drawn from Zipf's law over the vocabulary, laid out
// one after another in one buffer as the words of a text are, so that
// reading a token costs what reading it from a text chunk costs.
struct Corpus {
  std::u16string text;
  std::vector<std::u16string_view> tokens;
};

const Corpus& TheCorpus() {
  static const Corpus corpus = [] {
    const auto& vocab = Vocabulary();
    std::vector<double> cdf(kTypes);
    double sum = 0;
    for (std::size_t r = 0; r < kTypes; ++r) cdf[r] = (sum += 1.0 / static_cast<double>(r + 1));
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> u(0.0, sum);
    std::vector<std::size_t> ranks;
    ranks.reserve(kTokens);
    std::size_t units = 0;
    for (std::size_t i = 0; i < kTokens; ++i) {
      const auto it = std::lower_bound(cdf.begin(), cdf.end(), u(rng));
      const std::size_t rank =
          std::min<std::size_t>(static_cast<std::size_t>(it - cdf.begin()), kTypes - 1);
      ranks.push_back(rank);
      units += vocab[rank].size() + 1;
    }
    Corpus c;
    c.text.reserve(units);
    for (const std::size_t rank : ranks) {
      c.text += vocab[rank];
      c.text += u' ';
    }
    c.tokens.reserve(kTokens);
    std::size_t pos = 0;
    for (const std::size_t rank : ranks) {
      c.tokens.emplace_back(c.text.data() + pos, vocab[rank].size());
      pos += vocab[rank].size() + 1;
    }
    return c;
  }();
  return corpus;
}

const std::vector<std::u16string_view>& Tokens() { return TheCorpus().tokens; }

void CollectByToken(WordTree& tree, const std::vector<std::u16string_view>& tokens) {
  for (const std::u16string_view token : tokens) tree.Add_One(WordRec(token, 1));
}

// `typed`: Add_Many<WordTree>, whose callbacks are direct calls, and whose
// probe compares code units (SameKey); else Add_Many through the base class.
void CollectByChunk(WordTree& tree, const std::vector<std::u16string_view>& tokens, bool typed = true) {
  std::vector<WordRec> chunk;
  chunk.reserve(kChunkTokens);
  for (std::size_t start = 0; start < tokens.size(); start += kChunkTokens) {
    const std::size_t n = std::min(kChunkTokens, tokens.size() - start);
    chunk.clear();
    for (std::size_t i = 0; i < n; ++i) chunk.emplace_back(tokens[start + i], 1);
    if (typed)
      tree.Add_Many<WordTree>(chunk);
    else
      static_cast<tx::TGeneral_Tree<WordRec>&>(tree).Add_Many(chunk);
  }
}

const char* Label(bool hashed, const char* what) {
  static std::string label;
  label = std::string(hashed ? "hashed, " : "ordered, ") + what;
  return label.c_str();
}

void BM_AddOne(benchmark::State& state) {
  const bool hashed = state.range(0) != 0;
  const auto& tokens = Tokens();
  for (auto _ : state) {
    WordTree tree(hashed);
    CollectByToken(tree, tokens);
    benchmark::DoNotOptimize(tree.Count());
    state.PauseTiming();
    tree.Clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * tokens.size()));
  state.SetLabel(Label(hashed, "Add_One per token"));
}

// range(1): 1 Add_Many<WordTree>, 0 Add_Many through the base class
// (virtual callbacks, Compare in the probe).
void BM_AddMany(benchmark::State& state) {
  const bool hashed = state.range(0) != 0;
  const bool typed = state.range(1) != 0;
  const auto& tokens = Tokens();
  for (auto _ : state) {
    WordTree tree(hashed);
    CollectByChunk(tree, tokens, typed);
    benchmark::DoNotOptimize(tree.Count());
    state.PauseTiming();
    tree.Clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * tokens.size()));
  state.SetLabel(Label(hashed, typed ? "Add_Many<WordTree> per 4096 tokens" : "Add_Many through the base class per 4096 tokens"));
}

// The whole collector: every token in, then the types out in order.
void BM_AddManyThenWalk(benchmark::State& state) {
  const bool hashed = state.range(0) != 0;
  const auto& tokens = Tokens();
  std::int64_t total = 0;
  for (auto _ : state) {
    WordTree tree(hashed);
    CollectByChunk(tree, tokens);
    tree.BuildPtrArray();
    for (const WordRec* r : tree.BuiltPtrArray()) total += r->freq;
    benchmark::DoNotOptimize(total);
    state.PauseTiming();
    tree.Clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * tokens.size()));
  state.SetLabel(Label(hashed, "Add_Many, then the walk in order"));
}

// Putting the types in comparison order (the hashed tree sorts once).
void BM_WalkInOrder(benchmark::State& state) {
  const bool hashed = state.range(0) != 0;
  WordTree tree(hashed);
  CollectByChunk(tree, Tokens());
  std::u16string probe = u"";
  for (auto _ : state) {
    tree.Add_One(WordRec(probe, 1));  // a change, so that the order is established again
    tree.BuildPtrArray();
    benchmark::DoNotOptimize(tree.built_len());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * tree.Count());
  state.SetLabel(Label(hashed, "types put in order per second"));
}

}  // namespace

BENCHMARK(BM_AddOne)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AddMany)->Args({1, 1})->Args({0, 1})->Args({1, 0})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AddManyThenWalk)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WalkInOrder)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
