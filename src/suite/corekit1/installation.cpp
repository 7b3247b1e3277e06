/*
 * Answers two installation questions: one from an environment variable, one from a fixed list of
 * file names.
 */
#include "suite/corekit1/installation.h"

#include <cstdlib>

#include "base/file_util.h"
#include "base/utf16.h"
#include "suite/corekit1/tools.h"

namespace tx {

bool Network_Copy() {
  const char* value = std::getenv("TX7_NETWORK_COPY");
  if (value == nullptr) return false;
  // Trimmed and lowered first, so " Yes " counts; any other text, empty included, is false.
  const std::u16string text = ToLowerSimple(Trimmed(FromUtf8(value)));
  return text == u"1" || text == u"true" || text == u"yes" || text == u"on";
}

std::vector<std::u16string> InstallableUserFiles() {
  return {ChangeFileExt(ShortToolFilename(kToolController), u".ini"), u"html_entities.txt"};
}

}  // namespace tx
