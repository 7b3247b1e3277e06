// The notes lines of a key-word result.
#include "keywords/keyword_notes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "corekit2/message_format.h"
#include "corekit2/message_texts.h"
#include "keywords/keyword_list.h"
#include "keywords/keywords_texts.h"
#include "suite/corekit1/name_tables.h"
#include "suite/corekit1/note_texts.h"

namespace tx {

namespace {

// Below this share of candidates found in the reference corpus the line is
// marked: the reference corpus may not suit the text.
constexpr std::int32_t kLowMatchPercent = 50;
// The largest number of decimals PValueStr writes before it turns to the
// exponent form.
constexpr int kMaxPValueDecimals = 17;

// Indent for top-level note lines.
constexpr std::u16string_view kOneTab = u"\t";
// Indent for the settings lines under the heading.
constexpr std::u16string_view kTwoTabs = u"\t\t";

// Widens each byte to one UTF-16 unit, which suits the ASCII digits that snprintf writes here.
std::u16string Ascii(const char* text) {
  return std::u16string(text, text + std::char_traits<char>::length(text));
}

}  // namespace

std::u16string PValueStr(double p) {
  // NaN fails the test p > 0, so NaN also gives "0".
  if (!std::isfinite(p) || !(p > 0)) return u"0";
  char buffer[64] = {};
  // %.2g gives two significant digits in exponent form.
  if (p < 1e-15) {
    std::snprintf(buffer, sizeof buffer, "%.2g", p);
    return Ascii(buffer);
  }
  // Decimals are one more than the leading zeros need. For 0.003: -log10 is 2.52, ceil gives 3,
  // plus 1 gives 4, so the text is "0.0030", which is trimmed to "0.003". For 2: ceil(-0.30) is 0,
  // plus 1 gives 1, so "2.0" becomes "2".
  const int decimals =
      std::clamp(static_cast<int>(std::ceil(-std::log10(p))) + 1, 0, kMaxPValueDecimals);
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, p);
  std::u16string text = Ascii(buffer);
  // Trimming happens only when there is a decimal point. For p = 100 the decimals clamp to 0 and
  // the text is "100", which must not lose its zeros.
  if (text.find(u'.') != std::u16string::npos) {
    while (text.back() == u'0') text.pop_back();
    if (text.back() == u'.') text.pop_back();
  }
  return text;
}

// Lines come in a fixed order. Each line carries its own leading tabs.
std::vector<std::u16string> KeyWordListNotesLines(const TKeyWordList& list,
                                                  const TKeyWordNotesFacts& facts) {
  const TKeyWordsSettingsBlock& s = list.Settings;
  std::vector<std::u16string> lines;
  const auto add = [&lines](std::u16string_view tabs, std::u16string text) {
    lines.push_back(std::u16string(tabs) + text);
  };

  add(kOneTab, FormatMessageText(TXCurrentSettingsForX, {TXKeywords}));
  add(kTwoTabs, FormatMessageText(TXSourceFilename, {s.kw_list_name}));
  add(kTwoTabs, std::u16string(TXStudyWordlist) + u"=" + s.study_wordlist_name);
  add(kTwoTabs, std::u16string(TXReferenceCorpus) + u"=" + s.ref_corpus_filename);
  add(kTwoTabs, FormatMessageText(TXProcedureEquals, {MutualInfoChoices(4)}));
  add(kTwoTabs, FormatMessageText(TXProcedureEquals, {TXBIC_Score}));
  add(kTwoTabs, FormatMessageText(TXProcedureEquals, {MutualInfoChoices(6)}));
  add(kTwoTabs, FormatMessageText(TXMinimumFloatIs, {TXLogRatio, s.min_log_ratio}));
  add(kTwoTabs, FormatMessageText(TXMinimumFloatIs, {TXBIC_Score, s.min_bic_score}));
  add(kTwoTabs, FormatMessageText(TXPValueIs, {PValueStr(s.max_p_value)}));
  add(kTwoTabs, FormatMessageText(TXMinimumXIs, {TXFrequency, s.min_kw_frequency}));
  add(kTwoTabs, FormatMessageText(TXMaxWantedIs, {s.max_keywords}));
  add(kTwoTabs,
      FormatMessageText(TXNegativeKWsExcludedIs, {s.exclude_negative_kws ? TXTrue : TXFalse}));

  // With one text the match percentage is always written. With several texts a line is added only
  // when some words were ignored.
  if (!s.several_texts) {
    std::u16string line =
        FormatMessageText(TXPercentWordsFoundInRefCorpus, {s.percent_found_in_rc});
    if (s.percent_found_in_rc < kLowMatchPercent) line += TXLowMatchMark;
    add(kOneTab, std::move(line));
  } else if (facts.words_ignored_by_consistency > 0) {
    // With no words examined the share is 0, so nothing is divided by zero.
    const double share =
        facts.words_examined > 0
            ? static_cast<double>(facts.words_ignored_by_consistency) * 100.0 / facts.words_examined
            : 0.0;
    add(kOneTab,
        FormatMessageText(TXPercentKWsIgnoredforConsistency, {share, s.min_percent_of_texts}));
  }

  add(kOneTab, std::u16string(list.OperatingInUnicode() ? TXUnicode : TXSingleByteFormat));

  // More obtained than the list holds means max_keywords cut the list. The line then gives both
  // counts.
  if (list.n_actually_obtained <= list.Count())
    add(kOneTab, FormatMessageText(TXFunctionNFound, {TXKeywords, list.Count()}));
  else
    add(kOneTab,
        FormatMessageText(TXKeyWordsEntriesReduced, {list.n_actually_obtained, list.Count()}));

  // Minimal processing replaces the stop-list, links, clusters and plots lines with a single line.
  if (facts.fast_minimal_processing) {
    add(kOneTab, std::u16string(TXMinimalProcessing));
  } else {
    if (facts.using_stoplist)
      add(kOneTab, FormatMessageText(TXNmanyStopListItemsFound, {list.stoplist_types}));
    if (!s.several_texts) {
      add(kOneTab, FormatMessageText(TXFunctionNFound, {TXKeywordLinks, facts.link_count}));
      add(kOneTab, FormatMessageText(TXFunctionNFound, {TXClusters, facts.cluster_count}));
      add(kOneTab, FormatMessageText(TXFunctionNFound, {TXPlots, facts.plot_count}));
    }
  }
  return lines;
}

}  // namespace tx
