/*
 * Checks the report CheckSettingsText gives for a settings text, case by case. Each case names
 * what the reader would skip or change: an unknown section or key, a key before any section, a
 * value that is not a whole number or not true or false, a number out of range, or a key written
 * twice. The report is turned into text and compared with the case's expected lines. An empty
 * report must give an empty string, and keys in any case count as the same key.
 */
#include "settings/settings_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utf16.h"

namespace tx {
namespace {

// Each case: a settings text and the report it must give, line by line.
TEST(SettingsCheckTest, ReportsWhatTheReaderWouldPassOverOrChange) {
  // One table row: the trace name, the UTF-16 settings text, and the expected report lines in
  // order.
  struct Case {
    const char* name;
    const char16_t* text;
    std::vector<std::string> report;  // "line N: message"
  };
  const Case cases[] = {
      {"clean file, comments and any case",
       u"; a comment\n[wordlist]\nMIN. WORD FREQUENCY = 3\n\n",
       {}},
      {"unknown section, its keys not reported one by one",
       u"[WORDLIST]\nmin. word frequency = 2\n[NO SUCH]\na = 1\nb = 2\n",
       {"line 3: unknown section [NO SUCH]: it is not read"}},
      {"unknown key",
       u"[WORDLIST]\nmin word frequency = 2\n",
       {"line 2: unknown key \"min word frequency\" in [WORDLIST]: it is not read"}},
      {"key before any section",
       u"min. word frequency = 2\n[WORDLIST]\n",
       {"line 1: \"min. word frequency\" stands before any section: it is not read"}},
      {"whole number that is not one",
       u"[WORDLIST]\nmin. word frequency = two\n",
       {"line 2: [WORDLIST] min. word frequency = two: is not a whole number: the default 1 "
        "is used"}},
      {"whole number out of the key's range and of its field's",
       u"[WORDLIST]\ndispersion divisions = 300\nmin. word frequency = 1000\n",
       {"line 2: [WORDLIST] dispersion divisions = 300: is out of range (1 to 254): 254 is used",
        "line 3: [WORDLIST] min. word frequency = 1000: is out of range (0 to 255): 255 is used"}},
      {"true or false",
       u"[WORDLIST]\ncase sensitive wordlisting = maybe\n",
       {"line 2: [WORDLIST] case sensitive wordlisting = maybe: is not true or false: the default "
        "false is used"}},
      {"a key written twice, in a section written twice",
       u"[WORDLIST]\nmin. word frequency = 2\n[KEYWORDS]\n[WORDLIST]\nMin. Word Frequency = 5\n",
       {"line 5: \"min. word frequency\" in [WORDLIST] is written again: the value of line 2 is "
        "used"}},
  };
  // All cases run in one test, so a failure in one does not stop the rest.
  for (const Case& c : cases) {
    // Puts the case name on any failure below, since the cases share one test body.
    SCOPED_TRACE(c.name);
    std::string expected;
    // A newline follows every expected line, the last one too, so a case without problems expects
    // the empty string and the line ends are checked as well.
    for (const std::string& line : c.report) expected += line + "\n";
    // Both sides are UTF-8 std::strings, so a mismatch prints as readable text in gtest's output.
    EXPECT_EQ(ToUtf8(SettingsProblemsText(CheckSettingsText(c.text))), expected);
  }
}

}  // namespace
}  // namespace tx
