#ifndef TX_API_OUTPUT_JOB_H_
#define TX_API_OUTPUT_JOB_H_

// What a host needs to hand results on to scripts: the settings a result
// held was made with, dropping word-list entries below a frequency the
// settings cannot hold, and writing a host's export file with the same
// guarantees as a saved result.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tx {

// TX7DescribeResult: the settings of the result held by `tool` (0 the word
// list, 2 the key words), one "key = value" line each ("\n" after each).
// Word list: case_sensitive, min_word_length, max_word_length,
// min_frequency (the notes' minimum when rows were dropped below it),
// max_frequency, min_texts, numbers_included (true/false), then
// lemma_list, match_list, stop_list for each list the result was made with
// (the file name). Key words: study_list, reference_list, study_tokens,
// reference_tokens, min_frequency, max_p, min_log_ratio, min_bic,
// min_texts_percent, max_keywords, negative_excluded. Nothing when the tool
// holds no result or is another tool.
std::optional<std::u16string> ResultDescription(std::int32_t tool);

// TX7DropWordListEntries: drops the entries of the word list held whose
// frequency is below min_frequency (T_WholeWordlistHolder::DropEntriesBelow)
// and returns the entries left; nothing when no list is held.
std::optional<std::int32_t> DropWordListEntries(std::int64_t min_frequency);

// TX7SaveOutputFile: writes bytes under name as a result is saved: missing
// folders made, a regular file replaced atomically (WriteFileAtomically), a
// character device or FIFO written as named, never over one of the chosen
// texts. False, with the reason as the last error, when it cannot.
bool SaveOutputFile(std::u16string_view name, std::span<const std::uint8_t> bytes);

}  // namespace tx

#endif  // TX_API_OUTPUT_JOB_H_
