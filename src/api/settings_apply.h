#ifndef TX_API_SETTINGS_APPLY_H_
#define TX_API_SETTINGS_APPLY_H_

#include <cstdint>
#include <string_view>

#include "settings/settings_store.h"

namespace tx {

class TSettingsReaderEnvironment;

// Applies the settings a text names, written as in the settings file
// ("[SECTION]" lines, then "key = value" lines; blank lines and lines
// starting with ';' or '#' are comments), over the settings in the store:
// each key named is read exactly as the settings file reader reads it (same
// defaults, ranges and checks), and every other setting keeps its value.
// Unlike reading a settings file, nothing else happens: no folder is made
// for keys not named, and the user's read/write folder stays.
//
// Returns the number of keys applied, or -1 with nothing applied when a line
// is neither a comment, a section nor "key = value", when a key stands
// before any section, or when a section or key is not one the settings file
// has (NETWORK included: it could move the read/write folder). Names are
// compared ignoring case.
std::int32_t ApplySettingsText(std::u16string_view text, TSettingsStore& store,
                               TSettingsReaderEnvironment& environment);
// The same on the process-wide store through the real file system.
std::int32_t ApplySettingsText(std::u16string_view text);

}  // namespace tx

#endif  // TX_API_SETTINGS_APPLY_H_
