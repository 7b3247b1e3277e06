#ifndef TX_SETTINGS_SETTINGS_SECTIONS_H_
#define TX_SETTINGS_SETTINGS_SECTIONS_H_

// The key tables of the settings file's sections, in reading order. The
// NETWORK section, which may switch the reader to another settings file, is
// read by hand before these (settings_file_reader.cpp).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings_keys.h"

namespace tx {

// Every section after NETWORK, in the order they are read.
std::vector<TSettingsSection> SettingsFileSections();

// The groups it is made of.
// GENERAL, character grams, TXSPANLINK, MEDIA FILES, PRINTING, COLOURS,
// FOLDERS, TAGS, TEXT CHARACTERISTICS.
void AddGeneralSections(std::vector<TSettingsSection>& sections);
// The concordance, key-words and word-list sections.
void AddToolSections(std::vector<TSettingsSection>& sections);
// SPLITTER, INDEXING, ADVANCED.
void AddAdvancedSections(std::vector<TSettingsSection>& sections);

// ---- Rules shared by several sections ------------------------------------------

// A default extension: used only when it is exactly a dot and three
// characters (none of them a dot, a path delimiter or a control character);
// then lower-cased.
std::optional<std::u16string> AcceptedExtension(std::u16string_view value);

// A file name's check: its folder must pass the folder check (and is
// created when needed).
bool FileNameAccepted(TSettingsReadContext& context, std::u16string_view name);

// Two whole numbers around a separator ("5,5", "2-5"). When the value holds
// the separator the pair is read: a part that is not a whole number shows
// the two-numbers message and gives 0 for itself and the parts after it.
// Without the separator: nullopt (the store keeps its values).
struct TTwoNumbers {
  std::int32_t first = 0;
  std::int32_t second = 0;
};
std::optional<TTwoNumbers> ReadTwoNumbers(TSettingsReadContext& context,
                                          std::u16string_view section, std::u16string_view key,
                                          char16_t separator);

}  // namespace tx

#endif  // TX_SETTINGS_SETTINGS_SECTIONS_H_
