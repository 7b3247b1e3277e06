#include "api/keywords_job.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "api/api_state.h"
#include "api/holder_steps.h"
#include "api/linguistic_lists.h"
#include "base/file_util.h"
#include "base/log.h"
#include "base/record_writer.h"
#include "keywords/keyword_figures.h"
#include "keywords_holder/whole_keywords_holder.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"

namespace tx {
namespace {

// The list kind of a key words holder: key words (not the database).
constexpr std::uint8_t kKeyWordsListKind = 1;
// The linguistic list ComputeKeyWords asks for: the stop list.
constexpr int kStopListKind = 2;
// ComputeKWs as the exports call it: one text, interactive, no second pass,
// the key-word list kept, no consistency warning.
constexpr std::uint8_t kInteractive = 0;
constexpr std::uint8_t kOnePass = 0;
constexpr std::uint8_t kKeepKeyWordList = 1;
// Characters of the word in the details record (and its zero).
constexpr std::size_t kDetailsWordUnits = 200;

// Prepares the tag objects, frees the key words holder and makes a new one
// (key words, neither stop nor lemma list, the general tag handler and the
// tags-to-translate list). False (and no holder) when any of it fails.
bool RenewKeyWordsHolder() {
  TApiState& api = Api();
  try {
    api.PrepareTagObjects();
    api.FreeKeywordsHolder();
    api.SetKeywordsHolder(std::make_unique<T_WholeKeywordsHolder>(
        Settings().GetTextSettings(), kKeyWordsListKind, false, false, api.TagHandler(),
        api.TagsToTranslate()));
    SetStopLevel(0);
    return true;
  } catch (const std::exception& e) {
    if (LoggingOn()) Log(std::string("key words holder not made: ") + e.what());
    api.FreeKeywordsHolder();
    return false;
  }
}

}  // namespace

bool ComputeKeyWordsJob(std::u16string_view text_file, std::u16string_view reference_file) {
  TApiState& api = Api();
  FreeKeyWordsJob();
  if (!RenewKeyWordsHolder()) return false;
  bool ok = false;
  try {
    T_WholeKeywordsHolder& holder = *api.KeywordsHolder();
    RefreshHolderTagHandler(holder);
    // Key words of a list against itself would all be zero: refuse two
    // names of one file, however they are spelt.
    if (!SameFile(text_file, reference_file)) {
      const std::vector<std::u16string> texts{std::u16string(text_file)};
      bool zip_failure = false;
      ok = LoadWantedLinguisticLists(kStopListKind, kStopListKind).empty() &&
           holder.ComputeKWs(texts, reference_file, u"", kInteractive, kOnePass, kKeepKeyWordList,
                             false, zip_failure);
    }
  } catch (...) {
    FreeKeyWordsJob();
    throw;
  }
  if (!ok) {
    FreeKeyWordsJob();
    return false;
  }
  api.rec.keywordlist_count = api.KeywordsHolder()->KWList().Count();
  return true;
}

bool SaveKeyWordListJob(std::u16string_view name, bool as_text) {
  TApiState& api = Api();
  T_WholeKeywordsHolder* holder = api.KeywordsHolder();
  if (holder == nullptr) return false;
  return SaveHolderResult(*holder, name, as_text, api.rec.keywords_filename);
}

void FreeKeyWordsJob() {
  Api().FreeKeywordsHolder();
  Api().rec.keywordlist_count = 0;
}

namespace {

// The key-word list held, when it has the row; else null.
const TKeyWordList* ListWithRow(std::int32_t index) {
  const T_WholeKeywordsHolder* holder = Api().KeywordsHolder();
  if (holder == nullptr) return nullptr;
  const TKeyWordList& list = holder->KWList();
  return index >= 0 && index < list.Count() ? &list : nullptr;
}

}  // namespace

TKeyWordDetailsBytes KeyWordDetails(std::int32_t index) {
  TKeyWordDetailsBytes bytes{};
  const TKeyWordList* held = ListWithRow(index);
  if (held == nullptr) return bytes;
  const TKeyWordList& list = *held;
  const TKeyword_entry_rec data = list.KeywordData(index);
  RecordWriter<kKeyWordDetailsSize> w{std::span<std::uint8_t, kKeyWordDetailsSize>(bytes)};
  w.Put<0, std::int32_t>(data.freq);
  w.Put<4, std::int32_t>(data.rc_freq);
  w.Put<8, double>(static_cast<double>(data.keyness));
  w.PutText<16, kDetailsWordUnits>(data.word);
  return bytes;
}

std::optional<TKeyWordFiguresBytes> KeyWordFiguresRecord(std::int32_t index) {
  const TKeyWordList* list = ListWithRow(index);
  if (list == nullptr) return std::nullopt;
  TKeyWordFiguresBytes bytes{};
  const TKeyWordFigures f = KeyWordFiguresOf(*list, index);
  RecordWriter<kKeyWordFiguresSize> w{std::span<std::uint8_t, kKeyWordFiguresSize>(bytes)};
  w.Put<0, std::int32_t>(f.freq);
  w.Put<4, std::int32_t>(f.rc_freq);
  w.Put<8, std::int32_t>(f.n_texts);
  w.Put<12, std::int32_t>(f.is_negative ? 1 : 0);
  w.Put<16, double>(f.keyness);
  w.Put<24, double>(f.p);
  w.Put<32, double>(f.log_ratio);
  w.Put<40, double>(f.bic_score);
  w.Put<48, double>(f.percent);
  w.Put<56, double>(f.rc_percent);
  w.Put<64, std::int32_t>(list->Settings.text_total_tokens);
  w.Put<68, std::int32_t>(list->Settings.rc_total_tokens);
  return bytes;
}

}  // namespace tx
