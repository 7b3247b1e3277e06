/*
 * Turns the results the API state holds into text and writes host files. ResultDescription picks
 * the word-list or key-word holder for the tool and renders its settings as "key = value" lines;
 * for a word list, the minimum frequency and the linguistic list names come from the holder's
 * notes when they appear there. DropWordListEntries trims the held word list and copies the new
 * count into the API record. SaveOutputFile clears the last error and runs its checks in a fixed
 * order, logging the first refusal and writing only when every check passes.
 */
#include "api/output_job.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "api/api_state.h"
#include "api/holder_steps.h"
#include "base/file_util.h"
#include "base/log.h"
#include "base/utf16.h"
#include "keywords/keyword_list.h"
#include "keywords_holder/whole_keywords_holder.h"
#include "suite/corekit1/note_texts.h"
#include "suite/corekit1/resource_texts.h"
#include "suite/corekit1/tools.h"
#include "wordlist/whole_wordlist_holder.h"

namespace tx {
namespace {

std::string TrueFalse(bool value) { return value ? "true" : "false"; }

// A float setting as the settings file writes it: the shortest text that
// reads back as the same float.
std::string FloatText(float value) {
  // The nine-digit text is kept only as a fallback; the loop returns the first shorter text that
  // strtof reads back as exactly the same float. For 0.05f, "%.1g" gives "0.05", which reads back
  // equal, so "0.05" is returned. NaN never compares equal to itself, so it ends up with the
  // fallback.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
  for (int digits = 1; digits <= 9; ++digits) {
    char shorter[32];
    std::snprintf(shorter, sizeof shorter, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(shorter, nullptr) == value) return shorter;
  }
  return buffer;
}

// The notes line `prefix` starts (after its leading TABs), without the
// prefix and the space after it; nothing when no line starts so.
std::optional<std::u16string> NotesValue(const std::vector<std::u16string>& notes,
                                         std::u16string_view prefix) {
  // Only the first matching note counts. Leading TABs are skipped before the prefix test and
  // spaces after the prefix, so "\t\tPrefix  value" yields "value".
  for (const std::u16string& note : notes) {
    std::u16string_view line(note);
    while (!line.empty() && line.front() == u'\t') line.remove_prefix(1);
    if (!line.starts_with(prefix)) continue;
    line.remove_prefix(prefix.size());
    while (!line.empty() && line.front() == u' ') line.remove_prefix(1);
    return std::u16string(line);
  }
  return std::nullopt;
}

std::string WordListDescription(const T_WholeWordlistHolder& holder) {
  const wordlist_settings_rec& s = holder.WordlistSettings;
  // The notes' minimum frequency is the settings' one, or the larger one
  // the rows were cut to after the list was made (DropEntriesBelow).
  std::string min_frequency = std::to_string(s.min_word_frequency);
  // The prefix is the resource's minimum line formatted with an empty value, so NotesValue returns
  // what follows it. An empty noted value keeps the settings' minimum.
  const std::u16string minimum = FormatResource(TXMinimumXIs, {TXFrequency, u""});
  if (const std::optional<std::u16string> noted = NotesValue(holder.fNotes, minimum))
    if (!noted->empty()) min_frequency = ToUtf8(*noted);
  std::string text = "case_sensitive = " + TrueFalse(s.case_sensitive) + "\n" +
                     "min_word_length = " + std::to_string(s.min_word_length) + "\n" +
                     "max_word_length = " + std::to_string(s.max_word_length) + "\n" +
                     "min_frequency = " + min_frequency + "\n" +
                     "max_frequency = " + std::to_string(s.max_word_frequency) + "\n" +
                     "min_texts = " + std::to_string(s.min_texts) + "\n" +
                     "numbers_included = " + TrueFalse(holder.ftextsettings.numbers_included) +
                     "\n";
  // The linguistic lists the result was made with, as its notes name them.
  for (const auto& [key, prefix] :
       std::array<std::pair<const char*, std::u16string_view>, 3>{{{"lemma_list", TXLemmaListFile},
                                                                   {"match_list", TXMatchListFile},
                                                                   {"stop_list", TXStopListFile}}})
    if (const std::optional<std::u16string> file = NotesValue(holder.fNotes, prefix))
      text += std::string(key) + " = " + ToUtf8(*file) + "\n";
  return text;
}

std::string KeyWordsDescription(const T_WholeKeywordsHolder& holder) {
  const TKeyWordsSettingsBlock& s = holder.KWList().Settings;
  // When study_wordlist_name is empty, the study name falls back to kw_list_name.
  const std::u16string& study =
      s.study_wordlist_name.empty() ? s.kw_list_name : s.study_wordlist_name;
  return "study_list = " + ToUtf8(study) + "\n" +
         "reference_list = " + ToUtf8(s.ref_corpus_filename) + "\n" +
         "study_tokens = " + std::to_string(s.text_total_tokens) + "\n" +
         "reference_tokens = " + std::to_string(s.rc_total_tokens) + "\n" +
         "min_frequency = " + std::to_string(s.min_kw_frequency) + "\n" +
         "max_p = " + FloatText(s.max_p_value) + "\n" +
         "min_log_ratio = " + FloatText(s.min_log_ratio) + "\n" +
         "min_bic = " + FloatText(s.min_bic_score) + "\n" +
         "min_texts_percent = " + FloatText(s.min_percent_of_texts) + "\n" +
         "max_keywords = " + std::to_string(s.max_keywords) + "\n" +
         "negative_excluded = " + TrueFalse(s.exclude_negative_kws) + "\n";
}

}  // namespace

std::optional<std::u16string> ResultDescription(std::int32_t tool) {
  const TApiState& api = Api();
  // Only kToolWordList and kToolKeyWords are described. Any other code, or a tool whose holder is
  // null, gives nullopt.
  if (tool == kToolWordList && api.WordlistHolder() != nullptr)
    return FromUtf8(WordListDescription(*api.WordlistHolder()));
  if (tool == kToolKeyWords && api.KeywordsHolder() != nullptr)
    return FromUtf8(KeyWordsDescription(*api.KeywordsHolder()));
  return std::nullopt;
}

std::optional<std::int32_t> DropWordListEntries(std::int64_t min_frequency) {
  TApiState& api = Api();
  T_WholeWordlistHolder* holder = api.WordlistHolder();
  if (holder == nullptr) return std::nullopt;
  holder->DropEntriesBelow(min_frequency);
  // The API record's count is refreshed from MainListCount, so it matches the list now held, not
  // the list as it was made.
  api.rec.wordlist_count = holder->MainListCount();
  return api.rec.wordlist_count;
}

bool SaveOutputFile(std::u16string_view name, std::span<const std::uint8_t> bytes) {
  ClearLastErrorMessage();
  const std::string shown = ToUtf8(name);
  const auto refuse = [&](const std::string& why) {
    LogExportFailure("TX7SaveOutputFile", shown + ": " + why);
    return false;
  };
  // Refusals come in this order: no file name, a folder that cannot be made, one of the chosen
  // texts, a SaveRefusal reason, then a failed write. Each is logged as "<name>: <why>". An empty
  // folder part means the name has no path, so no folder is made.
  if (ExtractFileName(name).empty()) return refuse("no file name");
  const std::u16string folder = ExtractFilePath(name);
  if (!folder.empty() && !ForceDirectories(folder)) return refuse("the folder cannot be made");
  if (NamesAChosenText(name)) return refuse("it is one of the texts read");
  if (const std::string refusal = SaveRefusal(name); !refusal.empty())
    return refuse("not replaced: " + refusal);
  if (!WriteFileAsNamed(name, bytes)) return refuse("could not be written");
  return true;
}

}  // namespace tx
