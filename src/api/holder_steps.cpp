#include "api/holder_steps.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "base/file_util.h"
#include "base/log.h"
#include "base/utf16.h"
#include "holder/textorin_holder.h"
#include "settings/settings_store.h"
#include "suite/corekit1/process_control.h"
#include "wordlist/whole_wordlist_holder.h"

namespace tx {
namespace {

// The loaded-lists flags of the lemma and stop lists.
constexpr int kLemmaListKind = 0;
constexpr int kStopListKind = 2;

}  // namespace

// Whether saving to `name` would overwrite one of the current tool's chosen
// texts: the same file by device and inode, which also catches every other
// name of it (symbolic and hard links, "..", relative names). A target that
// does not exist cannot be a text.
bool NamesAChosenText(std::u16string_view name) {
  const TTXFileDetails* texts = Api().CurrentChosenTexts();
  struct stat target {};
  if (texts == nullptr || ::stat(ToUtf8(name).c_str(), &target) != 0) return false;
  for (std::int32_t i = 0; i < texts->GetFileCount(); ++i) {
    struct stat st {};
    if (::stat(ToUtf8(texts->FullFilename(i)).c_str(), &st) == 0 && st.st_dev == target.st_dev &&
        st.st_ino == target.st_ino)
      return true;
  }
  return false;
}

bool RenewWordListHolder(std::uint8_t list_kind) {
  TApiState& api = Api();
  try {
    api.PrepareTagObjects();
    api.FreeWordlistHolder();
    auto holder = std::make_unique<T_WholeWordlistHolder>(
        Settings().GetTextSettings(), list_kind, LinguisticListLoaded(kStopListKind),
        LinguisticListLoaded(kLemmaListKind), api.TagHandler(), api.TagsToTranslate());
    ConnectHostProgress(*holder);
    api.SetWordlistHolder(std::move(holder));
    SetStopLevel(0);
    return true;
  } catch (const std::exception& e) {
    if (LoggingOn()) Log(std::string("word list holder not made: ") + e.what());
    api.FreeWordlistHolder();
    return false;
  }
}

void ConnectHostProgress(TTextorinholder& holder) {
  holder.ShowProgressNOutOfandMessageProc = [](std::int32_t n, std::int32_t out_of,
                                               std::u16string_view message) {
    const TShowProgressCallback host = Api().show_progress;
    if (host.fn == nullptr) return;
    // The host gets a buffer of its own of 101 units: at most 100 characters
    // and the terminating zero.
    std::array<char16_t, kProgressMessageUnits> text{};
    message.copy(text.data(), std::min(message.size(), text.size() - 1));
    host.fn(host.context, n, out_of, text.data());
  };
}

void RefreshHolderTagHandler(TTextorinholder& holder) {
  holder.TextTagHandler = Api().RefreshedTagHandler();
  holder.TextTranslateTagHandler = Api().TagsToTranslate();
}

TSavingAsTool::TSavingAsTool(std::uint8_t tool) : fPrevious(CurrentTool()) { SetCurrentTool(tool); }

TSavingAsTool::~TSavingAsTool() { SetCurrentTool(fPrevious); }

bool SaveHolderResult(TTextorinholder& holder, std::u16string_view name, bool as_text,
                      TApiNameBuffer& saved_name) {
  SetApiName(saved_name, u"");
  if (ExtractFileName(name).empty()) return false;  // no name, or only a folder
  const std::u16string folder = ExtractFilePath(name);
  if (!folder.empty() && !ForceDirectories(folder)) {
    if (LoggingOn()) Log("result not saved: the folder " + ToUtf8(folder) + " cannot be made");
    return false;
  }
  // A result never replaces a text it was made from.
  const std::u16string target = as_text
                                    ? ChangeFileExt(name, u".txt")
                                    : NameWithListTypeExtension(name, holder.MainFile.list_type);
  if (NamesAChosenText(target)) {
    if (LoggingOn()) Log("result not saved: " + ToUtf8(target) + " is one of the chosen texts");
    return false;
  }
  std::u16string written;
  if (as_text) {
    written = target;
    if (!holder.SaveWholeListAsText(written)) return false;
  } else {
    if (!holder.SaveToFile(name, 0, 0, 0)) return false;
    written = holder.SavedFilename;
  }
  SetApiName(saved_name, written);
  return true;
}

}  // namespace tx
