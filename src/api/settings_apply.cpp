#include "api/settings_apply.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/log.h"
#include "base/text_file.h"
#include "base/utf16.h"
#include "settings/settings_keys.h"
#include "settings/settings_reader_environment.h"
#include "settings/settings_sections.h"
#include "suite/corekit1/memory_ini_file.h"

namespace tx {
namespace {

struct NamedKey {
  std::u16string section;
  std::u16string key;
};

// The (section, key) pairs the text names, in the order written; nullopt
// for a line that is not a comment, a section or "key = value", or a key
// outside any section. Lines are taken apart as TMyMemIniFile does.
std::optional<std::vector<NamedKey>> NamedKeys(std::u16string_view text) {
  std::vector<NamedKey> keys;
  std::u16string section;
  bool in_section = false;
  for (const std::u16string& raw : SplitLines(text)) {
    const std::u16string_view line = Trimmed(raw);
    if (line.empty() || line.front() == u';' || line.front() == u'#') continue;
    if (line.front() == u'[') {
      const std::size_t close = line.find(u']');
      if (close == std::u16string_view::npos) return std::nullopt;
      section = std::u16string(Trimmed(line.substr(1, close - 1)));
      in_section = true;
      continue;
    }
    const std::size_t equals = line.find(u'=');
    if (!in_section || equals == std::u16string_view::npos) return std::nullopt;
    keys.push_back({section, std::u16string(Trimmed(line.substr(0, equals)))});
  }
  return keys;
}

bool KnownKey(const std::vector<TSettingsSection>& sections, const NamedKey& named) {
  for (const TSettingsSection& section : sections) {
    if (!EqualIgnoringCase(section.name, named.section)) continue;
    for (const TSettingsKey& key : section.keys)
      if (EqualIgnoringCase(key.key, named.key)) return true;
  }
  return false;
}

}  // namespace

std::int32_t ApplySettingsText(std::u16string_view text, TSettingsStore& store,
                               TSettingsReaderEnvironment& environment) {
  const std::optional<std::vector<NamedKey>> named = NamedKeys(text);
  if (!named) {
    if (LoggingOn())
      Log("settings text not applied: a line is not \"key = value\" under a section");
    return -1;
  }
  const std::vector<TSettingsSection> sections = SettingsFileSections();
  for (const NamedKey& key : *named) {
    if (!KnownKey(sections, key)) {
      if (LoggingOn())
        Log("settings text not applied: no key \"" + ToUtf8(key.key) + "\" in [" +
            ToUtf8(key.section) + "]");
      return -1;
    }
  }
  TSettingsReadContext context(store, environment, TMyMemIniFile(text));
  // In reading order, as the settings file reader goes; two rows that read
  // the same key both read it.
  for (const TSettingsSection& section : sections) {
    for (const TSettingsKey& key : section.keys) {
      for (const NamedKey& n : *named) {
        if (!EqualIgnoringCase(section.name, n.section) || !EqualIgnoringCase(key.key, n.key))
          continue;
        key.read(context, section.name, key.key);
        break;
      }
    }
  }
  // A key named twice is read once (its first value), and counts once.
  std::int32_t applied = 0;
  for (std::size_t i = 0; i < named->size(); ++i) {
    bool earlier = false;
    for (std::size_t j = 0; j < i && !earlier; ++j)
      earlier = EqualIgnoringCase((*named)[i].section, (*named)[j].section) &&
                EqualIgnoringCase((*named)[i].key, (*named)[j].key);
    if (!earlier) ++applied;
  }
  return applied;
}

std::int32_t ApplySettingsText(std::u16string_view text) {
  TFileSystemSettingsEnvironment environment;
  return ApplySettingsText(text, Settings(), environment);
}

}  // namespace tx
