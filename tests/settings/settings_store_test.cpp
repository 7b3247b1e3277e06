/*
 * Tests of the settings store: its defaults match those of the settings-file keys, and the
 * process-wide store can be reset to them. They also check that whole records round-trip through
 * their Set/Get pairs, that text markers treat "auto" specially, that per-tool and indexed setters
 * touch only their own slot and ignore bad indexes, and that long texts are cut to fixed
 * capacities without splitting surrogate pairs. ExpectSettingsFileDefaults serves both the default
 * and the reset test, and the kToolSettings table serves both the tool-slot and the bad-index
 * tests. Every test uses a fresh default store except the reset test, which changes the
 * process-wide store reached through Settings().
 */
#include "settings/settings_store.h"

#include <climits>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace tx {
namespace {

// Default folders are expected as kUserFolderPlaceholder followed by the folder name.
std::u16string Placeholded(std::u16string_view name) {
  return std::u16string(kUserFolderPlaceholder) + std::u16string(name);
}

// Checks a sample of settings against the defaults of their settings-file
// keys, as an installation without a settings file must see them.
void ExpectSettingsFileDefaults(const TSettingsStore& s) {
  // Copies each record once so the table below can read its fields.
  const wordlist_settings_rec wl = s.GetWordlistSettings();
  const TTextsett_rec32 text = s.GetTextSettings();
  const TConcSettingsRec32 conc = s.GetConcSaveRec();
  const TX_keywords_settings_type32 kw = s.GetKeywordsSettings();
  const TKeyWord_Database_settings kwdb = s.GetKeywordsDatabaseSettings();
  const wordlist_index_settings_rec index = s.GetWordlistIndexSettings();
  const TCharGramSettings chargram = s.GetCharGramSettings();

  // Integers, booleans and floats are all widened to double so one table can hold them. The key
  // names the settings-file entry and shows in the failure trace.
  struct NumberCase {
    const char* key;
    double actual;
    double expected;
  };
  // 2147483647 is INT_MAX and is exact in a double. Marker 15 is the end of sentence and 14 the
  // start of sentence, and default_tags holds '<' at index 0 and '>' at index 6.
  const NumberCase kNumbers[] = {
      {"type/token basis", double(wl.type_token_basis), 1000},
      {"min. texts", double(wl.min_texts), 1},
      {"no untagged words in word lists", double(wl.no_untagged_words), 0},
      {"max. word frequency", double(wl.max_word_frequency), 2147483647},
      {"case sensitive wordlisting", double(wl.case_sensitive), 0},
      {"min. word frequency", double(wl.min_word_frequency), 1},
      {"min. word length", double(wl.min_word_length), 1},
      {"max. word length", double(wl.max_word_length), 50},
      {"dispersion divisions", double(s.GetWordListDispersionDivisions()), 8},
      {"max. texts", double(text.max_texts), 2147483647},
      {"numbers included in word lists", double(text.numbers_included), 1},
      {"force precomposed characters", double(text.require_precomposed), 0},
      {"tag treament", double(s.GetTagTreatment()), 1},
      {"tag search span", double(s.GetIgnoreTagsSpan()), 200},
      {"tags to ignore activated", double(s.GetClearingDefaultMarkup()), 1},
      {"end of sentence marker is auto", double(s.GetStandardTextMarker(15).automatic), 1},
      {"start of sentence marker is not auto", double(s.GetStandardTextMarker(14).automatic), 0},
      {"default tag opening", double(text.default_tags[0]), double(u'<')},
      {"default tag closing", double(text.default_tags[6]), double(u'>')},
      {"second default tag unset", double(text.default_tags[1]), 0},
      {"characters to save", double(conc.characters_to_save), 1000},
      {"max. concordance entries wanted", double(conc.entries_wanted_per_sw), 2147483647},
      {"avoid hits within X words", double(conc.avoid_hits_within_words), -1},
      {"min. collocate length", double(conc.min_collocate_length), 4},
      {"min. collocate frequency", double(conc.min_collocate_frequency), 10},
      {"concordance save as text characters", double(s.GetConcCharactersForTextOnly()), 80},
      {"thorough statistics when index-based concordancing", double(!conc.ignore_text_stats), 1},
      {"max. keywords", double(kw.max_keywords), 500},
      {"min. keywords frequency", double(kw.min_kw_frequency), 3},
      {"max. p value", double(kw.max_p_value), 0.0000001},
      {"min. keywords percent of texts", double(kw.min_percent_of_texts), 5},
      {"min. BIC score", double(kw.min_bic_score), 2.5},
      {"min. log ratio", double(kw.min_log_ratio), 1.5},
      {"max. keywords compute link frequency", double(kw.max_compute_link_frequency), 2000},
      {"max. keywords link distance", double(kw.max_link_distance), 5},
      {"use BIC score for plot keyness", double(kw.use_bic_for_plot_keyness), 1},
      {"min. database clump match percent", double(kwdb.min_clump_match_percent), 30},
      {"min. database frequency", double(kwdb.min_db_texts), 5},
      {"omit phrase frames", double(index.omit_phrase_frames), 1},
      {"index min. to show", double(index.min_to_show), 5},
      {"span", double(index.relationships.span), 5},
      {"minimum frequency", double(index.min_frequency), 5},
      {"minimum mutual info", double(index.relationships.thresholds[kMeasureMI]), 3},
      {"maximum percent", double(index.relationships.max_percent), 2},
      {"omit if word1 and word2 are the same", double(index.relationships.omit_same_word), 1},
      {"max. freq. (character grams)", double(chargram.max_frequency), 2147483647},
      {"min. characters", double(chargram.min_characters), 3},
      {"ruler divisions", double(s.GetRulerPlotWordCloudFeatures().divisions), 8},
      {"max plot contexts", double(s.GetPlotSettings().max_contexts), 5000},
      {"media default duration", double(s.GetMediaMarkers().default_duration), 10},
      {"collocate script min. word frequency",
       double(s.GetCollocateScriptSettings().min_word_frequency), 10},
      {"string loading safety limit", double(s.GetStringLoadingSafetyLimit()), 5000},
      {"width (print units) of concordance column", double(s.GetBaseHeadingsWidth(1)), 5},
      {"width (print units) of word column", double(s.GetBaseHeadingsWidth(0)), 2},
      {"keep everything simple", double(s.GetSettingsSimple()), 1},
      {"save preparsed text files", double(s.GetMaySaveTXBufferFile()), 0},
      {"prompt to save", double(s.GetAskWhetherToSaveModifiedData()), 1},
      {"spanlink MI switched on", double(s.GetSpanlinkMutualChecks().procedure_on[kMeasureMI]), 1},
  };
  // Uses a relative tolerance. When expected is 0 the bound is 0, so the match must be exact. For
  // max. p value 1e-7 the bound is 1e-13, while the float's rounding error is about 6e-15, so a
  // float field still passes.
  for (const NumberCase& c : kNumbers) {
    SCOPED_TRACE(c.key);
    EXPECT_LE(std::fabs(c.actual - c.expected), 1e-6 * std::fabs(c.expected))
        << "actual " << c.actual << ", expected " << c.expected;
  }

  struct TextCase {
    const char* key;
    std::u16string actual;
    std::u16string expected;
  };
  // The text keys use the same per-key trace, compared for exact equality.
  const TextCase kTexts[] = {
      {"default extension (word list)", s.GetToolExtension(kToolWordList), u".lst"},
      {"default extension (concordance)", s.GetToolExtension(kToolConcordance), u".cnc"},
      {"default extension (key words)", s.GetToolExtension(kToolKeyWords), u".kws"},
      {"end of text marker", s.GetSplitterEOTMarker(), u"[EOT]"},
      {"end of sentence marker text", s.GetStandardTextMarker(15).text, u""},
      {"HTML/XML/SGML header end", s.GetEndOfTextHeader(), u""},
      {"media folder", s.GetMediaMarkers().media_folder, Placeholded(u"download")},
      {"marker of duration", s.GetMediaMarkers().duration_marker, u"+"},
      {"separator for copying to clipboard", s.GetSpanlinkSettings().clipboard_separator, u"\t"},
      {"texts folder", s.GetDefaultTextFolder(), Placeholded(u"text")},
      {"concordance folder", s.GetDefaultFolder(kToolConcordance), Placeholded(u"Concordance")},
      {"aligner folder", s.GetDefaultFolder(kToolAligner), Placeholded(u"Alignex")},
      {"index filename", s.GetWordListIndexFilename(), Placeholded(u"index_file.tokens")},
      {"stop list file (word list)", s.GetLemmaMatchStopFilename(kToolWordList, 2), u""},
  };
  for (const TextCase& c : kTexts) {
    SCOPED_TRACE(c.key);
    EXPECT_TRUE(c.actual == c.expected);
  }
}

TEST(SettingsStoreTest, DefaultsAreThoseOfTheSettingsFile) {
  ExpectSettingsFileDefaults(TSettingsStore{});
}

// Settings() returns one process-wide store, so the change is visible through a second call. The
// reset leaves that store at its defaults for any later test.
TEST(SettingsStoreTest, ResetRestoresTheProcessWideStore) {
  TSettingsStore& s = Settings();
  s.SetIgnoreTagsSpan(10);
  s.SetToolExtension(kToolWordList, u".xyz");
  s.SetStandardTextMarkers(15, u".");
  // A default record with one field changed replaces the whole word-list record.
  wordlist_settings_rec wl;
  wl.max_word_length = 9;
  s.SetWordlistSettings(wl);
  s.SetDefaultFolder(kToolConcordance, u"/elsewhere");
  ASSERT_EQ(Settings().GetIgnoreTagsSpan(), 10);  // one store for the process

  ResetSettingsToDefaults();
  ExpectSettingsFileDefaults(Settings());
}

// A record given to its Set comes back whole from its Get.
template <typename Record>
void ExpectRoundTrip(const char* name, void (TSettingsStore::*set)(const Record&),
                     Record (TSettingsStore::*get)() const, const Record& value) {
  SCOPED_TRACE(name);
  // A probe equal to the default would let a setter that ignores its input pass.
  ASSERT_FALSE(value == Record{}) << "the probe must differ from the default";
  TSettingsStore store;
  (store.*set)(value);
  // Compares whole records with operator==, so every field must come back unchanged.
  EXPECT_TRUE((store.*get)() == value);
}

TEST(SettingsStoreTest, RecordsRoundTripWhole) {
  wordlist_settings_rec wl;
  wl.type_token_basis = 500;
  wl.min_texts = 2;
  wl.no_untagged_words = true;
  // Sets an unused byte as well, so a store that rebuilt the record field by field would fail.
  wl.unused[3] = 0x5A;
  wl.max_word_frequency = 77;
  wl.case_sensitive = true;
  wl.min_word_frequency = 255;
  wl.min_word_length = 3;
  wl.max_word_length = 12;
  ExpectRoundTrip("word list", &TSettingsStore::SetWordlistSettings,
                  &TSettingsStore::GetWordlistSettings, wl);

  TTextsett_rec32 text;
  text.lcid = 0x041F;
  text.codepage = 1254;
  text.markup_flags[5] = true;
  text.default_tags = {u'[', u'{', 0, 0, 0, 0, u']', u'}', 0, 0, 0, 0};
  text.markers[4] = TTextMarker{u"<head>", false};
  text.symbols_as_characters = u"'$";
  text.tag_treatment = kTagTreatmentTagsOnly;
  text.font_name = u"DejaVu Sans";
  ExpectRoundTrip("text settings", &TSettingsStore::SetTextSettings,
                  &TSettingsStore::GetTextSettings, text);

  TConcSettingsRec32 conc;
  conc.search_word = u"the*";
  conc.context_word = u"house";
  conc.collocate_horizon_left = 3;
  conc.characters_to_save = 3000;
  conc.sort[2] = TConcSortLevel{29, true, true};
  conc.hide_options = 0x1F;
  conc.work_done.Timeline_computed = true;
  ExpectRoundTrip("concordance", &TSettingsStore::SetConcSaveRec, &TSettingsStore::GetConcSaveRec,
                  conc);

  TX_keywords_settings_type32 kw;
  kw.max_keywords = 40;
  kw.max_p_value = 0.05f;
  kw.ref_corpus_filename = u"/corpora/bnc.lst";
  kw.text_settings.lcid = 0x0407;
  ExpectRoundTrip("key words", &TSettingsStore::SetKeywordsSettings,
                  &TSettingsStore::GetKeywordsSettings, kw);

  wordlist_index_settings_rec index;
  index.relationships.thresholds[kMeasureLogRatio] = 1.25f;
  index.max_cluster_size = 5;
  ExpectRoundTrip("index", &TSettingsStore::SetWordlistIndexSettings,
                  &TSettingsStore::GetWordlistIndexSettings, index);

  TMediaMarkers media;
  media.extensions = {u".ogg", u".flac"};
  media.location_method = 2;
  ExpectRoundTrip("media", &TSettingsStore::SetMediaMarkers, &TSettingsStore::GetMediaMarkers,
                  media);

  // Sets the first and last byte so both ends of the byte array are checked.
  ProgressParamsBytes progress{};
  progress.front() = 1;
  progress.back() = 0xFF;
  ExpectRoundTrip("progress parameters", &TSettingsStore::SetProgressParams,
                  &TSettingsStore::GetProgressParams, progress);
}

TEST(SettingsStoreTest, TextMarkersAreAutomaticOrText) {
  struct MarkerCase {
    int number;
    std::u16string given;
    bool automatic;
    std::u16string text;
  };
  // "auto" in any case makes the marker automatic with empty text. Any other text, even
  // "automatic" or empty, is kept as given and is not automatic.
  const MarkerCase kCases[] = {
      {15, u".", false, u"."},     {15, u"", false, u""},  // the end of sentence not marked at all
      {14, u"auto", true, u""},    {21, u"AUTO", true, u""},
      {16, u"<p>", false, u"<p>"}, {19, u"automatic", false, u"automatic"},
  };
  for (const MarkerCase& c : kCases) {
    SCOPED_TRACE(c.number);
    TSettingsStore store;
    store.SetStandardTextMarkers(c.number, c.given);
    const TTextMarker marker = store.GetStandardTextMarker(c.number);
    EXPECT_EQ(marker.automatic, c.automatic);
    EXPECT_TRUE(marker.text == c.text);
    // The same marker must appear in the text-settings record at the number's offset from
    // kFirstTextMarker.
    EXPECT_TRUE(store.GetTextSettings().markers[c.number - kFirstTextMarker] == marker);
  }
}

// A per-tool setting: how to give tool t a non-default value, and whether
// tool t shows that value.
struct ToolSetting {
  // Trace name for the setting.
  const char* name;
  // Gives tool t a value that differs from the default.
  std::function<void(TSettingsStore&, int)> set;
  // True only if reading as tool t shows that value.
  std::function<bool(const TSettingsStore&, int)> shows_value;
};

// Shared by the tool-slot test and the bad-tool test.
const ToolSetting kToolSettings[] = {
    {"extension", [](TSettingsStore& s, int t) { s.SetToolExtension(t, u".abc"); },
     [](const TSettingsStore& s, int t) { return s.GetToolExtension(t) == u".abc"; }},
    {"default folder", [](TSettingsStore& s, int t) { s.SetDefaultFolder(t, u"/data/r"); },
     [](const TSettingsStore& s, int t) { return s.GetDefaultFolder(t) == u"/data/r"; }},
    {"stop list", [](TSettingsStore& s, int t) { s.SetLemmaMatchStopFilename(t, 2, u"stop.txt"); },
     [](const TSettingsStore& s, int t) {
       // Setting the filename for list kind 2 must also switch kind 2 on while kind 0 stays off.
       return s.GetLemmaMatchStopFilename(t, 2) == u"stop.txt" && s.GetLemmaMatchStopWanted(t, 2) &&
              !s.GetLemmaMatchStopWanted(t, 0);
     }},
    {"default column", [](TSettingsStore& s, int t) { s.SetDefaultColumns(t, 20, false); },
     [](const TSettingsStore& s, int t) {
       // Only column 20 is turned off; column 19 is expected to stay on.
       return !s.GetDefaultColumns(t, 20) && s.GetDefaultColumns(t, 19);
     }},
    {"zip all results", [](TSettingsStore& s, int t) { s.SetZipAllResults(t, true); },
     [](const TSettingsStore& s, int t) { return s.GetZipAllResults(t); }},
    {"fast minimal processing",
     [](TSettingsStore& s, int t) { s.SetFastMinimalProcessing(true, t); },
     [](const TSettingsStore& s, int t) { return s.GetFastMinimalProcessing(t); }},
    {"user filter", [](TSettingsStore& s, int t) { s.SetUseUserFilter(true, t); },
     [](const TSettingsStore& s, int t) { return s.GetUseUserFilter(t); }},
    {"continuous stoplist",
     [](TSettingsStore& s, int t) { s.SetContinuousStopListProcessing(t, true); },
     [](const TSettingsStore& s, int t) { return s.GetContinuousStopListProcessing(t); }},
    {"subtract stoplist",
     [](TSettingsStore& s, int t) { s.SetStopListSubtractWordLengths(t, true); },
     [](const TSettingsStore& s, int t) { return s.GetStopListSubtractWordLengths(t); }},
    {"remove duplicates",
     [](TSettingsStore& s, int t) { s.SetRemoveDuplicatesAutomatically(t, true); },
     [](const TSettingsStore& s, int t) { return s.GetRemoveDuplicatesAutomatically(t); }},
    {"headings width", [](TSettingsStore& s, int t) { s.SetBaseHeadingsWidth(t, 77); },
     [](const TSettingsStore& s, int t) { return s.GetBaseHeadingsWidth(t) == 77; }},
    {"match words", [](TSettingsStore& s, int t) { s.SetMatchFiftyWidechar(t, u"cat dog"); },
     [](const TSettingsStore& s, int t) { return s.GetMatchFiftyWidechar(t) == u"cat dog"; }},
};

TEST(SettingsStoreTest, ToolSettingsReachOnlyTheirTool) {
  // kToolSlots - 1 checks the highest valid slot.
  const int kTools[] = {kToolWordList,  kToolConcordance, kToolKeyWords,
                        kToolCharGrams, kToolAligner,     kToolSlots - 1};
  for (const ToolSetting& setting : kToolSettings) {
    for (const int tool : kTools) {
      SCOPED_TRACE(std::string(setting.name) + ", tool " + std::to_string(tool));
      TSettingsStore store;
      setting.set(store, tool);
      // Reads back every slot, so a setter that wrote to a neighbour or to all slots fails.
      for (int other = 0; other < kToolSlots; ++other) {
        EXPECT_EQ(setting.shows_value(store, other), other == tool) << "read as tool " << other;
      }
    }
  }
}

TEST(SettingsStoreTest, OutOfRangeIndexesChangeNothing) {
  // Includes both extremes of int, so range checks must cope without overflow.
  const int kBadTools[] = {-1, kToolSlots, 1000, INT_MIN, INT_MAX};
  for (const ToolSetting& setting : kToolSettings) {
    for (const int tool : kBadTools) {
      SCOPED_TRACE(std::string(setting.name) + ", tool " + std::to_string(tool));
      TSettingsStore store;
      setting.set(store, tool);
      // Compares the whole store, so a stray write anywhere is caught.
      EXPECT_TRUE(store == TSettingsStore{});
      // A getter given a bad tool must not report the probe value.
      EXPECT_FALSE(setting.shows_value(store, tool));
    }
  }

  struct BadIndexCase {
    const char* name;
    std::function<void(TSettingsStore&)> set;
  };
  // The non-empty first text makes any write visible in the store comparison.
  const TSelectTextFile_RecW selection{u"<h1>", u"", u"", false};
  // Each index lies just outside its range as these tests use it. List kinds run 0 to 3 and
  // markers 14 to 21. Headings run 0 to 20 and selection entries reach 28, while the word-handling
  // limits are item 19, colour 4 and typeface 2.
  const BadIndexCase kBadIndexes[] = {
      {"list kind -1", [](TSettingsStore& s) { s.SetLemmaMatchStopFilename(0, -1, u"x"); }},
      {"list kind 4", [](TSettingsStore& s) { s.SetLemmaMatchStopWanted(0, 4, true); }},
      {"marker 13", [](TSettingsStore& s) { s.SetStandardTextMarkers(13, u"<s>"); }},
      {"marker 22", [](TSettingsStore& s) { s.SetStandardTextMarkers(22, u"auto"); }},
      {"heading index 21", [](TSettingsStore& s) { s.SetDefaultColumns(0, 21, false); }},
      {"heading index -1", [](TSettingsStore& s) { s.SetDefaultColumns(0, -1, false); }},
      {"selection entry 0", [&](TSettingsStore& s) { s.SetTextSelectAtAllString(0, selection); }},
      {"selection entry 29",
       [&](TSettingsStore& s) { s.SetTextSelectWithinContext(29, selection); }},
      {"word handling item 19", [](TSettingsStore& s) { s.SetWordHandlingColour(19, 0, 1); }},
      {"word handling colour 4", [](TSettingsStore& s) { s.SetWordHandlingColour(0, 4, 1); }},
      {"word handling typeface 2", [](TSettingsStore& s) { s.SetWordHandlingTypeface(0, 2, 1); }},
  };
  for (const BadIndexCase& c : kBadIndexes) {
    SCOPED_TRACE(c.name);
    TSettingsStore store;
    c.set(store);
    EXPECT_TRUE(store == TSettingsStore{});
  }
  TSettingsStore store;
  // Getters given bad indexes return default-constructed values.
  EXPECT_TRUE(store.GetStandardTextMarker(22) == TTextMarker{});
  EXPECT_TRUE(store.GetTextSelectWithinContext(29) == TSelectTextFile_RecW{});
  EXPECT_TRUE(store.GetLemmaMatchStopFilename(0, 4).empty());
}

TEST(SettingsStoreTest, LongTextsAreCutToTheirCapacity) {
  struct CutCase {
    const char* name;
    std::size_t capacity;
    std::function<void(TSettingsStore&, const std::u16string&)> set;
    std::function<std::u16string(const TSettingsStore&)> get;
  };
  // Each case pairs a capacity constant with a setter and getter that reach the field it limits.
  const CutCase kCases[] = {
      {"text marker", kTextMarkerCapacity,
       [](TSettingsStore& s, const std::u16string& v) { s.SetStandardTextMarkers(17, v); },
       [](const TSettingsStore& s) { return s.GetStandardTextMarker(17).text; }},
      {"marker inside text settings", kTextMarkerCapacity,
       [](TSettingsStore& s, const std::u16string& v) {
         TTextsett_rec32 text;
         text.markers[0].text = v;
         s.SetTextSettings(text);
       },
       [](const TSettingsStore& s) { return s.GetTextSettings().markers[0].text; }},
      {"symbols treated as characters", kSymbolsAsCharactersCapacity,
       [](TSettingsStore& s, const std::u16string& v) {
         TTextsett_rec32 text;
         text.symbols_as_characters = v;
         s.SetTextSettings(text);
       },
       [](const TSettingsStore& s) { return s.GetTextSettings().symbols_as_characters; }},
      {"tool extension", kToolExtensionCapacity,
       [](TSettingsStore& s, const std::u16string& v) { s.SetToolExtension(2, v); },
       [](const TSettingsStore& s) { return s.GetToolExtension(2); }},
      {"search word", kSearchWordCapacity,
       [](TSettingsStore& s, const std::u16string& v) {
         TConcSettingsRec32 conc;
         conc.search_word = v;
         s.SetConcSaveRec(conc);
       },
       [](const TSettingsStore& s) { return s.GetConcSaveRec().search_word; }},
      {"reference corpus", kFileNameCapacity,
       [](TSettingsStore& s, const std::u16string& v) {
         TX_keywords_settings_type32 kw;
         kw.ref_corpus_filename = v;
         s.SetKeywordsSettings(kw);
       },
       [](const TSettingsStore& s) { return s.GetKeywordsSettings().ref_corpus_filename; }},
      {"text selection follow string", kTextSelectionCapacity,
       [](TSettingsStore& s, const std::u16string& v) {
         s.SetTextSelectWithinContext(28, TSelectTextFile_RecW{u"a", u"", v, false});
       },
       [](const TSettingsStore& s) { return s.GetTextSelectWithinContext(28).follow; }},
      {"marker of start of filename", kMediaFilenameMarkerCapacity,
       [](TSettingsStore& s, const std::u16string& v) {
         TMediaMarkers media;
         media.filename_start_marker = v;
         s.SetMediaMarkers(media);
       },
       [](const TSettingsStore& s) { return s.GetMediaMarkers().filename_start_marker; }},
      {"print header", kPrintHeaderCapacity,
       [](TSettingsStore& s, const std::u16string& v) {
         TPrinterInfo info;
         info.header = v;
         s.SetPrinterInfo(info);
       },
       [](const TSettingsStore& s) { return s.GetPrinterInfo().header; }},
  };
  // U+1F600 is a surrogate pair, two UTF-16 units.
  const std::u16string kEmoji = u"\U0001F600";  // two UTF-16 units
  for (const CutCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::u16string full(c.capacity, u'x');
    struct Probe {
      std::u16string given;
      std::u16string kept;
    };
    // With capacity 10: ten x's stay whole and twelve units are cut to ten. Nine x's plus the pair
    // make 11 units, so the pair is dropped and 9 remain. Eight x's plus the pair fit exactly in
    // 10.
    const Probe kProbes[] = {
        {full, full},
        {full + u"yz", full},
        // A pair that would straddle the limit is dropped whole.
        {full.substr(1) + kEmoji, full.substr(1)},
        {full.substr(2) + kEmoji, full.substr(2) + kEmoji},
    };
    for (const Probe& p : kProbes) {
      TSettingsStore store;
      c.set(store, p.given);
      // Reports the given length, since the strings themselves are compared with == rather than
      // printed.
      EXPECT_TRUE(c.get(store) == p.kept) << "given " << p.given.size() << " units";
    }
  }

  TSettingsStore store;
  TMediaMarkers media;
  // Seven extensions, the first 17 units long.
  media.extensions = {u".abcdefghijklmnop", u".b", u".c", u".d", u".e", u".f", u".g"};
  store.SetMediaMarkers(media);
  // Only six entries are kept, and the first is cut to 10 units.
  const std::vector<std::u16string> kept = {u".abcdefghi", u".b", u".c", u".d", u".e", u".f"};
  EXPECT_TRUE(store.GetMediaMarkers().extensions == kept);
}

}  // namespace
}  // namespace tx
