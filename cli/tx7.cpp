// tx7: the command-line host of the engine. It drives libtx7api.so only
// through its exported C interface, as any host program would.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/utf16.h"
#include "tx7api.h"

namespace {

constexpr const char* kUsage =
    "usage: tx7 <command> [options]\n"
    "\n"
    "commands:\n"
    "  texts [--tool N] [-r] PATH...   list the texts a selection gives: each PATH\n"
    "                                  is a file, a folder (all its files) or a\n"
    "                                  folder with a mask such as corpus/*.txt;\n"
    "                                  -r also takes the files of subfolders\n"
    "  help                            show this text\n"
    "\n"
    "Settings are read from textorin7.ini in ~/Documents/textorin7 (or in the\n"
    "folder that settings_folder.txt there names, or $TX7_SETTINGS_FOLDER).\n";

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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string command = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "help" || command == "--help" || command == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  ReadSettingsAndSetupWindowMessaging(0, Yield, nullptr);
  if (command == "texts") return RunTexts(args);
  std::fprintf(stderr, "tx7: unknown command '%s'\n\n%s", command.c_str(), kUsage);
  return 2;
}
