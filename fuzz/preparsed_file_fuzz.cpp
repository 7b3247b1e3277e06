// Fuzz target: arbitrary bytes read as a pre-parsed file. Opening checks the
// header and the structure of every chunk; every chunk it accepts must then
// read back within the file's bytes. Must never crash, hang or allocate
// more than the input's size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

#include "texts/preparsed_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tx::TPreparsedFileReader reader;
  if (!reader.Open(std::make_unique<tx::TMemoryByteSource>(std::span(data, size)))) return 0;
  tx::TPreparsedChunk chunk;
  std::int64_t expected_start = 0;
  for (std::size_t i = 0; i < reader.ChunkCount(); ++i) {
    // The source does not change, so what Open() accepted must read back.
    if (!reader.ReadChunk(i, chunk)) std::abort();
    if (chunk.classes.size() != chunk.Length() + 2 ||
        chunk.details.ValidBufferCharacters != static_cast<std::int32_t>(chunk.Length()) ||
        chunk.details.chunk_start != expected_start || chunk.text[chunk.Length()] != 0)
      std::abort();
    expected_start = chunk.details.chunk_limit;
  }
  if (expected_start != reader.Key().text_size) std::abort();
  return 0;
}
