#ifndef TX_CLI_RESULT_OUTPUT_H_
#define TX_CLI_RESULT_OUTPUT_H_

// What the tx7 commands print and write of a result held by the library:
// its rows (with the frequency per million words of a word list), its
// totals, the JSON head (kind, totals, settings), and where -o sends it,
// chosen by the name's extension.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli_common.h"
#include "word_table.h"

namespace tx {

// What -o names: a result file of the command's own kind (saved by the
// library, .lst or .kws), or a file of rows in a format (.tsv, .csv,
// .json).
struct TOutputTarget {
  std::string name;
  bool result_file = true;
  TRowFormat format = TRowFormat::kTable;  // of a rows file
};

// The target of `-o name` for a command whose result files end in
// `result_extension` (".lst", ".kws"). The extension (in any case) decides:
// the command's result extension saves the result, .tsv, .csv and .json
// write the rows. A character device or FIFO (/dev/null, /dev/stdout, a
// named pipe) without one of these extensions gets the result file,
// written as named. Anything else is reported as a usage error naming the
// extensions the command takes, and gives nothing.
std::optional<TOutputTarget> OutputTargetOf(const TArgReader& reader, const std::string& name,
                                            std::string_view result_extension);

// Writes text under name through the library (TX7SaveOutputFile: atomic
// for a regular file, as named for a device or FIFO) and says so on stderr.
// kExitOk, or kExitFailure after reporting the library's reason.
int WriteRowsFile(std::string_view command, const std::string& name, const std::string& text);

// The first `top` rows of the word list held by frequency (all without
// top), with their frequency per million running words of the list.
std::vector<TWordRow> HeldWordRows(std::optional<std::int64_t> top);
// The first `top` rows of the key words held (all without top).
std::vector<TKeyWordRow> HeldKeyWordRows(std::optional<std::int64_t> top);

// The JSON head of the word list held: totals texts, running_words,
// tokens_used, types; its settings as TX7DescribeResult gives them.
TResultHead WordListHead();
// The JSON head of the key words held: totals key_words, positive,
// negative, study_tokens, reference_tokens; their settings.
TResultHead KeyWordsHead();

// The totals of a head, one "name: value" line each (underscores shown as
// spaces: "running words: 605").
void PrintTotals(const TResultHead& head, std::FILE* out);

// Rows of the result held by the format: the word list's (`key_words`
// false) or the key words'.
std::string HeldRowsText(bool key_words, std::optional<std::int64_t> top, TRowFormat format);

}  // namespace tx

#endif  // TX_CLI_RESULT_OUTPUT_H_
