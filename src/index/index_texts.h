#ifndef TX_INDEX_INDEX_TEXTS_H_
#define TX_INDEX_INDEX_TEXTS_H_

// The texts of a word-list index (X.markup): for each text, in text-number
// order, its file name, its first token and number of tokens (the tokens of
// a text follow one another), and where its sentences start. This is what
// turns a token number into "text, word number, sentence".
//
//   the 61-byte index header (index_files.h), entries = the number of texts
//   per text:
//     AString  the text's file name
//     int32    first token (the previous text's first token + its tokens)
//     int32    tokens
//     integer list  sentence starts: token numbers within the text,
//                   strictly ascending from 0 (none when it has no tokens)
//
// A text that could not be read keeps its number with no tokens.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/byte_writer.h"

namespace tx {

struct TIndexText {
  std::u16string name;
  std::int32_t first_token = 0;
  std::int32_t tokens = 0;
  std::vector<std::int32_t> sentence_starts;  // within the text
};

void WriteIndexTexts(ByteWriter& out, const std::vector<TIndexText>& texts);
// Reads and checks the file's bytes against an index of `total_tokens`
// tokens; false with the reason in `why`.
bool ReadIndexTexts(std::span<const std::uint8_t> bytes, std::int64_t total_tokens,
                    std::vector<TIndexText>& texts, std::string& why);

// Where token `token` of the index stands: its text (index into `texts`),
// its word number and sentence number within the text (from 1). REQUIRES:
// the texts were read by ReadIndexTexts and 0 <= token < total tokens.
struct TTokenPlace {
  std::int32_t text = 0;
  std::int32_t word = 0;
  std::int32_t sentence = 0;
};
TTokenPlace PlaceOfToken(const std::vector<TIndexText>& texts, std::int32_t token);

}  // namespace tx

#endif  // TX_INDEX_INDEX_TEXTS_H_
