#include "api/keywords_job.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "api/api_state.h"
#include "api/holder_steps.h"
#include "api/linguistic_lists.h"
#include "api/result_file_checks.h"
#include "base/file_util.h"
#include "base/log.h"
#include "base/record_writer.h"
#include "base/utf16.h"
#include "holder/result_file_view.h"
#include "keywords/keyword_figures.h"
#include "keywords/keyword_list.h"
#include "keywords_holder/whole_keywords_holder.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/tools.h"
#include "wordlist/whole_wordlist_holder.h"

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

// A word list as key words take it.
constexpr TWantedResult kWordListResult{kToolWordList, kWordListKindWordList, "a word list"};
constexpr TWantedResult kKeyWordsResult{kToolKeyWords, kKeyWordListType, "key words"};

std::uint32_t PrimaryLanguage(std::uint32_t lcid) { return lcid & 0x3FF; }

// The whole word list of `name` into `holder`, leaving the settings' "last
// file" alone; false when it cannot be read as a word list.
bool ReadWordListQuietly(T_WholeWordlistHolder& holder, std::u16string_view name) {
  const std::optional<TResultFileView> file =
      TResultFileView::Open(name, kToolWordList, ~std::uint64_t{0});
  return file && holder.ReadWholeFromBytes(file->Bytes(), kToolWordList);
}

// The one reason the key words of `text_file` against `reference_file` could
// not be computed, found after the computation failed: the same file twice,
// a file that is no word list or is damaged, or lists of texts in different
// languages.
std::string KeyWordsFailure(std::u16string_view text_file, std::u16string_view reference_file) {
  if (!text_file.empty() && SameFile(text_file, reference_file))
    return "the study list and the reference corpus list are the same file (" + ToUtf8(text_file) +
           ")";
  const bool archive = EqualIgnoringCase(ExtractFileExt(text_file), u".zip");
  if (!archive) {
    if (auto problem = ResultFileProblem(text_file, kWordListResult))
      return "study list: " + *problem;
  }
  if (auto problem = ResultFileProblem(reference_file, kWordListResult))
    return "reference corpus list: " + *problem;
  if (archive) return "no word list of the archive " + ToUtf8(text_file) + " gave key words";
  T_WholeWordlistHolder study(Settings().GetTextSettings(), kWordListKindWordList);
  T_WholeWordlistHolder reference(Settings().GetTextSettings(), kWordListKindWordList);
  if (!ReadWordListQuietly(study, text_file))
    return "study list: " + DamagedResultFile(text_file, kWordListResult);
  if (!ReadWordListQuietly(reference, reference_file))
    return "reference corpus list: " + DamagedResultFile(reference_file, kWordListResult);
  const std::uint32_t a = study.ftextsettings.lcid;
  const std::uint32_t b = reference.ftextsettings.lcid;
  if (PrimaryLanguage(a) != PrimaryLanguage(b))
    return "the study list and the reference corpus list are of texts in different languages "
           "(language identifiers " +
           std::to_string(a) + " and " + std::to_string(b) + ")";
  return "the key words could not be computed";
}

}  // namespace

namespace {

// The steps around filling a new key words holder: the last error and the
// key words held are cleared, a new holder is made and `fill` fills it.
// When `fill` returns false or throws, the holder is freed again (the
// exception passes on); on false `reason` gives the message TX7GetLastError
// returns.
template <typename Fill, typename Reason>
bool FillNewKeyWordsHolder(const char* export_name, Fill fill, Reason reason) {
  TApiState& api = Api();
  ClearLastErrorMessage();
  FreeKeyWordsJob();
  if (!RenewKeyWordsHolder()) return false;
  bool ok = false;
  try {
    ok = fill(*api.KeywordsHolder());
  } catch (...) {
    FreeKeyWordsJob();
    throw;
  }
  if (!ok) {
    FreeKeyWordsJob();
    LogExportFailure(export_name, reason());
    return false;
  }
  api.rec.keywordlist_count = api.KeywordsHolder()->KWList().Count();
  return true;
}

}  // namespace

bool ComputeKeyWordsJob(std::u16string_view text_file, std::u16string_view reference_file) {
  const auto compute = [&](T_WholeKeywordsHolder& holder) {
    RefreshHolderTagHandler(holder);
    // Key words of a list against itself would all be zero: refuse two
    // names of one file, however they are spelt.
    if (SameFile(text_file, reference_file)) return false;
    const std::vector<std::u16string> texts{std::u16string(text_file)};
    bool zip_failure = false;
    // A stop list that is asked for and cannot be read fails the run.
    return LoadWantedLinguisticLists(kStopListKind, kStopListKind).empty() &&
           holder.ComputeKWs(texts, reference_file, u"", kInteractive, kOnePass, kKeepKeyWordList,
                             false, zip_failure);
  };
  return FillNewKeyWordsHolder("ComputeKeyWords", compute,
                               [&] { return KeyWordsFailure(text_file, reference_file); });
}

bool SaveKeyWordListJob(std::u16string_view name, bool as_text) {
  TApiState& api = Api();
  ClearLastErrorMessage();
  T_WholeKeywordsHolder* holder = api.KeywordsHolder();
  if (holder == nullptr) {
    LogExportFailure("SaveKeyWordList", "no key words are held");
    return false;
  }
  const TSavingAsTool as_key_words(kToolKeyWords);
  if (SaveHolderResult(*holder, name, as_text, api.rec.keywords_filename)) return true;
  const std::string refusal = SaveRefusal(name);
  LogExportFailure("SaveKeyWordList",
                   ToUtf8(name) + (refusal.empty() ? std::string(" could not be written")
                                                   : " not replaced: " + refusal));
  return false;
}

void FreeKeyWordsJob() {
  Api().FreeKeywordsHolder();
  Api().rec.keywordlist_count = 0;
}

bool LoadKeyWordsJob(std::u16string_view name) {
  return FillNewKeyWordsHolder(
      "TX7LoadKeyWords",
      [&](T_WholeKeywordsHolder& holder) { return holder.ReadWholeFromFile(name, kToolKeyWords); },
      [&] {
        return ResultFileProblem(name, kKeyWordsResult)
            .value_or(DamagedResultFile(name, kKeyWordsResult));
      });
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

std::u16string KeyWordWarnings() {
  const T_WholeKeywordsHolder* holder = Api().KeywordsHolder();
  std::string text;
  if (holder != nullptr)
    for (const std::string& line : holder->Warnings()) text += line + '\n';
  return FromUtf8(text);
}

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
