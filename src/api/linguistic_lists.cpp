#include "api/linguistic_lists.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <string_view>

#include "api/progress.h"
#include "base/file_util.h"
#include "base/log.h"
#include "base/utf16.h"
#include "corekit2/message_dialogs.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"
#include "suite/lemmatiser/lemmatiser.h"

namespace tx {
namespace {

// The kinds the lemmatiser holds (lemma, match, stop).
constexpr int kLemmatiserKinds = kLemmatiserListKinds;

constexpr std::array<std::u16string_view, kLinguisticListKinds> kListNames = {
    u"lemma list", u"match list", u"stop list", u"relation word list"};

// Loads one list for the tool; false when it cannot be loaded.
bool LoadedOne(int tool, int kind, std::u16string_view file_name) {
  if (kind >= kLemmatiserKinds) {
    if (LoggingOn()) Log("relation word lists are not held by the lemmatiser: not loaded");
    return false;
  }
  try {
    return Lemmatiser().LoadList(tool, static_cast<TLinguisticListKind>(kind), file_name);
  } catch (const std::exception& e) {
    if (LoggingOn()) Log("loading " + ToUtf8(file_name) + ": " + e.what());
    return false;
  }
}

}  // namespace

std::vector<std::u16string> LoadWantedLinguisticLists(int first_kind, int last_kind) {
  std::vector<std::u16string> failures;
  const TSettingsStore& settings = Settings();
  const int tool = CurrentTool();
  for (int kind = std::max(first_kind, 0); kind <= last_kind && kind < kLinguisticListKinds;
       ++kind) {
    if (!settings.GetLemmaMatchStopWanted(tool, kind)) continue;
    const bool held = kind < kLemmatiserKinds &&
                      Lemmatiser().Loaded(tool, static_cast<TLinguisticListKind>(kind));
    if (LinguisticListLoaded(kind) && held) continue;
    const std::u16string file_name = settings.GetLemmaMatchStopFilename(tool, kind);
    if (file_name.empty()) continue;
    const bool loaded = LoadedOne(tool, kind, file_name);
    SetLinguisticListLoaded(kind, loaded);
    const std::u16string name(kListNames[static_cast<std::size_t>(kind)]);
    Progress().ProgressShortMessage(loaded ? name + u" loaded" : name + u" not loaded");
    if (LoggingOn()) {
      // Why a list could not be read at all: missing, a folder, a FIFO...
      const std::string why = loaded ? std::string() : UnreadableFileReason(file_name);
      Log(ToUtf8(name) + (loaded ? " loaded from " : " could not be loaded from ") +
          ToUtf8(file_name) + (why.empty() ? "" : " (" + why + ")"));
    }
    // Relation word lists are not held by this build and change no word
    // list: only the lists that do are required.
    if (!loaded && kind < kLemmatiserKinds) {
      std::u16string message = u"The " + name + u" \"" + file_name + u"\" cannot be read";
      if (file_name.back() == u' ' || file_name.front() == u' ')
        message += u" (the name begins or ends with a space)";
      message += u": nothing is computed without it.";
      ShowMessageDialog(DialogKind::kError, message, name, DialogAnswer::kOk);
      failures.push_back(std::move(message));
    }
  }
  return failures;
}

}  // namespace tx
