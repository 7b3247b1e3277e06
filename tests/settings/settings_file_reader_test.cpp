/*
 * Tests ReadSettingsFile, which reads an INI-style settings file into a TSettingsStore. The
 * fixture makes a temporary user folder, writes the text as the settings file there, and reads it
 * with its own store and a test environment. That environment records every dialog the reader
 * raises and gives a set answer to each. Most tests compare the store, or single values from it,
 * with what the rules require. Table cases start from a fresh store so each sees only its own
 * file. Later tests cover folder and index-file resolution, logging, and DescribeSettings, whose
 * text must read back into an equal store. The last test checks that a file with very many
 * sections is read in linear time.
 */
#include "settings/settings_file_reader.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "base/file_util.h"
#include "base/log.h"
#include "base/utf16.h"
#include "settings/settings_store.h"
#include "settings_test_environment.h"
#include "suite/corekit1/settings_conversions.h"
#include "suite/corekit1/string_safety_limit.h"
#include "suite/corekit1/tools.h"

namespace tx {
namespace {

// A user folder with (or without) a settings file in it, read into a store
// of the test's own.
class SettingsFileReaderTest : public ::testing::Test {
 protected:
  // fTemp is declared before fFolder and fFolder before fFile, so each initialiser can use the one
  // before it. The user folder is created at once so that Read can write the settings file into
  // it.
  SettingsFileReaderTest() : fFolder(fTemp.Folder() + u"user/"), fFile(fFolder + u"textorin7.ini") {
    ForceDirectories(fFolder);
  }

  // Each call overwrites the file, so a second Read in one test sees only its own text. Neither
  // fStore nor fEnv is reset here, so tests that loop reset them themselves.
  TSettingsFileRead Read(std::u16string_view ini_text) {
    WriteTextFile(fFile, ini_text);
    return ReadSettingsFile(fFile, fStore, fEnv);
  }
  // The user folder with a name appended.
  std::u16string InUserFolder(std::u16string_view name) const {
    // Plain concatenation works because fFolder keeps its trailing delimiter.
    return fFolder + std::u16string(name);
  }

  TTempFolder fTemp;
  std::u16string fFolder;  // the settings file's folder, trailing delimiter included
  std::u16string fFile;
  TSettingsStore fStore;
  TTestSettingsEnvironment fEnv;
};

// ---- Where the file is, and the defaults ---------------------------------------

TEST_F(SettingsFileReaderTest, WithoutASettingsFileEveryDefaultStays) {
  // Nothing was written, so the file does not exist at this point.
  const TSettingsFileRead read = ReadSettingsFile(fFile, fStore, fEnv);
  EXPECT_FALSE(read.found);
  EXPECT_EQ(read.file_name, fFile);
  EXPECT_EQ(read.file_read, u"");

  // Only the user folder may differ from a fresh store: a missing file changes nothing else.
  TSettingsStore expected;
  expected.SetUserReadWriteFolder(fFolder);  // where the file would be
  EXPECT_EQ(fStore, expected);
  // Nothing was created either.
  EXPECT_FALSE(FolderExists(InUserFolder(u"text")));
  // fEnv.asked lists the dialogs raised, and none may be raised when there is no file.
  EXPECT_TRUE(fEnv.asked.empty());
}

// An empty settings file gives every key its written default. The store's
// own defaults are those same defaults, so the store is unchanged except
// where a key's rule or a folder's resolution changes the value.
TEST_F(SettingsFileReaderTest, AnEmptySettingsFileGivesTheWrittenDefaults) {
  // An empty text still counts as a found file, so every key goes through its rule with its
  // written default.
  const TSettingsFileRead read = Read(u"");
  EXPECT_TRUE(read.found);
  EXPECT_EQ(read.file_read, fFile);

  TSettingsStore expected;
  expected.SetUserReadWriteFolder(fFolder);
  // "characters to save" is never below 3000.
  TConcSettingsRec32 conc = expected.GetConcSaveRec();
  conc.characters_to_save = 3000;
  expected.SetConcSaveRec(conc);
  // Folder and file names are resolved in the user folder; folders are
  // created.
  for (int tool : {kToolWordList, kToolConcordance, kToolKeyWords, kToolCharGrams, kToolAligner})
    expected.SetDefaultFolder(tool, InUserFolder(ToolName(tool)));
  expected.SetDefaultTextFolder(InUserFolder(u"text"));
  expected.SetDownloadMediaFolder(InUserFolder(u"download"));
  // The media folder follows the download folder when both take their defaults.
  TMediaMarkers media = expected.GetMediaMarkers();
  media.media_folder = InUserFolder(u"download");
  expected.SetMediaMarkers(media);
  expected.SetWordListIndexFilename(InUserFolder(u"index_file.tokens"));
  // The toolbar setting unchecks its menu item.
  expected.SetMenuItemChecked(81, false);
  EXPECT_EQ(fStore, expected);

  // Only a few of the created folders are checked here, one per kind of default.
  for (const char16_t* folder : {u"text", u"download", u"WordList", u"Alignex"}) {
    SCOPED_TRACE(ToUtf8(folder));
    EXPECT_TRUE(FolderExists(InUserFolder(folder)));
  }
  // The string safety limit is global state outside the store, set by the reader; with the key
  // absent it is 5000.
  EXPECT_EQ(StringSafetyLimit(), 5000);
}

// An unreadable file is handled like a missing one: found stays false and only the user folder is
// set.
TEST_F(SettingsFileReaderTest, AnUnreadableSettingsFileCountsAsMissing) {
  // A folder of the settings file's name cannot be read as a file.
  ForceDirectories(fFile);
  const TSettingsFileRead read = ReadSettingsFile(fFile, fStore, fEnv);
  EXPECT_FALSE(read.found);
  TSettingsStore expected;
  expected.SetUserReadWriteFolder(fFolder);
  EXPECT_EQ(fStore, expected);
}

// ---- Keys and their rules ---------------------------------------------------------

// One settings file text and what it must give. `prepare` sets the store up
// before reading (to see that a rule leaves a value alone).
struct KeyCase {
  // Shown in SCOPED_TRACE when a check fails.
  const char* name;
  std::u16string ini;
  // May be empty; RunCases then reads into a fresh store as it is.
  std::function<void(TSettingsStore&)> prepare;
  // Receives the store after the read, so it sees the prepared values together with the file's
  // effect.
  std::function<void(const TSettingsStore&)> check;
};

// For each case: reset the store, run prepare, read the text, run check. The store must be the one
// that read writes into, or check would see nothing of the file. read's result is not used.
void RunCases(const std::vector<KeyCase>& cases,
              const std::function<TSettingsFileRead(const std::u16string&)>& read,
              TSettingsStore& store) {
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The reset keeps one case's values from leaking into the next; the environment is not reset.
    store = TSettingsStore{};
    if (c.prepare) c.prepare(store);
    read(c.ini);
    c.check(store);
  }
}

TEST_F(SettingsFileReaderTest, KeyRulesAsWritten) {
  // Where prepare sets a value, the case shows a rule that leaves it alone. A tag search span of 5
  // keeps the prepared 123, while 10 replaces it. For extensions, lst without a dot and the
  // four-letter .list are ignored, while .LST is stored as .lst. Keyword sort takes the name
  // Keyness as 6, and otherwise goes by first letter in either case, after leading spaces.
  const std::vector<KeyCase> cases = {
      {"tag search span 5 leaves the span", u"[TAGS]\ntag search span=5\n",
       [](TSettingsStore& s) { s.SetIgnoreTagsSpan(123); },
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetIgnoreTagsSpan(), 123); }},
      {"tag search span 10 sets it", u"[TAGS]\ntag search span=10\n",
       [](TSettingsStore& s) { s.SetIgnoreTagsSpan(123); },
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetIgnoreTagsSpan(), 10); }},
      {"extension lst is ignored", u"[WORDLIST]\ndefault extension=lst\n",
       [](TSettingsStore& s) { s.SetToolExtension(0, u".old"); },
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetToolExtension(0), u".old"); }},
      {"extension .list is ignored", u"[WORDLIST]\ndefault extension=.list\n",
       [](TSettingsStore& s) { s.SetToolExtension(0, u".old"); },
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetToolExtension(0), u".old"); }},
      {"extension .LST gives .lst", u"[WORDLIST]\ndefault extension=.LST\n",
       [](TSettingsStore& s) { s.SetToolExtension(0, u".old"); },
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetToolExtension(0), u".lst"); }},
      {"extension with a delimiter is ignored", u"[CONCORDANCE]\ndefault extension=./..\n", nullptr,
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetToolExtension(1), u".cnc"); }},
      {"missing extension gives the default", u"",
       [](TSettingsStore& s) { s.SetToolExtension(2, u".old"); },
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetToolExtension(2), u".kws"); }},
      {"database extension", u"[KEYWORDS]\ndefault database extension=.KDX\n", nullptr,
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetKWDBExtension(), u".kdx"); }},
      {"keyword sort default leaves the sort", u"", [](TSettingsStore& s) { s.SetKwSort(4); },
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetKwSort(), 4); }},
      {"keyword sort Keyness is sort 6", u"[KEYWORDS]\nkeyword sort=Keyness\n",
       [](TSettingsStore& s) { s.SetKwSort(0); },
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetKwSort(), 6); }},
      {"keyword sort by first letter C", u"[KEYWORDS]\nkeyword sort=corpus freq\n", nullptr,
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetKwSort(), 5); }},
      {"keyword sort by first letter a", u"[KEYWORDS]\nkeyword sort= alphabetical\n", nullptr,
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetKwSort(), 0); }},
      {"keyword sort by first letter T", u"[KEYWORDS]\nkeyword sort=Text\n", nullptr,
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetKwSort(), 4); }},
      {"characters to save 1000 is kept as 3000", u"[CONCORDANCE]\ncharacters to save=1000\n",
       nullptr,
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetConcSaveRec().characters_to_save, 3000); }},
      {"characters to save 5000 stays", u"[CONCORDANCE]\ncharacters to save=5000\n", nullptr,
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetConcSaveRec().characters_to_save, 5000); }},
      {"open or save format 7 leaves it", u"[GENERAL]\nopen or save format=7\n",
       [](TSettingsStore& s) { s.SetOpenAndSaveDialogOption(3); },
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetOpenAndSaveDialogOption(), 3); }},
      {"open or save format 6 sets it", u"[GENERAL]\nopen or save format=6\n", nullptr,
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetOpenAndSaveDialogOption(), 6); }},
      {"timeline delicacy 12 leaves it", u"[ADVANCED]\ntimeline date delicacy=12\n",
       [](TSettingsStore& s) { s.SetTimeLinePlotBase(2); },
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetTimeLinePlotBase(), 2); }},
      {"ruler divisions below 2 become 2", u"[COLOURS]\nruler divisions=1\n", nullptr,
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetRulerPlotWordCloudFeatures().divisions, 2); }},
      {"update checks by name", u"[GENERAL]\ncheck for updates=Monthly\n", nullptr,
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetUpdateCheckFrequency(), 2); }},
      {"update checks never", u"[GENERAL]\ncheck for updates=never\n", nullptr,
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetUpdateCheckFrequency(), 3); }},
      {"update checks unknown", u"[GENERAL]\ncheck for updates=daily\n", nullptr,
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetUpdateCheckFrequency(), 0); }},
      {"help access URL", u"[GENERAL]\nhelp access=URL\n", nullptr,
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetTXHelpAccessMode(), 1); }},
      {"help access other leaves it", u"[GENERAL]\nhelp access=PDF\n",
       [](TSettingsStore& s) { s.SetTXHelpAccessMode(1); },
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetTXHelpAccessMode(), 1); }},
      {"toolbar and status bar check their menu items",
       u"[GENERAL]\nshow toolbar=true\nshow statusbar=false\n", nullptr,
       [](const TSettingsStore& s) {
         // Menu item 81 follows show toolbar and item 80 follows show statusbar; show toolbar also
         // lands in the startup options.
         EXPECT_TRUE(s.GetMenuItemChecked(81));
         EXPECT_FALSE(s.GetMenuItemChecked(80));
         EXPECT_TRUE(s.GetStartupOptions().show_toolbar);
       }},
      {"the misspelt tag treatment key", u"[TAGS]\ntag treament=tags only\n", nullptr,
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetTagTreatment(), 3); }},
      {"correctly spelt tag treatment key is not read", u"[TAGS]\ntag treatment=tags only\n",
       nullptr, [](const TSettingsStore& s) { EXPECT_EQ(s.GetTagTreatment(), 1); }},
      {"tagged text form slash", u"[TAGS]\ntagged text form = slash \n", nullptr,
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetTaggedTextSeparator(), u'/'); }},
      {"tagged text form underscore", u"[TAGS]\ntagged text form=underscore\n", nullptr,
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetTaggedTextSeparator(), u'_'); }},
      {"tagged text form none clears it", u"[TAGS]\ntagged text form=none\n",
       [](TSettingsStore& s) { s.SetTaggedTextSeparator(u'/'); },
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetTaggedTextSeparator(), 0); }},
      {"tagged text form unknown is none", u"[TAGS]\ntagged text form=pipe\n", nullptr,
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetTaggedTextSeparator(), 0); }},
      {"tags to ignore", u"[TAGS]\ntags to ignore= [*],{*} \n", nullptr,
       [](const TSettingsStore& s) {
         // Each pattern fills one slot, with its opening character at index i and its closing one
         // at i + 6. So [*] gives '[' at 0 and ']' at 6, {*} gives '{' at 1 and '}' at 7, and slot
         // 2 stays 0. The value is trimmed before it is split.
         const DefaultTagChars tags = s.GetIgnoreTags();
         EXPECT_EQ(tags[0], u'[');
         EXPECT_EQ(tags[6], u']');
         EXPECT_EQ(tags[1], u'{');
         EXPECT_EQ(tags[7], u'}');
         EXPECT_EQ(tags[2], 0);
       }},
      {"header end", u"[TAGS]\nHTML/XML/SGML header end=</teiHeader>\n", nullptr,
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetEndOfTextHeader(), u"</teiHeader>"); }},
      {"markers decode line ends",
       u"[TEXT CHARACTERISTICS]\nend of paragraph marker=\\r\\n\\r\\n\n"
       u"end of sentence marker=</s>\n",
       nullptr,
       [](const TSettingsStore& s) {
         // The text escapes \r and \n become control characters, so \\r\\n\\r\\n gives four
         // characters in marker 17. Marker 15, the sentence end, is stored as written and stops
         // being automatic.
         EXPECT_EQ(s.GetStandardTextMarker(17).text, u"\r\n\r\n");
         EXPECT_FALSE(s.GetStandardTextMarker(15).automatic);
         EXPECT_EQ(s.GetStandardTextMarker(15).text, u"</s>");
       }},
      {"a long marker is cut to 101 characters",
       u"[TEXT CHARACTERISTICS]\nstart of section marker=" + std::u16string(150, u'x') + u"\n",
       nullptr,
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetStandardTextMarker(20).text.size(), 101u); }},
      {"search words are trimmed and cut",
       u"[CONCORDANCE]\nsearch word=" + std::u16string(90, u'w') +
           u"\ncontext word=  in spite of \n",
       nullptr,
       [](const TSettingsStore& s) {
         // The 90-character search word keeps its first 80, and the context word loses the spaces
         // at both ends but keeps those inside.
         EXPECT_EQ(s.GetConcSaveRec().search_word, std::u16string(80, u'w'));
         EXPECT_EQ(s.GetConcSaveRec().context_word, u"in spite of");
       }},
      {"concordance sort names", u"[CONCORDANCE]\nconcordance sort=l1, FILE ,nonsense\n", nullptr,
       [](const TSettingsStore& s) {
         // Names fill the sort slots in order, trimmed and in any case: L1 is code 4 and FILE is
         // 13. The unknown third name leaves slot 2 at its default, and a named slot is wanted.
         const auto sort = s.GetConcSaveRec().sort;
         EXPECT_EQ(sort[0].code, 4);
         EXPECT_EQ(sort[1].code, 13);
         EXPECT_EQ(sort[2].code, kDefaultConcSort[2].code);  // unknown: left
         EXPECT_TRUE(sort[0].wanted && sort[1].wanted);
       }},
      {"empty concordance sort gives the default", u"[CONCORDANCE]\nconcordance sort=\n",
       [](TSettingsStore& s) {
         // Slot 0 is changed first so the check can show that an empty value puts the whole
         // default sort back.
         TConcSettingsRec32 conc = s.GetConcSaveRec();
         conc.sort[0] = {20, false, true};
         s.SetConcSaveRec(conc);
       },
       [](const TSettingsStore& s) { EXPECT_EQ(s.GetConcSaveRec().sort, kDefaultConcSort); }},
      {"concordance display options",
       u"[CONCORDANCE]\ndefault concordance display=Sentence only,hide heading tags\n", nullptr,
       [](const TSettingsStore& s) {
         // Sentence only sets 0x08 in the display mask and hide heading tags sets 0x08 in the hide
         // mask.
         EXPECT_EQ(s.GetConcSaveRec().display_options, 0x08);
         EXPECT_EQ(s.GetConcSaveRec().hide_options, 0x08);
       }},
      {"list files", u"[WORDLIST]\nstop list file=%USER_FOLDER%stop.txt\nmatch list file=\n",
       nullptr,
       [](const TSettingsStore& s) {
         // The stop list file sets the word list's (0, 2) slot: wanted, with %USER_FOLDER%
         // replaced by the user folder. The empty match list file leaves (0, 1) unwanted, and the
         // same slot of tool 1 is not touched.
         EXPECT_TRUE(s.GetLemmaMatchStopWanted(0, 2));
         EXPECT_TRUE(s.GetLemmaMatchStopFilename(0, 2).ends_with(u"/user/stop.txt"));
         EXPECT_FALSE(s.GetLemmaMatchStopWanted(0, 1));
         EXPECT_FALSE(s.GetLemmaMatchStopWanted(1, 2));
       }},
      {"column keys",
       u"[WORDLIST]\nshow Dispersion column=false\nshow % column=false\n"
       u"[KEYWORDS]\nshow Log_R column=no\n[CONCORDANCE]\nshow Date column=0\n",
       nullptr,
       [](const TSettingsStore& s) {
         // Column names map to per-tool indexes. In the word list, Dispersion is 6 and % is 3, and
         // the % key also clears the second % column, 5, while 4 between them stays on. Log_R in
         // keywords is 9 and Date in concordance is 14. false, no and 0 are all read as false.
         EXPECT_FALSE(s.GetDefaultColumns(0, 6));
         EXPECT_FALSE(s.GetDefaultColumns(0, 3));
         EXPECT_FALSE(s.GetDefaultColumns(0, 5));  // the second "%" column
         EXPECT_TRUE(s.GetDefaultColumns(0, 4));
         EXPECT_FALSE(s.GetDefaultColumns(2, 9));
         EXPECT_FALSE(s.GetDefaultColumns(1, 14));
       }},
      {"spanlink procedures",
       u"[TXSPANLINK]\nspanlink procedures and thresholds=Dice,0.5,log likelihood,6.63,T score,\n",
       nullptr,
       [](const TSettingsStore& s) {
         // Names and thresholds alternate. T score at the end has no threshold after it and is not
         // switched on, and MI, which is not named, stays off.
         const TSpanlinkMutualChecks checks = s.GetSpanlinkMutualChecks();
         EXPECT_TRUE(checks.procedure_on[kMeasureDice]);
         EXPECT_DOUBLE_EQ(checks.thresholds[kMeasureDice], 0.5);
         EXPECT_TRUE(checks.procedure_on[kMeasureLogLikelihood]);
         EXPECT_DOUBLE_EQ(checks.thresholds[kMeasureLogLikelihood], 6.63);
         EXPECT_FALSE(checks.procedure_on[kMeasureT]);   // no threshold: skipped
         EXPECT_FALSE(checks.procedure_on[kMeasureMI]);  // not named: off
       }},
      {"clipboard separator", u"[TXSPANLINK]\nseparator for copying to clipboard=;\n", nullptr,
       [](const TSettingsStore& s) {
         // A one-character value is kept as it is, as a string.
         EXPECT_EQ(s.GetSpanlinkSettings().clipboard_separator, u";");
       }},
      {"media files",
       u"[MEDIA FILES]\nmedia filename extensions=*.ogg, *.flac ,,.mp3\n"
       u"media filename location method=Lookup Table\nmarker of duration=" +
           std::u16string(20, u'd') + u"\n",
       nullptr,
       [](const TSettingsStore& s) {
         // The list is split on commas, each item trimmed, empty items dropped and leading stars
         // removed: *.ogg gives .ogg, " *.flac " gives .flac, .mp3 stays. Lookup Table is method
         // 2, and the 20-character duration marker is cut to its first 10.
         const TMediaMarkers m = s.GetMediaMarkers();
         EXPECT_EQ(m.extensions, (std::vector<std::u16string>{u".ogg", u".flac", u".mp3"}));
         EXPECT_EQ(m.location_method, 2);
         EXPECT_EQ(m.duration_marker, std::u16string(10, u'd'));
       }},
      {"printing",
       u"[PRINTING]\nin colour=false\nprint orientation=landscape\nprint units=inches\n"
       u"print top margin=1.5\n",
       nullptr,
       [](const TSettingsStore& s) {
         // in colour=false is stored as black_and_white. A margin that is not written takes the
         // default for the units read, 0.75 for inches.
         const TPrinterInfo p = s.GetPrinterInfo();
         EXPECT_TRUE(p.black_and_white);
         EXPECT_TRUE(p.landscape);
         EXPECT_EQ(p.units, kPrintUnitsInches);
         EXPECT_DOUBLE_EQ(p.top_margin, 1.5);
         EXPECT_DOUBLE_EQ(p.left_margin, 0.75);  // the default margin in inches
       }},
      {"colours",
       u"[COLOURS]\ngeneral colour style=terminal\nplot marks=dark red\nmatched=no such colour\n"
       u"word cloud background shape=Rectangle\n"
       u"search word=bold italics,underline,Blue,,Yellow\n",
       nullptr,
       [](const TSettingsStore& s) {
         // terminal is style 11, and an unknown colour name for matched gives kColourGreen. In
         // search word, the first two items are typefaces: bold italics in one item sets both
         // flags, and underline is the second. The remaining three are colours, and the empty one
         // leaves white in place.
         EXPECT_EQ(s.GetTMSOfficeStyle(), 11);
         EXPECT_EQ(s.GetRulerPlotWordCloudFeatures().plot_marks, 0x00008Bu);
         EXPECT_EQ(s.GetRulerPlotWordCloudFeatures().matched, kColourGreen);
         EXPECT_EQ(s.GetWordCloudSettings().background_shape, kCloudShapeRectangle);
         const TWordHandlingLook look = s.GetWordHandling(1);
         EXPECT_EQ(look.typefaces[0], kTypefaceBold | kTypefaceItalics);
         EXPECT_EQ(look.typefaces[1], kTypefaceUnderline);
         EXPECT_EQ(look.colours[0], kColourBlue);
         EXPECT_EQ(look.colours[1], kColourWhite);  // empty: left
         EXPECT_EQ(look.colours[2], kColourYellow);
       }},
      {"an unknown style is style 7 and resets the colours",
       u"[COLOURS]\ngeneral colour style=plaid\n",
       [](TSettingsStore& s) {
         // Both values are set away from their defaults so the check can show that the unknown
         // style reset them.
         s.SetTMSOfficeStyle(2);
         s.SetWordHandlingColour(3, 0, kColourRed);
       },
       [](const TSettingsStore& s) {
         // plaid is not a known style name, so style 7 is used and the word-handling colours go
         // back to black.
         EXPECT_EQ(s.GetTMSOfficeStyle(), 7);
         EXPECT_EQ(s.GetWordHandling(3).colours[0], kColourBlack);
       }},
      {"percentage colours are read after the style's reset",
       u"[COLOURS]\npercentages 0-33=Red\npercentages 34-67=Blue\n",
       [](TSettingsStore& s) {
         // Values that are no colours, so that a missing reset or a missing key read would show.
         s.SetPercentColourRanges({0, 1, 2, 3});
       },
       [](const TSettingsStore& s) {
         // The style's reset puts the defaults back before the keys are read.
         EXPECT_EQ(s.GetPercentColourRanges()[0], kColourRed);
         EXPECT_EQ(s.GetPercentColourRanges()[1], kColourBlue);
       }},
      {"menu shortcuts", u"[ADVANCED]\nmenu shortcuts=Ctrl+S:Save (12), F5:Run (7),nonsense\n",
       [](TSettingsStore& s) { s.SetMenuShortcut(3, u"Ctrl+Q"); },
       [](const TSettingsStore& s) {
         // Each item is shortcut:caption (menu index). nonsense has no index and is skipped. A
         // shortcut set before reading but not written in the file, here index 3, is cleared.
         EXPECT_EQ(s.GetMenuShortcut(12), u"Ctrl+S");
         EXPECT_EQ(s.GetMenuShortcut(7), u"F5");
         EXPECT_EQ(s.GetMenuShortcut(3), u"");  // back to its default
       }},
      {"convert options",
       u"[ADVANCED]\nconvert text files confirm each one=true\nconvert text files other=1\n",
       nullptr,
       [](const TSettingsStore& s) {
         // Each true key ORs its flag into one options value; 1 counts as true.
         EXPECT_EQ(s.GetConvertTextFileOptions(), kConvertConfirmEach | kConvertOther);
       }},
      {"proxy port as text", u"[ADVANCED]\nproxy port=8080\nproxy server=proxy.example.org\n",
       nullptr,
       [](const TSettingsStore& s) {
         // The port stays text, not a number, and the server is stored as written.
         EXPECT_EQ(s.GetProxySettings().port, u"8080");
         EXPECT_EQ(s.GetProxySettings().server, u"proxy.example.org");
       }},
      {"user filters", u"[ADVANCED]\nuse it to lemmatise in Kwix=true\n", nullptr,
       [](const TSettingsStore& s) {
         // The lemmatise-in-Kwix key sets the user filter at index 1 only.
         EXPECT_TRUE(s.GetUseUserFilter(1));
         EXPECT_FALSE(s.GetUseUserFilter(0));
       }},
      {"thorough statistics",
       u"[INDEXING]\nthorough statistics when index-based concordancing=false\n", nullptr,
       [](const TSettingsStore& s) { EXPECT_TRUE(s.GetConcSaveRec().ignore_text_stats); }},
      {"index settings",
       u"[INDEXING]\nspan=4\nminimum mutual info=2.5\nomit any containing #=false\n", nullptr,
       [](const TSettingsStore& s) {
         // span and omit any containing # land in the index's relationship settings, and minimum
         // mutual info lands as the MI threshold, a float.
         const wordlist_index_settings_rec index = s.GetWordlistIndexSettings();
         EXPECT_EQ(index.relationships.span, 4);
         EXPECT_FLOAT_EQ(index.relationships.thresholds[kMeasureMI], 2.5f);
         EXPECT_FALSE(index.relationships.omit_hash);
       }},
      {"a p value beyond the range of a float is clamped", u"[KEYWORDS]\nmax. p value=1e300\n",
       nullptr,
       [](const TSettingsStore& s) {
         // 1e300 is beyond a float's range, so the stored value is the largest float, not
         // infinity.
         EXPECT_EQ(s.GetKeywordsSettings().max_p_value, std::numeric_limits<float>::max());
       }},
      {"word-list keys land in the store",
       u"[WORDLIST]\nmin. word length=3\nmax. word frequency=900\ncase sensitive wordlisting=yes\n"
       u"no untagged words in word lists=1\nnumbers included in word lists=false\nmax. texts=12\n"
       u"store capitalised words only=true\nzip all results=true\nwidth (print units) of word "
       u"column=4\n",
       nullptr,
       [](const TSettingsStore& s) {
         // These keys go to three places: the word-list record, the text settings (numbers
         // included, max. texts), and single store values. zip all results is set for tool 0 only,
         // and yes and 1 count as true.
         const wordlist_settings_rec wl = s.GetWordlistSettings();
         EXPECT_EQ(wl.min_word_length, 3);
         EXPECT_EQ(wl.max_word_frequency, 900);
         EXPECT_TRUE(wl.case_sensitive);
         EXPECT_TRUE(wl.no_untagged_words);
         EXPECT_FALSE(s.GetTextSettings().numbers_included);
         EXPECT_EQ(s.GetTextSettings().max_texts, 12);
         EXPECT_TRUE(s.GetCutLowCase());
         EXPECT_TRUE(s.GetZipAllResults(0));
         EXPECT_FALSE(s.GetZipAllResults(1));
         EXPECT_EQ(s.GetBaseHeadingsWidth(0), 4);
       }},
  };
  // Each case's text goes through the fixture's Read, into fStore, the same store RunCases resets
  // and checks.
  RunCases(
      cases, [this](const std::u16string& ini) { return Read(ini); }, fStore);
}

// Integers are clamped into the range of the field that keeps them, and
// into the ranges the engine needs, instead of wrapping.
TEST_F(SettingsFileReaderTest, IntegersAreClampedNotWrapped) {
  // get returns long long so that fields of any width compare against one expected type.
  struct ClampCase {
    const char* name;
    std::u16string ini;
    std::function<long long(const TSettingsStore&)> get;
    long long expected;
  };
  // wl, conc and index turn a pointer to a record member into a getter, so a case names only the
  // field. The value is widened before the comparison, so a result that wrapped in its field would
  // show as the wrong number.
  const auto wl = [](auto member) {
    return
        [member](const TSettingsStore& s) -> long long { return s.GetWordlistSettings().*member; };
  };
  const auto conc = [](auto member) {
    return [member](const TSettingsStore& s) -> long long { return s.GetConcSaveRec().*member; };
  };
  const auto index = [](auto member) {
    return [member](const TSettingsStore& s) -> long long {
      return s.GetWordlistIndexSettings().*member;
    };
  };
  const auto divisions = [](const TSettingsStore& s) -> long long {
    return s.GetWordListDispersionDivisions();
  };
  using W = wordlist_settings_rec;
  using C = TConcSettingsRec32;
  using I = wordlist_index_settings_rec;
  // Each value is clamped into its own range. For example, min. word frequency 256 gives 255 and
  // -1 gives 0. Max. word length has a floor of 2, and dispersion divisions stay within 1 to 254.
  // A horizon of 60 or 65536 gives 50 and -2 gives 0, and cluster sizes stay within 1 to 101.
  const ClampCase cases[] = {
      {"min. word frequency 256", u"[WORDLIST]\nmin. word frequency=256",
       wl(&W::min_word_frequency), 255},
      {"min. word frequency -1", u"[WORDLIST]\nmin. word frequency=-1", wl(&W::min_word_frequency),
       0},
      {"max. word length 300", u"[WORDLIST]\nmax. word length=300", wl(&W::max_word_length), 255},
      {"max. word length 1", u"[WORDLIST]\nmax. word length=1", wl(&W::max_word_length), 2},
      {"max. word length 0", u"[WORDLIST]\nmax. word length=0", wl(&W::max_word_length), 2},
      {"min. word length 256", u"[WORDLIST]\nmin. word length=256", wl(&W::min_word_length), 255},
      {"type/token basis 0", u"[WORDLIST]\ntype/token basis=0", wl(&W::type_token_basis), 1},
      {"type/token basis 70000", u"[WORDLIST]\ntype/token basis=70000", wl(&W::type_token_basis),
       32767},
      {"min. texts 40000", u"[WORDLIST]\nmin. texts=40000", wl(&W::min_texts), 32767},
      {"dispersion divisions 255", u"[WORDLIST]\ndispersion divisions=255", divisions, 254},
      {"dispersion divisions 65537", u"[WORDLIST]\ndispersion divisions=65537", divisions, 254},
      {"dispersion divisions 0", u"[WORDLIST]\ndispersion divisions=0", divisions, 1},
      {"dispersion divisions -3", u"[WORDLIST]\ndispersion divisions=-3", divisions, 1},
      {"collocate horizons 60,-2", u"[CONCORDANCE]\ncollocate horizons=60,-2",
       conc(&C::collocate_horizon_left), 50},
      {"collocate horizons 60,-2 right", u"[CONCORDANCE]\ncollocate horizons=60,-2",
       conc(&C::collocate_horizon_right), 0},
      {"context horizons 65536,3", u"[CONCORDANCE]\ncontext horizons=65536,3",
       conc(&C::context_horizon_left), 50},
      {"cluster sizes 0-500", u"[CONCORDANCE]\ncluster sizes=0-500", conc(&C::min_cluster_size), 1},
      {"cluster sizes 0-500 largest", u"[CONCORDANCE]\ncluster sizes=0-500",
       conc(&C::max_cluster_size), 101},
      {"index cluster sizes 3-70000", u"[WORDLIST]\ncluster sizes=3-70000",
       index(&I::max_cluster_size), 101},
      {"min. collocate length 300", u"[CONCORDANCE]\nmin. collocate length=300",
       conc(&C::min_collocate_length), 255},
      {"min. collocate frequency 70000", u"[CONCORDANCE]\nmin. collocate frequency=70000",
       conc(&C::min_collocate_frequency), 65535},
      {"characters to save 70000", u"[CONCORDANCE]\ncharacters to save=70000",
       conc(&C::characters_to_save), 65535},
      {"min. keywords frequency -40000", u"[KEYWORDS]\nmin. keywords frequency=-40000",
       [](const TSettingsStore& s) -> long long {
         return s.GetKeywordsSettings().min_kw_frequency;
       },
       -32768},
      {"show percentages in columns 300", u"[GENERAL]\nshow percentages in columns=300",
       [](const TSettingsStore& s) -> long long { return s.GetDisplayWordsPerMillion(); }, 255},
  };
  // A fresh store per case, so a clamp from an earlier case cannot hide a failure.
  for (const ClampCase& c : cases) {
    SCOPED_TRACE(c.name);
    fStore = TSettingsStore{};
    Read(c.ini);
    // The ini texts have no final newline, so the last line is read without one.
    EXPECT_EQ(c.get(fStore), c.expected);
  }
}

// A horizons or cluster-size value whose parts are not whole numbers shows
// the two-numbers message and keeps the numbers read before the faulty part.
TEST_F(SettingsFileReaderTest, FaultyHorizonsAndClusterSizes) {
  // message says whether exactly one warning dialog is expected.
  struct PairCase {
    const char* name;
    std::u16string value;
    bool message;
    int left;
    int right;
  };
  // A faulty part is stored as 0, and so is every part after it: x,7 gives 0 and 0. A value with
  // no comma, like 7 8, is not read at all: both sides keep the store's default 5 and no warning
  // appears.
  const PairCase cases[] = {
      {"good", u"3,4", false, 3, 4},         {"spaces", u" 3 , 4 ", false, 3, 4},
      {"second faulty", u"7,x", true, 7, 0}, {"first faulty", u"x,7", true, 0, 0},
      {"empty second", u"7,", true, 7, 0},   {"no comma leaves them", u"7 8", false, 5, 5},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.name);
    fStore = TSettingsStore{};
    // Cleared so each case counts only its own dialog.
    fEnv.asked.clear();
    Read(u"[CONCORDANCE]\ncollocate horizons=" + c.value + u"\n");
    EXPECT_EQ(fStore.GetConcSaveRec().collocate_horizon_left, c.left);
    EXPECT_EQ(fStore.GetConcSaveRec().collocate_horizon_right, c.right);
    // ASSERT, so that asked[0] is never read when no dialog was recorded.
    ASSERT_EQ(fEnv.asked.size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(fEnv.asked[0].kind, DialogKind::kWarning);
      EXPECT_NE(fEnv.asked[0].text.find(u"collocate horizons"), std::u16string::npos);
    }
  }
  fStore = TSettingsStore{};
  // The same rule holds for cluster sizes, whose parts are split on '-'.
  Read(u"[CONCORDANCE]\ncluster sizes=4-x\n");
  EXPECT_EQ(fStore.GetConcSaveRec().min_cluster_size, 4);
  EXPECT_EQ(fStore.GetConcSaveRec().max_cluster_size, 1);  // 0, clamped to the smallest size
}

// ---- Names and folders ----------------------------------------------------------------

TEST_F(SettingsFileReaderTest, IndexFileNames) {
  struct IndexCase {
    const char* name;
    std::u16string value;
    std::u16string expected;  // relative to the user folder
  };
  // A name without an extension gains .tokens, and an empty value gives the default name in the
  // user folder.
  const IndexCase cases[] = {
      {"no extension gains .tokens", u"%USER_FOLDER%idx/corpus", u"idx/corpus.tokens"},
      {"an extension stays", u"%USER_FOLDER%idx/corpus.tok", u"idx/corpus.tok"},
      {"empty takes the default", u"", u"index_file.tokens"},
  };
  // Every case starts from a fresh store, but the files and folders made by earlier cases stay on
  // disk.
  for (const IndexCase& c : cases) {
    SCOPED_TRACE(c.name);
    fStore = TSettingsStore{};
    Read(u"[INDEXING]\nindex filename=" + c.value + u"\n");
    EXPECT_EQ(fStore.GetWordListIndexFilename(), InUserFolder(c.expected));
  }
  // The folder of the name is created.
  EXPECT_TRUE(FolderExists(InUserFolder(u"idx")));

  // A relative name has no valid folder: the store keeps its name.
  fStore = TSettingsStore{};
  // A name set before the read, to show that the relative name below is refused rather than
  // stored.
  fStore.SetWordListIndexFilename(u"/kept.tokens");
  Read(u"[INDEXING]\nindex filename=relative/name\n");
  EXPECT_EQ(fStore.GetWordListIndexFilename(), u"/kept.tokens");
}

// An empty folder named like the index file is removed only when the user
// agrees; without a host to answer, nothing is removed and the index file
// name is set empty.
TEST_F(SettingsFileReaderTest, AnEmptyFolderInPlaceOfTheIndexFile) {
  // The path the default-named index file would have, made here as a folder.
  const std::u16string folder = InUserFolder(u"index_file.tokens");
  // index_file has no extension, so .tokens is added and the name resolves to the folder made
  // above.
  const std::u16string ini = u"[INDEXING]\nindex filename=%USER_FOLDER%index_file\n";

  ForceDirectories(folder);
  // fEnv gives the default answer, no, to the confirmation it is asked.
  Read(ini);  // headless: the default answer, no
  ASSERT_EQ(fEnv.asked.size(), 1u);
  EXPECT_EQ(fEnv.asked[0].kind, DialogKind::kConfirmation);
  EXPECT_NE(fEnv.asked[0].text.find(u"wrongly created by an earlier version"),
            std::u16string::npos);
  EXPECT_TRUE(FolderExists(folder));
  // Declined: the folder stays and the index file name is set empty.
  EXPECT_EQ(fStore.GetWordListIndexFilename(), u"");

  // Answered yes: the empty folder is removed and the name is kept.
  fEnv.answer = DialogAnswer::kYes;
  Read(ini);
  EXPECT_FALSE(FolderExists(folder));
  EXPECT_EQ(fStore.GetWordListIndexFilename(), folder);

  // A folder with something in it is not offered for removal.
  fEnv.asked.clear();
  WriteTextFile(folder + u"/keep.txt", u"x");
  Read(ini);
  // No dialog is raised for a folder that holds a file, and the name is set empty again.
  EXPECT_TRUE(fEnv.asked.empty());
  EXPECT_TRUE(FileExists(folder + u"/keep.txt"));
  EXPECT_EQ(fStore.GetWordListIndexFilename(), u"");
}

TEST_F(SettingsFileReaderTest, FoldersAreCheckedBeforeTheStoreGetsThem) {
  // One file with a good folder, a relative one, one that cannot be created, and an empty value.
  Read(
      u"[FOLDERS]\ntexts=%USER_FOLDER%my texts\nConcordance=relative/conc\n"
      u"WordList=/proc/no-such-folder/wl\nKeyWords=\n");
  // The texts folder is resolved, created and stored.
  EXPECT_EQ(fStore.GetDefaultTextFolder(), InUserFolder(u"my texts"));
  EXPECT_EQ(fStore.GetDefaultFolder(kToolAligner),
            InUserFolder(u"Alignex"));  // Alignex comes after texts
  EXPECT_TRUE(FolderExists(InUserFolder(u"my texts")));
  // Refused: a relative name, and a folder that cannot be made.
  EXPECT_EQ(fStore.GetDefaultFolder(kToolConcordance),
            TSettingsStore{}.GetDefaultFolder(kToolConcordance));
  EXPECT_EQ(fStore.GetDefaultFolder(kToolWordList),
            TSettingsStore{}.GetDefaultFolder(kToolWordList));
  // An empty value takes the default name.
  EXPECT_EQ(fStore.GetDefaultFolder(kToolKeyWords), InUserFolder(u"KeyWords"));
  // The media folder is kept whatever its check says.
  Read(u"[MEDIA FILES]\nmedia folder=relative/media\n");
  EXPECT_EQ(fStore.GetMediaMarkers().media_folder, u"relative/media");
  EXPECT_EQ(fStore.GetDownloadMediaFolder(), u"relative/media");
}

TEST_F(SettingsFileReaderTest, UserFilterLibrary) {
  // The library name is resolved in the user folder like the folder keys.
  Read(u"[ADVANCED]\nUser .dll filename=%USER_FOLDER%filters/libmine.so\n");
  EXPECT_EQ(fStore.GetUserDLLFileName(), InUserFolder(u"filters/libmine.so"));
  ForceDirectories(InUserFolder(u"afolder"));
  // A name that is an existing folder is refused: the name is set empty.
  Read(u"[ADVANCED]\nUser .dll filename=%USER_FOLDER%afolder\n");
  EXPECT_EQ(fStore.GetUserDLLFileName(), u"");
  EXPECT_TRUE(FolderExists(InUserFolder(u"afolder")));  // never removed
}

TEST_F(SettingsFileReaderTest, LogsWhatItDoes) {
  // The log goes in the temporary folder, outside the user folder the reader works in.
  const std::u16string log_file = fTemp.Folder() + u"reader.log";
  // Logging goes to this file only during the read below, then is turned off so the file can be
  // read whole.
  SetLogFile(ToUtf8(log_file));
  Read(u"[FOLDERS]\nWordList=relative\n[INDEXING]\nindex filename=%USER_FOLDER%x\n");
  SetLogFile("");
  const std::string log = ReadTextFileUtf8(log_file);
  // Each line must appear with its newline. folder relative not found comes from
  // WordList=relative, the texts folder shows its default, and the index name x gains .tokens.
  for (const std::string& line :
       {"ini_file_name now open & being read is " + ToUtf8(fFile),
        std::string("local installation"), std::string("folder relative not found"),
        "texts folder is " + ToUtf8(InUserFolder(u"text")),
        "index file is " + ToUtf8(InUserFolder(u"x.tokens"))}) {
    SCOPED_TRACE(line);
    EXPECT_NE(log.find(line + "\n"), std::string::npos);
  }
}

// ---- Describing the settings in force ---------------------------------------------------

// The description is a settings file: read back, it gives the same store.
TEST_F(SettingsFileReaderTest, TheDescriptionReadsBackToTheSameSettings) {
  // Keys from every section, many set away from their defaults, so the round trip compares more
  // than default values.
  const std::u16string rich =
      u"[GENERAL]\nsave preparsed text files=1\ncheck for updates=monthly\nshow toolbar=1\n"
      u"open or save format=4\nhelp access=URL\n"
      u"[CHARGRAMS]\nmin. characters=2\nword-final=false\n"
      u"[TXSPANLINK]\nseparator for copying to clipboard=\\t|\\t\n"
      u"spanlink procedures and thresholds=MI3,1.25,Z score,2\n"
      u"[MEDIA FILES]\nmedia files grow/shrink by=1.1\nmedia filename extensions=.ogg\n"
      u"media filename location method=text filename\n"
      u"[PRINTING]\nprint units=points\nprint header=Page &p\nin colour=false\n"
      u"[COLOURS]\ngeneral colour style=Steel\nplot marks=Orange\nruler divisions=12\n"
      u"tags=bold,italics strikeout,Red,Lime,Navy,Silver\nword cloud background shape=circle\n"
      u"[FOLDERS]\ntexts=%USER_FOLDER%corpus\n"
      u"[TAGS]\ntag search span=150\ntag treament=words and tags\ntags to ignore=<*>,[*]\n"
      u"HTML/XML/SGML header end=</header>\n"
      u"[TEXT CHARACTERISTICS]\nstart of paragraph marker=\\n\\t\nend of sentence marker=.\n"
      u"default text file specifications=*.txt\n"
      u"[CONCORDANCE]\nsearch word=spite\nconcordance sort=L2,File\n"
      u"default concordance display=cut spaces,hide section tags\ncollocate horizons=4,3\n"
      u"characters to save=4000\nfast minimal processing=1\nshow File column=false\n"
      u"lemma match list file=%USER_FOLDER%lemmas.txt\n"
      u"[KEYWORDS]\nkeyword sort=Alphabetical\nmax. p value=0.001\nmin. log ratio=0.7\n"
      u"reference corpus=%USER_FOLDER%bnc.lst\ndefault database extension=.kdx\n"
      u"[WORDLIST]\nmin. word frequency=2\ndispersion divisions=20\ncluster sizes=3-5\n"
      u"default extension=.wls\nshow Lemmas column=0\n"
      u"[SPLITTER]\nend of text marker=<EOT>\n"
      u"[INDEXING]\nindex filename=%USER_FOLDER%idx/main\nspan=3\nmaximum percent=1.5\n"
      u"[ADVANCED]\nstring loading safety limit=900\nmenu shortcuts=Ctrl+K:Keys (44)\n"
      u"proxy port=3128\nconvert text files in place=1\ntimeline date delicacy=5\n"
      u"collocate script min. files=2\nforce precomposed characters=1\n";
  const TSettingsFileRead read = Read(rich);
  // A copy of the store, to compare with after the store is reset and read again.
  const TSettingsStore first = fStore;
  // A sample of the values read, so that the round trip is not one of
  // defaults only.
  EXPECT_EQ(first.GetKwSort(), 0);
  EXPECT_EQ(first.GetIgnoreTagsSpan(), 150);
  // Escaped \t in the file becomes a real tab on both sides of the bar.
  EXPECT_EQ(first.GetSpanlinkSettings().clipboard_separator, u"\t|\t");
  // Marker 16, start of paragraph, gets its escapes decoded too.
  EXPECT_EQ(first.GetStandardTextMarker(16).text, u"\n\t");
  // L2 gives sort code 3, where L1 gives 4.
  EXPECT_EQ(first.GetConcSaveRec().sort[0].code, 3);
  EXPECT_EQ(first.GetWordListDispersionDivisions(), 20);
  EXPECT_EQ(first.GetMenuShortcut(44), u"Ctrl+K");
  // The read result tells the description which file was read.
  const std::u16string description = DescribeSettings(fStore, read);
  EXPECT_NE(description.find(u"; Settings file: " + fFile), std::u16string::npos);
  EXPECT_NE(description.find(u"\n[WORDLIST]\n"), std::u16string::npos);
  // The key keeps the reader's spelling treament, or the description would not read back.
  EXPECT_NE(description.find(u"\ntag treament = words and tags\n"), std::u16string::npos);

  // A fresh store, so every value after the read comes from the description alone.
  fStore = TSettingsStore{};
  Read(description);
  EXPECT_EQ(fStore, first);
  // A second description equal to the first shows that describing and reading settle on one text.
  EXPECT_EQ(DescribeSettings(fStore, read), description);
}

TEST_F(SettingsFileReaderTest, DescriptionSaysWhereTheFileIs) {
  // The file was never written, so the description says it was not found.
  const std::u16string missing = DescribeSettings(fStore, ReadSettingsFile(fFile, fStore, fEnv));
  EXPECT_NE(missing.find(u"; Settings file: " + fFile + u" (not found"), std::u16string::npos);
  EXPECT_NE(missing.find(u"; User read/write folder: " + fFolder), std::u16string::npos);
  // Default names show the folder the placeholder stands for.
  EXPECT_NE(missing.find(u"media folder = " + InUserFolder(u"download") + u"\n"),
            std::u16string::npos);
  // A default read result means no read happened at all, and the description says so.
  EXPECT_NE(DescribeSettings(fStore, TSettingsFileRead{}).find(u"No settings file has been read"),
            std::u16string::npos);
}

// A settings file of 100 000 short sections (1.5 MB) is read in time linear
// in its size: keys are still found, in a merged section and in the last
// one, and the first occurrence of a key still wins.
TEST_F(SettingsFileReaderTest, ManySectionsAreReadInLinearTime) {
  // This first section is in lower case. The last section, [WORDLIST], merges with it, so the
  // first min. word frequency, 4, wins over the later 9. max. word length 33 is written only in
  // the last section and must still be found.
  std::u16string ini = u"[wordlist]\nmin. word frequency=4\n";
  // Sections S0, S1, and so on, each with one key under a distinct name, all unknown to the
  // reader.
  for (int i = 0; i < 100000; ++i) ini += u"[S" + ToU16(i) + u"]\nkey=" + ToU16(i) + u"\n";
  ini += u"[WORDLIST]\nmin. word frequency=9\nmax. word length=33\n";
  // The text is over 1.5 million UTF-16 units, so the time below measures a file of that size.
  ASSERT_GT(ini.size(), 1500000u);
  // Processor time, not wall time: the figure holds on a loaded machine.
  const std::clock_t start = std::clock();
  EXPECT_TRUE(Read(ini).found);
  // std::clock counts the processor time used by this process since the start mark.
  const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  // Printed so the figure shows in the test output even when the limit is met.
  std::printf("100000 sections read in %.3f s of processor time\n", seconds);
  EXPECT_LT(seconds, 5.0);  // over a minute when each section searched all before it
  EXPECT_EQ(fStore.GetWordlistSettings().min_word_frequency, 4);
  EXPECT_EQ(fStore.GetWordlistSettings().max_word_length, 33);
}

}  // namespace
}  // namespace tx
