/*
 * Rewrites the keep-tag settings to match markup that default-tag marking has already changed. It
 * collects the opening and closing characters of the default tag pairs. It then replaces those
 * characters with 25 and 24 in the keep list's starter and ender sets, and in each usable tag's
 * compare string, switch-off character and opening-end character.
 */
#include "texts/kwix_text_tag_handler.h"

#include <string>

namespace tx {
namespace {

constexpr char16_t kMarkedTagOn = 25;
constexpr char16_t kMarkedTagOff = 24;

}  // namespace

void TKwixTextTagHandler::ConvertToTag_on_in_sw_symbols() {
  const DefaultTagChars& pairs = UnwantedTags();
  std::u16string openers;
  std::u16string closers;
  // The pairs array holds openers in its first kDefaultTagPairs slots and the matching closers
  // after them; a zero opener ends the list.
  for (int i = 0; i < kDefaultTagPairs && pairs[static_cast<std::size_t>(i)] != 0; ++i) {
    openers += pairs[static_cast<std::size_t>(i)];
    closers += pairs[static_cast<std::size_t>(i + kDefaultTagPairs)];
  }
  auto is_opener = [&](char16_t c) { return c != 0 && openers.find(c) != std::u16string::npos; };
  auto is_closer = [&](char16_t c) { return c != 0 && closers.find(c) != std::u16string::npos; };

  auto convert_set = [](std::u16string& set, auto converts, char16_t to) {
    std::u16string out;
    for (char16_t c : set) {
      const char16_t d = converts(c) ? to : c;
      // Duplicates are dropped, so openers "<" and "[" both becoming 25 leave a single 25 in the
      // set.
      if (out.find(d) == std::u16string::npos) out += d;
    }
    set = out;
  };
  convert_set(MutableStarterChars(TTagHandlerOperation::ttho_keep), is_opener, kMarkedTagOn);
  convert_set(MutableEnderChars(TTagHandlerOperation::ttho_keep), is_closer, kMarkedTagOff);

  for (TextTagRec& tag : MutableTagfileTags()) {
    if (!tag.usable) continue;
    std::u16string& compare = tag.compare_stringW;
    if (is_opener(compare.front())) compare.front() = kMarkedTagOn;
    if (compare.size() > 1 && is_closer(compare.back())) compare.back() = kMarkedTagOff;
    if (is_closer(tag.switch_off_wchar)) tag.switch_off_wchar = kMarkedTagOff;
    if (is_closer(tag.opening_end_wchar)) tag.opening_end_wchar = kMarkedTagOff;
  }
}

}  // namespace tx
