#include "wordlist/wordlist_buffer_processor.h"

#include "texts/text_case.h"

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
      fCapitalisedOnly(capitalised_only) {
  // The tree reads the characters of tokens only.
  fReadsOnlyWordCharacters = true;
}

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
    upper_case_in_tree = !IsTurkicLanguage(TextSettings().lcid) && TextIsAscii();
    if (!upper_case_in_tree) Capitalise();
  }
  const std::int32_t bytes_per_char = IsUtf16(Encoding()) ? 2 : 1;
  if (!TheTree.Processed_Buffer(Text(), Classes(), FileBytePos(), bytes_per_char,
                                BufferDetails.Arr_OfTextMarkersFound, upper_case_in_tree))
    return false;
  if (!TheTree.HasTokenSink()) return true;
  // The index keeps each token's byte position in its file: the true one
  // while the chunk maps character by character, else the chunk's start
  // plus the characters before it at the text's width.
  for (TLoggedToken& token : TheTree.LoggedTokens())
    token.byte_position =
        FileByteOfCharacter(token.start)
            .value_or(FileBytePos() + static_cast<std::int64_t>(token.start) * bytes_per_char);
  return TheTree.HandOnTokens();
}

}  // namespace tx
