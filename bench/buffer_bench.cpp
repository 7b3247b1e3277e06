// Throughput of the buffer processor: reading a large text and preparing
// every chunk (decoding, boundary, classes and the default pre-processing
// steps), for ASCII, UTF-8 and UTF-16 input. The texts are generated once
// into a private temporary folder; the page cache holds them, so this
// measures the processor, not the disk.
//
//   cmake -S . -B build-bench -DTX_BUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target buffer_bench && build-bench/bench/buffer_bench
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "base/utf16.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"
#include "texts/buffer_processor.h"

namespace {

constexpr std::size_t kTextBytes = 32u << 20;

// Consumes a prepared chunk the way a tool would at least touch it.
class CountingProcessor : public tx::TBufferProcessor {
 public:
  using TBufferProcessor::TBufferProcessor;
  bool ProcessAChunkOfFile(std::int32_t, std::int32_t, std::int32_t) override {
    std::uint64_t sum = 0;
    for (std::uint16_t c : Classes()) sum += c;
    benchmark::DoNotOptimize(sum);
    return true;
  }
};

class TextFiles {
 public:
  TextFiles() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tx_buffer_bench_XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) fFolder = pattern;
    const std::u16string ascii_line =
        u"It was the best of times, it was the worst of times, it was the age of wisdom.\n";
    const std::u16string world_line =
        u"Stra\u00DFe caf\u00E9 \u041C\u043E\u0441\u043A\u0432\u0430 "
        u"\u0395\u03BB\u03BB\u03AC\u03B4\u03B1 "
        u"\u65E5\u672C\u8A9E text words and more words in the line.\n";
    Write("ascii.txt", Repeat(tx::ToUtf8(ascii_line)));
    Write("utf8.txt", Repeat(tx::ToUtf8(world_line)));
    std::string utf16 = "\xFF\xFE";
    for (char16_t c : world_line) {
      utf16 += static_cast<char>(c & 0xFF);
      utf16 += static_cast<char>(c >> 8);
    }
    Write("utf16.txt", "\xFF\xFE" + Repeat(utf16.substr(2)));
  }
  ~TextFiles() {
    std::error_code ec;
    if (!fFolder.empty()) std::filesystem::remove_all(fFolder, ec);
  }
  std::u16string Folder() const { return tx::FromUtf8(fFolder.string()); }

 private:
  static std::string Repeat(const std::string& line) {
    std::string text;
    text.reserve(kTextBytes + line.size());
    while (text.size() < kTextBytes) text += line;
    return text;
  }
  void Write(const char* name, const std::string& bytes) {
    std::ofstream(fFolder / name, std::ios::binary) << bytes;
  }
  std::filesystem::path fFolder;
};

const TextFiles& Files() {
  static const TextFiles files;
  return files;
}

void ReadText(benchmark::State& state, const char* name, bool sentence_ends = true) {
  tx::ResetSettingsToDefaults();
  tx::SetCurrentTool(tx::kToolWordList);
  tx::TTextTagHandler handler(1033, 1252);
  if (sentence_ends) handler.LoadCurrentTextMarkers();  // automatic sentence ends, as by default
  tx::TChosenFileDetailsFullRec details;
  details.folder_name = Files().Folder();
  details.file.filename = tx::FromUtf8(name);
  std::int64_t bytes = 0;
  for (auto _ : state) {
    tx::TTextsett_rec32 settings;
    CountingProcessor processor(settings, true, false, false, 0, details, handler);
    if (!processor.SetupTheBuffer() || !processor.ReadAndProcess(0)) {
      state.SkipWithError("reading failed");
      break;
    }
    bytes += processor.FileSize();
  }
  state.SetBytesProcessed(bytes);
}

void BM_ReadAsciiText(benchmark::State& state) { ReadText(state, "ascii.txt"); }
// The same without the automatic sentence ends (the markup handler's
// costliest step), to show the rest of the preparation.
void BM_ReadAsciiTextNoSentenceEnds(benchmark::State& state) {
  ReadText(state, "ascii.txt", false);
}
void BM_ReadUtf8Text(benchmark::State& state) { ReadText(state, "utf8.txt"); }
void BM_ReadUtf16Text(benchmark::State& state) { ReadText(state, "utf16.txt"); }

BENCHMARK(BM_ReadAsciiText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAsciiTextNoSentenceEnds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadUtf8Text)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadUtf16Text)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
