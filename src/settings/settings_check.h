#ifndef TX_SETTINGS_SETTINGS_CHECK_H_
#define TX_SETTINGS_SETTINGS_CHECK_H_

// Checks the text of a settings file against the sections and keys the
// settings file reader knows, so a user learns what the reader would pass
// over or change without a word: unknown sections and keys, values it
// cannot read (it takes the default) or out of range (it clamps them), and
// keys written twice (the first value counts).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tx {

struct TSettingsProblem {
  std::int32_t line = 0;  // from 1
  std::u16string message;
};

std::vector<TSettingsProblem> CheckSettingsText(std::u16string_view text);

// The problems as text: one "line N: message" line each.
std::u16string SettingsProblemsText(const std::vector<TSettingsProblem>& problems);

}  // namespace tx

#endif  // TX_SETTINGS_SETTINGS_CHECK_H_
