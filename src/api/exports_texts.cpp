// The chosen texts of the current tool.
#include <filesystem>
#include <optional>

#include "api/api_state.h"
#include "api/run_guard.h"
#include "base/file_util.h"
#include "base/guarded.h"
#include "base/utf16.h"
#include "suite/corekit1/process_control.h"
#include "suite/filekit/folder_iterator.h"
#include "texts/texts_not_read.h"
#include "tx7api.h"

namespace tx {
namespace {

// The absolute name of an existing file with links and "." / ".." resolved,
// so that one file reached by two names is added once.
std::u16string CanonicalName(std::u16string_view name) {
  std::error_code ec;
  // canonical reports failure through ec instead of throwing, for instance for a name that does
  // not exist; the name is then kept exactly as given.
  const std::filesystem::path canonical = std::filesystem::canonical(ToPath(name), ec);
  return ec ? std::u16string(name) : FromPath(canonical);
}

bool AddOneFile(std::u16string_view given_name) {
  // The list is written to, so the creating accessor is used rather than CurrentChosenTexts, and
  // even a rejected name has a list to be noted in.
  TTXFileDetails& list = Api().CurrentChosenTextsCreated();
  // A name that cannot be a text is kept, with the reason, for the run to
  // report.
  if (const std::optional<TNotReadReason> why = WhyNotAText(given_name)) {
    // An empty name is refused without being noted, so it leaves no entry behind.
    if (!given_name.empty()) list.NoteNotChosen(std::u16string(given_name), *why);
    return false;
  }
  const std::u16string name = CanonicalName(given_name);
  // A zip archive is read as a folder of texts.
  if (EqualIgnoringCase(ExtractFileExt(name), u".zip")) {
    // When the archive's entries can be listed, the answer is whether any entry was added. An
    // empty optional falls through, and the archive is then added as one plain file.
    if (const std::optional<std::int32_t> added = list.AddedZipEntries(name)) return *added > 0;
  }
  const std::u16string folder = ExtractFilePath(name);
  TChosenFileRec rec;
  rec.folder_index = list.FolderIndex(folder);
  rec.zip_entry = -1;
  // A date that cannot be read is stored as 0.0.
  rec.date_time = FileDateTime(name).value_or(0.0);
  rec.words = -1;
  rec.filename = ExtractFileName(name);
  // AddIfNotInAlready gives no answer of its own, so success is judged by the file count rising. A
  // name already in the list, including the same file reached through a link, leaves the count
  // unchanged and gives false.
  const int before = list.GetFileCount();
  list.AddIfNotInAlready(rec, folder);
  return list.GetFileCount() > before;
}

}  // namespace
}  // namespace tx

extern "C" {

tx_bool AddAFileToProcess(const tx_char16* name) {
  return tx::GuardedOutsideRun("AddAFileToProcess", tx::kNo, [&] {
    if (name == nullptr) return tx::kNo;
    return tx::YesNo(tx::AddOneFile(tx::FromHost(name)));
  });
}

void AddAllFiles(const tx_char16* pathAndMask, tx_flag16 subfolders) {
  tx::GuardedVoidOutsideRun("AddAllFiles", [&] {
    if (pathAndMask == nullptr) return;
    // The argument is split into a folder part and a file-name part used as the mask, and an empty
    // mask becomes * so that every file matches.
    const std::u16string argument = tx::FromHost(pathAndMask);
    const std::u16string folder = tx::ExtractFilePath(argument);
    const std::u16string mask = tx::ExtractFileName(argument);
    tx::TFileAndDirIterator iterator(folder, mask.empty() ? u"*" : mask, subfolders != 0);
    // Entries the iterator skips are noted on the current list, with their reason converted from
    // the iterator's own kind.
    iterator.SetOnSkipped([](const std::u16string& name, tx::SkippedEntry why) {
      tx::Api().CurrentChosenTextsCreated().NoteNotChosen(name, tx::ReasonForSkipped(why));
    });
    // Each file goes through AddOneFile, so the same checks, zip handling and duplicate test
    // apply. Host messages are processed before each file, and the callback returns true whatever
    // AddOneFile answered.
    iterator.ForEachFile([](const std::u16string& full_name) {
      tx::ProcessMessages();
      tx::AddOneFile(full_name);
      return true;
    });
  });
}

int32_t GetFilesToProcessCount(void) {
  return tx::Guarded("GetFilesToProcessCount", int32_t{0}, [] {
    const tx::TTXFileDetails* list = tx::Api().CurrentChosenTexts();
    // 0 when no list exists yet for the current tool.
    return list == nullptr ? 0 : list->GetFileCount();
  });
}

const tx_char16* GetAFileToProcess(int32_t index) {
  return tx::Guarded("GetAFileToProcess", static_cast<const tx_char16*>(nullptr),
                     [&]() -> const tx_char16* {
                       tx::TApiState& api = tx::Api();
                       const tx::TTXFileDetails* list = api.CurrentChosenTexts();
                       // index must lie in 0..count-1, e.g. with 3 files an index of 3 gives null.
                       if (list == nullptr || index < 0 || index >= list->GetFileCount())
                         return nullptr;
                       // The full name is copied into the shared temp_filename buffer and that
                       // buffer's address is returned, so the next call overwrites the text the
                       // host was given.
                       tx::SetApiName(api.rec.temp_filename, list->FullFilename(index));
                       return api.rec.temp_filename.data();
                     });
}

tx_bool FreeFilesToProcess(void) {
  return tx::GuardedOutsideRun("FreeFilesToProcess", tx::kNo, [] {
    tx::Api().FreeFilesToProcess();
    return tx::kYes;
  });
}

}  // extern "C"
