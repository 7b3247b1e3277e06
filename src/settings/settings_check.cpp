/*
 * Checks a settings file's text line by line against the section and key tables the reader uses,
 * then turns the problems into text. CheckSettingsText walks the parsed ini lines and keeps the
 * current section. It records each key's first line so that repeats are caught, and it passes a
 * value to the key's checker only the first time that key is written.
 */
#include "settings/settings_check.h"

#include <map>
#include <utility>

#include "base/utf16.h"
#include "settings/settings_keys.h"
#include "settings/settings_sections.h"
#include "suite/corekit1/memory_ini_file.h"

namespace tx {
namespace {

// A case-blind linear search where the first match wins, so a table holding two sections of the
// same name only ever yields the first.
const TSettingsSection* FindSection(const std::vector<TSettingsSection>& sections,
                                    std::u16string_view name) {
  for (const TSettingsSection& section : sections)
    if (EqualIgnoringCase(section.name, name)) return &section;
  return nullptr;
}

const TSettingsKey* FindKey(const TSettingsSection& section, std::u16string_view name) {
  for (const TSettingsKey& key : section.keys)
    if (EqualIgnoringCase(key.key, name)) return &key;
  return nullptr;
}

}  // namespace

std::vector<TSettingsProblem> CheckSettingsText(std::u16string_view text) {
  const std::vector<TSettingsSection> sections = SettingsFileSections();
  std::vector<TSettingsProblem> problems;
  // Where each key was first written, by its section and name in lower case.
  std::map<std::pair<std::u16string, std::u16string>, std::int32_t> first_line;
  const TSettingsSection* section = nullptr;
  bool in_section = false;
  // in_section stays true after the first header, even an unknown one, so only lines above every
  // header are reported as standing before any section.
  for (const TIniLine& line : IniLines(text)) {
    if (line.is_section) {
      section = FindSection(sections, line.name);
      in_section = true;
      if (section == nullptr)
        problems.push_back({line.number, u"unknown section [" + line.name + u"]: it is not read"});
      continue;
    }
    if (!in_section) {
      problems.push_back(
          {line.number, u"\"" + line.name + u"\" stands before any section: it is not read"});
      continue;
    }
    if (section == nullptr) continue;  // reported with its section
    const TSettingsKey* key = FindKey(*section, line.name);
    if (key == nullptr) {
      problems.push_back({line.number, u"unknown key \"" + line.name + u"\" in [" + section->name +
                                           u"]: it is not read"});
      continue;
    }
    // The map is keyed by the table's names in lower case, not by the line's spelling, so
    // differently cased writings of one key meet here, and a section header written twice shares
    // its keys' first lines.
    const auto [first, inserted] = first_line.emplace(
        std::make_pair(ToLowerSimple(section->name), ToLowerSimple(key->key)), line.number);
    if (!inserted) {
      problems.push_back({line.number, u"\"" + key->key + u"\" in [" + section->name +
                                           u"] is written again: the value of line " +
                                           ToU16(first->second) + u" is used"});
      continue;
    }
    // A repeated key never gets this far, so only the first line's value is judged, which is the
    // value the reader uses.
    if (!key->check) continue;
    if (const std::optional<std::u16string> wrong = key->check(line.value))
      problems.push_back({line.number, u"[" + section->name + u"] " + key->key + u" = " +
                                           line.value + u": " + *wrong});
  }
  return problems;
}

std::u16string SettingsProblemsText(const std::vector<TSettingsProblem>& problems) {
  // An empty problem list gives empty text.
  std::u16string text;
  for (const TSettingsProblem& problem : problems)
    text += u"line " + ToU16(problem.line) + u": " + problem.message + u"\n";
  return text;
}

}  // namespace tx
