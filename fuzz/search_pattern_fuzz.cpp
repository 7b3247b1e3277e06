// Fuzz target: a typed search word compiled and sought in a text, both of
// arbitrary bytes. Input: one flag byte, then the search word (UTF-8) up
// to the first zero byte, then the text (UTF-8). In the text, runs from
// '<' to '>' become kept tags or blanked markup (by the flags) and '|' a
// sentence end, so that markup and units are met too. Must never crash or
// hang, and every match must lie inside the text, in text order.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/utf16.h"
#include "search/chunk_search.h"
#include "search/search_and_do_engine.h"
#include "search/search_pattern.h"
#include "texts/character_classes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t flags = data[0];
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t zero = rest.find('\0');
  const std::u16string typed = tx::FromUtf8(rest.substr(0, zero));
  const std::u16string text =
      zero == std::string::npos ? std::u16string() : tx::FromUtf8(rest.substr(zero + 1));

  tx::TSearchTokenRules rules;
  rules.numbers_included = (flags & 0x01) == 0;
  rules.texts_have_tags = (flags & 0x02) != 0;
  rules.tag_treatment = static_cast<std::uint8_t>((flags >> 2) & 0x03);
  rules.min_word_length = (flags & 0x10) != 0 ? 2 : 1;
  rules.max_word_length = (flags & 0x20) != 0 ? 4 : 50;
  const bool case_sensitive = (flags & 0x40) != 0;
  const std::uint32_t lcid = (flags & 0x80) != 0 ? 0x041F : 0x0409;  // Turkish or English
  const tx::TSearchPattern pattern =
      tx::TSearchPattern::Compile(typed, rules, lcid, case_sensitive);

  std::vector<std::uint16_t> classes(text.size() + 2);
  tx::ClassifyCharacters(text, classes);
  const std::uint16_t tag_class = (flags & 0x08) != 0 ? tx::kClassKeptTagBase : tx::kClassMarkup;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'|') classes[i] = tx::kClassSentenceEnd;
    if (text[i] != u'<') continue;
    std::size_t j = i;
    while (j < text.size() && text[j] != u'>') classes[j++] = tag_class;
    if (j < text.size()) classes[j] = tag_class;
    i = j;
  }

  tx::TChunkSearch pass(text, classes, {}, rules, (flags & 0x04) != 0);
  tx::TSearchCounts counts;
  std::size_t last = 0;
  pass.Run(
      counts, &pattern,
      [&](const tx::TChunkHit& hit) {
        if (hit.offset < last || hit.length == 0 || hit.offset + hit.length > text.size())
          __builtin_trap();
        last = hit.offset;
        return true;
      },
      [](tx::TSearchUnit, std::int32_t, std::int32_t length) {
        if (length <= 0) __builtin_trap();
      });
  tx::TChunkSearch::EndText(counts, {});

  tx::TWLSearchAndDo wl(lcid);
  wl.SetSearchWord(typed, case_sensitive);
  (void)wl.Matches(text, u"<NN>");
  (void)wl.QuickSearchFoundIgnoringTags(text);
  (void)tx::GlobMatches(typed, text, !case_sensitive, (flags & 0x80) != 0);
  return 0;
}
