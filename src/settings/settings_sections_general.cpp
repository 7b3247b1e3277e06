// The general sections of the settings file: GENERAL, the character-gram
// tool, TXSPANLINK, MEDIA FILES, PRINTING, COLOURS, FOLDERS, TAGS and TEXT
// CHARACTERISTICS.
#include <array>
#include <string>
#include <vector>

#include "base/file_util.h"
#include "base/log.h"
#include "base/utf16.h"
#include "settings/settings_sections.h"
#include "suite/corekit1/colour_names.h"
#include "suite/corekit1/name_tables.h"
#include "suite/corekit1/resource_texts.h"
#include "suite/corekit1/settings_conversions.h"
#include "suite/corekit1/tools.h"

namespace tx {
namespace {

using S = TSettingsStore;

// Menu items checked by the toolbar and status bar settings.
constexpr std::int32_t kMenuItemStatusbar = 80;
constexpr std::int32_t kMenuItemToolbar = 81;

// The first character of a value, upper-cased (ASCII); 0 for "".
char16_t FirstLetterUpper(std::u16string_view value) {
  // Leading and trailing blanks are ignored, and only ASCII a–z change case, so "landscape" gives
  // 'L' and "  p" gives 'P'.
  const std::u16string_view trimmed = Trimmed(value);
  if (trimmed.empty()) return 0;
  const char16_t c = trimmed.front();
  return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// Every separator starts a new item, and each item is trimmed. "a,,b" gives "a", "", "b"; a
// trailing comma adds a final ""; and "" gives one empty item, never an empty vector.
std::vector<std::u16string> SplitAt(std::u16string_view text, char16_t separator) {
  std::vector<std::u16string> items;
  std::size_t start = 0;
  for (;;) {
    const std::size_t limit = text.find(separator, start);
    items.emplace_back(Trimmed(text.substr(
        start, limit == std::u16string_view::npos ? std::u16string_view::npos : limit - start)));
    if (limit == std::u16string_view::npos) break;
    start = limit + 1;
  }
  return items;
}

// ---- GENERAL -------------------------------------------------------------------

TSettingsSection General() {
  // The accessor reads and writes the whole start-up options record, and each start-up key changes
  // one field of it.
  const auto startup = StoreRecord(&S::GetStartupOptions, &S::SetStartupOptions);
  // A start-up option that also checks a menu item.
  const auto with_menu_item = [](TSettingsKey key, std::int32_t item, TStoreValue<bool> value) {
    // Wraps the key's reader. After the ordinary read, the menu item is checked to match the value
    // now in the store; the key's show side is left unchanged.
    TSettingsKey::Reader read = key.read;
    key.read = [read, item, value](TSettingsReadContext& c, std::u16string_view section,
                                   std::u16string_view k) {
      read(c, section, k);
      // The item follows the stored value rather than the text, so even a value the read rejects
      // checks the item to whatever the store holds.
      c.Store().SetMenuItemChecked(item, value.get(c.Store()));
    };
    return key;
  };
  const auto toolbar = startup.Field(&TStartupOptions::show_toolbar);
  const auto statusbar = startup.Field(&TStartupOptions::show_statusbar);

  return {
      u"GENERAL",
      {
          BoolKey(u"save preparsed text files", false,
                  StoreDirect(&S::GetMaySaveTXBufferFile, &S::SetMaySaveTXBufferFile)),
          // A network copy never asks (3); otherwise weekly, monthly or never by
          // name, anything else 0.
          CustomKey(
              u"check for updates",
              [](TSettingsReadContext& c, std::u16string_view section, std::u16string_view k) {
                // A missing key counts as weekly.
                const std::u16string value = c.ReadString(section, k, TXWeekly);
                std::uint8_t frequency = 0;
                // The network-copy test comes first, so a network installation always gets 3. On a
                // local one "monthly" in any case gives 2, and an unknown word gives 0.
                if (c.NetworkCopy() || EqualIgnoringCase(value, TXNever)) {
                  frequency = 3;
                } else if (EqualIgnoringCase(value, TXWeekly)) {
                  frequency = 1;
                } else if (EqualIgnoringCase(value, TXMonthly)) {
                  frequency = 2;
                }
                c.Store().SetUpdateCheckFrequency(frequency);
              },
              [](const S& s) -> std::optional<std::u16string> {
                // Frequency 0, or any number other than 1 to 3, is shown as an empty string.
                switch (s.GetUpdateCheckFrequency()) {
                  case 1:
                    return std::u16string(TXWeekly);
                  case 2:
                    return std::u16string(TXMonthly);
                  case 3:
                    return std::u16string(TXNever);
                  default:
                    return std::u16string();
                }
              }),
          IntegerKey(u"interface language", 0,
                     StoreDirect(&S::GetChosenLanguageInterface, &S::SetChosenLanguageInterface)),
          // A network copy reads it from NETWORK (default "URL"), a local
          // installation from GENERAL (default "CHM"). Other values leave the
          // mode.
          CustomKey(
              u"help access",
              [](TSettingsReadContext& c, std::u16string_view section, std::u16string_view k) {
                // On a network copy the value comes from the NETWORK section under the same key
                // name, and the section passed in is not read.
                const std::u16string value = c.NetworkCopy() ? c.ReadString(u"NETWORK", k, u"URL")
                                                             : c.ReadString(section, k, u"CHM");
                // At most one of the two tests matches. Any other value leaves the stored help
                // mode unchanged.
                if (EqualIgnoringCase(value, u"CHM")) c.Store().SetTXHelpAccessMode(0);
                if (EqualIgnoringCase(value, u"URL")) c.Store().SetTXHelpAccessMode(1);
              },
              [](const S& s) -> std::optional<std::u16string> {
                // A stored mode other than 0 or 1 gives nullopt instead of a name.
                if (s.GetTXHelpAccessMode() == 0) return u"CHM";
                if (s.GetTXHelpAccessMode() == 1) return u"URL";
                return std::nullopt;
              }),
          BoolKey(u"keep everything simple", true,
                  StoreDirect(&S::GetSettingsSimple, &S::SetSettingsSimple)),
          BoolKey(u"remember screen position", true,
                  startup.Field(&TStartupOptions::remember_screen_position)),
          BoolKey(u"restore last file", false, startup.Field(&TStartupOptions::restore_last_file)),
          BoolKey(u"show help automatically", false,
                  startup.Field(&TStartupOptions::show_help_automatically)),
          with_menu_item(BoolKey(u"show toolbar", false, toolbar), kMenuItemToolbar, toolbar),
          with_menu_item(BoolKey(u"show statusbar", true, statusbar), kMenuItemStatusbar,
                         statusbar),
          IntegerKey(u"show percentages in columns", 0,
                     StoreDirect(&S::GetDisplayWordsPerMillion, &S::SetDisplayWordsPerMillion)),
          CustomKey(
              u"open or save format",
              [](TSettingsReadContext& c, std::u16string_view section, std::u16string_view k) {
                // Only 0 to 6 are stored; a number outside that range leaves the option as it was.
                const std::int32_t value = c.ReadInteger(section, k, 0);
                if (value >= 0 && value <= 6)
                  c.Store().SetOpenAndSaveDialogOption(static_cast<std::uint8_t>(value));
              },
              [](const S& s) -> std::optional<std::u16string> {
                return ToU16(s.GetOpenAndSaveDialogOption());
              }),
          UnusedKey(u"never warn about slow network read", u"false"),
      }};
}

// ---- The character-gram tool ---------------------------------------------------

TSettingsSection CharGrams() {
  // The accessor reads and writes the whole character-gram record. The maxima default to
  // 2147483647, the largest 32-bit signed integer.
  const auto g = StoreRecord(&S::GetCharGramSettings, &S::SetCharGramSettings);
  using R = TCharGramSettings;
  // The section's name comes from the tool's section name rather than from a literal.
  return {ToolSectionName(kToolCharGrams),
          {
              BoolKey(u"omit chargrams with few contexts", true, g.Field(&R::omit_few_contexts)),
              IntegerKey(u"min. freq.", 1, g.Field(&R::min_frequency)),
              IntegerKey(u"max. freq.", 2147483647, g.Field(&R::max_frequency)),
              IntegerKey(u"min. texts", 1, g.Field(&R::min_texts)),
              IntegerKey(u"max. texts", 2147483647, g.Field(&R::max_texts)),
              IntegerKey(u"min. characters", 3, g.Field(&R::min_characters)),
              IntegerKey(u"max. characters", 3, g.Field(&R::max_characters)),
              IntegerKey(u"min. context occurrences", 3, g.Field(&R::min_context_occurrences)),
              IntegerKey(u"max. context words", 20, g.Field(&R::max_context_words)),
              BoolKey(u"word-initial", true, g.Field(&R::word_initial)),
              BoolKey(u"word-medial", true, g.Field(&R::word_medial)),
              BoolKey(u"word-final", true, g.Field(&R::word_final)),
              BoolKey(u"include punctuation", false, g.Field(&R::include_punctuation)),
              BoolKey(u"include digits", false, g.Field(&R::include_digits)),
              BoolKey(u"ignore word-positions", false, g.Field(&R::ignore_word_positions)),
          }};
}

// ---- TXSPANLINK --------------------------------------------------------------------

// "name,threshold,name,threshold...": the procedures named are switched on
// with their thresholds and every other one off. A pair whose threshold is
// empty or not a number is skipped, as is a name that is not a relationship
// name.
void ReadSpanlinkProcedures(TSettingsReadContext& c, std::u16string_view section,
                            std::u16string_view k) {
  // A missing key switches on only the specific mutual-information measure, with threshold 3.0.
  const std::u16string value =
      c.ReadString(section, k, std::u16string(TXSpecificMutualInfo) + u",3.0");
  // Starts from the stored checks so that their other fields survive, and switches every procedure
  // off before the list is applied.
  TSpanlinkMutualChecks checks = c.Store().GetSpanlinkMutualChecks();
  checks.procedure_on.fill(false);
  const std::vector<std::u16string> items = SplitAt(value, u',');
  // Items are taken in pairs, and an odd last item has no threshold and is ignored: with five
  // items, only the first two pairs are used.
  for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
    const std::optional<int> measure = MutualInfoChoiceOfName(items[i]);
    const std::optional<double> threshold = ParseFloat(items[i + 1]);
    // A pair with an unknown name or a threshold that is not a number is skipped, so its procedure
    // stays off.
    if (!measure || !threshold) continue;
    // MutualInfoChoiceOfName's result indexes both arrays directly, so it must be below their
    // size.
    checks.procedure_on[static_cast<std::size_t>(*measure)] = true;
    checks.thresholds[static_cast<std::size_t>(*measure)] = *threshold;
  }
  // The whole record goes back to the store in one set.
  c.Store().SetSpanlinkMutualChecks(checks);
}

std::optional<std::u16string> ShowSpanlinkProcedures(const S& s) {
  const TSpanlinkMutualChecks checks = s.GetSpanlinkMutualChecks();
  std::u16string out;
  // Only switched-on procedures are written, in measure order, as name,threshold pairs that the
  // reader splits back. With none on, the result is an empty string, which holds no pair.
  for (int m = 0; m < kMeasureCount; ++m) {
    if (!checks.procedure_on[static_cast<std::size_t>(m)]) continue;
    if (!out.empty()) out += u',';
    out += MutualInfoChoices(m) + u',' + RealText(checks.thresholds[static_cast<std::size_t>(m)]);
  }
  return out;
}

TSettingsSection Spanlink() {
  // Two records are reached here: the display settings and the mutual checks. The checks record is
  // also what ReadSpanlinkProcedures reads and writes whole.
  const auto settings = StoreRecord(&S::GetSpanlinkSettings, &S::SetSpanlinkSettings);
  const auto checks = StoreRecord(&S::GetSpanlinkMutualChecks, &S::SetSpanlinkMutualChecks);
  const auto separator = settings.Field(&TSpanlinkSettings::clipboard_separator);
  return {u"TXSPANLINK",
          {
              BoolKey(u"show spanlinks as tree", true,
                      settings.Field(&TSpanlinkSettings::show_as_tree)),
              BoolKey(u"always show spanlinks by frequency", true,
                      settings.Field(&TSpanlinkSettings::by_frequency)),
              // Written with the escapes of markers ("\t" a tab): a tab or space
              // written as such would be trimmed away, so an empty value gives
              // the default, a tab.
              CustomKey(
                  u"separator for copying to clipboard",
                  [separator](TSettingsReadContext& c, std::u16string_view section,
                              std::u16string_view k) {
                    // EncodedCRLFTAB turns the written escapes into real characters before the
                    // empty test, so "\t" stores a tab.
                    std::u16string value = EncodedCRLFTAB(c.ReadString(section, k, u""));
                    if (value.empty()) value = u"\t";
                    separator.set(c.Store(), value);
                  },
                  [separator](const S& s) -> std::optional<std::u16string> {
                    // The separator is shown in escaped form, so a tab or line break survives
                    // being written and trimmed.
                    return EncodedCRLFTABToReadableStr(separator.get(s));
                  }),
              CustomKey(u"spanlink procedures and thresholds", ReadSpanlinkProcedures,
                        ShowSpanlinkProcedures),
              BoolKey(u"process all words in spanlink", false,
                      checks.Field(&TSpanlinkMutualChecks::process_all_words)),
          }};
}

// ---- MEDIA FILES -----------------------------------------------------------------------

constexpr std::array<std::u16string_view, 3> kMediaLocationMethods = {u"tag", u"text filename",
                                                                      u"lookup table"};

TSettingsSection Media() {
  // The accessor reads and writes the whole media-markers record, and each key below changes one
  // field of it.
  const auto m = StoreRecord(&S::GetMediaMarkers, &S::SetMediaMarkers);
  using R = TMediaMarkers;
  const auto folder = m.Field(&R::media_folder);
  const auto method = m.Field(&R::location_method);
  const auto extensions = m.Field(&R::extensions);
  return {
      u"MEDIA FILES",
      {
          RealKey(u"media files grow/shrink by", 2.0, m.Field(&R::grow_shrink_by)),
          IntegerKey(u"media default duration", 10, m.Field(&R::default_duration)),
          StringKey(u"marker of start of filename", u"", m.Field(&R::filename_start_marker)),
          NameKey(u"media file containing lookup table", u"", m.Field(&R::lookup_table_file)),
          // Checked and created as a folder is, but kept whatever the check
          // says.
          CustomKey(
              u"media folder",
              [folder](TSettingsReadContext& c, std::u16string_view section,
                       std::u16string_view k) {
                // The default is the user-folder placeholder plus "download".
                const std::u16string name =
                    c.ReadName(section, k, std::u16string(kUserFolderPlaceholder) + u"download");
                (void)c.FolderAccepted(name);
                // The name goes into the record, and then the same value, read back from the
                // store, goes to the download-media-folder setting, so both hold it.
                folder.set(c.Store(), name);
                c.Store().SetDownloadMediaFolder(folder.get(c.Store()));
              },
              [folder](const S& s) -> std::optional<std::u16string> { return folder.get(s); }),
          CustomKey(
              u"media filename location method",
              [method](TSettingsReadContext& c, std::u16string_view section,
                       std::u16string_view k) {
                // A missing key gives "tag", which matches neither test below and so gives 0.
                const std::u16string value = c.ReadString(section, k, u"tag");
                std::uint8_t found = 0;
                // "lookup table" is tested before "text filename". Both are whole,
                // case-insensitive matches, so at most one succeeds; any other text gives 0.
                if (EqualIgnoringCase(value, kMediaLocationMethods[2])) found = 2;
                if (EqualIgnoringCase(value, kMediaLocationMethods[1])) found = 1;
                method.set(c.Store(), found);
              },
              [method](const S& s) -> std::optional<std::u16string> {
                const std::uint8_t value = method.get(s);
                // A stored number of 3 or more has no name and gives nullopt.
                if (value >= kMediaLocationMethods.size()) return std::nullopt;
                return std::u16string(kMediaLocationMethods[value]);
              }),
          StringKey(u"marker of duration", u"+", m.Field(&R::duration_marker)),
          StringKey(u"marker of where to start playing", u"+", m.Field(&R::start_playing_marker)),
          // Comma-separated; each item loses a leading '*' and is trimmed;
          // empty items are skipped; the store keeps at most six of at most
          // ten characters.
          CustomKey(
              u"media filename extensions",
              [extensions](TSettingsReadContext& c, std::u16string_view section,
                           std::u16string_view k) {
                std::vector<std::u16string> found;
                for (std::u16string item :
                     SplitAt(c.ReadString(section, k, u".mp3,.wav,.mp4"), u',')) {
                  // Only one '*' is removed, and only when it comes first before trimming: "*.mp3"
                  // gives ".mp3", but " *.mp3" keeps its star after the trim.
                  if (!item.empty() && item.front() == u'*') item.erase(0, 1);
                  item = std::u16string(Trimmed(item));
                  if (!item.empty()) found.push_back(item);
                }
                extensions.set(c.Store(), found);
              },
              [extensions](const S& s) -> std::optional<std::u16string> {
                // Extensions are joined with bare commas, which the reader splits and trims back.
                std::u16string out;
                for (const std::u16string& e : extensions.get(s)) {
                  if (!out.empty()) out += u',';
                  out += e;
                }
                return out;
              }),
      }};
}

// ---- PRINTING -------------------------------------------------------------------------

TSettingsSection Printing() {
  // The accessor reads and writes the whole printer record. Units, orientation and colour mode are
  // fields of it that the keys below convert to and from letters or booleans.
  const auto p = StoreRecord(&S::GetPrinterInfo, &S::SetPrinterInfo);
  using R = TPrinterInfo;
  const auto black_and_white = p.Field(&R::black_and_white);
  const auto confirm = p.Field(&R::confirm_printing);
  const auto landscape = p.Field(&R::landscape);
  const auto units = p.Field(&R::units);
  // A margin's default is the default margin in the units just read.
  const auto margin = [units](std::u16string key, TStoreValue<double> value) {
    return CustomKey(
        std::move(key),
        [units, value](TSettingsReadContext& c, std::u16string_view section,
                       std::u16string_view k) {
          // The default margin is taken in the units just stored, so a missing margin after units
          // "I" gets the inch default.
          value.set(c.Store(), c.ReadFloat(section, k, DefaultPrintMargin(units.get(c.Store()))));
        },
        [value](const S& s) -> std::optional<std::u16string> { return RealText(value.get(s)); });
  };
  // The header and footer default to the ones in force.
  const auto current_text = [](std::u16string key, TStoreValue<std::u16string> value) {
    return CustomKey(
        std::move(key),
        [value](TSettingsReadContext& c, std::u16string_view section, std::u16string_view k) {
          // The header or footer in force is passed as the default, so a missing key keeps it.
          value.set(c.Store(), c.ReadString(section, k, value.get(c.Store())));
        },
        [value](const S& s) -> std::optional<std::u16string> { return value.get(s); });
  };
  return {
      u"PRINTING",
      {
          CustomKey(
              u"in colour",
              [black_and_white](TSettingsReadContext& c, std::u16string_view section,
                                std::u16string_view k) {
                // The file holds "in colour" while the record keeps black_and_white, so both
                // directions invert. A missing key means colour, and so black_and_white false.
                black_and_white.set(c.Store(), !c.ReadBool(section, k, true));
              },
              [black_and_white](const S& s) -> std::optional<std::u16string> {
                return BoolText(!black_and_white.get(s));
              }),
          CustomKey(
              u"confirm printing",
              [confirm](TSettingsReadContext& c, std::u16string_view section,
                        std::u16string_view k) {
                // A missing key gives true.
                const bool value = c.ReadBool(section, k, true);
                confirm.set(c.Store(), value);
                // The value goes both to the record and to the store's separate print-confirmation
                // setting, so the two agree after reading.
                c.Store().SetPrintConfirmation(value);
              },
              [confirm](const S& s) -> std::optional<std::u16string> {
                return BoolText(confirm.get(s));
              }),
          CustomKey(
              u"print orientation",
              [landscape](TSettingsReadContext& c, std::u16string_view section,
                          std::u16string_view k) {
                // Only a first letter of L in any case means landscape: "Landscape" gives true,
                // and a missing key ("P") gives portrait.
                landscape.set(c.Store(), FirstLetterUpper(c.ReadString(section, k, u"P")) == u'L');
              },
              [landscape](const S& s) -> std::optional<std::u16string> {
                return landscape.get(s) ? u"L" : u"P";
              }),
          CustomKey(
              u"print units",
              [units](TSettingsReadContext& c, std::u16string_view section, std::u16string_view k) {
                const char16_t letter = FirstLetterUpper(c.ReadString(section, k, u"C"));
                units.set(c.Store(), letter == u'I'   ? kPrintUnitsInches
                                     : letter == u'P' ? kPrintUnitsPoints
                                                      : kPrintUnitsCentimetres);
              },
              [units](const S& s) -> std::optional<std::u16string> {
                // Any stored units other than inches or points are written as "C".
                switch (units.get(s)) {
                  case kPrintUnitsInches:
                    return u"I";
                  case kPrintUnitsPoints:
                    return u"P";
                  default:
                    return u"C";
                }
              }),
          margin(u"print left margin", p.Field(&R::left_margin)),
          margin(u"print right margin", p.Field(&R::right_margin)),
          margin(u"print top margin", p.Field(&R::top_margin)),
          margin(u"print bottom margin", p.Field(&R::bottom_margin)),
          current_text(u"print header", p.Field(&R::header)),
          current_text(u"print footer", p.Field(&R::footer)),
      }};
}

// ---- COLOURS -------------------------------------------------------------------------

// A colour named in the colour table; an empty or unknown name leaves it.
TSettingsKey ColourKey(std::u16string key, TStoreValue<ColourRef> value) {
  return CustomKey(
      std::move(key),
      [value](TSettingsReadContext& c, std::u16string_view section, std::u16string_view k) {
        // The lookup yields no colour for an empty or unknown name, and then nothing is set.
        if (const auto colour = ColourOfAMyColourArrayName(c.ReadString(section, k, u"")))
          value.set(c.Store(), *colour);
      },
      [value](const S& s) -> std::optional<std::u16string> {
        std::u16string name = MyColourArrayNameOf(value.get(s));
        if (name.empty()) return std::nullopt;  // a colour no name has
        return name;
      });
}

// A percentage colour: read only when the colour in force is not 0.
TSettingsKey PercentColourKey(std::u16string key, std::size_t range) {
  // The value reaches one slot of the percentage colour ranges. The setter copies the whole array,
  // changes that slot and writes the array back.
  const TStoreValue<ColourRef> value =
      StoreVia<ColourRef>([range](const S& s) { return s.GetPercentColourRanges()[range]; },
                          [range](S& s, const ColourRef& v) {
                            PercentColourRanges colours = s.GetPercentColourRanges();
                            colours[range] = v;
                            s.SetPercentColourRanges(colours);
                          });
  TSettingsKey colour = ColourKey(std::move(key), value);
  // Wraps the colour key's reader in a test of the stored colour, while showing stays as ColourKey
  // made it.
  const TSettingsKey::Reader read = colour.read;
  colour.read = [read, value](TSettingsReadContext& c, std::u16string_view section,
                              std::u16string_view k) {
    // A slot whose stored colour is 0 is never read from the file, so it stays 0 whatever the key
    // says.
    if (value.get(c.Store()) != 0) read(c, section, k);
  };
  return colour;
}

// Holds the key name of each word-handling item, indexed by item number. Its size is
// kWordHandlingItems, so the number of names must match the number of items.
constexpr std::array<std::u16string_view, kWordHandlingItems> kWordHandlingKeys = {
    u"tags",
    u"search word",
    u"main sort word",
    u"second sort word",
    u"third sort word",
    u"context word",
    u"deleted",
    u"most frequent collocate",
    u"viewing texts keywords",
    u"viewing texts",
    u"timeline hits line",
    u"timeline hits blob",
    u"timeline quantity line",
    u"timeline quantity blob",
    u"timeline quantity fill",
    u"timeline year divider",
    u"timeline horiz divider",
    u"sort_triangle",
    u"wont_fit",
};

// Pairs each typeface word with its bit. The same table is used for reading, by substring search,
// and for showing, in this order.
constexpr std::array<std::pair<std::u16string_view, std::uint8_t>, 4> kTypefaceWords = {{
    {u"bold", kTypefaceBold},
    {u"italics", kTypefaceItalics},
    {u"underline", kTypefaceUnderline},
    {u"strikeout", kTypefaceStrikeout},
}};

// "typeface,typeface,colour,colour,colour,colour": a typeface is the set of
// the words bold, italics, underline and strikeout it contains; a colour is
// a name of the colour table (empty or unknown: left as it is). Items that
// are not there leave their part as it is.
TSettingsKey WordHandlingKey(int item) {
  return CustomKey(
      std::u16string(kWordHandlingKeys[static_cast<std::size_t>(item)]),
      [item](TSettingsReadContext& c, std::u16string_view section, std::u16string_view k) {
        const std::u16string value = c.ReadString(section, k, u"");
        // A blank value changes neither typefaces nor colours.
        if (Trimmed(value).empty()) return;
        const std::vector<std::u16string> parts = SplitAt(value, u',');
        // Typefaces fill the first kWordHandlingTypefaces parts. A word counts anywhere in the
        // part, so "Bold Italics" sets both bits, and a part that is present but empty sets 0,
        // which clears that typeface.
        for (std::size_t i = 0; i < parts.size() && i < kWordHandlingTypefaces; ++i) {
          const std::u16string lower = ToLowerSimple(parts[i]);
          std::uint8_t bits = 0;
          for (const auto& [word, bit] : kTypefaceWords)
            if (lower.find(word) != std::u16string::npos)
              bits = static_cast<std::uint8_t>(bits | bit);
          c.Store().SetWordHandlingTypeface(item, static_cast<int>(i), bits);
        }
        // Colour parts follow the typeface parts. An unknown or empty name leaves its colour
        // unchanged.
        for (std::size_t i = kWordHandlingTypefaces;
             i < parts.size() && i < kWordHandlingTypefaces + kWordHandlingColours; ++i) {
          if (const auto colour = ColourOfAMyColourArrayName(parts[i]))
            c.Store().SetWordHandlingColour(item, static_cast<int>(i - kWordHandlingTypefaces),
                                            *colour);
        }
      },
      [item](const S& s) -> std::optional<std::u16string> {
        const TWordHandlingLook look = s.GetWordHandling(item);
        std::u16string out;
        // Each typeface is written as space-separated words followed by a comma, and the colours
        // follow, comma-separated. The part positions therefore match what the reader expects.
        for (int t = 0; t < kWordHandlingTypefaces; ++t) {
          std::u16string words;
          for (const auto& [word, bit] : kTypefaceWords) {
            if ((look.typefaces[static_cast<std::size_t>(t)] & bit) == 0) continue;
            if (!words.empty()) words += u' ';
            words += word;
          }
          out += words + u',';
        }
        for (int k = 0; k < kWordHandlingColours; ++k) {
          if (k > 0) out += u',';
          // A colour with no name gives an empty part, which the reader leaves unchanged.
          out += MyColourArrayNameOf(look.colours[static_cast<std::size_t>(k)]);
        }
        return out;
      });
}

TSettingsSection Colours() {
  // Two records are reached here: the ruler/plot/word-cloud colours and the word-cloud settings.
  // The shape is a field of the second.
  const auto ruler =
      StoreRecord(&S::GetRulerPlotWordCloudFeatures, &S::SetRulerPlotWordCloudFeatures);
  const auto cloud = StoreRecord(&S::GetWordCloudSettings, &S::SetWordCloudSettings);
  using R = TRulerPlotWordCloudFeatures;
  const auto shape = cloud.Field(&TWordCloudSettings::background_shape);

  TSettingsSection colours{
      u"COLOURS",
      {
          // The style's position among the display styles (a name not among
          // them gives 7); every colour goes back to the style's defaults.
          CustomKey(
              u"general colour style",
              [](TSettingsReadContext& c, std::u16string_view section, std::u16string_view k) {
                // A missing key gives the silver-and-yellow style name.
                const std::u16string value = c.ReadString(section, k, TX_TMSStyleSilverAndYellow);
                // A name that is not a display style falls back to kDefaultTMSOfficeStyle.
                c.Store().SetTMSOfficeStyle(
                    DisplayStyleOfName(value).value_or(kDefaultTMSOfficeStyle));
                // Every colour is reset to the style's defaults. Because this is the section's
                // first key, the colour keys read after it override those defaults; moved later,
                // it would wipe them.
                c.Store().ResetToDefaultColours();
              },
              [](const S& s) -> std::optional<std::u16string> {
                return DisplayStyleName(s.GetTMSOfficeStyle());
              }),
          IntegerKey(u"ruler divisions", 8, ruler.Field(&R::divisions), {.min = 2}),
          ColourKey(u"plot marks", ruler.Field(&R::plot_marks)),
          ColourKey(u"ruler marks", ruler.Field(&R::ruler_marks)),
          ColourKey(u"margins", ruler.Field(&R::margins)),
          ColourKey(u"wordcloud shapes", ruler.Field(&R::wordcloud_shapes)),
          ColourKey(u"wordcloud window", ruler.Field(&R::wordcloud_window)),
          ColourKey(u"matched", ruler.Field(&R::matched)),
          ColourKey(u"joined", ruler.Field(&R::joined)),
          ColourKey(u"marked head", ruler.Field(&R::marked_head)),
          ColourKey(u"marked member", ruler.Field(&R::marked_member)),
          PercentColourKey(u"percentages 0-33", 0),
          PercentColourKey(u"percentages 34-67", 1),
          PercentColourKey(u"percentages 68-85", 2),
          PercentColourKey(u"percentages 86-100", 3),
          // Rectangle 1, rounded rectangle 2, circle 0, anything else 3 (none).
          // Missing, it keeps the shape in force.
          CustomKey(
              u"word cloud background shape",
              [shape](TSettingsReadContext& c, std::u16string_view section, std::u16string_view k) {
                // Builds the name of the shape in force to serve as the default, so a missing key
                // keeps the shape. Shapes without a name give "", which maps back to none.
                const auto name_of = [](std::uint8_t value) -> std::u16string {
                  switch (value) {
                    case kCloudShapeCircle:
                      return std::u16string(TXCircle);
                    case kCloudShapeRectangle:
                      return std::u16string(TXRectangle);
                    case kCloudShapeRoundedRectangle:
                      return std::u16string(TXRoundedRectangle);
                    default:
                      return u"";
                  }
                };
                const std::u16string value =
                    c.ReadString(section, k, name_of(shape.get(c.Store())));
                // Each test is a whole, case-insensitive match, so at most one succeeds; any other
                // text gives kCloudShapeNone.
                std::uint8_t found = kCloudShapeNone;
                if (EqualIgnoringCase(value, TXRectangle)) found = kCloudShapeRectangle;
                if (EqualIgnoringCase(value, TXRoundedRectangle))
                  found = kCloudShapeRoundedRectangle;
                if (EqualIgnoringCase(value, TXCircle)) found = kCloudShapeCircle;
                shape.set(c.Store(), found);
              },
              [shape](const S& s) -> std::optional<std::u16string> {
                // Any shape other than the three named ones, including none, is written as an
                // empty string.
                switch (shape.get(s)) {
                  case kCloudShapeCircle:
                    return std::u16string(TXCircle);
                  case kCloudShapeRectangle:
                    return std::u16string(TXRectangle);
                  case kCloudShapeRoundedRectangle:
                    return std::u16string(TXRoundedRectangle);
                  default:
                    return u"";
                }
              }),
          BoolKey(u"word clouds frequency coloured", true,
                  cloud.Field(&TWordCloudSettings::frequency_coloured)),
          BoolKey(u"background filled", true, cloud.Field(&TWordCloudSettings::background_filled)),
      }};
  // The word-handling keys are appended after the fixed keys, one for each item in item order, so
  // they are read last.
  for (int item = 0; item < kWordHandlingItems; ++item)
    colours.keys.push_back(WordHandlingKey(item));
  return colours;
}

// ---- FOLDERS ------------------------------------------------------------------------

// A tool's default folder: a name, checked as a folder; an accepted folder
// goes to the store.
TSettingsKey ToolFolderKey(std::u16string key, int tool) {
  // The key name is used twice: as the key in the file and, after the user-folder placeholder, as
  // the default folder's name.
  return CustomKey(
      key,
      [tool, key](TSettingsReadContext& c, std::u16string_view section, std::u16string_view k) {
        const std::u16string folder =
            c.ReadName(section, k, std::u16string(kUserFolderPlaceholder) + key);
        // A rejected folder leaves the tool's stored default folder as it was.
        if (c.FolderAccepted(folder)) c.Store().SetDefaultFolder(tool, folder);
      },
      [tool](const S& s) -> std::optional<std::u16string> { return s.GetDefaultFolder(tool); });
}

TSettingsSection Folders() {
  TSettingsSection folders{
      u"FOLDERS",
      {
          CustomKey(
              std::u16string(TXTexts),
              [](TSettingsReadContext& c, std::u16string_view section, std::u16string_view k) {
                // The default is the user-folder placeholder plus "text".
                const std::u16string folder =
                    c.ReadName(section, k, std::u16string(kUserFolderPlaceholder) + u"text");
                if (LoggingOn()) Log("texts folder is " + ToUtf8(folder));
                // A rejected folder changes neither the aligner folder nor the text folder.
                if (!c.FolderAccepted(folder)) return;
                // An accepted text folder also becomes the aligner's default folder. The aligner
                // key is read right after it, so an accepted aligner value replaces it.
                c.Store().SetDefaultFolder(kToolAligner, folder);
                c.Store().SetDefaultTextFolder(folder);
              },
              [](const S& s) -> std::optional<std::u16string> { return s.GetDefaultTextFolder(); }),
          ToolFolderKey(ToolName(kToolAligner), kToolAligner),
      }};
  // The other four tools' folder keys follow, in this order.
  for (int tool : {kToolConcordance, kToolKeyWords, kToolWordList, kToolCharGrams})
    folders.keys.push_back(ToolFolderKey(ToolName(tool), tool));
  return folders;
}

// ---- TAGS ---------------------------------------------------------------------------------

TSettingsSection Tags() {
  return {
      u"TAGS",
      {
          // Only a span above 9 is taken.
          CustomKey(
              u"tag search span",
              [](TSettingsReadContext& c, std::u16string_view section, std::u16string_view k) {
                // A missing key gives 200. A span of 9 or less leaves the stored span as it was.
                const std::int32_t span = c.ReadInteger(section, k, 200);
                if (span > 9) c.Store().SetIgnoreTagsSpan(span);
              },
              [](const S& s) -> std::optional<std::u16string> {
                return ToU16(s.GetIgnoreTagsSpan());
              }),
          CustomKey(
              u"tag treament",
              [](TSettingsReadContext& c, std::u16string_view section, std::u16string_view k) {
                // A missing key gives the standard treatment's name, and the text read is
                // converted to a treatment by StringToWordListTagTreatment.
                c.Store().SetTagTreatment(StringToWordListTagTreatment(
                    c.ReadString(section, k, WordListTagTreatmentToString(kTagTreatmentStandard))));
              },
              [](const S& s) -> std::optional<std::u16string> {
                std::u16string name = WordListTagTreatmentToString(s.GetTagTreatment());
                // A treatment without a name gives nullopt instead of an empty value.
                if (name.empty()) return std::nullopt;
                return name;
              }),
          // Tagged texts written as word/TAG ("slash") or word_TAG
          // ("underscore"): each word is read with its tag.
          CustomKey(
              u"tagged text form",
              [](TSettingsReadContext& c, std::u16string_view section, std::u16string_view k) {
                // A missing key gives "none". After trimming, the match is exact and
                // case-sensitive, so "Slash" gives separator 0.
                const std::u16string value = c.ReadString(section, k, u"none");
                const std::u16string_view form = Trimmed(value);
                c.Store().SetTaggedTextSeparator(form == u"slash"        ? u'/'
                                                 : form == u"underscore" ? u'_'
                                                                         : char16_t{0});
              },
              [](const S& s) -> std::optional<std::u16string> {
                // Any separator other than '/' or '_', including 0, is written as "none".
                switch (s.GetTaggedTextSeparator()) {
                  case u'/':
                    return u"slash";
                  case u'_':
                    return u"underscore";
                  default:
                    return u"none";
                }
              }),
          CustomKey(
              std::u16string(TXTagsToIgnore),
              [](TSettingsReadContext& c, std::u16string_view section, std::u16string_view k) {
                // A missing key gives "<*>", and the value is trimmed before it is converted.
                c.Store().SetIgnoreTags(
                    StringToIgnoreTag_Type(Trimmed(c.ReadString(section, k, u"<*>"))));
              },
              [](const S& s) -> std::optional<std::u16string> {
                return IgnoreTag_TypeToString(s.GetIgnoreTags());
              }),
          BoolKey(u"tags to ignore activated", true,
                  StoreDirect(&S::GetClearingDefaultMarkup, &S::SetClearingDefaultMarkup)),
          BoolKey(
              u"decode entities in all texts", false,
              StoreDirect(&S::GetDecodingEntitiesInAllTexts, &S::SetDecodingEntitiesInAllTexts)),
          // Headers are cut whenever this marker is set; "cut HTML/XML/SGML
          // header" is read after a non-empty marker and not used.
          CustomKey(
              u"HTML/XML/SGML header end",
              [](TSettingsReadContext& c, std::u16string_view section, std::u16string_view k) {
                // An empty marker leaves the stored header end as it was and skips reading the cut
                // key.
                std::u16string marker = c.ReadString(section, k, u"");
                if (marker.empty()) return;
                c.Store().SetEndOfTextHeader(std::move(marker));
                (void)c.ReadBool(section, u"cut HTML/XML/SGML header", true);
              },
              [](const S& s) -> std::optional<std::u16string> { return s.GetEndOfTextHeader(); }),
          // Tag files named here are not used: the tag lists come from their
          // temporary files.
          UnusedKey(u"tags to exclude filename", u""),
          UnusedKey(u"tags to translate filename", u""),
          UnusedKey(std::u16string(TXFilename), u""),
      }};
}

// ---- TEXT CHARACTERISTICS ---------------------------------------------------------------

TSettingsKey MarkerKey(std::u16string key, int number, std::u16string default_value) {
  // Builds a key for one standard text marker, chosen by number. The text read is decoded with
  // EncodedCRLFTAB, so escapes such as "\t" become real characters.
  return CustomKey(
      std::move(key),
      [number, default_value](TSettingsReadContext& c, std::u16string_view section,
                              std::u16string_view k) {
        c.Store().SetStandardTextMarkers(number,
                                         EncodedCRLFTAB(c.ReadString(section, k, default_value)));
      },
      [number](const S& s) -> std::optional<std::u16string> {
        const TTextMarker marker = s.GetStandardTextMarker(number);
        // An automatic marker is shown as "auto" instead of its text. Any other marker is shown in
        // escaped form.
        if (marker.automatic) return u"auto";
        return EncodedCRLFTABToReadableStr(marker.text);
      });
}

TSettingsSection TextCharacteristics() {
  return {
      u"TEXT CHARACTERISTICS",
      {
          MarkerKey(u"end of sentence marker", 15, u"auto"),
          MarkerKey(u"start of sentence marker", 14, u""),
          MarkerKey(u"start of heading marker", 18, u""),
          MarkerKey(u"end of heading marker", 19, u""),
          MarkerKey(u"start of paragraph marker", 16, u""),
          MarkerKey(u"end of paragraph marker", 17, u""),
          MarkerKey(u"start of section marker", 20, u""),
          MarkerKey(u"end of section marker", 21, u""),
          CustomKey(
              u"default text file specifications",
              [](TSettingsReadContext& c, std::u16string_view section, std::u16string_view k) {
                // An empty value leaves the stored text specifications as they were.
                std::u16string specs = c.ReadString(section, k, u"");
                if (!specs.empty()) c.Store().SetDefaultTextSpecs(std::move(specs));
              },
              [](const S& s) -> std::optional<std::u16string> { return s.GetDefaultTextSpecs(); }),
          // Symbols that count as word characters inside words (at most 10):
          // "'" joins "don't" into one word.
          StringKey(
              u"symbols treated as characters", u"",
              StoreVia<std::u16string>(
                  [](const S& s) { return s.GetTextSettings().symbols_as_characters; },
                  [](S& s, const std::u16string& v) { s.SetTextSettingsSymbolsAsCharacters(v); })),
      }};
}

}  // namespace

void AddGeneralSections(std::vector<TSettingsSection>& sections) {
  // These nine sections are read in this order, before the tool and advanced groups.
  sections.push_back(General());
  sections.push_back(CharGrams());
  sections.push_back(Spanlink());
  sections.push_back(Media());
  sections.push_back(Printing());
  sections.push_back(Colours());
  sections.push_back(Folders());
  sections.push_back(Tags());
  sections.push_back(TextCharacteristics());
}

}  // namespace tx
