/*
 * Keeps the program's settings in one store: general flags and shortcuts, text and selection
 * records, per-tool values held in arrays indexed by tool number, and colours, media, printing and
 * proxy records. Each accessor range-checks its indexes first: an out-of-range setter does
 * nothing, and an out-of-range getter returns a fixed fallback (empty, false, zero or a computed
 * default) instead of indexing. Setters cut text to a fixed capacity with Cut, which never leaves
 * half a surrogate pair. The Default* builders fill per-tool arrays from the same helpers the
 * getters fall back to. One shared instance is reached through Settings(), and
 * ResetSettingsToDefaults overwrites it.
 */
#include "settings/settings_store.h"

#include <cstddef>

namespace tx {

namespace {

// Tool numbers run from 0 to kToolSlots - 1, and every per-tool accessor tests this before
// touching its arrays.
bool IsTool(int tool) { return tool >= 0 && tool < kToolSlots; }
bool IsListKind(int kind) { return kind >= 0 && kind < kLinguisticListKindCount; }
// Selection entries count from 1, so entry 1 is stored at index 0; that is why the accessors use
// entry - 1.
bool IsSelectionEntry(int entry) { return entry >= 1 && entry <= kTextSelectionEntries; }
// Both ends are inclusive, and the index into the markers array is number - kFirstTextMarker.
bool IsTextMarker(int number) { return number >= kFirstTextMarker && number <= kLastTextMarker; }

// The first `capacity` units of text. A surrogate pair is never split: when
// the cut would leave its first half behind, that half goes too.
std::u16string Cut(std::u16string_view text, std::size_t capacity) {
  if (text.size() <= capacity) return std::u16string(text);
  std::size_t length = capacity;
  // Example: with capacity 3 and text[2] a high surrogate such as 0xD83D, length drops to 2, so
  // the result can be one unit shorter than capacity. A capacity of 0 skips the check and gives an
  // empty string.
  if (length > 0 && text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF) --length;
  return std::u16string(text.substr(0, length));
}

void CutInPlace(std::u16string& text, std::size_t capacity) {
  // Reassigns only when the text is too long, so text that already fits is left untouched.
  if (text.size() > capacity) text = Cut(text, capacity);
}

// "auto" in any mix of upper and lower case.
bool IsAutoMarker(std::u16string_view text) {
  constexpr std::u16string_view kAuto = u"auto";
  if (text.size() != kAuto.size()) return false;
  for (std::size_t i = 0; i < kAuto.size(); ++i) {
    // Only ASCII A–Z is folded, so "AUTO" and "Auto" match but any other character must equal the
    // lowercase letter exactly.
    const char16_t c = (text[i] >= u'A' && text[i] <= u'Z')
                           ? static_cast<char16_t>(text[i] - u'A' + u'a')
                           : text[i];
    if (c != kAuto[i]) return false;
  }
  return true;
}

// Cuts every text of the record to its capacity.
TTextsett_rec32 Normalised(TTextsett_rec32 settings) {
  // Takes the record by value and returns the cut copy, so the caller's record is not changed.
  for (TTextMarker& marker : settings.markers) CutInPlace(marker.text, kTextMarkerCapacity);
  CutInPlace(settings.symbols_as_characters, kSymbolsAsCharactersCapacity);
  CutInPlace(settings.font_name, kFontNameCapacity);
  return settings;
}

TSelectTextFile_RecW Normalised(TSelectTextFile_RecW record) {
  CutInPlace(record.search, kTextSelectionCapacity);
  CutInPlace(record.pattern, kTextSelectionCapacity);
  CutInPlace(record.follow, kTextSelectionCapacity);
  return record;
}

// Tools whose results have a folder and an extension of their own.
bool HasNamedFolder(int tool) {
  // Exactly five tools have a named folder; any other number, including an invalid one, gets
  // false.
  return tool == kToolWordList || tool == kToolConcordance || tool == kToolKeyWords ||
         tool == kToolCharGrams || tool == kToolAligner;
}

// The default folder of any tool number, valid or not: a folder named after
// the tool inside the user's folder, or the user's folder itself.
std::u16string DefaultFolder(int tool) {
  // Example: kToolWordList gives the placeholder followed by ToolName(kToolWordList), while an
  // invalid number fails HasNamedFolder, so ToolName is never called with it.
  std::u16string folder(kUserFolderPlaceholder);
  if (HasNamedFolder(tool)) folder += ToolName(tool);
  return folder;
}

std::u16string DefaultToolExtension(int tool) {
  // Only three tools have a default extension. Char-grams and the aligner get an empty one even
  // though they have named folders.
  switch (tool) {
    case kToolWordList:
      return u".lst";
    case kToolConcordance:
      return u".cnc";
    case kToolKeyWords:
      return u".kws";
    default:
      return u"";
  }
}

// Concordance gets 5, and every other number, invalid ones included, gets 2.
std::int32_t DefaultBaseHeadingsWidth(int tool) { return tool == kToolConcordance ? 5 : 2; }

}  // namespace

TSettingsStore::PerTool<std::u16string> TSettingsStore::DefaultFolders() {
  PerTool<std::u16string> folders;
  // Each slot gets the same value GetDefaultFolder returns for a number outside the range.
  for (int tool = 0; tool < kToolSlots; ++tool) folders[tool] = DefaultFolder(tool);
  return folders;
}

TSettingsStore::PerTool<std::u16string> TSettingsStore::DefaultToolExtensions() {
  PerTool<std::u16string> extensions;
  for (int tool = 0; tool < kToolSlots; ++tool) extensions[tool] = DefaultToolExtension(tool);
  return extensions;
}

TSettingsStore::PerTool<std::int32_t> TSettingsStore::DefaultBaseHeadingsWidths() {
  // Every slot is overwritten in the loop, and the value-initialising braces make sure none is
  // left undefined.
  PerTool<std::int32_t> widths{};
  for (int tool = 0; tool < kToolSlots; ++tool) widths[tool] = DefaultBaseHeadingsWidth(tool);
  return widths;
}

// ---- Folders -------------------------------------------------------------

std::u16string TSettingsStore::GetDefaultFolder(int tool) const {
  // An invalid tool number gets a default computed on the spot, which is the bare user-folder
  // placeholder.
  return IsTool(tool) ? fDefaultFolders[tool] : DefaultFolder(tool);
}

void TSettingsStore::SetDefaultFolder(int tool, std::u16string folder) {
  // Unlike extensions, the folder is stored at full length without a cut.
  if (IsTool(tool)) fDefaultFolders[tool] = std::move(folder);
}

// ---- General -------------------------------------------------------------

bool TSettingsStore::GetMenuItemChecked(std::int32_t item) const {
  const auto found = fMenuItemsChecked.find(item);
  // An item that was never stored reads as unchecked. find keeps the lookup const and does not add
  // entries to the map.
  return found != fMenuItemsChecked.end() && found->second;
}

std::u16string TSettingsStore::GetMenuShortcut(std::int32_t item) const {
  const auto found = fMenuShortcuts.find(item);
  // An item with no stored shortcut gets an empty string.
  return found == fMenuShortcuts.end() ? std::u16string() : found->second;
}

// ---- Text settings -------------------------------------------------------

void TSettingsStore::SetTextSettings(const TTextsett_rec32& settings) {
  fTextSettings = Normalised(settings);
}

TTextMarker TSettingsStore::GetStandardTextMarker(int number) const {
  // A number outside the marker range gives a default-constructed marker.
  if (!IsTextMarker(number)) return TTextMarker{};
  return fTextSettings.markers[number - kFirstTextMarker];
}

void TSettingsStore::SetStandardTextMarkers(int number, std::u16string_view text) {
  if (!IsTextMarker(number)) return;
  TTextMarker& marker = fTextSettings.markers[number - kFirstTextMarker];
  // Example: "Auto" sets automatic and stores empty text, while "<p>" clears automatic and stores
  // the text cut to kTextMarkerCapacity.
  marker.automatic = IsAutoMarker(text);
  marker.text = marker.automatic ? std::u16string() : Cut(text, kTextMarkerCapacity);
}

// ---- Text selection ------------------------------------------------------

TSelectTextFile_RecW TSettingsStore::GetTextSelectAtAllString(int entry) const {
  // Entry 0, or any entry above kTextSelectionEntries, gives an empty record.
  return IsSelectionEntry(entry) ? fTextSelectAtAll[entry - 1] : TSelectTextFile_RecW{};
}

void TSettingsStore::SetTextSelectAtAllString(int entry, const TSelectTextFile_RecW& record) {
  // The stored record has search, pattern and follow cut to kTextSelectionCapacity.
  if (IsSelectionEntry(entry)) fTextSelectAtAll[entry - 1] = Normalised(record);
}

TSelectTextFile_RecW TSettingsStore::GetTextSelectWithinContext(int entry) const {
  return IsSelectionEntry(entry) ? fTextSelectWithin[entry - 1] : TSelectTextFile_RecW{};
}

void TSettingsStore::SetTextSelectWithinContext(int entry, const TSelectTextFile_RecW& record) {
  if (IsSelectionEntry(entry)) fTextSelectWithin[entry - 1] = Normalised(record);
}

// ---- Per-tool settings ---------------------------------------------------

std::u16string TSettingsStore::GetToolExtension(int tool) const {
  return IsTool(tool) ? fToolExtensions[tool] : DefaultToolExtension(tool);
}

void TSettingsStore::SetToolExtension(int tool, std::u16string_view extension) {
  // The extension is only cut to length, and no leading dot is added or checked.
  if (IsTool(tool)) fToolExtensions[tool] = Cut(extension, kToolExtensionCapacity);
}

std::u16string TSettingsStore::GetLemmaMatchStopFilename(int tool, int kind) const {
  // Both indexes are checked because fListFiles is indexed first by tool and then by list kind.
  if (!IsTool(tool) || !IsListKind(kind)) return std::u16string();
  return fListFiles[tool][kind].filename;
}

void TSettingsStore::SetLemmaMatchStopFilename(int tool, int kind, std::u16string_view name) {
  if (!IsTool(tool) || !IsListKind(kind)) return;
  ListFile& list = fListFiles[tool][kind];
  list.filename = std::u16string(name);
  // Setting a name also sets wanted: a non-empty name turns the list on and an empty one turns it
  // off. A call to SetLemmaMatchStopWanted made before this one is therefore overwritten, so call
  // it afterwards to override.
  list.wanted = !name.empty();
}

bool TSettingsStore::GetLemmaMatchStopWanted(int tool, int kind) const {
  return IsTool(tool) && IsListKind(kind) && fListFiles[tool][kind].wanted;
}

void TSettingsStore::SetLemmaMatchStopWanted(int tool, int kind, bool wanted) {
  if (IsTool(tool) && IsListKind(kind)) fListFiles[tool][kind].wanted = wanted;
}

bool TSettingsStore::GetDefaultColumns(int tool, int heading_index) const {
  // An out-of-range tool or heading reads as true, unlike the per-tool flags below, which read as
  // false.
  if (!IsTool(tool) || heading_index < 0 || heading_index >= kDefaultColumnSlots) return true;
  return fDefaultColumns[tool][heading_index];
}

void TSettingsStore::SetDefaultColumns(int tool, int heading_index, bool value) {
  if (!IsTool(tool) || heading_index < 0 || heading_index >= kDefaultColumnSlots) return;
  fDefaultColumns[tool][heading_index] = value;
}

bool TSettingsStore::GetZipAllResults(int tool) const {
  return IsTool(tool) && fZipAllResults[tool];
}

void TSettingsStore::SetZipAllResults(int tool, bool value) {
  if (IsTool(tool)) fZipAllResults[tool] = value;
}

bool TSettingsStore::GetFastMinimalProcessing(int tool) const {
  return IsTool(tool) && fFastMinimalProcessing[tool];
}

// The value comes before the tool here and in SetUseUserFilter, the reverse of the neighbouring
// setters.
void TSettingsStore::SetFastMinimalProcessing(bool value, int tool) {
  if (IsTool(tool)) fFastMinimalProcessing[tool] = value;
}

bool TSettingsStore::GetUseUserFilter(int tool) const {
  return IsTool(tool) && fUseUserFilter[tool];
}

void TSettingsStore::SetUseUserFilter(bool value, int tool) {
  if (IsTool(tool)) fUseUserFilter[tool] = value;
}

bool TSettingsStore::GetContinuousStopListProcessing(int tool) const {
  return IsTool(tool) && fContinuousStopListProcessing[tool];
}

void TSettingsStore::SetContinuousStopListProcessing(int tool, bool value) {
  if (IsTool(tool)) fContinuousStopListProcessing[tool] = value;
}

bool TSettingsStore::GetStopListSubtractWordLengths(int tool) const {
  return IsTool(tool) && fStopListSubtractWordLengths[tool];
}

void TSettingsStore::SetStopListSubtractWordLengths(int tool, bool value) {
  if (IsTool(tool)) fStopListSubtractWordLengths[tool] = value;
}

bool TSettingsStore::GetRemoveDuplicatesAutomatically(int tool) const {
  return IsTool(tool) && fRemoveDuplicatesAutomatically[tool];
}

void TSettingsStore::SetRemoveDuplicatesAutomatically(int tool, bool value) {
  if (IsTool(tool)) fRemoveDuplicatesAutomatically[tool] = value;
}

std::int32_t TSettingsStore::GetBaseHeadingsWidth(int tool) const {
  // An invalid tool falls back to 2 through DefaultBaseHeadingsWidth. Stored widths are not
  // range-checked.
  return IsTool(tool) ? fBaseHeadingsWidths[tool] : DefaultBaseHeadingsWidth(tool);
}

void TSettingsStore::SetBaseHeadingsWidth(int tool, std::int32_t width) {
  if (IsTool(tool)) fBaseHeadingsWidths[tool] = width;
}

std::u16string TSettingsStore::GetLastFileName(int tool) const {
  return IsTool(tool) ? fLastFileNames[tool] : std::u16string();
}

void TSettingsStore::SetLastFileName(int tool, std::u16string_view name) {
  if (IsTool(tool)) fLastFileNames[tool] = std::u16string(name);
}

std::uint8_t TSettingsStore::GetMatchBasis(int tool) const {
  // An invalid tool reads as basis 0.
  return IsTool(tool) ? fMatchBasis[tool] : std::uint8_t{0};
}

void TSettingsStore::SetMatchBasis(int tool, std::uint8_t basis) {
  if (IsTool(tool)) fMatchBasis[tool] = basis;
}

std::u16string TSettingsStore::GetMatchFiftyWidechar(int tool) const {
  return IsTool(tool) ? fMatchFiftyWidechar[tool] : std::u16string();
}

void TSettingsStore::SetMatchFiftyWidechar(int tool, std::u16string_view words) {
  // The words are cut to kMatchWordsCapacity.
  if (IsTool(tool)) fMatchFiftyWidechar[tool] = Cut(words, kMatchWordsCapacity);
}

// ---- Word list and key words ---------------------------------------------

void TSettingsStore::SetWordlistIndexSettings(const wordlist_index_settings_rec& settings) {
  fWordlistIndexSettings = settings;
  // The whole record is copied, then its embedded text settings are replaced with a normalised
  // copy; its other fields are kept as given.
  fWordlistIndexSettings.text_settings = Normalised(settings.text_settings);
}

void TSettingsStore::SetWordListIndexFilename(std::u16string_view name) {
  // The name is stored at full length without a cut.
  fWordListIndexFilename = std::u16string(name);
}

void TSettingsStore::SetKeywordsSettings(const TX_keywords_settings_type32& settings) {
  fKeywordsSettings = settings;
  fKeywordsSettings.text_settings = Normalised(settings.text_settings);
  // Both names are cut to kFileNameCapacity after the copy, so the caller's record keeps its full
  // text.
  CutInPlace(fKeywordsSettings.kw_list_name, kFileNameCapacity);
  CutInPlace(fKeywordsSettings.ref_corpus_filename, kFileNameCapacity);
}

void TSettingsStore::SetKWDBExtension(std::u16string_view extension) {
  fKWDBExtension = Cut(extension, kToolExtensionCapacity);
}

// ---- Concordance -----------------------------------------------------------

void TSettingsStore::SetConcSaveRec(const TConcSettingsRec32& settings) {
  fConcSaveRec = settings;
  // All three words share kSearchWordCapacity.
  CutInPlace(fConcSaveRec.search_word, kSearchWordCapacity);
  CutInPlace(fConcSaveRec.exclusion_word, kSearchWordCapacity);
  CutInPlace(fConcSaveRec.context_word, kSearchWordCapacity);
}

// ---- Media and printing --------------------------------------------------

void TSettingsStore::SetMediaMarkers(const TMediaMarkers& markers) {
  fMediaMarkers = markers;
  CutInPlace(fMediaMarkers.filename_start_marker, kMediaFilenameMarkerCapacity);
  CutInPlace(fMediaMarkers.lookup_table_file, kFileNameCapacity);
  CutInPlace(fMediaMarkers.media_folder, kFileNameCapacity);
  CutInPlace(fMediaMarkers.duration_marker, kMediaMarkerCapacity);
  CutInPlace(fMediaMarkers.start_playing_marker, kMediaMarkerCapacity);
  // A longer list is cut to kMediaExtensionCount entries before each entry is shortened. A shorter
  // list keeps its length.
  if (fMediaMarkers.extensions.size() > kMediaExtensionCount) {
    fMediaMarkers.extensions.resize(kMediaExtensionCount);
  }
  for (std::u16string& extension : fMediaMarkers.extensions) {
    CutInPlace(extension, kMediaExtensionCapacity);
  }
}

void TSettingsStore::SetPrinterInfo(const TPrinterInfo& info) {
  fPrinterInfo = info;
  // Header and footer share one capacity.
  CutInPlace(fPrinterInfo.header, kPrintHeaderCapacity);
  CutInPlace(fPrinterInfo.footer, kPrintHeaderCapacity);
}

// ---- Colours ---------------------------------------------------------------

void TSettingsStore::ResetToDefaultColours() {
  // Starts from a default-constructed record but keeps the current divisions, so only the colour
  // fields go back to their defaults.
  TRulerPlotWordCloudFeatures colours;
  colours.divisions = fRulerPlotWordCloudFeatures.divisions;
  fRulerPlotWordCloudFeatures = colours;
  fPercentColourRanges = kDefaultPercentColours;
  // Every word-handling item goes back to a default-constructed look.
  fWordHandling.fill(TWordHandlingLook{});
}

TWordHandlingLook TSettingsStore::GetWordHandling(int item) const {
  if (item < 0 || item >= kWordHandlingItems) return TWordHandlingLook{};
  return fWordHandling[item];
}

void TSettingsStore::SetWordHandlingTypeface(int item, int typeface, std::uint8_t typeface_bits) {
  if (item < 0 || item >= kWordHandlingItems) return;
  // Both the item and the typeface index must be in range, and the bits are stored as given.
  if (typeface < 0 || typeface >= kWordHandlingTypefaces) return;
  fWordHandling[item].typefaces[typeface] = typeface_bits;
}

void TSettingsStore::SetWordHandlingColour(int item, int colour, ColourRef value) {
  if (item < 0 || item >= kWordHandlingItems) return;
  if (colour < 0 || colour >= kWordHandlingColours) return;
  // Both the item and the colour index must be in range.
  fWordHandling[item].colours[colour] = value;
}

// ---- Advanced ----------------------------------------------------------------

void TSettingsStore::SetProxySettings(const TProxySettings& settings) {
  fProxySettings = settings;
  // The server is cut to kFileNameCapacity and the port to kProxyPortCapacity.
  CutInPlace(fProxySettings.server, kFileNameCapacity);
  CutInPlace(fProxySettings.port, kProxyPortCapacity);
}

void TSettingsStore::SetUserDLLFileName(std::u16string_view name) {
  // The name is stored at full length without a cut.
  fUserDLLFileName = std::u16string(name);
}

// ---- The process-wide store ------------------------------------------------

TSettingsStore& Settings() {
  // A function-local static is built on the first call and lives until the program ends, so every
  // caller shares this one instance.
  static TSettingsStore store;
  return store;
}

// Assigns a default-constructed store over the shared one instead of replacing it, so references
// already returned by Settings() stay valid and now see the defaults.
void ResetSettingsToDefaults() { Settings() = TSettingsStore{}; }

}  // namespace tx
