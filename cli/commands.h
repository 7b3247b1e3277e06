#ifndef TX_CLI_COMMANDS_H_
#define TX_CLI_COMMANDS_H_

// The tx7 commands that have files of their own; each takes the arguments
// after its name and returns the exit code.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "word_table.h"

namespace tx {

// tx7 wordlist [options] INPUT...
int RunWordlist(const std::vector<std::string>& args);
// tx7 index build|wordlist|find|info ...
int RunIndex(const std::vector<std::string>& args);
// Prints the word list held as tx7 wordlist does: the totals (when asked)
// and the `top` most frequent words in the format.
int PrintWordListHeld(std::int64_t top, bool totals, TRowFormat format);
// tx7 keywords [options] STUDY.lst REFERENCE.lst
int RunKeywords(const std::vector<std::string>& args);
// tx7 concord [options] -s WORD INPUT...
int RunConcord(const std::vector<std::string>& args);
// tx7 show FILE [--format table|tsv|csv|json] [--top N]
int RunShow(const std::vector<std::string>& args);

}  // namespace tx

#endif  // TX_CLI_COMMANDS_H_
