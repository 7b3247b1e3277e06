#ifndef TX_TESTS_CONCORD_CONCORD_LIST_TEST_UTIL_H_
#define TX_TESTS_CONCORD_CONCORD_LIST_TEST_UTIL_H_
// Helpers shared by the concordance list tests: a line made from the words
// around a hit, a fake owner of the list, and a fixture that resets the
// settings store.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "concord/concordance_list.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"

namespace tx::testing {

// A record whose line is the words L5..L1 (exactly five), the hit, R1..R5
// separated by single spaces, with the fixed positions, midpoint and
// counts set.
inline TKwixEntryRec LineRec(const std::vector<std::u16string>& left, std::u16string hit,
                             const std::vector<std::u16string>& right) {
  TKwixEntryRec r;
  std::vector<std::u16string> words(left.begin(), left.end());
  words.push_back(hit);
  words.insert(words.end(), right.begin(), right.end());
  std::vector<std::int32_t> starts;
  std::u16string line;
  for (const std::u16string& w : words) {
    if (!starts.empty()) line += u' ';
    starts.push_back(static_cast<std::int32_t>(line.size()));
    line += w;
  }
  const std::int32_t mid = starts[left.size()];
  for (std::size_t k = 0; k < words.size() && k < 11; ++k) {
    r.fixed_sort_positions[k].start_position = static_cast<std::int16_t>(starts[k] - mid);
    r.fixed_sort_positions[k].coll_length = static_cast<std::int16_t>(words[k].size());
  }
  r.midpoint = static_cast<std::int16_t>(mid);
  r.hit_characters = static_cast<std::int32_t>(hit.size());
  r.conc_line = line;
  r.conc_line_chars = static_cast<std::int32_t>(line.size());
  r.ExtraKwixEntryDatNum = 2;
  r.filename_num_original = 1;
  r.word_num = 1;
  return r;
}

// A record whose line is `line` with the hit at `midpoint`.
inline TKwixEntryRec PlainRec(std::u16string line, std::int32_t midpoint, std::int32_t hit) {
  TKwixEntryRec r;
  r.conc_line = std::move(line);
  r.conc_line_chars = static_cast<std::int32_t>(r.conc_line.size());
  r.midpoint = static_cast<std::int16_t>(midpoint);
  r.hit_characters = hit;
  r.fixed_sort_positions[5].coll_length = static_cast<std::int16_t>(hit);
  r.filename_num_original = 1;
  return r;
}

// The owner of a list in the tests: files by number, words per file,
// search words with tags, a reference word list.
class FakeSources : public TConcordanceSources {
 public:
  std::vector<std::u16string> files;  // file n is files[n - 1]
  std::vector<std::int32_t> words;
  std::vector<std::uint8_t> status;
  std::vector<bool> sw_tags;
  std::map<std::u16string, std::int32_t> ranks;
  bool has_reference = false;
  bool in_place = false;

  std::int32_t FileCount() const override { return static_cast<std::int32_t>(files.size()); }
  std::u16string FileName(std::int32_t n) const override {
    return n >= 1 && n <= FileCount() ? files[static_cast<std::size_t>(n - 1)] : std::u16string();
  }
  std::int32_t WordsInFile(std::int32_t n) const override {
    return n >= 1 && static_cast<std::size_t>(n) <= words.size()
               ? words[static_cast<std::size_t>(n - 1)]
               : 0;
  }
  std::uint8_t FileStatus(std::int32_t n) const override {
    return n >= 1 && static_cast<std::size_t>(n) <= status.size()
               ? status[static_cast<std::size_t>(n - 1)]
               : 0;
  }
  void SetFileStatus(std::int32_t n, std::uint8_t s) override {
    if (n < 1) return;
    if (status.size() < static_cast<std::size_t>(n)) status.resize(static_cast<std::size_t>(n));
    status[static_cast<std::size_t>(n - 1)] = s;
  }
  bool TextsInPlace() const override { return in_place; }
  bool SearchWordHasTag(std::int32_t sw) const override {
    return sw >= 0 && static_cast<std::size_t>(sw) < sw_tags.size() &&
           sw_tags[static_cast<std::size_t>(sw)];
  }
  bool HasReferenceWordList() const override { return has_reference; }
  std::int32_t ReferenceWordCount() const override {
    return static_cast<std::int32_t>(ranks.size());
  }
  std::int32_t ReferenceRank(std::u16string_view w) const override {
    const auto it = ranks.find(std::u16string(w));
    return it == ranks.end() ? 0 : it->second;
  }
};

inline std::unique_ptr<TConcordanceList> MakeList(const std::vector<TKwixEntryRec>& records) {
  auto list = std::make_unique<TConcordanceList>(nullptr, 1033, 1252, true);
  for (const TKwixEntryRec& r : records) list->Add(std::make_unique<TConcordanceEntry>(r));
  return list;
}

class ConcordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettingsToDefaults();
    ResetProcessControl();
  }
  void TearDown() override { ResetSettingsToDefaults(); }
};

}  // namespace tx::testing

#endif  // TX_TESTS_CONCORD_CONCORD_LIST_TEST_UTIL_H_
