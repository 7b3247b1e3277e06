#ifndef TX_INDEX_INDEX_READING_H_
#define TX_INDEX_INDEX_READING_H_

// Reading the files of a word-list index from their bytes (index_files.h
// gives the forms). Each reader checks every count and offset it takes
// against the bytes there, and says what is wrong in words.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "index/index_files.h"

namespace tx {

// X.tokens: the header, the size the header's count asks for, and the
// settings block after the records. `tokens` receives the record bytes.
bool ReadTokensFileFrame(std::span<const std::uint8_t> bytes, TIndexHeader& header,
                         TIndexSettingsBlock& block, std::span<const std::uint8_t>& tokens,
                         std::string& why);

// X.types of an index of `total_tokens` tokens in `texts` texts: every
// slot of the offset table must point into the records, every record
// carry its own number, and its token places and counts must fit the
// index. The words are UTF-16 or single-byte as the settings block says.
bool ReadTypesFile(std::span<const std::uint8_t> bytes, const TIndexSettingsBlock& block,
                   std::int64_t total_tokens, std::vector<TIndexTypeRec>& types,
                   std::vector<std::u16string>& notes, std::string& why);

// Token `n` of the record bytes `tokens`; throws std::runtime_error("Index
// Seek problem") when there is no such token.
TTokensFileRec TokenAt(std::span<const std::uint8_t> tokens, std::int64_t n);

// The token numbers of type `type`, from `first` along next_known_token, in
// corpus order. Each step must go forward to a token of the same type, and
// no more than `freq` tokens are taken: a chain that goes back, loops, or
// reaches another type's token throws std::runtime_error("Index Seek
// problem") instead of running on.
std::vector<std::int32_t> TokenChain(std::span<const std::uint8_t> tokens, std::int32_t type,
                                     std::int32_t first, std::int32_t freq);

}  // namespace tx

#endif  // TX_INDEX_INDEX_READING_H_
