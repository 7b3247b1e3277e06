#ifndef TX_SUITE_COREKIT1_MEMORY_INI_FILE_H_
#define TX_SUITE_COREKIT1_MEMORY_INI_FILE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tx {

// The largest ini file read (a larger one reads as empty).
inline constexpr std::uint64_t kMaxSettingsFileBytes = 16u << 20;

// A line of an ini text that means something: a "[section]" line (its name
// trimmed) or a "key=value" line (key and value trimmed). number counts every
// line of the text from 1.
struct TIniLine {
  std::int32_t number = 0;
  bool is_section = false;
  std::u16string name;   // the section's or the key's
  std::u16string value;  // a key's value
};
// The section and key lines of an ini text, in order; blank lines, comments
// (';' or '#') and anything else are left out.
std::vector<TIniLine> IniLines(std::u16string_view text);

// An ini file read whole into memory: "[section]" lines and "key=value"
// lines; blank lines and lines starting with ';' or '#' are skipped. Section
// and key names compare ignoring case; the first occurrence of a key in a
// section wins, and sections of the same name are merged. Values are
// trimmed. Any bytes are accepted: what is not a section or a key line is
// ignored.
class TMyMemIniFile {
 public:
  TMyMemIniFile() = default;
  explicit TMyMemIniFile(std::u16string_view text);
  // Reads the file; an unreadable or missing file gives an empty ini.
  static TMyMemIniFile FromFile(std::u16string_view name);

  bool SectionExists(std::u16string_view section) const;
  bool ValueExists(std::u16string_view section, std::u16string_view key) const;

  // Each read gives the default when the key is missing.
  std::u16string ReadString(std::u16string_view section, std::u16string_view key,
                            std::u16string_view default_value) const;
  // Decimal, or hexadecimal after "0x" or "$"; a value that is not a whole
  // 32-bit number gives the default.
  std::int32_t ReadInteger(std::u16string_view section, std::u16string_view key,
                           std::int32_t default_value) const;
  // A decimal number with '.' as separator; otherwise the default.
  double ReadFloat(std::u16string_view section, std::u16string_view key,
                   double default_value) const;
  // "1", "true", "yes", "on" are true; "0", "false", "no", "off" false (any
  // case); any other whole number is true when non-zero; anything else
  // gives the default.
  bool ReadBool(std::u16string_view section, std::u16string_view key, bool default_value) const;

 private:
  struct Entry {
    std::u16string key;
    std::u16string value;
  };
  // Sections and keys are found through their case-folded names, so reading
  // and looking up take time linear in the size of the file, however many
  // sections it has.
  struct Section {
    std::u16string name;
    std::vector<Entry> entries;
    std::unordered_map<std::u16string, std::size_t> keys;  // folded key -> first entry
  };
  const std::u16string* Find(std::u16string_view section, std::u16string_view key) const;

  std::vector<Section> fSections;
  std::unordered_map<std::u16string, std::size_t> fSectionIndex;  // folded name -> section
};

// Whole-number parse used by the ini reads: nullopt unless the text is a
// complete 32-bit number.
std::optional<std::int32_t> ParseInteger(std::u16string_view text);
std::optional<double> ParseFloat(std::u16string_view text);
// "1", "true", "yes", "on" (any case), or any non-zero whole number, are true;
// "0", "false", "no", "off" false; anything else nullopt.
std::optional<bool> ParseBool(std::u16string_view text);

}  // namespace tx

#endif  // TX_SUITE_COREKIT1_MEMORY_INI_FILE_H_
