#ifndef TX_SETTINGS_SETTINGS_KEYS_H_
#define TX_SETTINGS_SETTINGS_KEYS_H_

// The machinery of the settings file reader: the read context and the key
// tables.
//
// Each section of the settings file is a table of keys. A key knows how to
// read itself (its default, its range rule and its conversion) and give the
// value to the store, and how to show the value in force from the store in
// the spelling the file uses, so that describing the settings and reading
// them come from the same row:
//
//   const auto chargrams = StoreRecord(&TSettingsStore::GetCharGramSettings,
//                                      &TSettingsStore::SetCharGramSettings);
//   IntegerKey(u"min. freq.", 1, chargrams.Field(&TCharGramSettings::min_frequency)),
//
// Every integer is clamped into the range of the field that keeps it (and
// into the key's own range when it has one), so no value wraps on the way.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/utf16.h"
#include "settings/settings_reader_environment.h"
#include "settings/settings_store.h"
#include "suite/corekit1/memory_ini_file.h"

namespace tx {

// What one reading of a settings file works with: the store it fills, the
// environment, the ini file being read (the reader may switch to another
// one, see the NETWORK section) and the typed reads.
class TSettingsReadContext {
 public:
  TSettingsReadContext(TSettingsStore& store, TSettingsReaderEnvironment& environment,
                       TMyMemIniFile ini)
      : fStore(store),
        fEnvironment(environment),
        fIni(std::move(ini)),
        fNetworkCopy(environment.NetworkCopy()) {}
  TSettingsReadContext(const TSettingsReadContext&) = delete;
  TSettingsReadContext& operator=(const TSettingsReadContext&) = delete;

  TSettingsStore& Store() { return fStore; }
  TSettingsReaderEnvironment& Environment() { return fEnvironment; }
  bool NetworkCopy() const { return fNetworkCopy; }
  // Further sections are read from this ini file.
  void SwitchIni(TMyMemIniFile ini) { fIni = std::move(ini); }

  // Typed reads; a missing key gives the default.
  std::u16string ReadString(std::u16string_view section, std::u16string_view key,
                            std::u16string_view default_value) const {
    return fIni.ReadString(section, key, default_value);
  }
  std::int32_t ReadInteger(std::u16string_view section, std::u16string_view key,
                           std::int32_t default_value) const {
    return fIni.ReadInteger(section, key, default_value);
  }
  double ReadFloat(std::u16string_view section, std::u16string_view key,
                   double default_value) const {
    return fIni.ReadFloat(section, key, default_value);
  }
  bool ReadBool(std::u16string_view section, std::u16string_view key, bool default_value) const {
    return fIni.ReadBool(section, key, default_value);
  }
  // A file or folder name: an empty value takes the default, and the
  // user-folder placeholder is replaced by the current user read/write
  // folder.
  std::u16string ReadName(std::u16string_view section, std::u16string_view key,
                          std::u16string_view default_value) const;
  // The placeholder replaced by the current user read/write folder.
  std::u16string Resolved(std::u16string_view name) const;

  // The folder check: the folder must be an absolute name, creatable and
  // existing. When it is not, "folder %s not found" is logged (when logging
  // is on) and the result is false.
  bool FolderAccepted(std::u16string_view folder);

  // Shows a message through the environment's dialog layer.
  void ShowMessage(DialogKind kind, std::u16string_view text);

 private:
  TSettingsStore& fStore;
  TSettingsReaderEnvironment& fEnvironment;
  TMyMemIniFile fIni;
  bool fNetworkCopy;
};

// One key of a section: how it is read and how its value in force is shown.
// show gives nullopt for a key whose value the store does not keep.
struct TSettingsKey {
  using Reader = std::function<void(TSettingsReadContext& context, std::u16string_view section,
                                    std::u16string_view key)>;
  using Shower = std::function<std::optional<std::u16string>(const TSettingsStore& store)>;
  // What is wrong with a value written for the key ("is not a whole number:
  // 3 is used"); nullopt when the reader takes it as written. Keys whose
  // every value is taken have none.
  using Checker = std::function<std::optional<std::u16string>(std::u16string_view value)>;
  std::u16string key;
  Reader read;
  Shower show;
  Checker check = {};
};

// A section of the settings file and its keys, in reading order.
struct TSettingsSection {
  std::u16string name;
  std::vector<TSettingsKey> keys;
};

// ---- Where a key's value lives in the store ---------------------------------

template <typename T>
struct TStoreValue {
  std::function<T(const TSettingsStore&)> get;
  std::function<void(TSettingsStore&, const T&)> set;
};

// A value with a Get/Set pair of its own.
template <typename T, typename Param>
TStoreValue<T> StoreDirect(T (TSettingsStore::*get)() const, void (TSettingsStore::*set)(Param)) {
  return {[get](const TSettingsStore& s) { return (s.*get)(); },
          [set](TSettingsStore& s, const T& v) { (s.*set)(v); }};
}

// A value reached through lambdas (per-tool settings and the like).
template <typename T, typename Get, typename Set>
TStoreValue<T> StoreVia(Get get, Set set) {
  return {std::move(get), std::move(set)};
}

// A member of a settings record that the store hands out whole: each read
// fetches the record, changes the member and gives the record back.
template <typename Rec>
class StoreRecord {
 public:
  StoreRecord(Rec (TSettingsStore::*get)() const, void (TSettingsStore::*set)(const Rec&))
      : fGet(get), fSet(set) {}

  template <typename T>
  TStoreValue<T> Field(T Rec::*member) const {
    return Nested([member](Rec& r) -> T& { return r.*member; });
  }
  // path(record) gives a reference to the member (of a nested record).
  template <typename Path>
  auto Nested(Path path) const {
    using T = std::remove_cvref_t<decltype(path(std::declval<Rec&>()))>;
    const auto get = fGet;
    const auto set = fSet;
    return TStoreValue<T>{[get, path](const TSettingsStore& s) {
                            Rec r = (s.*get)();
                            return T(path(r));
                          },
                          [get, set, path](TSettingsStore& s, const T& v) {
                            Rec r = (s.*get)();
                            path(r) = v;
                            (s.*set)(r);
                          }};
  }

 private:
  Rec (TSettingsStore::*fGet)() const;
  void (TSettingsStore::*fSet)(const Rec&);
};

// ---- Spelling of values ---------------------------------------------------------

std::u16string BoolText(bool value);
std::u16string RealText(double value);
// A float is shown with the fewest digits that read back to the same float.
std::u16string RealText(float value);

// ---- Integer ranges --------------------------------------------------------------

// A key's own range; the field's range always applies as well.
struct TIntRange {
  std::int64_t min = std::numeric_limits<std::int64_t>::min();
  std::int64_t max = std::numeric_limits<std::int64_t>::max();
};

// The value clamped into the range and into the range of T.
template <typename T>
T ClampedTo(std::int64_t value, TIntRange range = {}) {
  const std::int64_t low = std::max<std::int64_t>(range.min, std::numeric_limits<T>::min());
  const std::int64_t high = std::min<std::int64_t>(range.max, std::numeric_limits<T>::max());
  return static_cast<T>(std::clamp(value, low, std::max(low, high)));
}

// A real clamped into the range of T (a double beyond the range of a float
// would otherwise be undefined when converted).
template <typename T>
T RealClampedTo(double value) {
  if constexpr (std::is_same_v<T, float>) {
    constexpr double kMax = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -kMax, kMax));
  } else {
    return static_cast<T>(value);
  }
}

// ---- Key factories -----------------------------------------------------------------

TSettingsKey BoolKey(std::u16string key, bool default_value, TStoreValue<bool> value);

// The check of a whole-number key: a value that is not a whole number gives
// the default, one out of range is clamped into it.
template <typename T>
TSettingsKey::Checker IntegerChecker(std::int32_t default_value, TIntRange range) {
  return [default_value, range](std::u16string_view text) -> std::optional<std::u16string> {
    const std::optional<std::int32_t> number = ParseInteger(text);
    if (!number) return u"is not a whole number: the default " + ToU16(default_value) + u" is used";
    const T used = ClampedTo<T>(*number, range);
    if (used == *number) return std::nullopt;
    return u"is out of range (" + ToU16(ClampedTo<T>(INT64_MIN, range)) + u" to " +
           ToU16(ClampedTo<T>(INT64_MAX, range)) + u"): " + ToU16(used) + u" is used";
  };
}

template <typename T>
TSettingsKey IntegerKey(std::u16string key, std::int32_t default_value, TStoreValue<T> value,
                        TIntRange range = {}) {
  static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
  return {std::move(key),
          [default_value, value, range](TSettingsReadContext& c, std::u16string_view section,
                                        std::u16string_view k) {
            value.set(c.Store(), ClampedTo<T>(c.ReadInteger(section, k, default_value), range));
          },
          [value](const TSettingsStore& s) -> std::optional<std::u16string> {
            return ToU16(static_cast<long long>(value.get(s)));
          },
          IntegerChecker<T>(default_value, range)};
}

template <typename T>
TSettingsKey RealKey(std::u16string key, double default_value, TStoreValue<T> value) {
  static_assert(std::is_floating_point_v<T>);
  return {std::move(key),
          [default_value, value](TSettingsReadContext& c, std::u16string_view section,
                                 std::u16string_view k) {
            value.set(c.Store(), RealClampedTo<T>(c.ReadFloat(section, k, default_value)));
          },
          [value](const TSettingsStore& s) -> std::optional<std::u16string> {
            return RealText(value.get(s));
          },
          [default_value](std::u16string_view text) -> std::optional<std::u16string> {
            if (ParseFloat(text)) return std::nullopt;
            return u"is not a number (written with '.'): the default " + RealText(default_value) +
                   u" is used";
          }};
}

TSettingsKey StringKey(std::u16string key, std::u16string default_value,
                       TStoreValue<std::u16string> value);
// A file or folder name (see TSettingsReadContext::ReadName).
TSettingsKey NameKey(std::u16string key, std::u16string default_value,
                     TStoreValue<std::u16string> value);
// A key read and shown by hand; show may be empty (the value is not kept).
TSettingsKey CustomKey(std::u16string key, TSettingsKey::Reader read,
                       TSettingsKey::Shower show = {});
// A key that is read and not used: nothing keeps its value.
TSettingsKey UnusedKey(std::u16string key, std::u16string default_value);

// The name of a tool's section: its name, upper-cased ("WORDLIST").
std::u16string ToolSectionName(int tool);

}  // namespace tx

#endif  // TX_SETTINGS_SETTINGS_KEYS_H_
