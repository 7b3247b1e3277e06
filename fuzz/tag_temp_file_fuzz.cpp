// Fuzz target: arbitrary bytes read as the binary temporary file of each of
// the three tag lists. Must never crash, hang or allocate gigabytes. A file
// that loads must save and load back with the same items, and its tags must
// be usable by the markup handler.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "texts/character_classes.h"
#include "texts/tags_to_delete_list.h"
#include "texts/tags_to_keep_list.h"
#include "texts/tags_to_translate_list.h"
#include "texts/text_tag_handler.h"

namespace {

template <typename List>
bool LoadsAndRoundTrips(List& list, std::span<const std::uint8_t> bytes) {
  if (!list.LoadFromBytes(bytes)) {
    if (list.Count() != 0) std::abort();  // a bad file adds nothing
    return false;
  }
  List again(1033, 1252);
  if (!again.LoadFromBytes(list.SaveToBytes()) || again.Count() != list.Count()) std::abort();
  for (std::int32_t i = -1; i <= list.Count(); ++i) (void)list.IndexOf(list.GetStoredTag(i));
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  tx::TTextTagHandler handler(1033, 1252);
  const bool keep = LoadsAndRoundTrips<tx::TTagsToKeepList>(handler, bytes);
  const bool exclude = LoadsAndRoundTrips<tx::TTagsToDeleteList>(handler.ExcludeTagList(), bytes);
  tx::TTagsToTranslateList translate(1033, 1252);
  if (translate.LoadFromBytes(bytes)) {
    tx::TTagsToTranslateList again(1033, 1252);
    if (!again.LoadFromBytes(translate.SaveToBytes()) || again.Count() != translate.Count())
      std::abort();
  } else if (translate.Count() != 0) {
    std::abort();
  }
  if (!keep && !exclude && translate.Count() == 0) return 0;

  for (std::int32_t i = 0; i < handler.Count(); ++i) {
    const std::int16_t partner = handler.GetPartner(i);
    if (partner < -1 || partner >= handler.Count()) std::abort();  // checked on reading
  }
  handler.PrepareKeepTags();
  handler.PrepareExcludeTags();
  handler.TakeTranslationTags(translate);
  std::u16string text = u"a <b>c</b> <note>x</note> &eacute; <s n=1>. Then <p class=x>";
  std::vector<std::uint16_t> classes(text.size() + 2, 0);
  tx::ClassifyCharacters(text, classes);
  const tx::TTextChunk chunk{std::span<char16_t>(text.data(), text.size()),
                             std::span<std::uint16_t>(classes.data(), classes.size()), 0};
  std::vector<tx::TSectionStart> starts;
  handler.CheckBufferForTagFileMarkup(tx::TTagHandlerOperation::ttho_exclude, false, chunk, 100);
  handler.CheckBufferForTagFileMarkup(tx::TTagHandlerOperation::ttho_keep, true, chunk, 100,
                                      &starts);
  handler.CheckBufferForTranslationTags(chunk);
  return 0;
}
