#include "wordlist/wordlist_buffer_processor.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "texts/text_case.h"

namespace tx {

namespace {

// Whether every unit of the text is below 0x80 (eight at a time, OR-ed
// together: a unit of 0x80 or more has a bit among its upper nine).
bool AllAscii(std::span<const char16_t> text) {
  const char16_t* p = text.data();
  const std::size_t n = text.size();
  std::size_t i = 0;
#if defined(__SSE2__)
  __m128i any = _mm_setzero_si128();
  for (; i + 8 <= n; i += 8)
    any = _mm_or_si128(any, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
  const __m128i high = _mm_and_si128(any, _mm_set1_epi16(static_cast<short>(0xFF80)));
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(high, _mm_setzero_si128())) != 0xFFFF) return false;
#endif
  for (; i < n; ++i)
    if (p[i] >= 0x80) return false;
  return true;
}

}  // namespace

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
  // A list that is not case-sensitive holds upper-case forms. An all-ASCII
  // chunk (not of a language whose capital i differs) has its tokens
  // upper-cased by the tree as it takes them, which is the same for every
  // token and spares a pass over the whole chunk.
  bool upper_case_in_tree = false;
  if (!fCaseSensitive) {
    upper_case_in_tree = !IsTurkicLanguage(TextSettings().lcid) && AllAscii(Text());
    if (!upper_case_in_tree) Capitalise();
  }
  const std::int32_t bytes_per_char = IsUtf16(Encoding()) ? 2 : 1;
  return TheTree.Processed_Buffer(Text(), Classes(), FileBytePos(), bytes_per_char,
                                  BufferDetails.Arr_OfTextMarkersFound, upper_case_in_tree);
}

}  // namespace tx
