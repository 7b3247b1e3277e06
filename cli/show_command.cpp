// tx7 show: prints a saved word list or saved key words, loaded into the
// library through its C interface (TX7LoadWordList, TX7LoadKeyWords) and
// read back with the same exports that read computed results.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "cli_common.h"
#include "commands.h"
#include "tx7api.h"
#include "word_table.h"

namespace tx {

namespace {

// The rows of the word list held, by frequency.
std::string WordListRows(std::optional<std::int64_t> top, TRowFormat format) {
  const std::int32_t count = GetWordlistCount();
  const std::int64_t wanted = top ? std::min<std::int64_t>(*top, count) : count;
  std::vector<TWordRow> rows;
  rows.reserve(static_cast<std::size_t>(wanted));
  for (std::int32_t rank = 0; rank < wanted; ++rank) rows.push_back(WordRowOf(rank));
  return FormatWordRows(rows, format);
}

// The rows of the key words held, in their saved order.
std::string KeyWordRows(std::optional<std::int64_t> top, TRowFormat format) {
  const std::int32_t count = GetKeyWordlistCount();
  const std::int64_t wanted = top ? std::min<std::int64_t>(*top, count) : count;
  std::vector<TKeyWordRow> rows;
  rows.reserve(static_cast<std::size_t>(wanted));
  for (std::int32_t i = 0; i < wanted; ++i) rows.push_back(KeyWordRowOf(i));
  return FormatKeyWordRows(rows, format);
}

}  // namespace

int RunShow(const std::vector<std::string>& args) {
  std::optional<std::string> file;
  std::optional<std::int64_t> top;
  TRowFormat format = TRowFormat::kTable;
  TArgReader reader("show", args);
  while (!reader.Done()) {
    const std::string arg = reader.Next();
    if (arg == "--format") {
      const std::optional<TRowFormat> parsed = reader.Format();
      if (!parsed) return kExitUsage;
      format = *parsed;
    } else if (arg == "--top") {
      top = reader.RowCount();
      if (!top) return kExitUsage;
    } else if (arg.size() > 1 && arg.front() == '-') {
      return reader.UnknownOption();
    } else if (file) {
      return reader.Usage("name one file (" + *file + " and " + arg + " given)");
    } else {
      file = arg;
    }
  }
  if (!file) return reader.Usage("name a saved word list (.lst) or saved key words (.kws)");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*file, ec)) return Fail("no such file: " + *file);

  const std::u16string name = Wide(*file);
  if (TX7LoadWordList(name.c_str()) != 0) {
    std::fputs(WordListRows(top, format).c_str(), stdout);
    FreeUpWordlist();
    return kExitOk;
  }
  const std::string as_word_list = LastLibraryError();
  if (TX7LoadKeyWords(name.c_str()) != 0) {
    std::fputs(KeyWordRows(top, format).c_str(), stdout);
    FreeUpKeywords();
    return kExitOk;
  }
  // Either reason may be the one: a damaged file of one kind is no file of
  // the other.
  const std::string as_key_words = LastLibraryError();
  if (as_word_list.find("is damaged") != std::string::npos) return Fail(as_word_list);
  if (as_key_words.find("is damaged") != std::string::npos) return Fail(as_key_words);
  return Fail(*file + " is not a word list or key words saved by this engine");
}

}  // namespace tx
