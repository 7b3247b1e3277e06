// tx7: the command-line host of the engine. It drives libtx7api.so only
// through its exported C interface, as any host program would.
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/utf16.h"
#include "tx7api.h"

namespace {

constexpr const char* kUsage =
    "usage: tx7 [--settings FILE] <command> [options]\n"
    "\n"
    "commands:\n"
    "  texts [--tool N] [-r] PATH...   list the texts a selection gives: each PATH\n"
    "                                  is a file, a folder (all its files) or a\n"
    "                                  folder with a mask such as corpus/*.txt;\n"
    "                                  -r also takes the files of subfolders\n"
    "  settings                        show where the settings file is looked for\n"
    "                                  and every setting in force, as the text of\n"
    "                                  a settings file\n"
    "  help                            show this text\n"
    "\n"
    "options:\n"
    "  --settings FILE                 read the settings from FILE (it must exist)\n"
    "\n"
    "Without --settings, settings are read from textorin7.ini in\n"
    "~/Documents/textorin7 (or in the folder that settings_folder.txt there\n"
    "names, or in $TX7_SETTINGS_FOLDER); $TX7_SETTINGS_FILE names a file.\n";

std::u16string Wide(std::string_view utf8) { return tx::FromUtf8(utf8); }
std::string Narrow(const tx_char16* text) {
  return text == nullptr ? std::string() : tx::ToUtf8(text);
}

void Yield(void*) {}

int Fail(const std::string& message) {
  std::fprintf(stderr, "tx7: %s\n", message.c_str());
  return 1;
}

// Adds one command-line selection to the current tool's chosen texts.
bool AddSelection(const std::string& argument, bool subfolders) {
  std::error_code ec;
  const std::filesystem::path path(argument);
  if (std::filesystem::is_regular_file(path, ec)) {
    AddAFileToProcess(Wide(argument).c_str());
    return true;
  }
  std::string pattern = argument;
  if (std::filesystem::is_directory(path, ec)) {
    if (pattern.back() != '/') pattern += '/';
    pattern += '*';
  } else if (argument.find_first_of("*?") == std::string::npos) {
    return false;  // neither a file nor a folder nor a mask
  }
  AddAllFiles(Wide(pattern).c_str(), subfolders ? 1 : 0);
  return true;
}

int RunTexts(const std::vector<std::string>& args) {
  int tool = 0;
  bool subfolders = false;
  std::vector<std::string> selections;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "-r" || args[i] == "--subfolders") {
      subfolders = true;
    } else if (args[i] == "--tool" && i + 1 < args.size()) {
      tool = std::atoi(args[++i].c_str());
    } else if (args[i].starts_with("-")) {
      return Fail("texts: unknown option " + args[i]);
    } else {
      selections.push_back(args[i]);
    }
  }
  if (selections.empty()) return Fail("texts: name at least one file or folder");
  SetCurrentTool(tool);
  for (const std::string& selection : selections)
    if (!AddSelection(selection, subfolders)) return Fail("no such file or folder: " + selection);
  const int32_t count = GetFilesToProcessCount();
  for (int32_t i = 0; i < count; ++i) std::printf("%s\n", Narrow(GetAFileToProcess(i)).c_str());
  std::fprintf(stderr, "%d text%s\n", count, count == 1 ? "" : "s");
  FreeFilesToProcess();
  return count > 0 ? 0 : 1;
}

// Prints the settings in force, as the library describes them.
int RunSettings(const std::vector<std::string>& args) {
  if (!args.empty()) return Fail("settings: unexpected argument " + args.front());
  const int32_t length = TX7DescribeSettings(nullptr, 0);
  if (length < 0) return Fail("settings: the library could not describe its settings");
  std::vector<tx_char16> buffer(static_cast<std::size_t>(length) + 1, 0);
  TX7DescribeSettings(buffer.data(), static_cast<int32_t>(buffer.size()));
  std::fputs(Narrow(buffer.data()).c_str(), stdout);
  return 0;
}

// Takes "--settings FILE" (or "--settings=FILE") out of the arguments,
// wherever it stands. Returns false with a message when FILE is missing.
bool TakeSettingsOption(std::vector<std::string>& args, std::optional<std::string>& file,
                        std::string& error) {
  for (std::size_t i = 0; i < args.size();) {
    if (args[i] == "--settings") {
      if (i + 1 >= args.size()) {
        error = "--settings needs a file name";
        return false;
      }
      file = args[i + 1];
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                 args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
    } else if (args[i].starts_with("--settings=")) {
      file = args[i].substr(std::strlen("--settings="));
      args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::optional<std::string> settings_file;
  std::string error;
  if (!TakeSettingsOption(args, settings_file, error)) return Fail(error);
  if (args.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string command = args.front();
  args.erase(args.begin());
  if (command == "help" || command == "--help" || command == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (settings_file) {
    // The library reads the file that TX7_SETTINGS_FILE names. A file the
    // user names and that is not there is a mistake, not a wish for the
    // defaults.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*settings_file, ec))
      return Fail("settings file not found: " + *settings_file);
    const std::filesystem::path absolute = std::filesystem::absolute(*settings_file, ec);
    ::setenv("TX7_SETTINGS_FILE", (ec ? *settings_file : absolute.string()).c_str(), 1);
  }
  ReadSettingsAndSetupWindowMessaging(0, Yield, nullptr);
  if (command == "texts") return RunTexts(args);
  if (command == "settings") return RunSettings(args);
  std::fprintf(stderr, "tx7: unknown command '%s'\n\n%s", command.c_str(), kUsage);
  return 2;
}
