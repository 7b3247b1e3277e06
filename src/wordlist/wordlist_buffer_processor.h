#ifndef TX_WORDLIST_WORDLIST_BUFFER_PROCESSOR_H_
#define TX_WORDLIST_WORDLIST_BUFFER_PROCESSOR_H_

// TWordlistBufferProcessor: reads one text for the word list. Each prepared
// chunk has its lower-case words cut when only capitalised words are to be
// stored, is upper-cased when the list is not case-sensitive (so such a
// list holds upper-case forms only; an all-ASCII chunk has its tokens
// upper-cased by the tree instead, the same result without a pass over the
// whole chunk), and then goes to the tree.

#include "texts/buffer_processor.h"
#include "wordlist/wordlist_tree.h"

namespace tx {

class TWordlistBufferProcessor : public TBufferProcessor {
 public:
  TWordlistBufferProcessor(TTextsett_rec32& text_settings, bool is_first_file,
                           bool requiring_precomposed, const TChosenFileDetailsFullRec& text,
                           TTextTagHandler& tag_handler, TWordlistTree& tree, bool case_sensitive,
                           bool capitalised_only, TOnUnicodeChangeEvent on_unicode_change = {},
                           TUpdateAllFileHandledInfoEvent on_file_handled = {});

  bool ProcessAChunkOfFile(std::int32_t filenum, std::int32_t chunknum,
                           std::int32_t chunks_to_do) override;

 private:
  TWordlistTree& TheTree;
  bool fCaseSensitive;
  bool fCapitalisedOnly;
};

}  // namespace tx

#endif  // TX_WORDLIST_WORDLIST_BUFFER_PROCESSOR_H_
