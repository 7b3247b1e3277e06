// Collecting word tokens in TGeneral_Tree: 10 M tokens drawn from a Zipfian
// vocabulary of 500 000 word types (exponent 1, as in running text; frequent
// words are the short ones), the load of a word list over about 60 MB of
// text. Reports tokens per second (items_per_second) for the hashed tree
// (the word collector) and the ordered one, token by token (Add_One) and a
// text chunk at a time (Add_ManyOffers<WordTree> with the tokens' views,
// Add_Many<WordTree> with a record per token, and Add_Many through the base
// class), and for collecting followed by the walk in comparison order that
// builds the list; and, for comparison, the word list's own type table on
// the same tokens.
//
// Build: cmake -DTX_BUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release, then run
// bench/tree_bench.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lists/general_tree.h"
#include "wordlist/word_type_table.h"

namespace {

constexpr std::size_t kTypes = 500'000;
constexpr std::size_t kTokens = 10'000'000;
constexpr std::size_t kChunkTokens = 4096;

// A word type. An offered token views the text (no copy); a record that the
// tree keeps copies the word into its own storage (Do_Added_One): inside the
// record for words of up to kLocalUnits units (nearly all), so that the probe
// that compares the word reads the record's own cache line and nothing else,
// and in an allocation for longer ones. The tree's records never move, so
// the view of a kept record stays valid.
struct WordRec {
  static constexpr std::size_t kLocalUnits = 18;
  std::u16string_view word;
  std::int32_t freq = 0;
  char16_t local[kLocalUnits];  // read only once the record owns its word
  std::unique_ptr<char16_t[]> longer;

  WordRec() = default;
  WordRec(std::u16string_view w, std::int32_t f) : word(w), freq(f) {}
  WordRec(const WordRec& o) : word(o.word), freq(o.freq) {
    if (o.Owns()) Keep();
  }
  WordRec(WordRec&& o) noexcept : word(o.word), freq(o.freq) {
    if (o.Owns()) Keep();
  }
  WordRec& operator=(const WordRec&) = delete;
  bool Owns() const { return word.data() == local || (longer && word.data() == longer.get()); }
  // Copies the viewed word into this record's storage and views that.
  void Keep() {
    char16_t* to = local;
    if (word.size() > kLocalUnits) {
      longer = std::make_unique<char16_t[]>(word.size());
      to = longer.get();
    }
    std::copy(word.begin(), word.end(), to);
    word = std::u16string_view(to, word.size());
  }
};
static_assert(sizeof(WordRec) <= 64);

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
  void Do_Found_Match(WordRec& existing, const WordRec& offered) override {
    existing.freq += offered.freq;
  }
  void Do_Added_One(WordRec& added) override { added.Keep(); }
  // Tokens offered as views of the text (Add_ManyOffers).
  WordRec MakeRecord(std::u16string_view token) const { return WordRec(token, 1); }
  std::uint64_t OfferHash(std::u16string_view token) const { return tx::HashUnits(token); }
  bool SameKey(const WordRec& r, std::u16string_view token) const {
    return tx::EqualUnits(r.word, token);
  }
  void Do_Found_Match(WordRec& existing, std::u16string_view /*token*/) { ++existing.freq; }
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
    std::stable_sort(out.begin(), out.end(), [](const std::u16string& a, const std::u16string& b) {
      return a.size() < b.size();
    });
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
void CollectByChunk(WordTree& tree, const std::vector<std::u16string_view>& tokens,
                    bool typed = true) {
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

// The tokens themselves offered, a chunk at a time: a record is made only
// for a new type.
void CollectByOffers(WordTree& tree, const std::vector<std::u16string_view>& tokens) {
  for (std::size_t start = 0; start < tokens.size(); start += kChunkTokens) {
    const std::size_t n = std::min(kChunkTokens, tokens.size() - start);
    tree.Add_ManyOffers<WordTree>(std::span<const std::u16string_view>(tokens.data() + start, n));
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
// (virtual callbacks, Compare in the probe), 2 Add_ManyOffers<WordTree>
// (the tokens' views offered, no record built per token).
void BM_AddMany(benchmark::State& state) {
  const bool hashed = state.range(0) != 0;
  const std::int64_t how = state.range(1);
  const auto& tokens = Tokens();
  for (auto _ : state) {
    WordTree tree(hashed);
    if (how == 2)
      CollectByOffers(tree, tokens);
    else
      CollectByChunk(tree, tokens, how == 1);
    benchmark::DoNotOptimize(tree.Count());
    state.PauseTiming();
    tree.Clear();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * tokens.size()));
  state.SetLabel(Label(hashed, how == 2   ? "Add_ManyOffers<WordTree> (token views) per 4096 tokens"
                               : how == 1 ? "Add_Many<WordTree> per 4096 tokens"
                                          : "Add_Many through the base class per 4096 tokens"));
}

// The whole collector: every token in, then the types out in order.
void BM_AddManyThenWalk(benchmark::State& state) {
  const bool hashed = state.range(0) != 0;
  const auto& tokens = Tokens();
  std::int64_t total = 0;
  for (auto _ : state) {
    WordTree tree(hashed);
    CollectByOffers(tree, tokens);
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

// The word list's collector (a hashed tree of word types whose records hold
// their keys, sorted once at the end) on the same tokens, fed as the word list feeds it: for each
// run of 4096 tokens the keys are taken and their slots fetched, then the
// records fetched, then each token counted. range(0): 1 to sort the types
// into ordinal order at the end as the word list does.
void BM_WordTypeTable(benchmark::State& state) {
  const bool then_sort = state.range(0) != 0;
  const Corpus& corpus = TheCorpus();
  const char16_t* const text = corpus.text.data();
  const std::size_t text_size = corpus.text.size();
  std::vector<tx::TWordKey> keys(kChunkTokens);
  std::int64_t total = 0;
  for (auto _ : state) {
    tx::TWordTypeTable table;
    for (std::size_t start = 0; start < corpus.tokens.size(); start += kChunkTokens) {
      const std::size_t n = std::min(kChunkTokens, corpus.tokens.size() - start);
      for (std::size_t i = 0; i < n; ++i) {
        const std::u16string_view token = corpus.tokens[start + i];
        const auto at = static_cast<std::size_t>(token.data() - text);
        keys[i] = tx::WordKeyOf(token.data(), token.size(), text_size - at);
        table.PrefetchSlot(keys[i].hash);
      }
      for (std::size_t i = 0; i < n; ++i) table.PrefetchRecord(keys[i].hash);
      for (std::size_t i = 0; i < n; ++i) {
        const std::u16string_view token = corpus.tokens[start + i];
        ++table.FindOrAddWord(keys[i], token.data(), static_cast<std::uint32_t>(token.size())).f;
      }
    }
    if (then_sort) table.TraverseTypes([&](std::int32_t, const tx::TWordTypeRecord&) { ++total; });
    benchmark::DoNotOptimize(table.Count());
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * corpus.tokens.size()));
  state.SetLabel(then_sort ? "word list's type table, then the types in order"
                           : "word list's type table per 4096 tokens");
}

}  // namespace

BENCHMARK(BM_AddOne)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AddMany)
    ->Args({1, 2})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_AddManyThenWalk)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WordTypeTable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WalkInOrder)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
