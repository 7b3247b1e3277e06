// tx7 show: prints a saved word list. The C interface has no reader of
// result files, so this command reads the file with the engine's own word
// list holder, linked into tx7 (its state is separate from the library's).
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "cli_common.h"
#include "commands.h"
#include "base/utf16.h"
#include "settings/settings_store.h"
#include "suite/corekit1/tools.h"
#include "word_table.h"
#include "wordlist/whole_wordlist_holder.h"

namespace tx {

int RunShow(const std::vector<std::string>& args) {
  std::optional<std::string> file;
  std::optional<std::int64_t> top;
  TRowFormat format = TRowFormat::kTable;
  TArgReader reader(args);
  while (!reader.Done()) {
    const std::string arg = reader.Next();
    std::string value;
    if (arg == "--format") {
      if (!reader.Value(value)) return UsageError("show: --format needs a value");
      const std::optional<TRowFormat> parsed = ParseRowFormat(value);
      if (!parsed) return UsageError("show: --format is table, tsv, csv or json, not '" + value + "'");
      format = *parsed;
    } else if (arg == "--top") {
      if (!reader.Value(value)) return UsageError("show: --top needs a value");
      top = ParseNumber(value, 0, 2147483647);
      if (!top) return UsageError("show: --top takes a whole number from 0, not '" + value + "'");
    } else if (arg.size() > 1 && arg.front() == '-') {
      return UsageError("show: unknown option " + arg);
    } else if (file) {
      return UsageError("show: name one file (" + *file + " and " + arg + " given)");
    } else {
      file = arg;
    }
  }
  if (!file) return UsageError("show: name a saved word list (a .lst file)");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*file, ec)) return Fail("no such file: " + *file);

  T_WholeWordlistHolder holder(Settings().GetTextSettings(), 0);
  if (!holder.ReadWholeFromFile(FromUtf8(*file), kToolWordList))
    return Fail(*file + " is not a word list saved by this engine, or it is damaged");
  TTXWordList& list = holder.WordList();
  const std::int32_t count = list.Count();
  const std::int64_t wanted = top ? std::min<std::int64_t>(*top, count) : count;
  std::vector<TWordRow> rows;
  rows.reserve(static_cast<std::size_t>(wanted));
  for (std::int32_t rank = 0; rank < wanted; ++rank) {
    const std::int32_t row = list.RowOfFrequencyRank(rank);
    const TWordlistEntry& entry = list.WordEntry(row);
    TWordRow out;
    out.rank = rank + 1;
    out.word = ToUtf8(entry.GetAWordAsString(row, kWordListColumnWord));
    out.frequency = entry.data.f;
    out.texts = entry.data.n_files;
    out.dispersion = entry.data.dispersion;
    rows.push_back(std::move(out));
  }
  std::fputs(FormatWordRows(rows, format).c_str(), stdout);
  return kExitOk;
}

}  // namespace tx
