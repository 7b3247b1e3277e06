#include "api/holder_steps.h"

#include <sys/stat.h>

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

// Whether saving to `name` would overwrite one of the current tool's chosen
// texts: the same file by device and inode (hard links and symbolic links
// included), or the same canonical path.
bool NamesAChosenText(std::u16string_view name) {
  const TTXFileDetails* texts = Api().CurrentChosenTexts();
  if (texts == nullptr) return false;
  struct stat target {};
  const bool exists = ::stat(ToUtf8(name).c_str(), &target) == 0;
  std::error_code ec;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(ToPath(name), ec);
  for (std::int32_t i = 0; i < texts->GetFileCount(); ++i) {
    const std::u16string text = texts->FullFilename(i);
    struct stat st {};
    if (exists && ::stat(ToUtf8(text).c_str(), &st) == 0 && st.st_dev == target.st_dev &&
        st.st_ino == target.st_ino)
      return true;
    std::error_code text_ec;
    if (!ec && std::filesystem::weakly_canonical(ToPath(text), text_ec) == canonical && !text_ec)
      return true;
  }
  return false;
}

}  // namespace

bool RenewWordListHolder(std::uint8_t list_kind) {
  TApiState& api = Api();
  try {
    api.PrepareTagObjects();
    api.FreeWordlistHolder();
    api.SetWordlistHolder(std::make_unique<T_WholeWordlistHolder>(
        Settings().GetTextSettings(), list_kind, LinguisticListLoaded(kStopListKind),
        LinguisticListLoaded(kLemmaListKind), api.TagHandler(), api.TagsToTranslate()));
    SetStopLevel(0);
    return true;
  } catch (const std::exception& e) {
    if (LoggingOn()) Log(std::string("word list holder not made: ") + e.what());
    api.FreeWordlistHolder();
    return false;
  }
}

void RefreshHolderTagHandler(TTextorinholder& holder) {
  holder.TextTagHandler = Api().RefreshedTagHandler();
  holder.TextTranslateTagHandler = Api().TagsToTranslate();
}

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
