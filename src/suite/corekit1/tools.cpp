/*
 * Maps a tool number to the name used for its settings section and files, and to the signature
 * value written at the start of its stored files.
 */
#include "suite/corekit1/tools.h"

#include "base/utf16.h"

namespace tx {

std::u16string ToolName(int tool) {
  switch (tool) {
    case kToolWordList:
      return u"WordList";
    case kToolConcordance:
      return u"Concordance";
    case kToolKeyWords:
      return u"KeyWords";
    case kToolCharGrams:
      return u"CharGrams";
    case kToolController:
      return u"Textorin";
    case kToolAligner:
      return u"Alignex";
    default:
      return u"Tool" + ToU16(tool);
  }
}

std::u16string ShortToolFilename(int tool) {
  if (tool == kToolController) return u"textorin7";
  return u"textorin7_" + ToLowerSimple(ToolName(tool));
}

// Tool 0 gives 7001 and tool 11 gives 7012, so no tool's value equals kSuiteSignature itself.
std::int32_t SignatureValue(int tool) { return kSuiteSignature + 1 + tool; }

}  // namespace tx
