#ifndef TX_TESTS_SEARCH_PREPARED_TEXT_H_
#define TX_TESTS_SEARCH_PREPARED_TEXT_H_

// Texts prepared by the real buffer processor (the settings in force and
// the current text markers), kept chunk by chunk, and the search engine
// run over them as a concordance would run it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "search/search_and_do_engine.h"

namespace tx {

struct PreparedChunk {
  std::u16string text;
  std::vector<std::uint16_t> classes;
  std::array<std::int32_t, 8> markers{};
  std::int64_t file_byte_pos = 0;
};

struct PreparedText {
  std::vector<PreparedChunk> chunks;
  std::int64_t file_size = 0;
};

class TTextTagHandler;

// Reads and prepares a text file (its full name), with the given tag
// handler or one with the current text markers; no chunks when it cannot
// be read.
PreparedText Prepare(const std::u16string& full_name,
                     std::shared_ptr<TTextTagHandler> tags = nullptr);

struct FoundHit {
  std::size_t text = 0;   // which text
  std::size_t chunk = 0;  // which chunk of it
  TSearchFound_Rec found;
  std::u16string matched;  // the characters of the match
};

struct UnitEnd {
  std::size_t text = 0;
  TSearchUnit unit = kUnitWord;
  std::int32_t number = 0;
  std::int32_t length = 0;
};

struct SearchRun {
  std::vector<FoundHit> hits;
  std::vector<UnitEnd> unit_ends;
  std::vector<std::int64_t> words;  // running words of each text
};

struct SearchOptions {
  bool case_sensitive = false;
  bool skip_punctuation = false;
  // Stops the pass after this many hits of a chunk (0: never).
  int found_enough_after = 0;
};

// Seeks each of `typed` (as the search-word list adds them) in the texts:
// the engine made as a run makes it (its rules from the settings), one
// pass per search word and chunk.
SearchRun RunSearch(const std::vector<PreparedText>& texts,
                    const std::vector<std::u16string>& typed, const SearchOptions& options = {});

}  // namespace tx

#endif  // TX_TESTS_SEARCH_PREPARED_TEXT_H_
