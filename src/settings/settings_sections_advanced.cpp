// The last sections of the settings file (SPLITTER, INDEXING, ADVANCED), the
// rules several sections share, and the list of all sections.
#include <array>
#include <string>
#include <vector>

#include "base/file_util.h"
#include "base/log.h"
#include "base/utf16.h"
#include "settings/settings_sections.h"
#include "suite/corekit1/resource_texts.h"
#include "suite/corekit1/settings_conversions.h"
#include "suite/corekit1/string_safety_limit.h"
#include "suite/corekit1/tools.h"

namespace tx {

// ---- Shared rules -------------------------------------------------------------------

std::optional<std::u16string> AcceptedExtension(std::u16string_view value) {
  // Only a four-character value starting with a dot gets past this test: ".txt" passes, while
  // "txt", ".text" and "" give nullopt.
  if (value.size() != 4 || value.front() != u'.') return std::nullopt;
  // Only the three characters after the dot are scanned, and a dot, either delimiter or any
  // control character below 0x20 rejects the whole value, so ".a.b" gives nullopt.
  for (char16_t c : value.substr(1))
    if (c == u'.' || c == kPathDelimiter || c == u'\\' || c < 0x20) return std::nullopt;
  // The accepted value comes back lower-cased, so ".TXT" becomes ".txt".
  return ToLowerSimple(value);
}

// Only the folder part of the name is checked, with its trailing delimiter removed, so the file
// itself need not exist; the context's folder check decides the result.
bool FileNameAccepted(TSettingsReadContext& context, std::u16string_view name) {
  return context.FolderAccepted(ExcludeTrailingDelimiter(ExtractFilePath(name)));
}

std::optional<TTwoNumbers> ReadTwoNumbers(TSettingsReadContext& context,
                                          std::u16string_view section, std::u16string_view key,
                                          char16_t separator) {
  // A missing key reads as "", which holds no separator and so ends in nullopt below.
  const std::u16string value = context.ReadString(section, key, u"");
  const std::size_t at = value.find(separator);
  // Without the separator nothing is parsed: "5" gives nullopt and the caller keeps the stored
  // values.
  if (at == std::u16string::npos) return std::nullopt;
  TTwoNumbers numbers;
  // The first part is everything before the first separator and the second everything after it.
  // The second is parsed only when the first succeeded, so "x,5" gives {0,0} and "5,x" gives
  // {5,0}.
  const std::optional<std::int32_t> first = ParseInteger(std::u16string_view(value).substr(0, at));
  const std::optional<std::int32_t> second =
      first ? ParseInteger(std::u16string_view(value).substr(at + 1)) : std::nullopt;
  if (first) numbers.first = *first;
  if (second) numbers.second = *second;
  // A failure in either part shows one warning with the key and the raw value, but the pair is
  // still returned, so the caller stores the zeros it holds.
  if (!first || !second)
    context.ShowMessage(DialogKind::kWarning, FormatResource(TXTwoNumbersAndComma, {key, value}));
  return numbers;
}

namespace {

using S = TSettingsStore;

// ---- SPLITTER ------------------------------------------------------------------------

TSettingsSection Splitter() {
  // A missing key gives "[EOT]", and the text goes to the store as read.
  return {u"SPLITTER",
          {StringKey(u"end of text marker", u"[EOT]",
                     StoreDirect(&S::GetSplitterEOTMarker, &S::SetSplitterEOTMarker))}};
}

// ---- INDEXING ------------------------------------------------------------------------

// The index file name: it gains ".tokens" when it has no extension and its
// placeholder is resolved. An empty folder of that name (left by an earlier
// version) is offered for removal; the question's default answer is no, so
// without a host to answer it nothing is removed. When the name is still a
// folder afterwards, the index file name is set empty. Otherwise the name's
// folder is checked (and created) and an accepted name goes to the store.
void ReadIndexFilename(TSettingsReadContext& c, std::u16string_view section,
                       std::u16string_view k) {
  // The default keeps the user-folder placeholder, which Resolved expands once the extension has
  // been settled.
  const std::u16string default_name = std::u16string(kUserFolderPlaceholder) + u"index_file";
  std::u16string name = c.ReadString(section, k, default_name);
  // An explicitly empty value also falls back to the default, so the name is never empty before
  // the folder test.
  if (name.empty()) name = default_name;
  // The extension is added before the placeholder is resolved: "index_file" becomes
  // "index_file.tokens", and a name that already has any extension keeps it.
  if (ExtractFileExt(name).empty()) name += u".tokens";
  name = c.Resolved(name);
  if (LoggingOn()) Log("index file is " + ToUtf8(name));
  TSettingsReaderEnvironment& env = c.Environment();
  // A folder at the resolved path blocks the file name. Unless that folder is removed here, the
  // stored index name is cleared and the folder check below is never reached.
  if (env.FolderExists(name)) {
    Log("- but it's a folder too!");
    bool removed = false;
    if (env.FolderIsEmpty(name)) {
      Log("- EMPTY folder");
      const DialogAnswer answer =
          env.Ask(DialogKind::kConfirmation, FormatResource(TXEmptyIndexFolder, {name}),
                  u"Remove the empty folder?", DialogAnswer::kNo);
      // Only an explicit yes tries the removal. A no, a failed removal or a folder that is not
      // empty all leave removed false.
      if (answer == DialogAnswer::kYes) removed = env.RemoveEmptyFolder(name);
      // This line logs only for an empty folder, and "FAILED TO REMOVE" is also what a no answer
      // logs.
      Log(removed ? "- REMOVED" : "- FAILED TO REMOVE");
    }
    if (!removed) {
      c.Store().SetWordListIndexFilename(u"");
      return;
    }
  }
  // A name whose folder check fails leaves the stored index name as it was.
  if (FileNameAccepted(c, name)) c.Store().SetWordListIndexFilename(name);
}

TSettingsSection Indexing() {
  // The accessor reads and writes the whole wordlist index record, and each key below changes one
  // field of it through Field or Nested.
  const auto index = StoreRecord(&S::GetWordlistIndexSettings, &S::SetWordlistIndexSettings);
  using I = wordlist_index_settings_rec;
  return {u"INDEXING",
          {
              CustomKey(
                  u"thorough statistics when index-based concordancing",
                  [](TSettingsReadContext& c, std::u16string_view section, std::u16string_view k) {
                    // The file holds the positive sense ("thorough") while the store keeps
                    // "ignore", so reading and showing both invert. A missing key gives true, so
                    // ignore_text_stats becomes false.
                    c.Store().SetConcSaveRecIgnoreConcTextStats(!c.ReadBool(section, k, true));
                  },
                  [](const S& s) -> std::optional<std::u16string> {
                    return BoolText(!s.GetConcSaveRec().ignore_text_stats);
                  }),
              CustomKey(u"index filename", ReadIndexFilename,
                        [](const S& s) -> std::optional<std::u16string> {
                          // An empty value would read back as the default name.
                          std::u16string name = s.GetWordListIndexFilename();
                          if (name.empty()) return std::nullopt;
                          return name;
                        }),
              IntegerKey(u"index min. to show", 5, index.Field(&I::min_to_show)),
              BoolKey(u"omit if word1 and word2 are the same", true,
                      index.Nested([](I& r) -> bool& { return r.relationships.omit_same_word; })),
              BoolKey(u"omit any containing #", true,
                      index.Nested([](I& r) -> bool& { return r.relationships.omit_hash; })),
              BoolKey(u"recompute token count", false, index.Nested([](I& r) -> bool& {
                return r.relationships.recompute_token_count;
              })),
              IntegerKey(u"span", 5,
                         index.Nested([](I& r) -> std::int32_t& { return r.relationships.span; })),
              IntegerKey(u"minimum frequency", 5, index.Field(&I::min_frequency)),
              RealKey(u"minimum mutual info", 3.0, index.Nested([](I& r) -> float& {
                // This key fills only the MI slot of the thresholds array, and the other measures'
                // thresholds are left as they are.
                return r.relationships.thresholds[kMeasureMI];
              })),
              RealKey(u"maximum percent", 2.0,
                      index.Nested([](I& r) -> float& { return r.relationships.max_percent; })),
          }};
}

// ---- ADVANCED ------------------------------------------------------------------------

// One of the five text conversion options (bit n = option n).
TSettingsKey ConvertOptionKey(std::u16string key, std::uint8_t bit) {
  // All five option keys share one byte, and each owns one mask. The setter reads the current byte
  // and changes only its own mask, so reading the keys one after another keeps the others: byte
  // 0b00101, mask 0b00100 and v false give 0b00001.
  return BoolKey(
      std::move(key), false,
      StoreVia<bool>([bit](const S& s) { return (s.GetConvertTextFileOptions() & bit) != 0; },
                     [bit](S& s, const bool& v) {
                       const std::uint8_t options = s.GetConvertTextFileOptions();
                       s.SetConvertTextFileOptions(
                           static_cast<std::uint8_t>(v ? (options | bit) : (options & ~bit)));
                     }));
}

// The user's filter library, checked as the index file name is (without
// the offer to remove a folder: a folder of that name is simply not a
// library, and the name is set empty).
void ReadUserDll(TSettingsReadContext& c, std::u16string_view section, std::u16string_view k) {
  // The placeholder is resolved before any test. A missing key reads as "", and that clears the
  // stored library name.
  const std::u16string name = c.Resolved(c.ReadString(section, k, u""));
  // When the name is empty or an existing folder, it is cleared and no folder check runs.
  if (name.empty() || c.Environment().FolderExists(name)) {
    c.Store().SetUserDLLFileName(u"");
    return;
  }
  // A failed folder check leaves the stored library name as it was.
  if (FileNameAccepted(c, name)) c.Store().SetUserDLLFileName(name);
}

// "shortcut:caption (number),...": when there is an item, every shortcut
// goes back to its default first; then each item's shortcut goes to the
// menu item of its number. An item without a number in parentheses is
// skipped.
void ReadMenuShortcuts(TSettingsReadContext& c, std::u16string_view section,
                       std::u16string_view k) {
  const std::u16string value = c.ReadString(section, k, u"");
  std::vector<std::pair<std::int32_t, std::u16string>> shortcuts;
  bool has_items = false;
  std::size_t start = 0;
  // The "<=" also visits an empty item after a trailing comma; start then passes the size and the
  // loop ends. For "" the single empty item is skipped, so has_items stays false.
  while (start <= value.size()) {
    std::size_t limit = value.find(u',', start);
    if (limit == std::u16string::npos) limit = value.size();
    const std::u16string_view item =
        Trimmed(std::u16string_view(value).substr(start, limit - start));
    start = limit + 1;
    if (item.empty()) continue;
    has_items = true;
    // The number comes from the last parentheses, which must follow the first colon. "Ctrl+S:Save
    // (12)" gives 12 with shortcut "Ctrl+S", while "Save (12)" has no colon and is skipped.
    const std::size_t colon = item.find(u':');
    const std::size_t open = item.rfind(u'(');
    const std::size_t close = item.rfind(u')');
    if (colon == std::u16string_view::npos || open == std::u16string_view::npos ||
        close == std::u16string_view::npos || open < colon || close < open)
      continue;
    const std::optional<std::int32_t> number =
        ParseInteger(item.substr(open + 1, close - open - 1));
    if (!number) continue;
    // Only the trimmed text before the first colon is kept as the shortcut; the caption between it
    // and the parentheses is dropped.
    shortcuts.emplace_back(*number, std::u16string(Trimmed(item.substr(0, colon))));
  }
  // A value holding only blanks and commas leaves every shortcut as it is. Any non-empty item,
  // even one skipped above, resets all shortcuts to their defaults first.
  if (!has_items) return;
  c.Store().SetMenuCurrentShortcutsToDefaultValues();
  for (auto& [number, shortcut] : shortcuts) c.Store().SetMenuShortcut(number, std::move(shortcut));
}

std::optional<std::u16string> ShowMenuShortcuts(const S& s) {
  std::u16string out;
  for (const auto& [number, shortcut] : s.GetMenuShortcuts()) {
    if (!out.empty()) out += u',';
    // Each pair is written as "shortcut:(number)" with an empty caption, which ReadMenuShortcuts
    // parses back into the same pair.
    out += shortcut + u":(" + ToU16(number) + u')';
  }
  // With no shortcuts the result is an empty string, whose single empty item sets has_items false
  // on reading, so the shortcuts stay as they are.
  return out;
}

TSettingsSection Advanced() {
  const auto plot = StoreRecord(&S::GetPlotSettings, &S::SetPlotSettings);
  const auto proxy = StoreRecord(&S::GetProxySettings, &S::SetProxySettings);
  const auto script = StoreRecord(&S::GetCollocateScriptSettings, &S::SetCollocateScriptSettings);
  using P = TPlotSettings;
  using C = TCollocateScriptSettings;
  // The proxy record keeps the port as text.
  const auto port = proxy.Field(&TProxySettings::port);
  // Builds one boolean key value per tool, reached by tool number through the store's getter and
  // setter.
  const auto user_filter = [](int tool) {
    return StoreVia<bool>([tool](const S& s) { return s.GetUseUserFilter(tool); },
                          [tool](S& s, const bool& v) { s.SetUseUserFilter(v, tool); });
  };
  return {
      u"ADVANCED",
      {
          CustomKey(
              u"string loading safety limit",
              [](TSettingsReadContext& c, std::u16string_view section, std::u16string_view k) {
                // The limit goes to the store and is also passed to SetStringSafetyLimit right
                // away, so it applies as soon as this key has been read.
                const std::int32_t limit = c.ReadInteger(section, k, 5000);
                c.Store().SetStringLoadingSafetyLimit(limit);
                SetStringSafetyLimit(limit);
              },
              [](const S& s) -> std::optional<std::u16string> {
                return ToU16(s.GetStringLoadingSafetyLimit());
              }),
          BoolKey(u"check network data files exist", false,
                  StoreDirect(&S::GetUNCNetworkFilesChecking, &S::SetUNCNetworkFilesChecking)),
          BoolKey(u"include plot contexts", true, plot.Field(&P::include_contexts)),
          BoolKey(u"uniform plot", false, plot.Field(&P::uniform)),
          BoolKey(u"plot context hover", true, plot.Field(&P::context_hover)),
          IntegerKey(u"max plot contexts", 5000, plot.Field(&P::max_contexts)),
          IntegerKey(u"plot context length", 100, plot.Field(&P::context_length)),
          BoolKey(
              u"prompt to save concordances computed for Tools", true,
              StoreDirect(&S::GetAskWhetherToSaveRunConcData, &S::SetAskWhetherToSaveRunConcData)),
          BoolKey(u"save text file data after concordancing", false,
                  StoreDirect(&S::GetPostProcessSaveFilenames, &S::SetPostProcessSaveFilenames)),
          BoolKey(u"prompt to save", true,
                  StoreDirect(&S::GetAskWhetherToSaveModifiedData,
                              &S::SetAskWhetherToSaveModifiedData)),
          BoolKey(u"timeline date rounding", true,
                  StoreDirect(&S::GetTimeLinePlotBaseRounding, &S::SetTimeLinePlotBaseRounding)),
          CustomKey(
              u"timeline date delicacy",
              [](TSettingsReadContext& c, std::u16string_view section, std::u16string_view k) {
                const std::int32_t value = c.ReadInteger(section, k, 0);
                // Only 0 to 11 are stored; any other number leaves the plot base as it was.
                if (value >= 0 && value <= 11)
                  c.Store().SetTimeLinePlotBase(static_cast<std::uint8_t>(value));
              },
              [](const S& s) -> std::optional<std::u16string> {
                return ToU16(s.GetTimeLinePlotBase());
              }),
          StringKey(u"proxy server", u"", proxy.Field(&TProxySettings::server)),
          CustomKey(
              u"proxy port",
              [port](TSettingsReadContext& c, std::u16string_view section, std::u16string_view k) {
                // The port is read as a whole number (default 0) and stored as its decimal text.
                port.set(c.Store(), ToU16(c.ReadInteger(section, k, 0)));
              },
              [port](const S& s) -> std::optional<std::u16string> { return port.get(s); }),
          ConvertOptionKey(u"convert text files in place", kConvertInPlace),
          ConvertOptionKey(u"convert text files into temporary folder",
                           kConvertIntoTemporaryFolder),
          ConvertOptionKey(u"convert text files confirm each one", kConvertConfirmEach),
          ConvertOptionKey(u"convert text files UTF8 to Unicode", kConvertUtf8ToUnicode),
          ConvertOptionKey(u"convert text files other", kConvertOther),
          CustomKey(
              u"User .dll filename", ReadUserDll,
              [](const S& s) -> std::optional<std::u16string> { return s.GetUserDLLFileName(); }),
          BoolKey(u"use it to lemmatise in Kwix", false, user_filter(kToolConcordance)),
          BoolKey(u"use it to lemmatise in KeyWords", false, user_filter(kToolKeyWords)),
          BoolKey(u"use it to lemmatise in WordList", false, user_filter(kToolWordList)),
          StringKey(u"right-click actions", u"",
                    StoreDirect(&S::GetRightClickActions, &S::SetRightClickActions)),
          CustomKey(u"menu shortcuts", ReadMenuShortcuts, ShowMenuShortcuts),
          BoolKey(u"save deadkey list", false,
                  StoreDirect(&S::GetDeadKeyListCustomised, &S::SetDeadKeyListCustomised)),
          IntegerKey(u"force keyboard language", 0,
                     StoreDirect(&S::GetKeyboardChoice, &S::SetKeyboardChoice)),
          BoolKey(u"force precomposed characters", false,
                  StoreVia<bool>([](const S& s) { return s.GetTextSettings().require_precomposed; },
                                 [](S& s, const bool& v) {
                                   // The flag is written through its own setter instead of
                                   // replacing the whole text-settings record.
                                   s.SetTextSettingsRequirePrecomposedCharacters(v);
                                 })),
          IntegerKey(u"collocate script max. word length", 100, script.Field(&C::max_word_length)),
          IntegerKey(u"collocate script min. word length", 1, script.Field(&C::min_word_length)),
          IntegerKey(u"collocate script max. word frequency", 2147483647,
                     script.Field(&C::max_word_frequency)),
          IntegerKey(u"collocate script min. word frequency", 10,
                     script.Field(&C::min_word_frequency)),
          IntegerKey(u"collocate script max. files", 2147483647, script.Field(&C::max_files)),
          IntegerKey(u"collocate script min. files", 1, script.Field(&C::min_files)),
          IntegerKey(u"collocate script collocate-list max. total", 2147483647,
                     script.Field(&C::max_collocate_list_total)),
          IntegerKey(u"collocate script collocate-list min. total", 10,
                     script.Field(&C::min_collocate_list_total)),
          IntegerKey(u"collocate script max. collocate total column", 2147483647,
                     script.Field(&C::max_collocate_total_column)),
          IntegerKey(u"collocate script min. collocate total column", 1,
                     script.Field(&C::min_collocate_total_column)),
      }};
}

}  // namespace

// The push order is the order in which these three sections are read.
void AddAdvancedSections(std::vector<TSettingsSection>& sections) {
  sections.push_back(Splitter());
  sections.push_back(Indexing());
  sections.push_back(Advanced());
}

// The groups are appended general first, then tools, then advanced, and that order is the reading
// order. NETWORK is not among them.
std::vector<TSettingsSection> SettingsFileSections() {
  std::vector<TSettingsSection> sections;
  AddGeneralSections(sections);
  AddToolSections(sections);
  AddAdvancedSections(sections);
  return sections;
}

}  // namespace tx
