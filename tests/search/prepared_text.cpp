/*
 * Reads text files through the real buffer processor and runs the search engine over them as a
 * concordance would. `Prepare` uses a processor subclass that copies each chunk's text, character
 * classes, first eight markers and byte position rather than acting on them. `RunSearch` then
 * drives one engine across all texts in a fixed order: `StartText`, then for each chunk
 * `PrepareForConcordancing` followed by one `SearchAndDo` pass per search word, then `EndText`. It
 * collects the hits, the unit ends and each text's running-word count.
 */
#include "prepared_text.h"

#include <filesystem>

#include "base/utf16.h"
#include "settings/settings_store.h"
#include "suite/corekit1/search_word_items.h"
#include "texts/buffer_processor.h"
#include "texts/text_tag_handler.h"

namespace tx {
namespace {

class RecordingProcessor : public TBufferProcessor {
 public:
  using TBufferProcessor::TBufferProcessor;
  bool ProcessAChunkOfFile(std::int32_t, std::int32_t, std::int32_t) override {
    PreparedChunk c;
    c.text.assign(Text().begin(), Text().end());
    c.classes.assign(Classes().begin(), Classes().end());
    // Only as many markers as `PreparedChunk::markers` holds (eight) are copied from the
    // found-marker array.
    for (std::size_t k = 0; k < c.markers.size(); ++k)
      c.markers[k] = BufferDetails.Arr_OfTextMarkersFound[k];
    c.file_byte_pos = FileBytePos();
    chunks.push_back(std::move(c));
    return true;
  }
  std::vector<PreparedChunk> chunks;
};

}  // namespace

PreparedText Prepare(const std::u16string& full_name, std::shared_ptr<TTextTagHandler> tags) {
  // When no handler is given, a default one is built; its markers are loaded and its multi-file
  // state is cleared below.
  if (!tags) tags = std::make_shared<TTextTagHandler>(1033, 1252);
  TTextTagHandler& handler = *tags;
  handler.LoadCurrentTextMarkers();
  handler.ClearBeforeMulti_fileProcessing();
  const std::filesystem::path path(ToUtf8(full_name));
  TChosenFileDetailsFullRec details;
  details.folder_name = FromUtf8(path.parent_path().string());
  details.file.filename = FromUtf8(path.filename().string());
  TTextsett_rec32 settings = Settings().GetTextSettings();
  RecordingProcessor processor(settings, true, false, false, 10, details, handler);
  PreparedText out;
  // If setup or reading fails, any chunks already recorded are dropped, so the result has no
  // chunks and a `file_size` of 0.
  if (processor.SetupTheBuffer() && processor.ReadAndProcess(0)) {
    out.chunks = std::move(processor.chunks);
    out.file_size = processor.FileSize();
  }
  return out;
}

SearchRun RunSearch(const std::vector<PreparedText>& texts,
                    const std::vector<std::u16string>& typed, const SearchOptions& options) {
  TSearchWordItems items({}, 1033, true);
  for (const std::u16string& t : typed) items.AddedSearchWords(t);
  TSearchAndDoEngine engine(true, 1033);
  engine.SetCaseSensitive(options.case_sensitive);
  SearchRun run;
  for (std::size_t t = 0; t < texts.size(); ++t) {
    engine.StartText();
    // `t` is captured by value, so each unit end keeps the index of the text it came from.
    auto on_unit_end = [&run, t](TSearchUnit unit, std::int32_t number, std::int32_t length) {
      run.unit_ends.push_back(UnitEnd{t, unit, number, length});
    };
    for (std::size_t c = 0; c < texts[t].chunks.size(); ++c) {
      const PreparedChunk& chunk = texts[t].chunks[c];
      TSearchChunk sc;
      sc.text = chunk.text;
      sc.classes = chunk.classes;
      sc.file_byte_pos = chunk.file_byte_pos;
      sc.file_size = texts[t].file_size;
      sc.skip_punctuation = options.skip_punctuation;
      sc.markers_found = chunk.markers;
      // Counts the hits of the current word's pass in this chunk. It is reset before every pass,
      // so with `found_enough_after` = 2 each word stops after its second hit in each chunk.
      int in_chunk = 0;
      engine.PrepareForConcordancing(
          sc,
          [&](const TSearchFound_Rec& found) {
            run.hits.push_back(FoundHit{t, c, found,
                                        chunk.text.substr(static_cast<std::size_t>(found.offset),
                                                          static_cast<std::size_t>(found.length))});
            if (options.found_enough_after > 0 && ++in_chunk >= options.found_enough_after)
              engine.FoundEnough();
            return true;
          },
          on_unit_end);
      for (int i = 0; i < items.Count(); ++i) {
        in_chunk = 0;
        engine.ClearChunkTextStats();
        engine.SearchAndDo(items, i);
      }
    }
    engine.EndText();
    // Read only after `EndText`, so this is the whole text's running-word count.
    run.words.push_back(engine.WordsCountedSoFar());
  }
  return run;
}

}  // namespace tx
