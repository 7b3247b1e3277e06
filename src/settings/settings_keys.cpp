/*
 * Implements the read context's name, folder and message helpers, the spelling of values, and the
 * factories that build key rows. Each factory captures the key's default and its TStoreValue in
 * lambdas. The reader fetches the typed value through the context and writes it to the store, and
 * the shower reads it back and spells it. The optional checker judges a raw value text without
 * touching the store.
 */
#include "settings/settings_keys.h"

#include <array>
#include <charconv>
#include <system_error>

#include "base/file_util.h"
#include "base/log.h"
#include "suite/corekit1/settings_conversions.h"
#include "suite/corekit1/tools.h"

namespace tx {

// ---- The read context --------------------------------------------------------

std::u16string TSettingsReadContext::ReadName(std::u16string_view section, std::u16string_view key,
                                              std::u16string_view default_value) const {
  std::u16string name = ReadString(section, key, default_value);
  // An empty value, whether written or defaulted, falls back to the default; with an empty default
  // the name stays empty before it is resolved.
  if (name.empty()) name = std::u16string(default_value);
  return Resolved(name);
}

std::u16string TSettingsReadContext::Resolved(std::u16string_view name) const {
  return ConvertedUserFolderInFilename(name, fStore.GetUserReadWriteFolder());
}

// The && chain runs in order, so nothing is created on disk for an empty, relative or
// zero-containing name, and a created folder counts only if it then exists.
bool TSettingsReadContext::FolderAccepted(std::u16string_view folder) {
  // Linux has no drives: a valid folder name is an absolute one. A zero
  // character would cut the name short in the system calls, so such a name
  // is refused too.
  const bool accepted = !folder.empty() && folder.front() == kPathDelimiter &&
                        folder.find(u'\0') == std::u16string_view::npos &&
                        fEnvironment.ForceDirectories(folder) && fEnvironment.FolderExists(folder);
  if (!accepted && LoggingOn()) Log("folder " + ToUtf8(folder) + " not found");
  return accepted;
}

void TSettingsReadContext::ShowMessage(DialogKind kind, std::u16string_view text) {
  fEnvironment.Ask(kind, text, u"Settings", DialogAnswer::kOk);
}

// ---- Spelling of values ----------------------------------------------------------

std::u16string BoolText(bool value) { return value ? u"true" : u"false"; }

namespace {

template <typename T>
std::u16string ShortestText(T value) {
  // std::to_chars with no format gives the shortest text that reads back to the same value of T;
  // 64 characters hold any such float or double.
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  if (result.ec != std::errc()) return u"0";
  return FromUtf8(
      std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())));
}

}  // namespace

std::u16string RealText(double value) { return ShortestText(value); }
// Separate overloads keep a float from widening: 0.1f gives "0.1", while the same value as a
// double would spell out "0.10000000149011612".
std::u16string RealText(float value) { return ShortestText(value); }

// ---- Key factories ---------------------------------------------------------------

TSettingsKey BoolKey(std::u16string key, bool default_value, TStoreValue<bool> value) {
  return {std::move(key),
          [default_value, value](TSettingsReadContext& c, std::u16string_view section,
                                 std::u16string_view k) {
            value.set(c.Store(), c.ReadBool(section, k, default_value));
          },
          [value](const TSettingsStore& s) -> std::optional<std::u16string> {
            return BoolText(value.get(s));
          },
          [default_value](std::u16string_view text) -> std::optional<std::u16string> {
            if (ParseBool(text)) return std::nullopt;
            return u"is not true or false: the default " + BoolText(default_value) + u" is used";
          }};
}

TSettingsKey StringKey(std::u16string key, std::u16string default_value,
                       TStoreValue<std::u16string> value) {
  return {
      std::move(key),
      [default_value = std::move(default_value), value](
          TSettingsReadContext& c, std::u16string_view section, std::u16string_view k) {
        value.set(c.Store(), c.ReadString(section, k, default_value));
      },
      [value](const TSettingsStore& s) -> std::optional<std::u16string> { return value.get(s); }};
}

TSettingsKey NameKey(std::u16string key, std::u16string default_value,
                     TStoreValue<std::u16string> value) {
  return {
      std::move(key),
      [default_value = std::move(default_value), value](
          TSettingsReadContext& c, std::u16string_view section, std::u16string_view k) {
        // Unlike StringKey, the value is resolved against the user read/write folder in the store
        // at read time, which the NETWORK section sets before any other section is read.
        value.set(c.Store(), c.ReadName(section, k, default_value));
      },
      [value](const TSettingsStore& s) -> std::optional<std::u16string> { return value.get(s); }};
}

TSettingsKey CustomKey(std::u16string key, TSettingsKey::Reader read, TSettingsKey::Shower show) {
  return {std::move(key), std::move(read), std::move(show)};
}

// With no shower the key is left out of the described settings, and with no checker any value
// passes, yet the key stays in its table, so the check never calls it unknown.
TSettingsKey UnusedKey(std::u16string key, std::u16string default_value) {
  return {std::move(key),
          [default_value = std::move(default_value)](
              TSettingsReadContext& c, std::u16string_view section, std::u16string_view k) {
            (void)c.ReadString(section, k, default_value);
          },
          {}};
}

std::u16string ToolSectionName(int tool) {
  std::u16string name = ToolName(tool);
  // Only ASCII a to z are raised; every other character stays as it is.
  for (char16_t& c : name)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return name;
}

}  // namespace tx
