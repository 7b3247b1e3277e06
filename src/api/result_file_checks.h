#ifndef TX_API_RESULT_FILE_CHECKS_H_
#define TX_API_RESULT_FILE_CHECKS_H_

// Why a named file cannot serve as a saved result: the one reason a failed
// load or key-word computation reports (TX7GetLastError), found from the
// file's header without reading the rest.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tx {

// What a result file must be: the tool that saved it, its list type, and
// what to call it in a message ("a word list").
struct TWantedResult {
  std::uint8_t tool;
  std::int32_t list_type;
  std::string_view what;
};

// The reason `name` is not such a result: no name, no such file, or not
// one (another tool's result, another list type, no result file at all).
// Nothing when its header is that of such a result.
std::optional<std::string> ResultFileProblem(std::u16string_view name, const TWantedResult& wanted);

// "<name> is damaged: it cannot be read as <what>": for a file whose
// header passed but whose content did not.
std::string DamagedResultFile(std::u16string_view name, const TWantedResult& wanted);

}  // namespace tx

#endif  // TX_API_RESULT_FILE_CHECKS_H_
