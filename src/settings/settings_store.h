#ifndef TX_SETTINGS_SETTINGS_STORE_H_
#define TX_SETTINGS_SETTINGS_STORE_H_

// The settings store: every setting the engine reads, process-wide.
//
//   const wordlist_settings_rec wl = Settings().GetWordlistSettings();
//   Settings().SetToolExtension(kToolWordList, u".lst");
//
// Each setting or settings record has a Get/Set pair. A Get returns what the
// matching Set was last given, or the setting's default before that; records
// are copied whole both ways. Reading never fails. The defaults are those of
// the settings-file keys, so a store that the settings file reader never
// filled behaves as an installation without a settings file.
//
// The store keeps what it is given. Range rules of the settings file (a tag
// search span above 9, extensions of a dot and three letters...) are the
// reader's business. The store only refuses what would break memory safety:
// texts are cut to their capacity (settings_records.h) and a Set with a tool,
// list kind or entry number outside its table does nothing, while the Get
// returns the default.
//
// Tool-indexed settings take a tool number 0 to kToolSlots - 1
// (suite/corekit1/tools.h). List kinds are 0 lemma list, 1 match list,
// 2 stop list, 3 relation word list.
//
// Threading: the engine runs on its host's thread; the store is not guarded.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "settings/settings_records.h"
#include "suite/corekit1/tools.h"

namespace tx {

inline constexpr int kLinguisticListKindCount = 4;  // lemma, match, stop, relation
inline constexpr int kDefaultColumnSlots = 21;      // column headings 0 to 20
inline constexpr std::uint8_t kDefaultTMSOfficeStyle = 7;

// All settings of the running engine. Copyable: a copy is a snapshot.
class TSettingsStore {
 public:
  bool operator==(const TSettingsStore&) const = default;

  // ---- Folders and host windows -----------------------------------------
  std::u16string GetUserReadWriteFolder() const { return fUserReadWriteFolder; }
  void SetUserReadWriteFolder(std::u16string folder) { fUserReadWriteFolder = std::move(folder); }
  std::u16string GetInstructionsFolder() const { return fInstructionsFolder; }
  void SetInstructionsFolder(std::u16string folder) { fInstructionsFolder = std::move(folder); }
  // Default folder of a tool's results (tool 11 also for texts).
  std::u16string GetDefaultFolder(int tool) const;
  void SetDefaultFolder(int tool, std::u16string folder);
  std::u16string GetDefaultTextFolder() const { return fDefaultTextFolder; }
  void SetDefaultTextFolder(std::u16string folder) { fDefaultTextFolder = std::move(folder); }
  std::u16string GetDownloadMediaFolder() const { return fDownloadMediaFolder; }
  void SetDownloadMediaFolder(std::u16string folder) { fDownloadMediaFolder = std::move(folder); }

  // The shell window and its progress window (0: none).
  std::intptr_t GetShellWnd() const { return fShellWnd; }
  void SetShellWnd(std::intptr_t window) { fShellWnd = window; }
  std::intptr_t GetProgressWnd() const { return fProgressWnd; }
  void SetProgressWnd(std::intptr_t window) { fProgressWnd = window; }
  // The progress parameters last published to the shell.
  ProgressParamsBytes GetProgressParams() const { return fProgressParams; }
  void SetProgressParams(const ProgressParamsBytes& record) { fProgressParams = record; }

  // ---- General ----------------------------------------------------------
  bool GetMaySaveTXBufferFile() const { return fMaySaveTXBufferFile; }
  void SetMaySaveTXBufferFile(bool value) { fMaySaveTXBufferFile = value; }
  // 0 never asked, 1 weekly, 2 monthly, 3 never.
  std::uint8_t GetUpdateCheckFrequency() const { return fUpdateCheckFrequency; }
  void SetUpdateCheckFrequency(std::uint8_t value) { fUpdateCheckFrequency = value; }
  std::int32_t GetChosenLanguageInterface() const { return fChosenLanguageInterface; }
  void SetChosenLanguageInterface(std::int32_t value) { fChosenLanguageInterface = value; }
  // 0 help from the local help file, 1 from the web.
  std::uint8_t GetTXHelpAccessMode() const { return fTXHelpAccessMode; }
  void SetTXHelpAccessMode(std::uint8_t mode) { fTXHelpAccessMode = mode; }
  bool GetSettingsSimple() const { return fSettingsSimple; }
  void SetSettingsSimple(bool value) { fSettingsSimple = value; }
  TStartupOptions GetStartupOptions() const { return fStartupOptions; }
  void SetStartupOptions(const TStartupOptions& options) { fStartupOptions = options; }
  // Menu items by number; unknown items are unchecked and have no shortcut.
  bool GetMenuItemChecked(std::int32_t item) const;
  void SetMenuItemChecked(std::int32_t item, bool checked) { fMenuItemsChecked[item] = checked; }
  std::u16string GetMenuShortcut(std::int32_t item) const;
  void SetMenuShortcut(std::int32_t item, std::u16string shortcut) {
    fMenuShortcuts[item] = std::move(shortcut);
  }
  void SetMenuCurrentShortcutsToDefaultValues() { fMenuShortcuts.clear(); }
  // Every shortcut that differs from its default, by menu item.
  std::map<std::int32_t, std::u16string> GetMenuShortcuts() const { return fMenuShortcuts; }
  // The actions offered when tags are right-clicked, comma-separated.
  std::u16string GetRightClickActions() const { return fRightClickActions; }
  void SetRightClickActions(std::u16string actions) { fRightClickActions = std::move(actions); }
  // 0 percent, 1 per thousand, 2 per million.
  std::uint8_t GetDisplayWordsPerMillion() const { return fDisplayWordsPerMillion; }
  void SetDisplayWordsPerMillion(std::uint8_t value) { fDisplayWordsPerMillion = value; }
  std::uint8_t GetOpenAndSaveDialogOption() const { return fOpenAndSaveDialogOption; }
  void SetOpenAndSaveDialogOption(std::uint8_t value) { fOpenAndSaveDialogOption = value; }

  // ---- Text settings ----------------------------------------------------
  TTextsett_rec32 GetTextSettings() const { return fTextSettings; }
  void SetTextSettings(const TTextsett_rec32& settings);
  void SetTextSettingsNumbersIncluded(bool value) { fTextSettings.numbers_included = value; }
  void SetTextSettingsMaxTexts(std::int32_t value) { fTextSettings.max_texts = value; }
  void SetTextSettingsRequirePrecomposedCharacters(bool value) {
    fTextSettings.require_precomposed = value;
  }
  void SetTextSettingsMustUseUnicode(bool value) { fTextSettings.must_use_unicode = value; }
  // At most kSymbolsAsCharactersCapacity are kept.
  void SetTextSettingsSymbolsAsCharacters(std::u16string_view symbols) {
    fTextSettings.symbols_as_characters =
        std::u16string(symbols.substr(0, kSymbolsAsCharactersCapacity));
  }
  std::uint8_t GetTagTreatment() const { return fTextSettings.tag_treatment; }
  void SetTagTreatment(std::uint8_t treatment) { fTextSettings.tag_treatment = treatment; }
  // The default tags (markup ignored in every text).
  DefaultTagChars GetIgnoreTags() const { return fTextSettings.default_tags; }
  void SetIgnoreTags(const DefaultTagChars& tags) { fTextSettings.default_tags = tags; }
  // Marker number 14 to 21. The text "auto" (any case) asks for automatic
  // recognition; any other text, empty included, is the marker itself.
  TTextMarker GetStandardTextMarker(int number) const;
  void SetStandardTextMarkers(int number, std::u16string_view text);
  std::u16string GetDefaultTextSpecs() const { return fDefaultTextSpecs; }
  void SetDefaultTextSpecs(std::u16string specs) { fDefaultTextSpecs = std::move(specs); }
  // The custom alphabet used when the text settings ask for a custom sort.
  std::u16string GetCustomSortString() const { return fCustomSortString; }
  void SetCustomSortString(std::u16string text) { fCustomSortString = std::move(text); }

  // ---- Tags and headers -------------------------------------------------
  // The longest span, in characters, a tag may have.
  std::int32_t GetIgnoreTagsSpan() const { return fIgnoreTagsSpan; }
  void SetIgnoreTagsSpan(std::int32_t span) { fIgnoreTagsSpan = span; }
  bool GetClearingDefaultMarkup() const { return fClearingDefaultMarkup; }
  void SetClearingDefaultMarkup(bool value) { fClearingDefaultMarkup = value; }
  // Whether the character entities of every text are decoded ("&amp;",
  // "&#233;", "&eacute;"), by the standard named entities of HTML and XML
  // when the user has no entity file; otherwise only texts that begin with
  // an html tag have theirs decoded.
  bool GetDecodingEntitiesInAllTexts() const { return fDecodingEntitiesInAllTexts; }
  void SetDecodingEntitiesInAllTexts(bool value) { fDecodingEntitiesInAllTexts = value; }
  // The text that ends a header; empty: headers are not cut.
  std::u16string GetEndOfTextHeader() const { return fEndOfTextHeader; }
  void SetEndOfTextHeader(std::u16string marker) { fEndOfTextHeader = std::move(marker); }
  std::int32_t GetTimesEndOfTextHeaderCut() const { return fTimesEndOfTextHeaderCut; }
  void SetTimesEndOfTextHeaderCut(std::int32_t count) { fTimesEndOfTextHeaderCut = count; }
  // One more header cut (saturates at the largest int32).
  void IncTimesEndOfTextHeaderCut() {
    if (fTimesEndOfTextHeaderCut < 2147483647) ++fTimesEndOfTextHeaderCut;
  }
  // The character that joins a word to its tag in tagged texts written as
  // word/TAG or word_TAG ('/' or '_'); 0 when texts are not read that way.
  char16_t GetTaggedTextSeparator() const { return fTaggedTextSeparator; }
  void SetTaggedTextSeparator(char16_t separator) { fTaggedTextSeparator = separator; }
  // The tag lists (keep, exclude, translate): wanted, and changed since their
  // temporary files were last read.
  bool GetTagsWanted() const { return fTagsWanted; }
  void SetTagsWanted(bool value) { fTagsWanted = value; }
  bool GetTagModified() const { return fTagModified; }
  void SetTagModified(bool value) { fTagModified = value; }
  bool GetTagsExcludeWanted() const { return fTagsExcludeWanted; }
  void SetTagsExcludeWanted(bool value) { fTagsExcludeWanted = value; }
  bool GetTagsExcludeModified() const { return fTagsExcludeModified; }
  void SetTagsExcludeModified(bool value) { fTagsExcludeModified = value; }
  bool GetTagsTranslateWanted() const { return fTagsTranslateWanted; }
  void SetTagsTranslateWanted(bool value) { fTagsTranslateWanted = value; }
  bool GetTagTranslateModified() const { return fTagTranslateModified; }
  void SetTagTranslateModified(bool value) { fTagTranslateModified = value; }

  // ---- Text selection ---------------------------------------------------
  // Whole texts selected by their content; entries 1 to 28.
  bool GetTextSelectingAtAll() const { return fTextSelectingAtAll; }
  void SetTextSelectingAtAll(bool value) { fTextSelectingAtAll = value; }
  TSelectTextFile_RecW GetTextSelectAtAllString(int entry) const;
  void SetTextSelectAtAllString(int entry, const TSelectTextFile_RecW& record);
  // Parts of texts kept or cut; entries 1 to 28.
  bool GetTextSelectingWithin() const { return fTextSelectingWithin; }
  void SetTextSelectingWithin(bool value) { fTextSelectingWithin = value; }
  TSelectTextFile_RecW GetTextSelectWithinContext(int entry) const;
  void SetTextSelectWithinContext(int entry, const TSelectTextFile_RecW& record);
  // 0 off; -1 cut each line up to its first letter, -2 up to its first TAB,
  // n > 0 its first n characters.
  std::int32_t GetCutStartOfTextLine() const { return fCutStartOfTextLine; }
  void SetCutStartOfTextLine(std::int32_t value) { fCutStartOfTextLine = value; }

  // ---- Per-tool settings ------------------------------------------------
  // Extension of the tool's result files (at most 5 units).
  std::u16string GetToolExtension(int tool) const;
  void SetToolExtension(int tool, std::u16string_view extension);
  // The lemma, match, stop and relation word lists of each tool. Setting a
  // file name also marks the list wanted (an empty name: not wanted);
  // SetLemmaMatchStopWanted switches a named list off and on again.
  std::u16string GetLemmaMatchStopFilename(int tool, int kind) const;
  void SetLemmaMatchStopFilename(int tool, int kind, std::u16string_view name);
  bool GetLemmaMatchStopWanted(int tool, int kind) const;
  void SetLemmaMatchStopWanted(int tool, int kind, bool wanted);
  // Whether column heading index 0 to 20 of the tool's main list shows.
  bool GetDefaultColumns(int tool, int heading_index) const;
  void SetDefaultColumns(int tool, int heading_index, bool value);
  bool GetZipAllResults(int tool) const;
  void SetZipAllResults(int tool, bool value);
  bool GetFastMinimalProcessing(int tool) const;
  void SetFastMinimalProcessing(bool value, int tool);  // value first
  bool GetUseUserFilter(int tool) const;
  void SetUseUserFilter(bool value, int tool);  // value first
  bool GetContinuousStopListProcessing(int tool) const;
  void SetContinuousStopListProcessing(int tool, bool value);
  bool GetStopListSubtractWordLengths(int tool) const;
  void SetStopListSubtractWordLengths(int tool, bool value);
  bool GetRemoveDuplicatesAutomatically(int tool) const;
  void SetRemoveDuplicatesAutomatically(int tool, bool value);
  // Width of the main column, in print units.
  std::int32_t GetBaseHeadingsWidth(int tool) const;
  void SetBaseHeadingsWidth(int tool, std::int32_t width);
  std::u16string GetLastFileName(int tool) const;
  void SetLastFileName(int tool, std::u16string_view name);
  // Matching list entries: 0 by the match list, 1 by the search words below.
  std::uint8_t GetMatchBasis(int tool) const;
  void SetMatchBasis(int tool, std::uint8_t basis);
  std::u16string GetMatchFiftyWidechar(int tool) const;
  void SetMatchFiftyWidechar(int tool, std::u16string_view words);

  // ---- Word list --------------------------------------------------------
  wordlist_settings_rec GetWordlistSettings() const { return fWordlistSettings; }
  void SetWordlistSettings(const wordlist_settings_rec& settings) { fWordlistSettings = settings; }
  std::uint16_t GetWordListDispersionDivisions() const { return fWordListDispersionDivisions; }
  void SetWordListDispersionDivisions(std::uint16_t divisions) {
    fWordListDispersionDivisions = divisions;
  }
  bool GetCutLowCase() const { return fCutLowCase; }  // "store capitalised words only"
  void SetCutLowCase(bool value) { fCutLowCase = value; }
  bool GetLemmaHeadWordFreqOnly() const { return fLemmaHeadWordFreqOnly; }
  void SetLemmaHeadWordFreqOnly(bool value) { fLemmaHeadWordFreqOnly = value; }
  bool GetLemmaOmitHeadWordInWordlist() const { return fLemmaOmitHeadWordInWordlist; }
  void SetLemmaOmitHeadWordInWordlist(bool value) { fLemmaOmitHeadWordInWordlist = value; }
  wordlist_index_settings_rec GetWordlistIndexSettings() const { return fWordlistIndexSettings; }
  void SetWordlistIndexSettings(const wordlist_index_settings_rec& settings);
  // The last index file.
  std::u16string GetWordListIndexFilename() const { return fWordListIndexFilename; }
  void SetWordListIndexFilename(std::u16string_view name);
  TMovingWindowSettings GetMovingWindowSettings() const { return fMovingWindowSettings; }
  void SetMovingWindowSettings(const TMovingWindowSettings& settings) {
    fMovingWindowSettings = settings;
  }

  // ---- Key words --------------------------------------------------------
  TX_keywords_settings_type32 GetKeywordsSettings() const { return fKeywordsSettings; }
  void SetKeywordsSettings(const TX_keywords_settings_type32& settings);
  TKeyWord_Database_settings GetKeywordsDatabaseSettings() const {
    return fKeywordsDatabaseSettings;
  }
  void SetKeywordsDatabaseSettings(const TKeyWord_Database_settings& settings) {
    fKeywordsDatabaseSettings = settings;
  }
  std::u16string GetKWDBExtension() const { return fKWDBExtension; }
  void SetKWDBExtension(std::u16string_view extension);
  bool GetKwsAllIn_one_ResultsFile() const { return fKwsAllInOneResultsFile; }
  void SetKwsAllIn_one_ResultsFile(bool value) { fKwsAllInOneResultsFile = value; }
  std::uint8_t GetKwSort() const { return fKwSort; }
  void SetKwSort(std::uint8_t sort) { fKwSort = sort; }

  // ---- Concordance ------------------------------------------------------
  TConcSettingsRec32 GetConcSaveRec() const { return fConcSaveRec; }
  void SetConcSaveRec(const TConcSettingsRec32& settings);
  // Single members of the concordance settings.
  void SetConcSaveRecEntriesWantedPerSw(std::int32_t value) {
    fConcSaveRec.entries_wanted_per_sw = value;
  }
  void SetConcSaveRecSkipPunctuation(bool value) { fConcSaveRec.skip_punctuation = value; }
  void SetConcSaveRecHideOptions(std::uint8_t options) { fConcSaveRec.hide_options = options; }
  void SetConcSaveRecDisplayOptions(std::uint8_t options) {
    fConcSaveRec.display_options = options;
  }
  void SetConcSaveRecIgnoreConcTextStats(bool value) { fConcSaveRec.ignore_text_stats = value; }
  void SetConcSortToDefault() { fConcSaveRec.sort = kDefaultConcSort; }
  // Concordance lines saved as plain text.
  std::int32_t GetConcCharactersForTextOnly() const { return fConcCharactersForTextOnly; }
  void SetConcCharactersForTextOnly(std::int32_t value) { fConcCharactersForTextOnly = value; }
  std::u16string GetConc_SW_TXT_Marker() const { return fConcSWTxtMarker; }
  void SetConc_SW_TXT_Marker(std::u16string marker) { fConcSWTxtMarker = std::move(marker); }
  std::u16string GetConc_Context_W_TXT_Marker() const { return fConcContextWTxtMarker; }
  void SetConc_Context_W_TXT_Marker(std::u16string marker) {
    fConcContextWTxtMarker = std::move(marker);
  }
  // Keep one hit in GetRandomRange() when randomising.
  bool GetRandomising() const { return fRandomising; }
  void SetRandomising(bool value) { fRandomising = value; }
  std::int32_t GetRandomRange() const { return fRandomRange; }
  void SetRandomRange(std::int32_t range) { fRandomRange = range; }
  bool GetPostProcessSaveFilenames() const { return fPostProcessSaveFilenames; }
  void SetPostProcessSaveFilenames(bool value) { fPostProcessSaveFilenames = value; }
  bool GetAskWhetherToSaveRunConcData() const { return fAskWhetherToSaveRunConcData; }
  void SetAskWhetherToSaveRunConcData(bool value) { fAskWhetherToSaveRunConcData = value; }

  // ---- Character grams, spanlinks, media, printing ----------------------
  TCharGramSettings GetCharGramSettings() const { return fCharGramSettings; }
  void SetCharGramSettings(const TCharGramSettings& settings) { fCharGramSettings = settings; }
  TSpanlinkSettings GetSpanlinkSettings() const { return fSpanlinkSettings; }
  void SetSpanlinkSettings(const TSpanlinkSettings& settings) { fSpanlinkSettings = settings; }
  TSpanlinkMutualChecks GetSpanlinkMutualChecks() const { return fSpanlinkMutualChecks; }
  void SetSpanlinkMutualChecks(const TSpanlinkMutualChecks& checks) {
    fSpanlinkMutualChecks = checks;
  }
  TMediaMarkers GetMediaMarkers() const { return fMediaMarkers; }
  void SetMediaMarkers(const TMediaMarkers& markers);
  TPrinterInfo GetPrinterInfo() const { return fPrinterInfo; }
  void SetPrinterInfo(const TPrinterInfo& info);
  bool GetPrintConfirmation() const { return fPrintConfirmation; }
  void SetPrintConfirmation(bool value) { fPrintConfirmation = value; }

  // ---- Colours and plots ------------------------------------------------
  // Display style 0 to 12.
  std::uint8_t GetTMSOfficeStyle() const { return fTMSOfficeStyle; }
  void SetTMSOfficeStyle(std::uint8_t style) { fTMSOfficeStyle = style; }
  // Every colour back to its default; the ruler divisions stay.
  void ResetToDefaultColours();
  TRulerPlotWordCloudFeatures GetRulerPlotWordCloudFeatures() const {
    return fRulerPlotWordCloudFeatures;
  }
  void SetRulerPlotWordCloudFeatures(const TRulerPlotWordCloudFeatures& features) {
    fRulerPlotWordCloudFeatures = features;
  }
  PercentColourRanges GetPercentColourRanges() const { return fPercentColourRanges; }
  void SetPercentColourRanges(const PercentColourRanges& colours) {
    fPercentColourRanges = colours;
  }
  TWordCloudSettings GetWordCloudSettings() const { return fWordCloudSettings; }
  void SetWordCloudSettings(const TWordCloudSettings& settings) { fWordCloudSettings = settings; }
  // Item 0 to kWordHandlingItems - 1; typeface 0 or 1; colour 0 to 3.
  TWordHandlingLook GetWordHandling(int item) const;
  void SetWordHandlingTypeface(int item, int typeface, std::uint8_t typeface_bits);
  void SetWordHandlingColour(int item, int colour, ColourRef value);
  TPlotSettings GetPlotSettings() const { return fPlotSettings; }
  void SetPlotSettings(const TPlotSettings& settings) { fPlotSettings = settings; }
  // Timeline plots: the period basis 0 to 11 and whether dates are rounded.
  std::uint8_t GetTimeLinePlotBase() const { return fTimeLinePlotBase; }
  void SetTimeLinePlotBase(std::uint8_t base) { fTimeLinePlotBase = base; }
  bool GetTimeLinePlotBaseRounding() const { return fTimeLinePlotBaseRounding; }
  void SetTimeLinePlotBaseRounding(bool value) { fTimeLinePlotBaseRounding = value; }

  // ---- Advanced ---------------------------------------------------------
  std::u16string GetSplitterEOTMarker() const { return fSplitterEOTMarker; }
  void SetSplitterEOTMarker(std::u16string marker) { fSplitterEOTMarker = std::move(marker); }
  std::int32_t GetStringLoadingSafetyLimit() const { return fStringLoadingSafetyLimit; }
  void SetStringLoadingSafetyLimit(std::int32_t limit) { fStringLoadingSafetyLimit = limit; }
  bool GetUNCNetworkFilesChecking() const { return fUNCNetworkFilesChecking; }
  void SetUNCNetworkFilesChecking(bool value) { fUNCNetworkFilesChecking = value; }
  bool GetAskWhetherToSaveModifiedData() const { return fAskWhetherToSaveModifiedData; }
  void SetAskWhetherToSaveModifiedData(bool value) { fAskWhetherToSaveModifiedData = value; }
  TProxySettings GetProxySettings() const { return fProxySettings; }
  void SetProxySettings(const TProxySettings& settings);
  // Bit set of kConvert... options.
  std::uint8_t GetConvertTextFileOptions() const { return fConvertTextFileOptions; }
  void SetConvertTextFileOptions(std::uint8_t options) { fConvertTextFileOptions = options; }
  // The user's word and line filter library.
  std::u16string GetUserDLLFileName() const { return fUserDLLFileName; }
  void SetUserDLLFileName(std::u16string_view name);
  bool GetDeadKeyListCustomised() const { return fDeadKeyListCustomised; }
  void SetDeadKeyListCustomised(bool value) { fDeadKeyListCustomised = value; }
  std::int32_t GetKeyboardChoice() const { return fKeyboardChoice; }
  void SetKeyboardChoice(std::int32_t choice) { fKeyboardChoice = choice; }
  TCollocateScriptSettings GetCollocateScriptSettings() const { return fCollocateScriptSettings; }
  void SetCollocateScriptSettings(const TCollocateScriptSettings& settings) {
    fCollocateScriptSettings = settings;
  }

 private:
  template <typename T>
  using PerTool = std::array<T, kToolSlots>;

  // One linguistic list of a tool.
  struct ListFile {
    std::u16string filename;
    bool wanted = false;
    bool operator==(const ListFile&) const = default;
  };

  static PerTool<std::u16string> DefaultFolders();
  static PerTool<std::u16string> DefaultToolExtensions();
  static PerTool<std::int32_t> DefaultBaseHeadingsWidths();

  // Folders and host windows.
  std::u16string fUserReadWriteFolder;
  std::u16string fInstructionsFolder;
  PerTool<std::u16string> fDefaultFolders = DefaultFolders();
  std::u16string fDefaultTextFolder = std::u16string(kUserFolderPlaceholder) + u"text";
  std::u16string fDownloadMediaFolder = std::u16string(kUserFolderPlaceholder) + u"download";
  std::intptr_t fShellWnd = 0;
  std::intptr_t fProgressWnd = 0;
  ProgressParamsBytes fProgressParams{};

  // General.
  bool fMaySaveTXBufferFile = false;
  std::uint8_t fUpdateCheckFrequency = 1;
  std::int32_t fChosenLanguageInterface = 0;
  std::uint8_t fTXHelpAccessMode = 0;
  bool fSettingsSimple = true;
  TStartupOptions fStartupOptions;
  // The status bar shows by default, and its menu item 80 says so.
  std::map<std::int32_t, bool> fMenuItemsChecked = {{80, true}};
  std::map<std::int32_t, std::u16string> fMenuShortcuts;
  std::u16string fRightClickActions;
  std::uint8_t fDisplayWordsPerMillion = 0;
  std::uint8_t fOpenAndSaveDialogOption = 0;

  // Text settings, tags and text selection.
  TTextsett_rec32 fTextSettings;
  std::u16string fDefaultTextSpecs;
  std::u16string fCustomSortString;
  std::int32_t fIgnoreTagsSpan = 200;
  bool fClearingDefaultMarkup = true;
  bool fDecodingEntitiesInAllTexts = false;
  std::u16string fEndOfTextHeader;
  std::int32_t fTimesEndOfTextHeaderCut = 0;
  char16_t fTaggedTextSeparator = 0;
  bool fTagsWanted = false;
  bool fTagModified = false;
  bool fTagsExcludeWanted = false;
  bool fTagsExcludeModified = false;
  bool fTagsTranslateWanted = false;
  bool fTagTranslateModified = false;
  bool fTextSelectingAtAll = false;
  std::array<TSelectTextFile_RecW, kTextSelectionEntries> fTextSelectAtAll{};
  bool fTextSelectingWithin = false;
  std::array<TSelectTextFile_RecW, kTextSelectionEntries> fTextSelectWithin{};
  std::int32_t fCutStartOfTextLine = 0;

  // Per tool.
  PerTool<std::u16string> fToolExtensions = DefaultToolExtensions();
  PerTool<std::array<ListFile, kLinguisticListKindCount>> fListFiles{};
  PerTool<std::array<bool, kDefaultColumnSlots>> fDefaultColumns = [] {
    PerTool<std::array<bool, kDefaultColumnSlots>> all{};
    for (auto& columns : all) columns.fill(true);
    return all;
  }();
  PerTool<bool> fZipAllResults{};
  PerTool<bool> fFastMinimalProcessing{};
  PerTool<bool> fUseUserFilter{};
  PerTool<bool> fContinuousStopListProcessing{};
  PerTool<bool> fStopListSubtractWordLengths{};
  PerTool<bool> fRemoveDuplicatesAutomatically{};
  PerTool<std::int32_t> fBaseHeadingsWidths = DefaultBaseHeadingsWidths();
  PerTool<std::u16string> fLastFileNames{};
  PerTool<std::uint8_t> fMatchBasis{};
  PerTool<std::u16string> fMatchFiftyWidechar{};

  // Word list.
  wordlist_settings_rec fWordlistSettings;
  std::uint16_t fWordListDispersionDivisions = 8;
  bool fCutLowCase = false;
  bool fLemmaHeadWordFreqOnly = false;
  bool fLemmaOmitHeadWordInWordlist = false;
  wordlist_index_settings_rec fWordlistIndexSettings;
  std::u16string fWordListIndexFilename =
      std::u16string(kUserFolderPlaceholder) + u"index_file.tokens";
  TMovingWindowSettings fMovingWindowSettings;

  // Key words.
  TX_keywords_settings_type32 fKeywordsSettings;
  TKeyWord_Database_settings fKeywordsDatabaseSettings;
  std::u16string fKWDBExtension = u".kdb";
  bool fKwsAllInOneResultsFile = false;
  std::uint8_t fKwSort = kKwSortKeyness;

  // Concordance.
  TConcSettingsRec32 fConcSaveRec;
  std::int32_t fConcCharactersForTextOnly = 80;
  std::u16string fConcSWTxtMarker;
  std::u16string fConcContextWTxtMarker;
  bool fRandomising = false;
  std::int32_t fRandomRange = 10;
  bool fPostProcessSaveFilenames = false;
  bool fAskWhetherToSaveRunConcData = true;

  // Character grams, spanlinks, media, printing.
  TCharGramSettings fCharGramSettings;
  TSpanlinkSettings fSpanlinkSettings;
  TSpanlinkMutualChecks fSpanlinkMutualChecks;
  TMediaMarkers fMediaMarkers;
  TPrinterInfo fPrinterInfo;
  bool fPrintConfirmation = true;

  // Colours and plots.
  std::uint8_t fTMSOfficeStyle = kDefaultTMSOfficeStyle;
  TRulerPlotWordCloudFeatures fRulerPlotWordCloudFeatures;
  PercentColourRanges fPercentColourRanges = kDefaultPercentColours;
  TWordCloudSettings fWordCloudSettings;
  std::array<TWordHandlingLook, kWordHandlingItems> fWordHandling{};
  TPlotSettings fPlotSettings;
  std::uint8_t fTimeLinePlotBase = 0;
  bool fTimeLinePlotBaseRounding = true;

  // Advanced.
  std::u16string fSplitterEOTMarker = u"[EOT]";
  std::int32_t fStringLoadingSafetyLimit = 5000;
  bool fUNCNetworkFilesChecking = false;
  bool fAskWhetherToSaveModifiedData = true;
  TProxySettings fProxySettings;
  std::uint8_t fConvertTextFileOptions = 0;
  std::u16string fUserDLLFileName;
  bool fDeadKeyListCustomised = false;
  std::int32_t fKeyboardChoice = 0;
  TCollocateScriptSettings fCollocateScriptSettings;
};

// The process-wide store.
TSettingsStore& Settings();

// Puts every setting of the process-wide store back to its default (library
// load, tests).
void ResetSettingsToDefaults();

}  // namespace tx

#endif  // TX_SETTINGS_SETTINGS_STORE_H_
