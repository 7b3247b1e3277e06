// Fuzz target: arbitrary bytes as the settings file, read by the whole
// settings file reader into a store of its own. The file system and the user
// are simulated in memory (nothing on disk is touched, whatever folder names
// the input holds): whether a file or folder exists, can be created or is
// empty, and what the user answers, follow a hash of the name, so the
// reader's branches (network move, user-file copy, empty index folder...)
// are all reached. Must never crash, hang or allocate without bound.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "base/text_file.h"
#include "settings/settings_file_reader.h"
#include "settings/settings_reader_environment.h"
#include "settings/settings_store.h"

namespace {

constexpr char16_t kSettingsFile[] = u"/fuzz/textorin7/textorin7.ini";

class TFuzzEnvironment : public tx::TSettingsReaderEnvironment {
 public:
  TFuzzEnvironment(std::u16string text, bool network) : fText(std::move(text)), fNetwork(network) {}

  bool NetworkCopy() const override { return fNetwork; }
  std::u16string ProgramFolder() const override { return u"/fuzz/program/"; }
  std::optional<std::u16string> SuiteFolder() const override {
    if (fNetwork && (fText.size() & 2) != 0) return std::nullopt;
    return u"/fuzz/documents/textorin7";
  }
  bool FileExists(std::u16string_view name) const override {
    return name == kSettingsFile || Bit(name, 0);
  }
  bool FolderExists(std::u16string_view name) const override { return Bit(name, 1); }
  bool ForceDirectories(std::u16string_view folder) override { return !Bit(folder, 2); }
  bool FolderIsEmpty(std::u16string_view folder) const override { return Bit(folder, 3); }
  bool RemoveEmptyFolder(std::u16string_view folder) override { return Bit(folder, 4); }
  std::optional<tx::TMyMemIniFile> ReadIniFile(std::u16string_view name) const override {
    if (Bit(name, 5) && name != kSettingsFile) return std::nullopt;
    return tx::TMyMemIniFile(fText);
  }
  std::optional<std::uint64_t> FreeSpace(std::u16string_view folder) const override {
    if (Bit(folder, 6)) return std::nullopt;
    return Bit(folder, 7) ? 1u << 20 : 1u << 30;
  }
  std::vector<std::u16string> FilesWithExtension(std::u16string_view,
                                                 std::u16string_view) const override {
    return {u"english.lng", u"deutsch.lng"};
  }
  bool CopyFileReplacing(std::u16string_view from, std::u16string_view to) override {
    return Bit(from, 8) != Bit(to, 9);
  }
  tx::DialogAnswer Ask(tx::DialogKind, std::u16string_view text, std::u16string_view,
                       tx::DialogAnswer default_answer) override {
    return Bit(text, 10) ? tx::DialogAnswer::kYes : default_answer;
  }

 private:
  static bool Bit(std::u16string_view name, int bit) {
    return ((std::hash<std::u16string_view>{}(name) >> bit) & 1u) != 0;
  }

  std::u16string fText;
  bool fNetwork;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  TFuzzEnvironment environment(tx::DecodeText(bytes), size % 2 == 1);
  tx::TSettingsStore store;  // fresh per input
  const tx::TSettingsFileRead read = tx::ReadSettingsFile(kSettingsFile, store, environment);
  (void)tx::DescribeSettings(store, read);
  return 0;
}
