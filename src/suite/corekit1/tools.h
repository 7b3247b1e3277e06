#ifndef TX_SUITE_COREKIT1_TOOLS_H_
#define TX_SUITE_COREKIT1_TOOLS_H_

#include <cstdint>
#include <string>

namespace tx {

// Tool numbers of the suite. Per-tool tables have kToolSlots slots.
inline constexpr std::uint8_t kToolWordList = 0;
inline constexpr std::uint8_t kToolConcordance = 1;
inline constexpr std::uint8_t kToolKeyWords = 2;
inline constexpr std::uint8_t kToolCharGrams = 3;
inline constexpr std::uint8_t kToolController = 4;
inline constexpr std::uint8_t kToolAligner = 11;
inline constexpr int kToolSlots = 22;

// The tool's name: it names the tool's settings section, default folder and
// temporary files. Unknown numbers give "Tool<n>".
std::u16string ToolName(int tool);
// The short file name of the tool's program (the controller's names the
// settings file: "textorin7" + ".ini").
std::u16string ShortToolFilename(int tool);

// The signature value at the start of every file the suite writes for a tool;
// fixed per tool so that stored files round-trip.
std::int32_t SignatureValue(int tool);
// The signature of tool-independent files (the chosen-texts file).
inline constexpr std::int32_t kSuiteSignature = 7000;

}  // namespace tx

#endif  // TX_SUITE_COREKIT1_TOOLS_H_
