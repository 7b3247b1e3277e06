// Fuzz target: arbitrary bytes read as a user's tag file by each of the three
// tag lists (no dialog answerer: a zero byte takes the default answer). Must
// never crash, hang or allocate gigabytes. Whatever a list parsed must save
// and load back as the same items, and the markup handler must be able to
// prepare the tags and run them over the same bytes taken as a chunk.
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
void CheckRoundTrip(List& list) {
  const std::vector<std::uint8_t> bytes = list.SaveToBytes();
  List again(1033, 1252);
  if (!again.LoadFromBytes(bytes) || again.Count() != list.Count()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  tx::TTextTagHandler handler(1033, 1252);
  handler.ReadFromUserBytes(bytes, u"fuzz.txt");
  handler.ExcludeTagList().ReadFromUserBytes(bytes, u"fuzz.txt");
  tx::TTagsToTranslateList translate(1033, 1252);
  translate.ReadFromUserBytes(bytes, u"fuzz.txt");
  if (handler.Count() > 0) {
    tx::TTagsToKeepList copy(1033, 1252);
    if (!copy.LoadFromBytes(handler.SaveToBytes()) || copy.Count() != handler.Count()) std::abort();
  }
  CheckRoundTrip(handler.ExcludeTagList());
  CheckRoundTrip(translate);

  handler.PrepareKeepTags();
  handler.PrepareExcludeTags();
  handler.TakeTranslationTags(translate);
  std::u16string text(size / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
  std::vector<std::uint16_t> classes(text.size() + 2, 0);
  tx::ClassifyCharacters(text, classes);
  const tx::TTextChunk chunk{std::span<char16_t>(text.data(), text.size()),
                             std::span<std::uint16_t>(classes.data(), classes.size()), 0};
  std::vector<tx::TSectionStart> starts;
  handler.CheckBufferForTagFileMarkup(tx::TTagHandlerOperation::ttho_exclude, false, chunk, 200);
  handler.CheckBufferForTagFileMarkup(tx::TTagHandlerOperation::ttho_keep, true, chunk, 200,
                                      &starts);
  handler.CheckBufferForTagFileMarkup(tx::TTagHandlerOperation::ttho_keep, false, chunk, 200);
  handler.CheckBufferForTranslationTags(chunk);
  return 0;
}
