#include "wordlist/wordlist_buffer_processor.h"

namespace tx {

TWordlistBufferProcessor::TWordlistBufferProcessor(
    TTextsett_rec32& text_settings, bool is_first_file, bool requiring_precomposed,
    const TChosenFileDetailsFullRec& text, TTextTagHandler& tag_handler, TWordlistTree& tree,
    bool case_sensitive, bool capitalised_only, TOnUnicodeChangeEvent on_unicode_change,
    TUpdateAllFileHandledInfoEvent on_file_handled)
    : TBufferProcessor(text_settings, is_first_file, /*may_save_txbufferfile=*/false,
                       requiring_precomposed,
                       /*list_kind=*/0, text, tag_handler, std::move(on_unicode_change),
                       std::move(on_file_handled)),
      TheTree(tree),
      fCaseSensitive(case_sensitive),
      fCapitalisedOnly(capitalised_only) {}

bool TWordlistBufferProcessor::ProcessAChunkOfFile(std::int32_t /*filenum*/,
                                                   std::int32_t /*chunknum*/,
                                                   std::int32_t /*chunks_to_do*/) {
  if (fCapitalisedOnly) CutLowerCaseWords();
  if (!fCaseSensitive) Capitalise();
  const std::int32_t bytes_per_char = IsUtf16(Encoding()) ? 2 : 1;
  return TheTree.Processed_Buffer(Text(), Classes(), FileBytePos(), bytes_per_char,
                                  BufferDetails.Arr_OfTextMarkersFound);
}

}  // namespace tx
