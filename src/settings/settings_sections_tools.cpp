// The tool sections of the settings file: concordance (tool 1), key words
// (tool 2) and word list (tool 0), with the column keys of their main lists.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/utf16.h"
#include "corekit2/heading_tables.h"
#include "settings/settings_sections.h"
#include "suite/corekit1/name_tables.h"
#include "suite/corekit1/settings_conversions.h"
#include "suite/corekit1/tools.h"

namespace tx {
namespace {

using S = TSettingsStore;

// The list types of the tools' main lists.
constexpr std::int32_t kListTypeWordList = 0;
constexpr std::int32_t kListTypeKeyWords = 1;
// AddColumnKeys passes these list types to StandardHeadingSet, so each section's column keys
// follow the headings of its own main list.
constexpr std::int32_t kListTypeConcordance = 10;

// ---- Column keys ------------------------------------------------------------------

// "show <caption> column" for each standard column heading of the tool's
// main list (list types 0 word list, 1 key words, 10 concordance) from
// heading 2 to the smaller of 20 and the last heading, to
// SetDefaultColumns(tool, heading, value). Two headings with the same
// caption read the same key.
void AddColumnKeys(std::vector<TSettingsKey>& keys, int tool, std::int32_t list_type) {
  // The heading set is fetched once per call and only its captions are used here; the key's getter
  // and setter work by heading number, not by heading object.
  const std::vector<TGridHeading> headings = StandardHeadingSet(list_type);
  // The size is cast to int before subtracting, so an empty set gives -1 rather than a wrapped
  // unsigned value. For example, 8 headings give last = 7 and keys for headings 2 to 7 (six keys),
  // while 30 headings give last = 20 (nineteen keys). With two or fewer headings, last is below 2
  // and no keys are added.
  const int last = std::min(20, static_cast<int>(headings.size()) - 1);
  // Headings 0 and 1 never get a key. The loop index is the heading number handed to
  // Get/SetDefaultColumns.
  for (int heading = 2; heading <= last; ++heading) {
    // The lambdas capture tool and heading by value, so each key keeps its own pair after the loop
    // moves on. Every column defaults to shown.
    keys.push_back(BoolKey(
        u"show " + headings[static_cast<std::size_t>(heading)].caption + u" column", true,
        StoreVia<bool>(
            [tool, heading](const S& s) { return s.GetDefaultColumns(tool, heading); },
            [tool, heading](S& s, const bool& v) { s.SetDefaultColumns(tool, heading, v); })));
  }
}

// ---- Keys every tool section has ------------------------------------------------------

// The four linguistic list files: a non-empty name sets the list's file.
void AddListFileKeys(std::vector<TSettingsKey>& keys, int tool) {
  // A name's position in this array is the list kind passed to the store, so kind 0 is the lemma
  // match list file and kind 3 the relation word file.
  constexpr std::array<std::u16string_view, kLinguisticListKindCount> kKeys = {
      u"lemma match list file", u"match list file", u"stop list file", u"relation word file"};
  for (int kind = 0; kind < kLinguisticListKindCount; ++kind) {
    keys.push_back(CustomKey(
        std::u16string(kKeys[static_cast<std::size_t>(kind)]),
        [tool, kind](TSettingsReadContext& c, std::u16string_view section, std::u16string_view k) {
          // The name is read with an empty default, and only a non-empty name reaches the store. A
          // blank or absent entry therefore leaves the tool's current filename in place instead of
          // clearing it.
          const std::u16string name = c.ReadName(section, k, u"");
          if (!name.empty()) c.Store().SetLemmaMatchStopFilename(tool, kind, name);
        },
        [tool, kind](const S& s) -> std::optional<std::u16string> {
          // The write side hands back whatever filename the store holds for this tool and kind.
          return s.GetLemmaMatchStopFilename(tool, kind);
        }));
  }
}

// "default extension": under the extension rule, to the tool's extension.
TSettingsKey ExtensionKey(int tool, std::u16string default_value) {
  // Each tool section calls this with its own default extension (".cnc", ".kws", ".lst"), which is
  // used when the entry is read with nothing given.
  return CustomKey(
      u"default extension",
      [tool, default_value](TSettingsReadContext& c, std::u16string_view section,
                            std::u16string_view k) {
        // If AcceptedExtension returns nothing, the tool keeps its current extension. Otherwise
        // the accepted form it returns, not the raw text, is stored.
        if (const auto ext = AcceptedExtension(c.ReadString(section, k, default_value)))
          c.Store().SetToolExtension(tool, *ext);
      },
      [tool](const S& s) -> std::optional<std::u16string> { return s.GetToolExtension(tool); });
}

// This is the per-tool zip flag accessor, and all three sections use it with the default false.
TStoreValue<bool> ZipAllResults(int tool) {
  return StoreVia<bool>([tool](const S& s) { return s.GetZipAllResults(tool); },
                        [tool](S& s, const bool& v) { s.SetZipAllResults(tool, v); });
}

// The store's setter takes the value before the tool, unlike the getter. The lambda maps the usual
// (store, value) call onto that order.
TStoreValue<bool> FastMinimalProcessing(int tool) {
  return StoreVia<bool>([tool](const S& s) { return s.GetFastMinimalProcessing(tool); },
                        [tool](S& s, const bool& v) { s.SetFastMinimalProcessing(v, tool); });
}

// This is the per-tool width of the main column. The concordance section defaults it to 5, the
// other two sections to 2.
TStoreValue<std::int32_t> BaseHeadingsWidth(int tool) {
  return StoreVia<std::int32_t>(
      [tool](const S& s) { return s.GetBaseHeadingsWidth(tool); },
      [tool](S& s, const std::int32_t& v) { s.SetBaseHeadingsWidth(tool, v); });
}

// Two whole numbers around a separator into two 16-bit members, each clamped
// into [low, high]. Without the separator the store keeps its values.
TSettingsKey PairKey(std::u16string key, char16_t separator, TStoreValue<std::int16_t> first,
                     TStoreValue<std::int16_t> second, TIntRange range) {
  // Each number is clamped on its own, so nothing here puts the first number at or below the
  // second.
  return CustomKey(
      std::move(key),
      [separator, first, second, range](TSettingsReadContext& c, std::u16string_view section,
                                        std::u16string_view k) {
        const std::optional<TTwoNumbers> numbers = ReadTwoNumbers(c, section, k, separator);
        // An early return keeps both members unchanged, so a pair is applied whole or not at all.
        if (!numbers) return;
        // For "collocate horizons", a value of "60,-3" with range 0 to 50 stores 50 and 0. The two
        // members are written to the store one after the other.
        first.set(c.Store(), ClampedTo<std::int16_t>(numbers->first, range));
        second.set(c.Store(), ClampedTo<std::int16_t>(numbers->second, range));
      },
      [separator, first, second](const S& s) -> std::optional<std::u16string> {
        // The same separator joins the two stored numbers, so 5 and 5 become "5,5" and read back
        // unchanged when both lie in the range.
        return ToU16(first.get(s)) + separator + ToU16(second.get(s));
      });
}

// This range is shared by the collocate horizons and the context horizons of the concordance
// section.
constexpr TIntRange kHorizonRange{0, 50};
// This range is shared by the concordance and word-list "cluster sizes" keys, written like "2-5".
constexpr TIntRange kClusterSizeRange{1, 101};

// ---- The concordance section ---------------------------------------------------------

constexpr int kConcSortLevels = 3;

// Up to three sort names; each known name sets its level's kind and marks
// the level wanted. An empty value gives the default concordance sort.
void ReadConcordanceSort(TSettingsReadContext& c, std::u16string_view section,
                         std::u16string_view k) {
  // Whitespace alone counts as empty in the check below and resets the whole sort to the default.
  const std::u16string value = c.ReadString(section, k, u"");
  if (Trimmed(value).empty()) {
    c.Store().SetConcSortToDefault();
    return;
  }
  // The whole record is read first so that only sort entries change. Levels with no matching name
  // keep their old code and wanted flag.
  TConcSettingsRec32 conc = c.Store().GetConcSaveRec();
  std::size_t start = 0;
  // At most three comma pieces are used, so "a,b,c,d" ignores "d". The start <= size test ends the
  // loop once a piece has run to the end of the text, which sets start to size + 1.
  for (int level = 0; level < kConcSortLevels && start <= value.size(); ++level) {
    std::size_t limit = value.find(u',', start);
    // With no further comma, the piece runs to the end of the value.
    if (limit == std::u16string::npos) limit = value.size();
    // Pieces are passed as they stand, with no trimming or case folding here. An unknown name
    // changes nothing at its level, so a level that was already wanted stays wanted.
    if (const auto code =
            ConcSortKindOfName(std::u16string_view(value).substr(start, limit - start))) {
      conc.sort[static_cast<std::size_t>(level)].code = *code;
      conc.sort[static_cast<std::size_t>(level)].wanted = true;
    }
    // Skipping past the comma makes "a,,b" give an empty middle piece at level 1.
    start = limit + 1;
  }
  c.Store().SetConcSaveRec(conc);
}

std::optional<std::u16string> ShowConcordanceSort(const S& s) {
  const TConcSettingsRec32 conc = s.GetConcSaveRec();
  std::u16string out;
  // Output stops at the first level that is not wanted, so wanted levels after a gap are not
  // written.
  for (const TConcSortLevel& level : conc.sort) {
    if (!level.wanted) break;
    if (!out.empty()) out += u',';
    out += ConcSortKindName(level.code);
  }
  // If level 0 is not wanted, the result is empty, and reading that back resets to the default
  // sort.
  return out;
}

// Display options 0-4 and hide options 16-20 by name.
constexpr std::array<std::u16string_view, 5> kDisplayOptionNames = {
    u"hide tagfile tags", u"hide words", u"cut spaces", u"sentence only", u"tag_string only"};
// The read loop uses one index for both tables, so they must stay the same length. Bit i of
// hide_options stands for hide option 16 + i.
constexpr std::array<std::u16string_view, 5> kHideOptionNames = {
    u"hide undefined tags", u"hide sentence tags", u"hide paragraph tags", u"hide heading tags",
    u"hide section tags"};

void ReadConcordanceDisplay(TSettingsReadContext& c, std::u16string_view section,
                            std::u16string_view k) {
  // The value is lower-cased here and each piece is trimmed below, so "Cut Spaces" matches "cut
  // spaces".
  const std::u16string value = ToLowerSimple(c.ReadString(section, k, u""));
  // Both bytes are rebuilt from zero, so options not listed are cleared. An empty value clears
  // every display and hide option, unlike the sort key, which only adds.
  std::uint8_t display = 0;
  std::uint8_t hide = 0;
  std::size_t start = 0;
  // There is no piece limit, and repeated names just set the same bit again.
  while (start <= value.size()) {
    std::size_t limit = value.find(u',', start);
    if (limit == std::u16string::npos) limit = value.size();
    const std::u16string_view name =
        Trimmed(std::u16string_view(value).substr(start, limit - start));
    for (std::size_t i = 0; i < kDisplayOptionNames.size(); ++i) {
      // For "cut spaces, hide heading tags", display gets bit 2 (value 4) and hide gets bit 3
      // (value 8). A name in neither table is ignored.
      if (name == kDisplayOptionNames[i]) display = static_cast<std::uint8_t>(display | (1u << i));
      if (name == kHideOptionNames[i]) hide = static_cast<std::uint8_t>(hide | (1u << i));
    }
    start = limit + 1;
  }
  // Only the two option bytes are replaced; the rest of the record is kept.
  TConcSettingsRec32 conc = c.Store().GetConcSaveRec();
  conc.display_options = display;
  conc.hide_options = hide;
  c.Store().SetConcSaveRec(conc);
}

// Display names come first, then hide names, each in bit order and joined by bare commas. Bits
// above 4 are never written.
std::optional<std::u16string> ShowConcordanceDisplay(const S& s) {
  const TConcSettingsRec32 conc = s.GetConcSaveRec();
  std::u16string out;
  const auto add = [&out](std::u16string_view name) {
    if (!out.empty()) out += u',';
    out += name;
  };
  for (std::size_t i = 0; i < kDisplayOptionNames.size(); ++i)
    if ((conc.display_options >> i) & 1u) add(kDisplayOptionNames[i]);
  for (std::size_t i = 0; i < kHideOptionNames.size(); ++i)
    if ((conc.hide_options >> i) & 1u) add(kHideOptionNames[i]);
  return out;
}

// The boundary at which context windows stop: none, sentence, paragraph,
// heading or section (the boundary levels 0, 2, 3, 4, 5). Another value
// leaves the setting as it was.
constexpr std::array<std::pair<std::u16string_view, std::uint8_t>, 5> kStopAtNames = {
    {{u"none", 0}, {u"sentence", 2}, {u"paragraph", 3}, {u"heading", 4}, {u"section", 5}}};

void ReadContextStopsAt(TSettingsReadContext& c, std::u16string_view section,
                        std::u16string_view k) {
  // An absent entry defaults to "none", which sets level 0. The text is lower-cased and trimmed
  // before it is compared.
  const std::u16string value = ToLowerSimple(c.ReadString(section, k, u"none"));
  for (const auto& [name, level] : kStopAtNames) {
    if (Trimmed(value) != name) continue;
    // The record is fetched and written back only when a name matches, so an unknown value leaves
    // the store untouched.
    TConcSettingsRec32 conc = c.Store().GetConcSaveRec();
    conc.stop_at_level = level;
    c.Store().SetConcSaveRec(conc);
  }
}

// A stored level with no name, such as 1, gives no value for this key.
std::optional<std::u16string> ShowContextStopsAt(const S& s) {
  for (const auto& [name, level] : kStopAtNames)
    if (level == s.GetConcSaveRec().stop_at_level) return std::u16string(name);
  return std::nullopt;
}

// A search, exclusion or context word of the concordance settings.
TSettingsKey SearchWordKey(std::u16string key, TStoreValue<std::u16string> value) {
  return CustomKey(
      std::move(key),
      [value](TSettingsReadContext& c, std::u16string_view section, std::u16string_view k) {
        // The read text goes through StringToSearch_word_type32 before storing, and the store is
        // written even when the entry is empty. The write side returns the stored word as it is.
        value.set(c.Store(), StringToSearch_word_type32(c.ReadString(section, k, u"")));
      },
      [value](const S& s) -> std::optional<std::u16string> { return value.get(s); });
}

TSettingsSection Concordance() {
  // Each conc.Field reads or writes one member of the concordance record through GetConcSaveRec
  // and SetConcSaveRec.
  const auto conc = StoreRecord(&S::GetConcSaveRec, &S::SetConcSaveRec);
  using R = TConcSettingsRec32;
  constexpr int kTool = kToolConcordance;
  // The section starts with no keys, and the keys are pushed in the order shown below.
  TSettingsSection section{ToolSectionName(kTool), {}};
  auto& keys = section.keys;
  keys.push_back(BoolKey(u"kwix stop list file affects search-words too", false,
                         conc.Field(&R::stop_list_affects_search_words)));
  AddListFileKeys(keys, kTool);
  keys.push_back(ExtensionKey(kTool, u".cnc"));
  keys.push_back(SearchWordKey(u"search word", conc.Field(&R::search_word)));
  keys.push_back(SearchWordKey(u"excluding", conc.Field(&R::exclusion_word)));
  keys.push_back(SearchWordKey(u"context word", conc.Field(&R::context_word)));
  // The default is the largest 32-bit signed value.
  keys.push_back(IntegerKey(u"max. concordance entries wanted", 2147483647,
                            conc.Field(&R::entries_wanted_per_sw)));
  keys.push_back(CustomKey(u"concordance sort", ReadConcordanceSort, ShowConcordanceSort));
  // The column keys sit between the sort key and the display key.
  AddColumnKeys(keys, kTool, kListTypeConcordance);
  keys.push_back(
      CustomKey(u"default concordance display", ReadConcordanceDisplay, ShowConcordanceDisplay));
  keys.push_back(
      IntegerKey(u"width (print units) of concordance column", 5, BaseHeadingsWidth(kTool)));
  keys.push_back(BoolKey(u"in concordance window show filename with path", false,
                         conc.Field(&R::show_filename_with_path)));
  keys.push_back(BoolKey(u"pad search-word with a space left and right", false,
                         conc.Field(&R::pad_search_word)));
  keys.push_back(BoolKey(u"concordance blanking", false, conc.Field(&R::concordance_blanking)));
  keys.push_back(IntegerKey(u"min. collocate length", 4, conc.Field(&R::min_collocate_length)));
  keys.push_back(
      IntegerKey(u"min. collocate frequency", 10, conc.Field(&R::min_collocate_frequency)));
  // Both horizon pairs are comma-separated and clamped to 0 to 50.
  keys.push_back(PairKey(u"collocate horizons", u',', conc.Field(&R::collocate_horizon_left),
                         conc.Field(&R::collocate_horizon_right), kHorizonRange));
  keys.push_back(PairKey(u"context horizons", u',', conc.Field(&R::context_horizon_left),
                         conc.Field(&R::context_horizon_right), kHorizonRange));
  keys.push_back(
      BoolKey(u"collocates case sensitive", false, conc.Field(&R::collocates_case_sensitive)));
  keys.push_back(
      BoolKey(u"case sensitive search words", false, conc.Field(&R::search_words_case_sensitive)));
  // This key is read and written by the named-boundary functions above.
  keys.push_back(CustomKey(u"context stops at", ReadContextStopsAt, ShowContextStopsAt));
  keys.push_back(StringKey(u"save as text search-word marker", u"",
                           StoreDirect(&S::GetConc_SW_TXT_Marker, &S::SetConc_SW_TXT_Marker)));
  keys.push_back(
      StringKey(u"save as text context-word marker", u"",
                StoreDirect(&S::GetConc_Context_W_TXT_Marker, &S::SetConc_Context_W_TXT_Marker)));
  keys.push_back(
      IntegerKey(u"concordance save as text characters", 80,
                 StoreDirect(&S::GetConcCharactersForTextOnly, &S::SetConcCharactersForTextOnly)));
  // Never fewer than 3000 characters.
  keys.push_back(
      IntegerKey(u"characters to save", 1000, conc.Field(&R::characters_to_save), {.min = 3000}));
  keys.push_back(
      BoolKey(u"ignore punctuation in word clusters", false, conc.Field(&R::skip_punctuation)));
  keys.push_back(
      IntegerKey(u"avoid hits within X words", -1, conc.Field(&R::avoid_hits_within_words)));
  keys.push_back(BoolKey(u"show collocate zero frequencies", false,
                         conc.Field(&R::show_collocate_zero_frequencies)));
  keys.push_back(BoolKey(u"merge search-words in collocation", false,
                         conc.Field(&R::merge_search_words_in_collocation)));
  keys.push_back(BoolKey(u"fast minimal processing", false, FastMinimalProcessing(kTool)));
  // Concordance cluster sizes use a hyphen, for example "2-5", and are clamped to 1 to 101.
  keys.push_back(PairKey(u"cluster sizes", u'-', conc.Field(&R::min_cluster_size),
                         conc.Field(&R::max_cluster_size), kClusterSizeRange));
  keys.push_back(BoolKey(u"zip all results", false, ZipAllResults(kTool)));
  return section;
}

// ---- The key-words section ---------------------------------------------------------------

// By the first letter, upper-cased: A alphabetical (0), T frequency in the
// text (4), C frequency in the reference corpus (5), K keyness (6); any other
// value, the default "by keyness" included, leaves the sort.
constexpr std::array<std::pair<char16_t, std::uint8_t>, 4> kKwSortLetters = {
    {{u'A', 0}, {u'T', 4}, {u'C', 5}, {u'K', 6}}};
// Each name has the same position as its letter entry, so ShowKeywordSort writes "Keyness" for
// sort 6. Reading that back takes 'K', which gives 6 again.
constexpr std::array<std::u16string_view, 4> kKwSortNames = {u"Alphabetical", u"Text frequency",
                                                             u"Corpus frequency", u"Keyness"};

void ReadKeywordSort(TSettingsReadContext& c, std::u16string_view section, std::u16string_view k) {
  // The default "by keyness" starts with 'b', so it matches no letter.
  const std::u16string read = c.ReadString(section, k, u"by keyness");
  const std::u16string_view value = Trimmed(read);
  if (value.empty()) return;
  char16_t letter = value.front();
  // Only ASCII lower-case letters are raised, so "text frequency" gives 'T' and sort 4.
  if (letter >= u'a' && letter <= u'z') letter = static_cast<char16_t>(letter - u'a' + u'A');
  for (const auto& [sort_letter, sort] : kKwSortLetters)
    if (letter == sort_letter) c.Store().SetKwSort(sort);
}

std::optional<std::u16string> ShowKeywordSort(const S& s) {
  for (std::size_t i = 0; i < kKwSortLetters.size(); ++i)
    if (kKwSortLetters[i].second == s.GetKwSort()) return std::u16string(kKwSortNames[i]);
  return std::nullopt;  // a sort with no name in the settings file
}

TSettingsSection KeyWords() {
  // The key-words record and the key-words database record are separate, and each key below goes
  // through one of them.
  const auto kw = StoreRecord(&S::GetKeywordsSettings, &S::SetKeywordsSettings);
  const auto db = StoreRecord(&S::GetKeywordsDatabaseSettings, &S::SetKeywordsDatabaseSettings);
  using R = TX_keywords_settings_type32;
  using D = TKeyWord_Database_settings;
  constexpr int kTool = kToolKeyWords;
  TSettingsSection section{ToolSectionName(kTool), {}};
  auto& keys = section.keys;
  AddListFileKeys(keys, kTool);
  keys.push_back(NameKey(u"reference corpus", u"", kw.Field(&R::ref_corpus_filename)));
  keys.push_back(ExtensionKey(kTool, u".kws"));
  keys.push_back(IntegerKey(u"max. keywords", 500, kw.Field(&R::max_keywords)));
  keys.push_back(IntegerKey(u"min. keywords frequency", 3, kw.Field(&R::min_kw_frequency)));
  keys.push_back(
      RealKey(u"min. keywords percent of texts", 5.0, kw.Field(&R::min_percent_of_texts)));
  keys.push_back(RealKey(u"min. BIC score", 2.5, kw.Field(&R::min_bic_score)));
  keys.push_back(RealKey(u"min. log ratio", 1.5, kw.Field(&R::min_log_ratio)));
  // The default is 1e-7.
  keys.push_back(RealKey(u"max. p value", 0.0000001, kw.Field(&R::max_p_value)));
  keys.push_back(
      BoolKey(u"use BIC score for plot keyness", true, kw.Field(&R::use_bic_for_plot_keyness)));
  keys.push_back(BoolKey(u"full lemma processing", true, kw.Field(&R::full_lemma_processing)));
  AddColumnKeys(keys, kTool, kListTypeKeyWords);
  // Unlike ExtensionKey, the database extension has an empty default and a setter that takes no
  // tool number.
  keys.push_back(CustomKey(
      u"default database extension",
      [](TSettingsReadContext& c, std::u16string_view section_name, std::u16string_view k) {
        if (const auto ext = AcceptedExtension(c.ReadString(section_name, k, u"")))
          c.Store().SetKWDBExtension(*ext);
      },
      [](const S& s) -> std::optional<std::u16string> { return s.GetKWDBExtension(); }));
  keys.push_back(
      IntegerKey(u"min. keywords link type frequency", 2, kw.Field(&R::min_link_type_frequency)));
  keys.push_back(IntegerKey(u"min. keywords link distance", 0, kw.Field(&R::min_link_distance)));
  keys.push_back(IntegerKey(u"max. keywords link distance", 5, kw.Field(&R::max_link_distance)));
  keys.push_back(IntegerKey(u"min. keywords link strength", 3, kw.Field(&R::min_link_strength)));
  keys.push_back(IntegerKey(u"max. keywords compute link frequency", 2000,
                            kw.Field(&R::max_compute_link_frequency)));
  keys.push_back(
      IntegerKey(u"min. keywords cluster frequency", 2, kw.Field(&R::min_cluster_frequency)));
  // These database keys write into the database record, not the key-words record.
  keys.push_back(
      IntegerKey(u"min. database clump match percent", 30, db.Field(&D::min_clump_match_percent)));
  keys.push_back(IntegerKey(u"min. database frequency", 5, db.Field(&D::min_db_texts)));
  keys.push_back(IntegerKey(u"min. associates texts", 3, db.Field(&D::min_associate_texts)));
  keys.push_back(BoolKey(u"exclude negative KWs", false, kw.Field(&R::exclude_negative_kws)));
  keys.push_back(
      BoolKey(u"output all to 1 results file", false,
              StoreDirect(&S::GetKwsAllIn_one_ResultsFile, &S::SetKwsAllIn_one_ResultsFile)));
  keys.push_back(IntegerKey(u"width (print units) of keyword column", 2, BaseHeadingsWidth(kTool)));
  keys.push_back(CustomKey(u"keyword sort", ReadKeywordSort, ShowKeywordSort));
  keys.push_back(BoolKey(u"zip all results", false, ZipAllResults(kTool)));
  keys.push_back(BoolKey(u"fast minimal processing", false, FastMinimalProcessing(kTool)));
  return section;
}

// ---- The word-list section -------------------------------------------------------------------

TSettingsSection WordList() {
  const auto wl = StoreRecord(&S::GetWordlistSettings, &S::SetWordlistSettings);
  const auto index = StoreRecord(&S::GetWordlistIndexSettings, &S::SetWordlistIndexSettings);
  using R = wordlist_settings_rec;
  using I = wordlist_index_settings_rec;
  constexpr int kTool = kToolWordList;
  TSettingsSection section{ToolSectionName(kTool), {}};
  auto& keys = section.keys;
  AddListFileKeys(keys, kTool);
  // This flag lives in the text settings rather than in the word-list record. It is read from
  // GetTextSettings and written by its own setter.
  keys.push_back(
      BoolKey(u"numbers included in word lists", true,
              StoreVia<bool>([](const S& s) { return s.GetTextSettings().numbers_included; },
                             [](S& s, const bool& v) { s.SetTextSettingsNumbersIncluded(v); })));
  keys.push_back(ExtensionKey(kTool, u".lst"));
  keys.push_back(
      BoolKey(u"no untagged words in word lists", false, wl.Field(&R::no_untagged_words)));
  keys.push_back(IntegerKey(u"min. texts", 1, wl.Field(&R::min_texts)));
  keys.push_back(IntegerKey(u"min. word length", 1, wl.Field(&R::min_word_length)));
  // Below 2, words would be cut to nothing.
  keys.push_back(IntegerKey(u"max. word length", 50, wl.Field(&R::max_word_length), {.min = 2}));
  keys.push_back(IntegerKey(u"min. word frequency", 1, wl.Field(&R::min_word_frequency)));
  // The default is the largest 32-bit signed value.
  keys.push_back(IntegerKey(u"max. word frequency", 2147483647, wl.Field(&R::max_word_frequency)));
  // A minimum of 1 keeps the type/token basis from being zero.
  keys.push_back(IntegerKey(u"type/token basis", 1000, wl.Field(&R::type_token_basis), {.min = 1}));
  // Like "numbers included", max. texts lives in the text settings.
  keys.push_back(IntegerKey(
      u"max. texts", 2147483647,
      StoreVia<std::int32_t>([](const S& s) { return s.GetTextSettings().max_texts; },
                             [](S& s, const std::int32_t& v) { s.SetTextSettingsMaxTexts(v); })));
  // 255 is the "no division" marker, so at most 254 divisions.
  keys.push_back(IntegerKey(
      u"dispersion divisions", 8,
      StoreDirect(&S::GetWordListDispersionDivisions, &S::SetWordListDispersionDivisions),
      {1, 254}));
  // These two flags and the cluster sizes below go through the word-list index record.
  keys.push_back(BoolKey(u"omit phrase frames", true, index.Field(&I::omit_phrase_frames)));
  keys.push_back(BoolKey(u"include dispersion", false, index.Field(&I::include_dispersion)));
  keys.push_back(PairKey(u"cluster sizes", u'-', index.Field(&I::min_cluster_size),
                         index.Field(&I::max_cluster_size), kClusterSizeRange));
  AddColumnKeys(keys, kTool, kListTypeWordList);
  // kTool is constexpr, so these capture-less lambdas can use it.
  keys.push_back(BoolKey(
      u"continuous stoplist processing", false,
      StoreVia<bool>([](const S& s) { return s.GetContinuousStopListProcessing(kTool); },
                     [](S& s, const bool& v) { s.SetContinuousStopListProcessing(kTool, v); })));
  keys.push_back(BoolKey(
      u"subtract stoplist word frequencies", false,
      StoreVia<bool>([](const S& s) { return s.GetStopListSubtractWordLengths(kTool); },
                     [](S& s, const bool& v) { s.SetStopListSubtractWordLengths(kTool, v); })));
  keys.push_back(BoolKey(u"store capitalised words only", false,
                         StoreDirect(&S::GetCutLowCase, &S::SetCutLowCase)));
  keys.push_back(BoolKey(u"zip all results", false, ZipAllResults(kTool)));
  keys.push_back(BoolKey(u"case sensitive wordlisting", false, wl.Field(&R::case_sensitive)));
  keys.push_back(IntegerKey(u"width (print units) of word column", 2, BaseHeadingsWidth(kTool)));
  keys.push_back(BoolKey(u"show lemma headword frequency only", false,
                         StoreDirect(&S::GetLemmaHeadWordFreqOnly, &S::SetLemmaHeadWordFreqOnly)));
  keys.push_back(
      BoolKey(u"omit headword from lemma column", false,
              StoreDirect(&S::GetLemmaOmitHeadWordInWordlist, &S::SetLemmaOmitHeadWordInWordlist)));
  return section;
}

}  // namespace

// The three sections are appended in the order concordance, key words, word list, after any
// sections already in the vector.
void AddToolSections(std::vector<TSettingsSection>& sections) {
  sections.push_back(Concordance());
  sections.push_back(KeyWords());
  sections.push_back(WordList());
}

}  // namespace tx
