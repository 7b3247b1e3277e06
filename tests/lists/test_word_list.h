/*
 * Provides a small word list for the list-foundation tests. TTestEntry holds a word with its
 * prefix, suffix, frequency, text count and dispersion, and TTestWordList creates blank entries
 * through a factory lambda given to its base. Sorting takes two steps: Set1Sort stores a
 * comparison lambda per level for the chosen key, and SetBase copies the pivot entry's matching
 * value into the base_compare fields or freverse_word that those lambdas read. SetBase must
 * therefore run for a level before its comparisons. AdjustStopListWordLengths also counts its
 * calls in a public field.
 */
#ifndef TX_TESTS_LISTS_TEST_WORD_LIST_H_
#define TX_TESTS_LISTS_TEST_WORD_LIST_H_

// A small list class for the tests of the list foundation: entries with a
// word, prefix, suffix, frequency, number of texts and dispersion, and the
// sort kinds a tool's list would install.
//
// Columns: 1 word (prefix + word + suffix), 2 frequency, 3 texts,
// 4 dispersion. Sort kinds: 0 alphabetical (word, prefix, suffix; locale
// order), 1 frequency, 2 texts, 3 word length, 4 word spelt backwards,
// 5 dispersion, 6 marking (a private sort).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lists/lemma_match_list.h"
#include "suite/corekit1/stream_forms.h"

namespace tx::testing {

class TTestEntry : public TTXBaseListObject {
 public:
  TTestEntry(TTXBaseDataClass* parent, std::u16string w = {}, std::int32_t f = 0,
             std::int32_t texts = 0, float disp = 0)
      : TTXBaseListObject(parent, true),
        word(std::move(w)),
        freq(f),
        n_files(texts),
        dispersion(disp) {}

  std::u16string MainWordOnly() const override { return word; }
  std::u16string MainWordPrefix() const override { return prefix; }
  std::u16string MainWordSuffix() const override { return suffix; }
  std::u16string_view ThisListsMainWord() const override { return word; }
  std::int32_t WordFrequency() const override { return freq; }
  std::int32_t GetFreq() const override { return freq; }
  std::int32_t GetNTexts() const override { return n_files; }
  float GetDispersion() const override { return dispersion; }
  // The length counts the UTF-16 units of prefix, word and suffix together.
  std::int32_t WordLength() const override {
    return static_cast<std::int32_t>(prefix.size() + word.size() + suffix.size());
  }
  // Two entries duplicate each other when all three parts match exactly. Frequency, texts and
  // dispersion play no part.
  bool Duplicates(const TTXBaseListObject& another) const override {
    return another.MainWordOnly() == word && another.MainWordPrefix() == prefix &&
           another.MainWordSuffix() == suffix;
  }
  // Column 1 shows the three parts joined; every other column is left to the base class.
  std::u16string GetAWordAsString(std::int32_t row, std::int32_t column) const override {
    if (column == 1) return prefix + word + suffix;
    return TTXBaseListObject::GetAWordAsString(row, column);
  }
  // Only column 1 is editable, and the row argument is ignored; each of the three setters changes
  // just its own part.
  void SetAWordAsString(std::int32_t, std::int32_t column, std::u16string_view text) override {
    if (column == 1) word.assign(text);
  }
  void SetAPrefixAsString(std::int32_t, std::int32_t column, std::u16string_view text) override {
    if (column == 1) prefix.assign(text);
  }
  void SetASuffixAsString(std::int32_t, std::int32_t column, std::u16string_view text) override {
    if (column == 1) suffix.assign(text);
  }

  // Stored record: frequency, texts, dispersion, then word, prefix and
  // suffix in the list's width.
  bool SaveToStream(ByteWriter& out, bool unicode) const override {
    // The order here, three numbers and then three strings, is the order ReadFromStream expects.
    out.WriteI32(freq);
    out.WriteI32(n_files);
    out.WriteF32(dispersion);
    WriteUnknownLengthPointer(out, word, unicode);
    WriteUnknownLengthPointer(out, prefix, unicode);
    WriteUnknownLengthPointer(out, suffix, unicode);
    return true;
  }
  // Fields are assigned even when the stream runs short, so the result depends only on in.Ok()
  // after all six reads.
  bool ReadFromStream(ByteReader& in, bool unicode) override {
    freq = in.ReadI32();
    n_files = in.ReadI32();
    dispersion = in.ReadF32();
    word = ReadUnknownLengthPointer(in, unicode);
    prefix = ReadUnknownLengthPointer(in, unicode);
    suffix = ReadUnknownLengthPointer(in, unicode);
    return in.Ok();
  }

  std::u16string word;
  std::u16string prefix;
  std::u16string suffix;
  std::int32_t freq;
  std::int32_t n_files;
  float dispersion;
};

inline constexpr std::int32_t kSortAlphabetical = 0;
inline constexpr std::int32_t kSortFrequency = 1;
inline constexpr std::int32_t kSortTexts = 2;
inline constexpr std::int32_t kSortLength = 3;
inline constexpr std::int32_t kSortReversed = 4;
inline constexpr std::int32_t kSortDispersion = 5;
inline constexpr std::int32_t kSortMarking = 6;

class TTestWordList : public TTXBaseLemmaMatchCapableList {
 public:
  // The base gets no parent and a factory that builds blank TTestEntry objects bound to this list.
  // An alphabetical ascending sort is then installed, and LastTXSortSettings is set to the same
  // settings.
  explicit TTestWordList(std::uint8_t list_type = 0, std::uint32_t lcid = 1033)
      : TTXBaseLemmaMatchCapableList(
            nullptr, 1, lcid, 1252, true, list_type, 0,
            [](TTXBaseDataClass& list) { return std::make_unique<TTestEntry>(&list); }) {
    EnsureAlphabeticalAscendingSort();
    LastTXSortSettings = TXSortSettings;
  }

  // The cast assumes the row's entry is a TTestEntry, which holds for entries added through
  // AddWord or the constructor's factory.
  TTestEntry& At(std::int32_t row) const { return static_cast<TTestEntry&>(Entry(row)); }
  std::int32_t AddWord(std::u16string w, std::int32_t f = 0, std::int32_t texts = 0,
                       float disp = 0) {
    return Add(std::make_unique<TTestEntry>(this, std::move(w), f, texts, disp));
  }
  std::vector<std::u16string> Words() const {
    std::vector<std::u16string> out;
    for (std::int32_t row = 0; row < Count(); ++row) out.push_back(At(row).word);
    return out;
  }

  float NumericalData(std::int32_t column, std::int32_t row) override {
    const TTestEntry& e = At(row);
    switch (column) {
      case 1:
        // The word column gives 1 for every row, not a value taken from the entry.
        return 1;
      case 2:
        return static_cast<float>(e.freq);
      case 3:
        return static_cast<float>(e.n_files);
      case 4:
        return e.dispersion;
      default:
        return TTXBaseLemmaMatchCapableList::NumericalData(column, row);
    }
  }

  void EnsureAlphabeticalAscendingSort() override {
    Set1Sort(0, kSortAlphabetical);
    TXSortSettings.ascending_orders[0] = true;
    SetSortAlphabetical(0, true);
    // CompareWordsFunct gets the same word, prefix, suffix comparison that sort level 0 uses.
    CompareWordsFunct = TTXBaseListSortCompare{
        [this](const TTXBaseListObject& e) { return CompareWords(e); }, kSortAlphabetical};
  }

  void Set1Sort(std::int32_t level, std::int32_t key) override {
    // The base class runs first. A negative key installs nothing here.
    TTXBaseLemmaMatchCapableList::Set1Sort(level, key);
    if (key < 0) return;
    const auto l = static_cast<std::size_t>(level);
    TTXBaseListSortCompare& c = TXSortSettings.mainsorts[l];
    switch (key) {
      case kSortAlphabetical:
        c = {[this](const TTXBaseListObject& e) { return CompareWords(e); }, key};
        if (level == 0) TXSortSettings.main_sort_is_alphabetical = true;
        break;
      case kSortFrequency:
        c = {[this](const TTXBaseListObject& e) { return IntegerComparison(e.WordFrequency()); },
             key};
        break;
      case kSortTexts:
        c = {[this](const TTXBaseListObject& e) { return IntegerComparison(e.GetNTexts()); }, key};
        break;
      case kSortLength:
        c = {[this](const TTXBaseListObject& e) { return CompareWordLength(e); }, key};
        break;
      case kSortReversed:
        c = {[this](const TTXBaseListObject& e) {
               return CompareReversedWord(e.ThisListsMainWord());
             },
             key};
        break;
      case kSortDispersion:
        c = {[this](const TTXBaseListObject& e) { return CompareDispersion(e); }, key};
        break;
      case kSortMarking:
        // Marking is a private sort. Each comparison reads the pivot's Marcacao through
        // PrivateSortPivot for this level and returns the entry's value minus it, so SetBase
        // stores nothing for this key.
        TXSortSettings.SortIsPrivate[l] = true;
        TXSortSettings.privatesorts[l] = {[this, level](const TTXBaseListObject& e) {
                                            const std::int32_t pivot =
                                                PrivateSortPivot(level)->Marcacao();
                                            return e.Marcacao() - pivot;
                                          },
                                          key};
        break;
      default:
        break;
    }
  }

  void SetBase(const TTXBaseListObject& pivot, std::int32_t level) override {
    const auto& p = static_cast<const TTestEntry&>(pivot);
    // The case is chosen by the key recorded for this level, so each pivot value lands in the
    // field that the lambda from Set1Sort reads.
    switch (TXSortSettings.true_column_sort_nums[static_cast<std::size_t>(level)]) {
      case kSortAlphabetical:
        base_compare_pointer = p.word;
        base_compare_prefix_Pointer = p.prefix;
        base_compare_suffix_Pointer = p.suffix;
        break;
      case kSortFrequency:
        base_compare_int = p.freq;
        break;
      case kSortTexts:
        base_compare_int = p.n_files;
        break;
      case kSortLength:
        base_compare_int = p.WordLength();
        break;
      case kSortReversed:
        // The pivot word is stored reversed, so the reversed-word comparison can work against it.
        freverse_word.assign(p.word.rbegin(), p.word.rend());
        break;
      case kSortDispersion:
        base_compare_float = p.dispersion;
        break;
      default:
        break;
    }
  }

  // Word, then prefix, then suffix, in the list's locale order.
  std::int32_t CompareWords(const TTXBaseListObject& e) const {
    const auto& t = static_cast<const TTestEntry&>(e);
    // Each part is compared only when the earlier parts are equal. The sign comes from
    // comparefunct against the pivot values that SetBase stored.
    std::int32_t r = comparefunct(t.word, base_compare_pointer);
    if (r == 0) r = comparefunct(t.prefix, base_compare_prefix_Pointer);
    if (r == 0) r = comparefunct(t.suffix, base_compare_suffix_Pointer);
    return r;
  }

  std::int32_t adjusted_stop_entries = 0;
  void AdjustStopListWordLengths(const TTXBaseListObject& entry) override {
    // Counts every call, including those whose length falls outside 1 to 50.
    ++adjusted_stop_entries;
    const std::int32_t length = entry.WordLength();
    // Lengths outside 1 to 50 are not added. A counted entry adds its frequency, not 1, to the
    // bucket for its length.
    if (length >= 1 && length <= 50)
      stoplist_wordlengths[static_cast<std::size_t>(length)] += entry.WordFrequency();
  }
};

}  // namespace tx::testing

#endif  // TX_TESTS_LISTS_TEST_WORD_LIST_H_
