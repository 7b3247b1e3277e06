// The shared library exports exactly the interface's names: the 43 exports
// and this build's documented extensions, and nothing else.
#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

// Runs nm on the library and collects each name it prints, one per line. The dynamic and
// defined-only options limit the output to symbols the library itself provides, not those it
// imports. If the pipe cannot be opened, the set comes back empty, and the comparison below then
// fails.
std::set<std::string> DefinedDynamicSymbols(const std::string& library) {
  const std::string command = "nm -D --defined-only --format=just-symbols '" + library + "'";
  // The unique_ptr with pclose as its deleter closes the pipe on every return path, including the
  // early return on the next line.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::set<std::string> names;
  if (!pipe) return names;
  char line[4096];
  while (fgets(line, sizeof line, pipe.get()) != nullptr) {
    // fgets keeps the line ending, so trailing LF and CR are trimmed to make each name compare
    // equal to the expected strings.
    std::string name(line);
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
    // Blank lines are skipped so that an empty string never lands in the set.
    if (!name.empty()) names.insert(name);
  }
  return names;
}

// Both sides are sets, so nm's output order does not matter and a name printed twice counts once.
TEST(ExportedSymbolsTest, ExactlyTheInterface) {
  const std::set<std::string> expected = {
      "ReadSettingsAndSetupWindowMessaging",
      "SetProcessMessages",
      "SetProgressShowProc",
      "SetProgressBarPositionProc",
      "SetCurrentTool",
      "StopProcessing",
      "AddAFileToProcess",
      "AddAllFiles",
      "GetFilesToProcessCount",
      "GetAFileToProcess",
      "FreeFilesToProcess",
      "SetupSearchWords",
      "AddASearchWord",
      "LoadSearchWordsFromFile",
      "ClearSearchWords",
      "ComputeWordList",
      "GetWordListDetails",
      "SaveWordList",
      "FreeUpWordlist",
      "ComputeKeyWords",
      "GetKeyWordDetails",
      "SaveKeyWordList",
      "FreeUpKeywords",
      "ComputeConcordance",
      "ComputeConcordanceHits",
      "ComputeAndSaveCollocatesForWholeWordList",
      "GetCollocateDetails",
      "ConcordanceLine",
      "SaveConcordance",
      "FreeUpConc",
      "ComputeWordListIndex",
      "ComputeAndSaveIndexMovingWindow",
      "GetWordlistCount",
      "GetKeyWordlistCount",
      "GetCollocateCount",
      "GetConcordanceCount",
      "SetConcordanceCount",
      "GetSavedWordlistFilename",
      "GetSavedConcordanceFilename",
      "GetSavedKeyWordlistFilename",
      "GetSavedWordlistIndexFilename",
      "GetSavedWordlistIndexMovingWindowFilename",
      "GetReferenceCorpusFilename",
      // Extensions of this build.
      "TX7SetShellMessageProc",
      "TX7GetProgressParams",
      "TX7GetTextPosition",
      "TX7DescribeSettings",
      "TX7CheckSettings",
      "TX7GetWordListFigures",
      "TX7GetWordListDispersion",
      "TX7ApplySettings",
      "TX7GetKeyWordFigures",
      "TX7SetDialogProc",
      "TX7LoadWordList",
      "TX7LoadKeyWords",
      "TX7GetLastError",
      "TX7GetKeyWordWarnings",
      "TX7SetLogFile",
      "TX7GetWordListForms",
      "TX7GetTextsNotReadCount",
      "TX7GetTextNotRead",
      "TX7DescribeResult",
      "TX7DropWordListEntries",
      "TX7SaveOutputFile",
      "TX7AddComputedColumn",
      "TX7GetComputedColumnCount",
      "TX7GetComputedColumnText",
      "TX7GetComputedValue",
      "TX7GetFormulaProblems",
      "TX7AddToWordListIndex",
      "TX7LoadIndexWordList",
      "TX7OpenIndex",
      "TX7CloseIndex",
      "TX7FindInIndex",
      "TX7GetIndexOccurrence",
      "TX7GetIndexSentence",
      "TX7GetIndexTextName",
      "TX7GetIndexFigures",
      "TX7GetConcordanceText",
      "TX7GetConcordanceFileName",
  };
  // Guards the table itself, since 43 + 37 = 80: a name dropped, added, or written twice (which
  // the set would collapse) shows up here before the library is inspected.
  ASSERT_EQ(expected.size(), 43u + 37u);

  // TX_API_LIBRARY is a macro that the build supplies with the library's path.
  std::set<std::string> actual = DefinedDynamicSymbols(TX_API_LIBRARY);
  // Version-script nodes and sanitizer runtimes are not exports of ours.
  std::erase_if(actual, [](const std::string& name) {
    // Names containing '@' (versioned entries), the _init and _fini entry points, and sanitizer
    // runtime prefixes are dropped. This lets a sanitized build compare the same as a plain one.
    return name.starts_with("__asan") || name.starts_with("__ubsan") ||
           name.starts_with("__sanitizer") || name.starts_with("__lsan") ||
           name.find('@') != std::string::npos || name == "_init" || name == "_fini";
  });
  // Set equality reports missing exports and extra exports alike.
  EXPECT_EQ(actual, expected);
}

}  // namespace
