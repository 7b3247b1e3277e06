/*
 * Holds one concordance run's list and the texts its lines come from. The constructor builds the
 * TConcordanceList and wires it to this holder: TRunSources gives the list one-based access to
 * fTextFilesWithSearchWord and the search words, and the list's line regrower calls back into
 * RegrowLine. The run code adds lines with AddLine, counts hits per search word through
 * HitsCounted and reads LineCount. CopySearchWords rebuilds fSWs and sets the searches planned and
 * the counter sizes. RereadLine and RegrowLine rebuild a saved line by reading its text again with
 * a reader that does not search, changing the entry only on success.
 */
#include "concord/whole_kwix_holder.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "concord/kwix_buffer_processor.h"
#include "settings/settings_store.h"
#include "texts/text_tag_handler.h"

namespace tx {

// What the concordance list reads from this holder: the texts of the lines
// (numbered from 1) and the search words.
class T_WholeKwixHolder::TRunSources : public TConcordanceSources {
 public:
  // Keeps a reference to the holder, which owns this object through fSources and so outlives it.
  explicit TRunSources(T_WholeKwixHolder& holder) : fHolder(holder) {}
  // File numbers run from 1 to the number of texts holding lines; number n is the entry at n - 1.
  std::int32_t FileCount() const override { return fHolder.fTextFilesWithSearchWord.Count(); }
  // A number outside that range gives an empty name, 0 words or status 0 rather than failing.
  std::u16string FileName(std::int32_t file_num) const override {
    return InRange(file_num) ? Text(file_num).full_filename : std::u16string();
  }
  std::int32_t WordsInFile(std::int32_t file_num) const override {
    return InRange(file_num) ? Text(file_num).words_in_source_file : 0;
  }
  std::uint8_t FileStatus(std::int32_t file_num) const override {
    return InRange(file_num) ? Text(file_num).filestatus : 0;
  }
  // An out-of-range number is ignored.
  void SetFileStatus(std::int32_t file_num, std::uint8_t status) override {
    if (InRange(file_num))
      fHolder.fTextFilesWithSearchWord.At(file_num - 1).fData.filestatus = status;
  }
  bool TextsInPlace() const override { return FileCount() > 0; }
  // True when the typed form has a '<' with a '>' somewhere after it: "<b>cat" yes, "a>b<" no. An
  // index outside the words gives false.
  bool SearchWordHasTag(std::int32_t sw_number) const override {
    if (sw_number < 0 || sw_number >= fHolder.fSWs->Count()) return false;
    const std::u16string& typed = fHolder.fSWs->GetSWR(sw_number).typed;
    const std::size_t open = typed.find(u'<');
    return open != std::u16string::npos && typed.find(u'>', open) != std::u16string::npos;
  }

 private:
  bool InRange(std::int32_t file_num) const { return file_num >= 1 && file_num <= FileCount(); }
  const TKwixFilenameEntryRecPlus& Text(std::int32_t file_num) const {
    // std::as_const selects the const At overload for this read.
    return std::as_const(fHolder.fTextFilesWithSearchWord).At(file_num - 1).fData;
  }
  T_WholeKwixHolder& fHolder;
};

T_WholeKwixHolder::T_WholeKwixHolder(const TTextsett_rec32& text_settings, std::uint8_t list_type,
                                     std::shared_ptr<TTextTagHandler> tag_handler,
                                     std::shared_ptr<TTagsToTranslateList> translate_tag_handler)
    : TTextorinholder(text_settings, list_type, false, false, std::move(tag_handler),
                      std::move(translate_tag_handler)),
      fSettings(Settings().GetConcSaveRec()) {
  // Makes its own tag handler when none was passed, using the text settings' locale and code page.
  if (!TextTagHandler)
    TextTagHandler = std::make_shared<TTextTagHandler>(
        ftextsettings.lcid, static_cast<std::uint16_t>(ftextsettings.codepage));
  MainFile.list_type = list_type;
  fConcordanceList = std::make_unique<TConcordanceList>(
      this, ftextsettings.lcid, static_cast<std::int32_t>(ftextsettings.codepage), true, list_type);
  // Made once the list exists and handed to it before settings or lines, so the list's reads about
  // texts go through this holder.
  fSources = std::make_unique<TRunSources>(*this);
  fConcordanceList->SetSources(fSources.get());
  fConcordanceList->ApplyConcSettings(fSettings);
  // The list calls back here to rebuild a line. The lambda captures this, which stays valid
  // because the holder owns the list.
  fConcordanceList->fLineRegrower = [this](const TKwixRegrowRequest& request, TKwixEntryRec& entry,
                                           bool& reached_file_end) {
    return RegrowLine(request, entry, reached_file_end);
  };
  AddList(fConcordanceList.get());
  TSearchMarkupFlags markup{};
  // Starts empty; CopySearchWords replaces it for each run.
  fSWs = std::make_unique<TSearchWordItems>(markup, ftextsettings.lcid, true);
}

T_WholeKwixHolder::~T_WholeKwixHolder() = default;

std::int32_t T_WholeKwixHolder::LineCount() const { return fConcordanceList->Count(); }

TKwixEntryRec& T_WholeKwixHolder::LineRec(std::int32_t row) {
  return fConcordanceList->EntryData(row);
}

void T_WholeKwixHolder::AddLine(TKwixEntryRec&& rec, std::u16string_view category) {
  // The list takes ownership of the new entry, and its returned row is used for the category, set
  // only when one is given.
  const std::int32_t row = fConcordanceList->Add(
      std::make_unique<TConcordanceEntry>(std::move(rec), fConcordanceList.get(), true));
  if (!category.empty()) fConcordanceList->SetSetColumnCategory(row, category);
}

void T_WholeKwixHolder::RemoveLines(const std::vector<std::int32_t>& rows) {
  fConcordanceList->RemoveRows(rows);
}

std::int32_t& T_WholeKwixHolder::HitsCounted(std::int32_t sw_index) {
  std::vector<std::int32_t>& counters = fConcordanceList->sws_found_counter;
  // A negative index throws std::out_of_range. An index past the end grows the counters with
  // zeros, e.g. index 4 with 2 counters makes 5. A returned reference lasts only until the next
  // growth.
  if (sw_index < 0) throw std::out_of_range("search word index " + std::to_string(sw_index));
  if (static_cast<std::size_t>(sw_index) >= counters.size())
    counters.resize(static_cast<std::size_t>(sw_index) + 1, 0);
  return counters[static_cast<std::size_t>(sw_index)];
}

void T_WholeKwixHolder::SetSearchWordLimitReached() { fConcordanceList->sw_limit_reached = true; }

bool T_WholeKwixHolder::SearchWordLimitReached() const {
  return fConcordanceList->sw_limit_reached;
}

std::int32_t T_WholeKwixHolder::SearchesPlanned() const {
  return fConcordanceList->fsearch_words_to_seek;
}

std::vector<std::int32_t> T_WholeKwixHolder::HitsPerSearchWord() const {
  // Copied and resized to the word count: extra counters are dropped and missing ones read 0.
  std::vector<std::int32_t> hits = fConcordanceList->sws_found_counter;
  hits.resize(static_cast<std::size_t>(fSWs->Count()), 0);
  return hits;
}

void T_WholeKwixHolder::CopySearchWords(const TSearchWordItems& typed) {
  fSWs = std::make_unique<TSearchWordItems>(typed.Markup(), typed.Lcid(), true);
  for (int i = 0; i < typed.Count(); ++i) {
    const TSearch_word_format_rec& rec = typed.GetSWR(i);
    // A word typed twice is added once, where it first appears.
    if (fSWs->TypeInIndexOf(rec.typed) >= 0) continue;
    const std::vector<int> added = fSWs->AddedSearchWords(rec.typed, rec.wanted);
    // A typed word is one word of its list, so it comes back as one.
    if (added.size() == 1) fSWs->PutSWR(added.front(), rec);
  }
  // The only word to seek is found again by its typed form, since skipped duplicates can shift
  // indexes.
  if (typed.OnlyWordToSeek() >= 0 && typed.OnlyWordToSeek() < typed.Count())
    fSWs->SetOnlyWordToSeek(fSWs->TypeInIndexOf(typed.GetSWR(typed.OnlyWordToSeek()).typed));
  fConcordanceList->fsearch_words_to_seek = fSWs->SearchesPlannedCount();
  std::vector<std::int32_t>& counters = fConcordanceList->sws_found_counter;
  // The counters grow to one per word but are never shrunk here.
  counters.resize(std::max(counters.size(), static_cast<std::size_t>(fSWs->Count())), 0);
}

bool T_WholeKwixHolder::RereadLine(TKwixEntryRec& rec, std::int32_t chars_to_save,
                                   bool& reached_file_end) {
  reached_file_end = false;
  // filename_num_original is one-based, so row is its entry index. A number outside the texts
  // holding lines gives false without reading.
  const std::int32_t row = rec.filename_num_original - 1;
  if (row < 0 || row >= fTextFilesWithSearchWord.Count()) return false;
  TChosenFileDetailsFullRec d;
  d.file.filename = fTextFilesWithSearchWord.At(row).fData.full_filename;
  // Rereads from the entry's own byte position in the text named by the stored full filename.
  return RegrowLine(
      {d.file.filename, rec.filename_num_original, 0, rec.byte_position, chars_to_save, 0, false},
      rec, reached_file_end);
}

bool T_WholeKwixHolder::RegrowLine(const TKwixRegrowRequest& request, TKwixEntryRec& entry,
                                   bool& reached_file_end) {
  reached_file_end = false;
  TChosenFileDetailsFullRec d;
  d.file.filename = request.file_name;  // a full name: no folder before it
  TKwixSearchLists none;
  // No engine, no word lists and -1 for the main search word: the reader only rebuilds the line
  // and does no searching.
  TKwixBufferProcessor reader(*this, false, d, nullptr, none, ftextsettings.require_precomposed,
                              -1);
  // The entry changes only once the line was rebuilt.
  TKwixEntryRec rebuilt = entry;
  // Negative positions become 0 and larger ones 4294967295.
  rebuilt.byte_position = static_cast<std::uint32_t>(std::clamp<std::int64_t>(
      request.known_byte_position, 0, std::numeric_limits<std::uint32_t>::max()));
  // 0 or below keeps the entry's current line length.
  const std::int32_t chars =
      request.characters_to_save > 0 ? request.characters_to_save : entry.conc_line_chars;
  // On failure the entry is left as it was, and reached_file_end holds whatever the reader set.
  if (!reader.SetupTheBuffer() || !reader.RereadKnownEntry(rebuilt, chars, reached_file_end))
    return false;
  entry = std::move(rebuilt);
  return true;
}

}  // namespace tx
