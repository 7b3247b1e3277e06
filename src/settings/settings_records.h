#ifndef TX_SETTINGS_SETTINGS_RECORDS_H_
#define TX_SETTINGS_SETTINGS_RECORDS_H_

// The settings records the store hands out whole. Every member starts at the
// default of the settings-file key that fills it, so a record built with {}
// is the record of an installation without a settings file.
//
// These are in-memory records. The fixed byte forms in which some of them are
// stored inside result and index files are written and read by their own
// codecs; nothing here is ever copied to disk as it lies in memory.
//
// Text members have a capacity in UTF-16 units (the k...Capacity constants);
// the store cuts longer texts when they are set.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "suite/corekit1/settings_conversions.h"

namespace tx {

// kUserFolderPlaceholder (suite/corekit1/settings_conversions.h) stands for
// the user read/write folder, trailing path delimiter included, in default
// file and folder names ("%USER_FOLDER%text" is the folder "text" in the
// user's folder). The settings file reader replaces it when it resolves a
// name; the store keeps names exactly as given.

// A colour as the suite's colour table gives it: 0x00BBGGRR.
using ColourRef = std::uint32_t;

inline constexpr ColourRef kColourBlack = 0x000000;
inline constexpr ColourRef kColourMaroon = 0x000080;
inline constexpr ColourRef kColourGreen = 0x008000;
inline constexpr ColourRef kColourNavy = 0x800000;
inline constexpr ColourRef kColourPurple = 0x800080;
inline constexpr ColourRef kColourTeal = 0x808000;
inline constexpr ColourRef kColourGray = 0x808080;
inline constexpr ColourRef kColourSilver = 0xC0C0C0;
inline constexpr ColourRef kColourRed = 0x0000FF;
inline constexpr ColourRef kColourLime = 0x00FF00;
inline constexpr ColourRef kColourYellow = 0x00FFFF;
inline constexpr ColourRef kColourBlue = 0xFF0000;
inline constexpr ColourRef kColourAqua = 0xFFFF00;
inline constexpr ColourRef kColourWhite = 0xFFFFFF;

// Capacities (UTF-16 units, terminating zero not counted).
inline constexpr std::size_t kFileNameCapacity = 260;
inline constexpr std::size_t kTextMarkerCapacity = 101;
inline constexpr std::size_t kSymbolsAsCharactersCapacity = 10;
inline constexpr std::size_t kFontNameCapacity = 31;
inline constexpr std::size_t kSearchWordCapacity = 80;
inline constexpr std::size_t kTextSelectionCapacity = 80;
inline constexpr std::size_t kToolExtensionCapacity = 5;
inline constexpr std::size_t kMediaFilenameMarkerCapacity = 30;
inline constexpr std::size_t kMediaMarkerCapacity = 10;
inline constexpr std::size_t kMediaExtensionCapacity = 10;
inline constexpr std::size_t kMediaExtensionCount = 6;
inline constexpr std::size_t kPrintHeaderCapacity = 80;
inline constexpr std::size_t kProxyPortCapacity = 30;
inline constexpr std::size_t kMatchWordsCapacity = 50;

// ---------------------------------------------------------------------------
// Text settings

// Unit markers of texts, numbered as the markup handling numbers them:
// 14 start of sentence, 15 end of sentence, 16 start of paragraph, 17 end of
// paragraph, 18 start of heading, 19 end of heading, 20 start of section,
// 21 end of section.
inline constexpr int kFirstTextMarker = 14;
inline constexpr int kLastTextMarker = 21;
inline constexpr int kTextMarkerCount = kLastTextMarker - kFirstTextMarker + 1;
inline constexpr int kEndOfSentenceMarker = 15;

// One unit marker: the text that marks the unit in the texts, or automatic
// recognition (end of sentence only, in practice). Neither: not marked.
struct TTextMarker {
  std::u16string text;     // at most kTextMarkerCapacity units
  bool automatic = false;  // the unit is found automatically; text is empty
  bool operator==(const TTextMarker&) const = default;
};

// The default tags (markup ignored in every text): up to six delimiter pairs,
// opening characters in slots 0 to 5, closing characters in slots 6 to 11.
// The list ends at the first zero opening character.
inline constexpr int kDefaultTagPairs = 6;
using DefaultTagChars = std::array<char16_t, 2 * kDefaultTagPairs>;
// "<*>": everything from '<' to '>' is a default tag.
inline constexpr DefaultTagChars kStandardDefaultTags = {u'<', 0, 0, 0, 0, 0, u'>', 0, 0, 0, 0, 0};

// Word-list tag treatments (how tags take part in word lists).
inline constexpr std::uint8_t kTagTreatmentStandard = 1;
inline constexpr std::uint8_t kTagTreatmentTagsOnly = 3;

// The text settings: language, character handling and markup of the texts.
struct TTextsett_rec32 {
  std::uint32_t lcid = 1033;         // language identifier of the texts
  std::uint32_t codepage = 1252;     // code page of single-byte texts
  bool numbers_included = true;      // "numbers included in word lists"
  bool require_precomposed = false;  // "force precomposed characters"
  bool must_use_unicode = false;     // results are to be held as UTF-16
  // The six markup switches handed as one block to search-word lists, which
  // give them their meaning.
  std::array<bool, 6> markup_flags{};
  DefaultTagChars default_tags = kStandardDefaultTags;
  // Markers 14 to 21 (index = number - kFirstTextMarker). End of sentence is
  // automatic by default.
  std::array<TTextMarker, kTextMarkerCount> markers = {
      TTextMarker{}, TTextMarker{u"", true}, TTextMarker{}, TTextMarker{},
      TTextMarker{}, TTextMarker{},          TTextMarker{}, TTextMarker{}};
  // Symbols that count as word characters (at most
  // kSymbolsAsCharactersCapacity), inside words always, at the start and the
  // end of words when the two switches say so.
  std::u16string symbols_as_characters;
  bool symbols_may_start_word = false;
  bool symbols_may_end_word = false;
  bool hyphens_separate_words = false;
  std::uint8_t number_separator_option = 0;            // how separators inside numbers count
  std::uint8_t tag_treatment = kTagTreatmentStandard;  // "tag treament"
  std::int32_t max_texts = 2147483647;                 // "max. texts"
  bool custom_sort_order = false;                      // lists sort by the custom sort string
  std::u16string font_name = u"Arial";                 // at most kFontNameCapacity units
  std::int32_t font_size = 10;                         // points
  bool operator==(const TTextsett_rec32&) const = default;
};

// One text-selection entry: the texts a chunk of text is tested against.
// Used both for selecting whole texts and for selecting parts within texts.
struct TSelectTextFile_RecW {
  std::u16string search;   // at most kTextSelectionCapacity units each
  std::u16string pattern;  // one pattern character per text character
  std::u16string follow;   // must occur at or after the search text
  bool check_pattern = false;
  bool operator==(const TSelectTextFile_RecW&) const = default;
};
inline constexpr int kTextSelectionEntries = 28;  // numbered 1 to 28

// ---------------------------------------------------------------------------
// Word list

// The word-list settings.
struct wordlist_settings_rec {
  std::int16_t type_token_basis = 1000;  // tokens per standardised segment
  std::int16_t min_texts = 1;
  bool no_untagged_words = false;  // "no untagged words in word lists"
  // Bytes 5 to 15 of the record's stored form: unused by the engine and
  // carried along unchanged.
  std::array<std::uint8_t, 11> unused{};
  std::int32_t max_word_frequency = 2147483647;
  bool case_sensitive = false;  // "case sensitive wordlisting"
  std::uint8_t min_word_frequency = 1;
  std::uint8_t min_word_length = 1;
  std::uint8_t max_word_length = 50;
  bool operator==(const wordlist_settings_rec&) const = default;
};

// Association measures, in their fixed order.
inline constexpr int kMeasureDice = 0;
inline constexpr int kMeasureMI = 1;
inline constexpr int kMeasureMI3 = 2;
inline constexpr int kMeasureZ = 3;
inline constexpr int kMeasureLogLikelihood = 4;
inline constexpr int kMeasureT = 5;
inline constexpr int kMeasureLogRatio = 6;
inline constexpr int kMeasureCount = 7;

// Relationship (collocation) settings of a word-list index.
struct TMutual_info_settings32 {
  std::uint8_t mi_settings_version = 7;
  std::uint8_t unit_limit = 0;  // 1 sentence, 2 paragraph, 3-5 heading/section
  bool omit_same_word = true;   // "omit if word1 and word2 are the same"
  bool omit_hash = true;        // "omit any containing #"
  bool add_reversed_pairs = false;
  bool recompute_token_count = false;  // "recompute token count"
  bool look_left = true;
  std::uint8_t stoplist_filter = 0;  // 1 word 1, 2 word 2, 3 either
  bool any_threshold = false;        // any measure may pass a pair (else all)
  std::int32_t span = 5;             // "span": words each side of the node
  float max_percent = 2.0f;          // "maximum percent"
  // Minimum value of each measure (kMeasure... order); the MI threshold is
  // "minimum mutual info".
  std::array<float, kMeasureCount> thresholds = {0.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
  std::int32_t min_pair_texts = 1;
  bool operator==(const TMutual_info_settings32&) const = default;
};

// The word-list index settings.
struct wordlist_index_settings_rec {
  // The block's leading value; index files store it negated (see the index
  // codec).
  std::int32_t leading_value = 0;
  TTextsett_rec32 text_settings;
  TMutual_info_settings32 relationships;
  std::int32_t min_frequency = 5;  // "minimum frequency" to load
  std::int32_t min_to_show = 5;    // "index min. to show"
  bool process_all_words = true;   // else only the listed items
  bool use_stop_list = false;
  bool omit_clusters = false;
  bool omit_phrase_frames = true;     // "omit phrase frames"
  bool include_dispersion = false;    // "include dispersion"
  std::int16_t min_cluster_size = 2;  // "cluster sizes" (smallest-largest)
  std::int16_t max_cluster_size = 3;
  std::int16_t left_horizon = 5;  // collocate horizons of cluster lists
  std::int16_t right_horizon = 5;
  float exclude_percent = 0.0f;  // most frequent words left out (percent)
  std::uint8_t stop_at = 0;      // unit boundary clusters stop at
  bool operator==(const wordlist_index_settings_rec&) const = default;
};

// The moving-window analysis of an index.
struct TMovingWindowSettings {
  std::int32_t window_size = 1000;   // running words per window
  std::int32_t grammar_words = 100;  // most frequent words taken as grammar words
  std::int32_t planned_runs = 5;
  std::int32_t min_window_frequency = 2;  // of a type within one window
  bool operator==(const TMovingWindowSettings&) const = default;
};

// ---------------------------------------------------------------------------
// Key words

// The key-words settings.
struct TX_keywords_settings_type32 {
  // The text settings the key words were computed under (a run copies in
  // those of the text word list).
  TTextsett_rec32 text_settings;
  float max_p_value = 0.0000001f;                  // "max. p value"
  std::int16_t min_kw_frequency = 3;               // "min. keywords frequency"
  std::int32_t max_keywords = 500;                 // "max. keywords"
  std::int32_t text_total_tokens = 0;              // set during a run
  std::int32_t rc_total_tokens = 0;                // set during a run
  std::int32_t min_cluster_frequency = 2;          // "min. keywords cluster frequency"
  std::int32_t min_link_type_frequency = 2;        // "min. keywords link type frequency"
  std::int32_t max_compute_link_frequency = 2000;  // "max. keywords compute link frequency"
  std::int32_t min_link_strength = 3;              // "min. keywords link strength"
  std::int32_t min_link_distance = 0;              // "min. keywords link distance"
  std::int32_t max_link_distance = 5;              // "max. keywords link distance"
  bool use_bic_for_plot_keyness = true;
  bool exclude_negative_kws = false;  // "exclude negative KWs"
  bool second_pass_wanted = false;    // set during a run
  bool plots_computed = false;
  bool links_computed = false;
  bool several_texts = false;
  bool full_lemma_processing = true;
  bool joined_entries_skipped = false;
  std::int32_t version = 7;
  std::int32_t percent_found_in_rc = 0;
  float min_percent_of_texts = 5.0f;   // "min. keywords percent of texts"
  float min_log_ratio = 1.5f;          // "min. log ratio"
  float min_bic_score = 2.5f;          // "min. BIC score"
  std::u16string kw_list_name;         // at most kFileNameCapacity units
  std::u16string ref_corpus_filename;  // "reference corpus"; same capacity
  bool operator==(const TX_keywords_settings_type32&) const = default;
};

// The key-words database settings.
struct TKeyWord_Database_settings {
  std::int32_t total_texts = 0;
  std::int32_t min_db_texts = 5;         // "min. database frequency"
  std::int32_t min_associate_texts = 3;  // "min. associates texts"
  std::int32_t min_file_kws = 1;
  std::uint8_t association_measure = kMeasureMI;
  bool has_related_clusters = false;
  float min_association_strength = 0.0f;
  std::int32_t min_clump_match_percent = 30;  // "min. database clump match percent"
  bool operator==(const TKeyWord_Database_settings&) const = default;
};

// Key-word list sorts ("keyword sort").
inline constexpr std::uint8_t kKwSortAlphabetical = 0;
inline constexpr std::uint8_t kKwSortKeyness = 6;

// ---------------------------------------------------------------------------
// Concordance

// One of the three sort levels of a concordance.
struct TConcSortLevel {
  std::uint8_t code = 0;  // concordance sort code, 0 to 30
  bool wanted = false;
  bool case_sensitive = false;
  bool operator==(const TConcSortLevel&) const = default;
};
// The default concordance sort: the hit, then R1, then R2.
inline constexpr std::array<TConcSortLevel, 3> kDefaultConcSort = {
    TConcSortLevel{5, true, false}, TConcSortLevel{6, true, false}, TConcSortLevel{7, true, false}};

// Which derived results of a concordance exist.
struct TConcordanceWorkDoneRec {
  bool Association_computed = false;
  bool Clusters_computed = false;
  bool Collocates_computed = false;
  bool Patterns_computed = false;
  bool Plot_computed = false;
  bool Timeline_computed = false;
  bool operator==(const TConcordanceWorkDoneRec&) const = default;
};

// Display options of concordance lines. display_options: bit 0 hide tag-file
// tags, 1 hide words, 2 cut spaces, 3 sentence only, 4 tag_string only.
// hide_options: bit 0 hide undefined tags, 1 sentence, 2 paragraph,
// 3 heading, 4 section tags.
inline constexpr std::uint8_t kDisplayHideTagfileTags = 0x01;
inline constexpr std::uint8_t kDisplaySentenceOnly = 0x08;
inline constexpr std::uint8_t kHideUndefinedTags = 0x01;

// The concordance settings.
struct TConcSettingsRec32 {
  std::u16string search_word;                       // "search word"; at most kSearchWordCapacity
  std::u16string exclusion_word;                    // "excluding"; same capacity
  std::u16string context_word;                      // "context word"; same capacity
  std::int32_t entries_wanted_per_sw = 2147483647;  // "max. concordance entries wanted"
  std::int32_t running_words = 0;                   // words processed so far in a run
  std::int32_t exact_context_gap = 0;               // 0: a context word may stand anywhere
  std::int16_t collocate_horizon_left = 5;          // "collocate horizons"
  std::int16_t collocate_horizon_right = 5;
  std::int16_t context_horizon_left = 5;  // "context horizons"
  std::int16_t context_horizon_right = 5;
  std::int16_t min_cluster_size = 2;  // "cluster sizes"
  std::int16_t max_cluster_size = 3;
  bool exclusion_active = false;
  bool context_active = false;
  std::uint16_t characters_to_save = 1000;                // "characters to save"
  std::array<TConcSortLevel, 3> sort = kDefaultConcSort;  // "concordance sort"
  std::uint8_t stop_at_level = 0;                         // "context stops at"; 0: never
  bool skip_punctuation = false;                          // "ignore punctuation in word clusters"
  std::int32_t avoid_hits_within_words = -1;              // negative: off
  std::uint8_t min_collocate_length = 4;                  // "min. collocate length"
  std::uint16_t min_collocate_frequency = 10;             // "min. collocate frequency"
  bool collocates_case_sensitive = false;
  bool search_words_case_sensitive = false;  // "case sensitive search words"
  bool merge_search_words_in_collocation = false;
  bool show_collocate_zero_frequencies = false;
  bool pad_search_word = false;  // "pad search-word with a space left and right"
  bool concordance_blanking = false;
  bool show_filename_with_path = false;         // "in concordance window show filename with path"
  bool stop_list_affects_search_words = false;  // "kwix stop list file affects search-words too"
  std::uint8_t display_options = 0;             // "default concordance display", options 0-4
  std::uint8_t hide_options = 0;                // same key, options 16-20
  bool ignore_text_stats = false;  // not "thorough statistics when index-based concordancing"
  std::uint8_t plot_choice = 0;
  std::uint8_t search_word_list_marker = 0;  // 3 once a search-word list is saved
  bool entries_carry_tag_flags = false;
  TConcordanceWorkDoneRec work_done;
  bool operator==(const TConcSettingsRec32&) const = default;
};

// ---------------------------------------------------------------------------
// Other tools and features

// The character-gram tool.
struct TCharGramSettings {
  bool omit_few_contexts = true;  // "omit chargrams with few contexts"
  std::int32_t min_frequency = 1;
  std::int32_t max_frequency = 2147483647;
  std::int32_t min_texts = 1;
  std::int32_t max_texts = 2147483647;
  std::int32_t min_characters = 3;
  std::int32_t max_characters = 3;
  std::int32_t min_context_occurrences = 3;
  std::int32_t max_context_words = 20;
  bool word_initial = true;
  bool word_medial = true;
  bool word_final = true;
  bool include_punctuation = false;
  bool include_digits = false;
  bool ignore_word_positions = false;
  bool operator==(const TCharGramSettings&) const = default;
};

// Display of spanlinks (relationships shown as links).
struct TSpanlinkSettings {
  bool show_as_tree = true;
  bool by_frequency = true;  // "always show spanlinks by frequency"
  std::u16string clipboard_separator = u"\t";
  bool operator==(const TSpanlinkSettings&) const = default;
};

// Which association measures spanlinks compute, with their thresholds.
struct TSpanlinkMutualChecks {
  std::array<bool, kMeasureCount> procedure_on = {false, true, false, false, false, false, false};
  std::array<double, kMeasureCount> thresholds = {0.0, 3.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  bool process_all_words = false;  // "process all words in spanlink"
  bool operator==(const TSpanlinkMutualChecks&) const = default;
};

// Media files linked to texts.
struct TMediaMarkers {
  double grow_shrink_by = 2.0;           // "media files grow/shrink by"
  std::int32_t default_duration = 10;    // "media default duration"
  std::u16string filename_start_marker;  // at most kMediaFilenameMarkerCapacity
  std::u16string lookup_table_file;      // at most kFileNameCapacity
  std::u16string media_folder =          // at most kFileNameCapacity
      std::u16string(kUserFolderPlaceholder) + u"download";
  std::uint8_t location_method = 0;            // 0 tag, 1 text filename, 2 lookup table
  std::u16string duration_marker = u"+";       // at most kMediaMarkerCapacity
  std::u16string start_playing_marker = u"+";  // same capacity
  // At most kMediaExtensionCount extensions of at most kMediaExtensionCapacity.
  std::vector<std::u16string> extensions = {u".mp3", u".wav", u".mp4"};
  bool operator==(const TMediaMarkers&) const = default;
};

// Print units.
inline constexpr std::uint8_t kPrintUnitsInches = 0;
inline constexpr std::uint8_t kPrintUnitsCentimetres = 1;
inline constexpr std::uint8_t kPrintUnitsPoints = 2;

// Printing.
struct TPrinterInfo {
  bool black_and_white = false;  // "in colour", inverted
  bool confirm_printing = true;
  bool landscape = false;  // "print orientation"
  std::uint8_t units = kPrintUnitsCentimetres;
  double left_margin = 2.0;  // in the units above
  double right_margin = 2.0;
  double top_margin = 2.0;
  double bottom_margin = 2.0;
  std::u16string header;  // at most kPrintHeaderCapacity units
  std::u16string footer;
  bool operator==(const TPrinterInfo&) const = default;
};

// The ruler and plot divisions and the colours of plots and word clouds.
struct TRulerPlotWordCloudFeatures {
  std::int32_t divisions = 8;  // "ruler divisions"
  ColourRef plot_marks = kColourNavy;
  ColourRef ruler_marks = kColourGray;
  ColourRef margins = kColourSilver;
  ColourRef wordcloud_shapes = kColourTeal;
  ColourRef wordcloud_window = kColourWhite;
  ColourRef matched = kColourGreen;
  ColourRef joined = kColourPurple;
  ColourRef marked_head = kColourRed;
  ColourRef marked_member = kColourMaroon;
  bool operator==(const TRulerPlotWordCloudFeatures&) const = default;
};

// Colours of percentages 0-33, 34-67, 68-85 and 86-100.
using PercentColourRanges = std::array<ColourRef, 4>;
inline constexpr PercentColourRanges kDefaultPercentColours = {kColourSilver, kColourYellow,
                                                               kColourLime, kColourRed};

// Word clouds.
inline constexpr std::uint8_t kCloudShapeCircle = 0;
inline constexpr std::uint8_t kCloudShapeRectangle = 1;
inline constexpr std::uint8_t kCloudShapeRoundedRectangle = 2;
inline constexpr std::uint8_t kCloudShapeNone = 3;
struct TWordCloudSettings {
  std::uint8_t background_shape = kCloudShapeNone;
  bool frequency_coloured = true;
  bool background_filled = true;
  bool operator==(const TWordCloudSettings&) const = default;
};

// How one kind of word is shown in texts and lines (tags, search word, sort
// words...): two typefaces and four colours. Items, in order: tags, search
// word, main sort word, second sort word, third sort word, context word,
// deleted, most frequent collocate, viewing texts keywords, viewing texts,
// timeline hits line, timeline hits blob, timeline quantity line, timeline
// quantity blob, timeline quantity fill, timeline year divider, timeline
// horiz divider, sort_triangle, wont_fit.
inline constexpr int kWordHandlingItems = 19;
inline constexpr int kWordHandlingTypefaces = 2;
inline constexpr int kWordHandlingColours = 4;
// Typeface bits.
inline constexpr std::uint8_t kTypefaceBold = 0x01;
inline constexpr std::uint8_t kTypefaceItalics = 0x02;
inline constexpr std::uint8_t kTypefaceUnderline = 0x04;
inline constexpr std::uint8_t kTypefaceStrikeout = 0x08;
struct TWordHandlingLook {
  std::array<std::uint8_t, kWordHandlingTypefaces> typefaces{};
  std::array<ColourRef, kWordHandlingColours> colours = {kColourBlack, kColourWhite, kColourBlack,
                                                         kColourWhite};
  bool operator==(const TWordHandlingLook&) const = default;
};

// What the suite does at start.
struct TStartupOptions {
  bool remember_screen_position = true;
  bool restore_last_file = false;
  bool show_help_automatically = false;
  bool show_toolbar = false;
  bool show_statusbar = true;
  bool operator==(const TStartupOptions&) const = default;
};

// Plots of concordance hits.
struct TPlotSettings {
  bool include_contexts = true;  // "include plot contexts"
  bool uniform = false;          // "uniform plot"
  bool context_hover = true;     // "plot context hover"
  std::int32_t max_contexts = 5000;
  std::int32_t context_length = 100;
  bool operator==(const TPlotSettings&) const = default;
};

// Internet access through a proxy.
struct TProxySettings {
  std::u16string server;       // at most kFileNameCapacity units
  std::u16string port = u"0";  // as text; at most kProxyPortCapacity units
  bool operator==(const TProxySettings&) const = default;
};

// Options for converting texts (bit n = option n): 0 in place, 1 into the
// temporary folder, 2 confirm each one, 3 UTF-8 to UTF-16, 4 other.
inline constexpr std::uint8_t kConvertInPlace = 0x01;
inline constexpr std::uint8_t kConvertIntoTemporaryFolder = 0x02;
inline constexpr std::uint8_t kConvertConfirmEach = 0x04;
inline constexpr std::uint8_t kConvertUtf8ToUnicode = 0x08;
inline constexpr std::uint8_t kConvertOther = 0x10;

// Limits of the collocate script.
struct TCollocateScriptSettings {
  std::int32_t max_word_length = 100;
  std::int32_t min_word_length = 1;
  std::int32_t max_word_frequency = 2147483647;
  std::int32_t min_word_frequency = 10;
  std::int32_t max_files = 2147483647;
  std::int32_t min_files = 1;
  std::int32_t max_collocate_list_total = 2147483647;
  std::int32_t min_collocate_list_total = 10;
  std::int32_t max_collocate_total_column = 2147483647;
  std::int32_t min_collocate_total_column = 1;
  bool operator==(const TCollocateScriptSettings&) const = default;
};

// The progress parameters record, published by the progress reporter (which
// encodes and decodes its bytes).
inline constexpr std::size_t kProgressParamsSize = 832;
using ProgressParamsBytes = std::array<std::uint8_t, kProgressParamsSize>;

}  // namespace tx

#endif  // TX_SETTINGS_SETTINGS_RECORDS_H_
