// The search engine alone over a large text, side by side with `wc -w` on
// the same file: for each search word, the CPU seconds the engine spends
// on the prepared chunks (MB/s of the file), its hits, and the CPU seconds
// of the whole reading (preparing the chunks too).
//
//   search_bench FILE [WORD ...]        (default: KENNEDY, THE, *NESS, UNITED STATES)
//
// The file is read once beforehand so that both measure from the page
// cache. Default settings, one search word per reading.
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/file_util.h"
#include "base/utf16.h"
#include "bench_util.h"
#include "search/search_and_do_engine.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/search_word_items.h"
#include "suite/corekit1/tools.h"
#include "texts/buffer_processor.h"
#include "texts/text_tag_handler.h"

namespace {

using namespace tx_bench;  // NOLINT: the benchmark's own helpers

double ThreadCpu() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Runs the engine over each prepared chunk, timing the engine alone.
class SearchingProcessor : public tx::TBufferProcessor {
 public:
  SearchingProcessor(tx::TTextsett_rec32& settings, const tx::TChosenFileDetailsFullRec& details,
                     tx::TTextTagHandler& handler, tx::TSearchAndDoEngine& engine,
                     const tx::TSearchWordItems& items)
      : TBufferProcessor(settings, true, false, false, 10, details, handler),
        fEngine(engine),
        fItems(items) {}

  bool ProcessAChunkOfFile(std::int32_t, std::int32_t, std::int32_t) override {
    const double start = ThreadCpu();
    tx::TSearchChunk chunk;
    chunk.text = Text();
    chunk.classes = Classes();
    chunk.file_byte_pos = FileBytePos();
    chunk.file_size = FileSize();
    std::copy(BufferDetails.Arr_OfTextMarkersFound.begin(),
              BufferDetails.Arr_OfTextMarkersFound.end(), chunk.markers_found.begin());
    fEngine.PrepareForConcordancing(chunk,
                                    [this](const tx::TSearchFound_Rec&) {
                                      ++hits;
                                      return true;
                                    },
                                    {});
    for (int i = 0; i < fItems.Count(); ++i) {
      fEngine.ClearChunkTextStats();
      fEngine.SearchAndDo(fItems, i);
    }
    engine_seconds += ThreadCpu() - start;
    return true;
  }

  std::int64_t hits = 0;
  double engine_seconds = 0;

 private:
  tx::TSearchAndDoEngine& fEngine;
  const tx::TSearchWordItems& fItems;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: search_bench FILE [WORD ...]\n");
    return 2;
  }
  const char* file = argv[1];
  std::vector<std::u16string> words;
  for (int i = 2; i < argc; ++i) words.push_back(tx::FromUtf8(argv[i]));
  if (words.empty()) words = {u"KENNEDY", u"THE", u"*NESS", u"UNITED STATES"};
  const double mb = static_cast<double>(tx::FileSize(tx::FromUtf8(file)).value_or(0)) / 1e6;
  WarmPageCache(file);
  tx::ResetSettingsToDefaults();
  tx::SetCurrentTool(tx::kToolConcordance);
  const double load_before = LoadAverage();

  const std::filesystem::path path(file);
  tx::TChosenFileDetailsFullRec details;
  details.folder_name = tx::FromUtf8(std::filesystem::absolute(path).parent_path().string());
  details.file.filename = tx::FromUtf8(path.filename().string());
  double wc = 1e9;
  std::printf("file                   %s (%.1f MB)\n", file, mb);
  std::printf("%-16s %9s %9s %9s %9s %9s\n", "search word", "hits", "engine s", "MB/s", "reading s",
              "words");
  for (const std::u16string& word : words) {
    wc = std::min(wc, WcCpuSeconds(file));
    tx::TTextTagHandler handler(1033, 1252);
    handler.LoadCurrentTextMarkers();
    handler.ClearBeforeMulti_fileProcessing();
    tx::TSearchWordItems items({}, 1033, true);
    items.AddedSearchWords(word);
    tx::TSearchAndDoEngine engine(true, 1033);
    tx::TTextsett_rec32 settings = tx::Settings().GetTextSettings();
    SearchingProcessor processor(settings, details, handler, engine, items);
    engine.StartText();
    const double start = SelfCpu();
    if (!processor.SetupTheBuffer() || !processor.ReadAndProcess(0)) {
      std::fprintf(stderr, "reading failed\n");
      return 1;
    }
    engine.EndText();
    const double reading = SelfCpu() - start;
    std::printf("%-16s %9lld %9.3f %9.1f %9.3f %9lld\n", tx::ToUtf8(word).c_str(),
                static_cast<long long>(processor.hits), processor.engine_seconds,
                mb / processor.engine_seconds, reading,
                static_cast<long long>(engine.WordsCountedSoFar()));
  }
  std::printf("wc -w (best)           %.3f s CPU  %.1f MB/s\n", wc, mb / wc);
  std::printf("load average           %.2f before, %.2f after (%ld cores)\n", load_before,
              LoadAverage(), sysconf(_SC_NPROCESSORS_ONLN));
  return 0;
}
