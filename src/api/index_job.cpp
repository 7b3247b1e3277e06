/*
 * Builds or extends a word-list index through the word list holder, and keeps one index open in a
 * function-local static for the host's questions. OpenIndexJob fills that state and FindInIndexJob
 * stores a phrase's occurrences in it. IndexOccurrence, IndexSentence and IndexTextName read those
 * occurrences by position, so a find must come before them. Host records are written with
 * RecordWriter at fixed offsets and are zero where nothing is found.
 */
#include "api/index_job.h"

#include <memory>
#include <vector>

#include "api/api_state.h"
#include "api/holder_steps.h"
#include "api/wordlist_job.h"
#include "base/file_util.h"
#include "base/log.h"
#include "base/record_writer.h"
#include "base/utf16.h"
#include "index/index_file_ops.h"
#include "index/index_handler.h"
#include "index/index_wordlist.h"
#include "settings/settings_store.h"
#include "wordlist/whole_wordlist_holder.h"

namespace tx {
namespace {

// The index open for questions and the occurrences last found in it.
struct TOpenIndex {
  // Owns the open index; null when none is open, which every reader below checks.
  std::unique_ptr<TIndexHandler> index;
  // The occurrences of the last find, read by position; cleared on each find and on close.
  std::vector<TIndexOccurrence> found;
};

TOpenIndex& OpenIndex() {
  // Made on first use and kept until the program ends, so the open index outlives each export
  // call.
  static TOpenIndex open;
  return open;
}

bool BuildIndex(T_WholeWordlistHolder& holder, TTXFileDetails& texts, std::u16string_view name,
                bool extend) {
  TIndexHandler index(&holder, name, extend ? kIndexModeAdd : kIndexModeCreate);
  if (!index.LoadedTheFiles() || !index.ReadyToStartComputing() || index.fCancel_pressed) {
    LogExportFailure("ComputeWordListIndex", index.LastError());
    return false;
  }
  // A failed backup is only logged; the build goes on.
  if (!TryToBackupIndexFiles(name) && LoggingOn()) Log("index: an earlier file was not backed up");
  // Cleared again right after MakeWordlist, since the handler is a local that ends with this
  // function.
  holder.fIndexHandler = &index;
  std::int32_t converted = 0;
  const bool made =
      holder.MakeWordlist(texts, 0, kWordListKindIndex, converted, index.TextsBefore());
  holder.fIndexHandler = nullptr;
  std::vector<TTextNotRead>& not_read = Api().texts_not_read;
  // The state's unread list becomes the texts not chosen, followed by those the holder could not
  // read.
  not_read = texts.NotChosen();
  not_read.insert(not_read.end(), holder.texts_not_read.begin(), holder.texts_not_read.end());
  // Fails when every text was a dud: with 3 texts and 3 dud texts, 3 >= 3 and nothing is indexed.
  if (!made || holder.dud_texts >= texts.GetFileCount()) {
    LogExportFailure("ComputeWordListIndex",
                     index.LastError().empty() ? "no text could be indexed" : index.LastError());
    return false;
  }
  if (!index.ProcessAfterWordHandling(holder.fNotes, texts.GetFileCount())) {
    LogExportFailure("ComputeWordListIndex", index.LastError());
    return false;
  }
  return true;
}

}  // namespace

bool ComputeWordListIndexJob(std::u16string_view name, bool extend) {
  TApiState& api = Api();
  // Null when the current tool has no chosen texts.
  TTXFileDetails* texts = StartWordListJob(kWordListKindIndex);
  if (texts == nullptr) return false;
  bool ok = false;
  try {
    ok = BuildIndex(*api.WordlistHolder(), *texts, name, extend);
  } catch (...) {
    api.FreeWordlistHolder();
    throw;
  }
  api.FreeWordlistHolder();
  // An empty name on failure, so the host never sees an index that was not made.
  SetApiName(api.rec.wordlist_index_filename, ok ? name : std::u16string_view{});
  // The settings remember the last index made.
  if (ok) Settings().SetWordListIndexFilename(name);
  return ok;
}

bool LoadIndexWordListJob(std::u16string_view name) {
  TApiState& api = Api();
  ClearLastErrorMessage();
  // Freed and the count zeroed before the new holder is made, so a failure leaves none held and a
  // count of 0.
  api.FreeWordlistHolder();
  api.rec.wordlist_count = 0;
  if (!RenewWordListHolder(kWordListKindWordList)) return false;
  std::string why;
  bool ok = false;
  try {
    ok = OpenAnIndexAndLoadWords(*api.WordlistHolder(), name, why);
  } catch (...) {
    api.FreeWordlistHolder();
    throw;
  }
  if (!ok) {
    LogExportFailure("TX7LoadIndexWordList", why);
    api.FreeWordlistHolder();
    return false;
  }
  api.rec.wordlist_count = api.WordlistHolder()->MainListCount();
  return true;
}

bool OpenIndexJob(std::u16string_view name) {
  ClearLastErrorMessage();
  // Closing first means a failed open leaves no index open, not the previous one.
  CloseIndexJob();
  auto index = std::make_unique<TIndexHandler>(nullptr, name, kIndexModeRead);
  if (!index->LoadedTheFiles()) {
    LogExportFailure("TX7OpenIndex", index->LastError());
    return false;
  }
  OpenIndex().index = std::move(index);
  return true;
}

void CloseIndexJob() {
  OpenIndex().found.clear();
  OpenIndex().index.reset();
}

std::int32_t FindInIndexJob(std::u16string_view phrase) {
  TOpenIndex& open = OpenIndex();
  // Cleared before any check, so a failed find leaves no stale occurrences for IndexOccurrence.
  open.found.clear();
  if (!open.index) {
    LogExportFailure("TX7FindInIndex", "no index is open");
    return -1;
  }
  try {
    open.found = open.index->AllContextsOf(phrase);
  } catch (const std::exception& e) {
    LogExportFailure("TX7FindInIndex", ToUtf8(open.index->FileNames().tokens) + ": " + e.what());
    return -1;
  }
  return static_cast<std::int32_t>(open.found.size());
}

TIndexOccurrenceBytes IndexOccurrence(std::int32_t n) {
  TIndexOccurrenceBytes bytes{};
  const TOpenIndex& open = OpenIndex();
  // Out of range, negative included, returns the all-zero record.
  if (n < 0 || static_cast<std::size_t>(n) >= open.found.size()) return bytes;
  const TIndexOccurrence& o = open.found[static_cast<std::size_t>(n)];
  RecordWriter<kIndexOccurrenceSize> w{std::span<std::uint8_t, kIndexOccurrenceSize>(bytes)};
  w.Put<0, std::int32_t>(o.text);
  w.Put<4, std::int32_t>(o.word);
  w.Put<8, std::int32_t>(o.sentence);
  w.Put<12, std::int32_t>(o.byte_position);
  w.Put<16, std::int32_t>(o.token);
  return bytes;
}

std::u16string IndexSentence(std::int32_t n, std::int32_t limit) {
  const TOpenIndex& open = OpenIndex();
  if (!open.index || n < 0 || static_cast<std::size_t>(n) >= open.found.size()) return {};
  // A negative limit is taken as 0.
  return open.index->SentenceOfToken(open.found[static_cast<std::size_t>(n)].token,
                                     std::max(limit, 0));
}

std::u16string IndexTextName(std::int32_t text) {
  const TOpenIndex& open = OpenIndex();
  if (!open.index || text < 0 || static_cast<std::size_t>(text) >= open.index->Texts().size())
    return {};
  return open.index->Texts()[static_cast<std::size_t>(text)].name;
}

TIndexFiguresBytes IndexFigures() {
  TIndexFiguresBytes bytes{};
  const TOpenIndex& open = OpenIndex();
  if (!open.index) return bytes;
  const TIndexHandler& index = *open.index;
  const TIndexSettingsBlock& s = index.IndexSettings();
  std::int64_t sentences = 0;
  // Summed in 64 bits across the texts, then capped at INT32_MAX when written: 3,000,000,000
  // sentences would give 2147483647.
  for (const TIndexText& t : index.Texts()) sentences += std::ssize(t.sentence_starts);
  RecordWriter<kIndexFiguresSize> w{std::span<std::uint8_t, kIndexFiguresSize>(bytes)};
  w.Put<0, std::int32_t>(static_cast<std::int32_t>(index.Texts().size()));
  w.Put<4, std::int32_t>(static_cast<std::int32_t>(index.TotalTokensInIndex()));
  w.Put<8, std::int32_t>(static_cast<std::int32_t>(index.Types().size()));
  w.Put<12, std::int32_t>(index.FormatVersion());
  w.Put<16, std::int32_t>(s.wordlist_settings.case_sensitive ? 1 : 0);
  w.Put<20, std::int32_t>(s.wordlist_settings.min_word_length);
  w.Put<24, std::int32_t>(s.wordlist_settings.max_word_length);
  w.Put<28, std::int32_t>(s.text_settings.numbers_included ? 1 : 0);
  w.Put<32, std::int32_t>(static_cast<std::int32_t>(std::min<std::int64_t>(sentences, INT32_MAX)));
  w.Put<36, std::int32_t>(s.unicode ? 1 : 0);
  // Bytes 40 to 63 are never written and stay zero from the value-initialised array.
  return bytes;
}

}  // namespace tx
