/*
 * Parses ini text into in-memory sections of key/value pairs and converts stored values to
 * integers, floats and booleans. IniLines turns text into section and key lines, the TMyMemIniFile
 * constructor groups them and indexes them by folded name, and Find serves every Read call, which
 * falls back to its default when the key is missing or the parser rejects the value.
 */
#include "suite/corekit1/memory_ini_file.h"

#include <charconv>
#include <cmath>

#include "base/text_file.h"
#include "base/utf16.h"

namespace tx {
namespace {

// Any unit above 0x7F turns the whole text into "", which the parsers then reject, so non-ASCII
// digits never parse.
std::string AsciiOnly(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    if (c > 0x7F) return {};
    out += static_cast<char>(c);
  }
  return out;
}

}  // namespace

std::optional<std::int32_t> ParseInteger(std::u16string_view text) {
  const std::string s = AsciiOnly(Trimmed(text));
  if (s.empty()) return std::nullopt;
  std::string_view digits = s;
  bool negative = false;
  if (digits.front() == '-' || digits.front() == '+') {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  int base = 10;
  if (digits.starts_with("0x") || digits.starts_with("0X")) {
    base = 16;
    digits.remove_prefix(2);
  } else if (digits.starts_with("$")) {
    base = 16;
    digits.remove_prefix(1);
  }
  if (digits.empty()) return std::nullopt;
  std::int64_t value = 0;
  // Parsed into 64 bits so values just past the 32-bit range reach the checks below; the whole
  // rest must be digits, so "12abc" is rejected.
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  if (negative) value = -value;
  // A hex value from 0x80000000 to 0xFFFFFFFF becomes its signed pattern: "0xFFFFFFFF" gives -1
  // and "$80000000" gives INT32_MIN, while decimal "4294967295" fails the range check below.
  if (base == 16 && !negative && value > INT32_MAX && value <= UINT32_MAX)
    value -= (std::int64_t{1} << 32);  // hexadecimal is a bit pattern
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<double> ParseFloat(std::u16string_view text) {
  const std::string s = AsciiOnly(Trimmed(text));
  if (s.empty()) return std::nullopt;
  double value = 0;
  const char* first = s.data();
  if (*first == '+') ++first;
  const auto [end, ec] = std::from_chars(first, s.data() + s.size(), value);
  // from_chars also reads "inf" and "nan", so the finite check keeps them out; a decimal comma, as
  // in "1,5", stops the parse early and fails the end check.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::vector<TIniLine> IniLines(std::u16string_view text) {
  std::vector<TIniLine> lines;
  std::int32_t number = 0;
  for (const std::u16string& raw : SplitLines(text)) {
    // Counted before the skips, so number is the line's place in the whole text, blank and comment
    // lines included.
    ++number;
    const std::u16string_view line = Trimmed(raw);
    if (line.empty() || line.front() == u';' || line.front() == u'#') continue;
    if (line.front() == u'[') {
      const std::size_t close = line.find(u']');
      // A '[' line without ']' is dropped; text after ']' is ignored, and "[]" gives a section
      // with an empty name.
      if (close != std::u16string_view::npos)
        lines.push_back({number, true, std::u16string(Trimmed(line.substr(1, close - 1))), {}});
      continue;
    }
    // The first '=' splits, so "a=b=c" gives key "a" and value "b=c"; a line without '=' is
    // dropped.
    const std::size_t equals = line.find(u'=');
    if (equals != std::u16string_view::npos)
      lines.push_back({number, false, std::u16string(Trimmed(line.substr(0, equals))),
                       std::u16string(Trimmed(line.substr(equals + 1)))});
  }
  return lines;
}

TMyMemIniFile::TMyMemIniFile(std::u16string_view text) {
  Section* current = nullptr;
  for (TIniLine& line : IniLines(text)) {
    if (line.is_section) {
      // A repeated section name finds its first index, so its keys merge into that section and its
      // first spelling is kept.
      const auto [at, added] = fSectionIndex.try_emplace(FoldedCase(line.name), fSections.size());
      if (added) fSections.push_back(Section{std::move(line.name), {}, {}});
      // Taken after any push_back, so the pointer stays valid until the next section line; key
      // lines before any section leave it null and are ignored.
      current = &fSections[at->second];
    } else if (current != nullptr &&
               current->keys.try_emplace(FoldedCase(line.name), current->entries.size()).second) {
      // Only a key not yet in this section is stored, so the first value of a repeated key wins.
      current->entries.push_back(Entry{std::move(line.name), std::move(line.value)});
    }
  }
}

TMyMemIniFile TMyMemIniFile::FromFile(std::u16string_view name) {
  const auto text = ReadTextFile(name, kMaxSettingsFileBytes);
  return text ? TMyMemIniFile(*text) : TMyMemIniFile();
}

const std::u16string* TMyMemIniFile::Find(std::u16string_view section,
                                          std::u16string_view key) const {
  const auto s = fSectionIndex.find(FoldedCase(section));
  if (s == fSectionIndex.end()) return nullptr;
  const Section& found = fSections[s->second];
  const auto e = found.keys.find(FoldedCase(key));
  return e == found.keys.end() ? nullptr : &found.entries[e->second].value;
}

bool TMyMemIniFile::SectionExists(std::u16string_view section) const {
  return fSectionIndex.contains(FoldedCase(section));
}

bool TMyMemIniFile::ValueExists(std::u16string_view section, std::u16string_view key) const {
  return Find(section, key) != nullptr;
}

std::u16string TMyMemIniFile::ReadString(std::u16string_view section, std::u16string_view key,
                                         std::u16string_view default_value) const {
  const std::u16string* value = Find(section, key);
  return value != nullptr ? *value : std::u16string(default_value);
}

std::int32_t TMyMemIniFile::ReadInteger(std::u16string_view section, std::u16string_view key,
                                        std::int32_t default_value) const {
  const std::u16string* value = Find(section, key);
  if (value == nullptr) return default_value;
  return ParseInteger(*value).value_or(default_value);
}

double TMyMemIniFile::ReadFloat(std::u16string_view section, std::u16string_view key,
                                double default_value) const {
  const std::u16string* value = Find(section, key);
  if (value == nullptr) return default_value;
  return ParseFloat(*value).value_or(default_value);
}

bool TMyMemIniFile::ReadBool(std::u16string_view section, std::u16string_view key,
                             bool default_value) const {
  const std::u16string* value = Find(section, key);
  if (value == nullptr) return default_value;
  return ParseBool(*value).value_or(default_value);
}

std::optional<bool> ParseBool(std::u16string_view text) {
  const std::u16string lower = ToLowerSimple(Trimmed(text));
  if (lower == u"true" || lower == u"yes" || lower == u"on") return true;
  if (lower == u"false" || lower == u"no" || lower == u"off") return false;
  // The lowered text goes on to ParseInteger, so "0X1F" and " 2 " are true and "0" is false.
  const auto number = ParseInteger(lower);
  if (!number) return std::nullopt;
  return *number != 0;
}

}  // namespace tx
