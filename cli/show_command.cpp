// tx7 show: prints a saved word list or saved key words. The C interface
// has no reader of result files, so this command reads the file with the
// engine's own holders, linked into tx7 (their state is separate from the
// library's).
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "base/utf16.h"
#include "cli_common.h"
#include "commands.h"
#include "keywords/keyword_figures.h"
#include "keywords/keyword_list.h"
#include "keywords_holder/whole_keywords_holder.h"
#include "settings/settings_store.h"
#include "suite/corekit1/tools.h"
#include "word_table.h"
#include "wordlist/whole_wordlist_holder.h"

namespace tx {

namespace {

// The rows of a saved word list, by frequency; nothing when the file is not
// one.
std::optional<std::string> WordListRows(const std::u16string& name, std::optional<std::int64_t> top,
                                        TRowFormat format) {
  T_WholeWordlistHolder holder(Settings().GetTextSettings(), 0);
  if (!holder.ReadWholeFromFile(name, kToolWordList)) return std::nullopt;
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
    out.frequency = TTXWordList::EffectiveFrequency(entry);  // a lemma's total
    out.forms = FormsCell(ToUtf8(TTXWordList::JoinedFormsText(entry)));
    out.texts = entry.data.n_files;
    out.dispersion = entry.data.dispersion;
    rows.push_back(std::move(out));
  }
  return FormatWordRows(rows, format);
}

// The rows of saved key words, in their saved order; nothing when the file
// is not a key-words result.
std::optional<std::string> KeyWordRows(const std::u16string& name, std::optional<std::int64_t> top,
                                       TRowFormat format) {
  T_WholeKeywordsHolder holder(Settings().GetTextSettings(), 1);
  if (!holder.ReadWholeFromFile(name, kToolKeyWords)) return std::nullopt;
  const TKeyWordList& list = holder.KWList();
  const std::int32_t count = list.Count();
  const std::int64_t wanted = top ? std::min<std::int64_t>(*top, count) : count;
  std::vector<TKeyWordRow> rows;
  rows.reserve(static_cast<std::size_t>(wanted));
  for (std::int32_t row = 0; row < wanted; ++row) {
    const TKeyWordFigures f = KeyWordFiguresOf(list, row);
    TKeyWordRow out;
    out.rank = row + 1;
    out.word = ToUtf8(f.word);
    out.frequency = f.freq;
    out.percent = f.percent;
    out.ref_frequency = f.rc_freq;
    out.ref_percent = f.rc_percent;
    out.keyness = f.keyness;
    out.p = f.p;
    out.log_ratio = f.log_ratio;
    out.bic = f.bic_score;
    rows.push_back(std::move(out));
  }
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

  const std::u16string name = FromUtf8(*file);
  if (std::optional<std::string> words = WordListRows(name, top, format)) {
    std::fputs(words->c_str(), stdout);
    return kExitOk;
  }
  if (std::optional<std::string> key_words = KeyWordRows(name, top, format)) {
    std::fputs(key_words->c_str(), stdout);
    return kExitOk;
  }
  return Fail(*file + " is not a word list or key words saved by this engine, or it is damaged");
}

}  // namespace tx
