/*
 * Backs up and deletes the four files of an index, as named by IndexFileNames. Each operation goes
 * on past a failed file and returns whether every file succeeded.
 */
#include "index/index_file_ops.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "base/file_util.h"
#include "base/utf16.h"
#include "index/index_files.h"

namespace tx {

bool TryToBackupIndexFiles(std::u16string_view name) {
  const TIndexFileNames names = IndexFileNames(name);
  bool ok = true;
  for (const std::u16string* file : {&names.types, &names.tokens, &names.stats, &names.markup}) {
    if (!FileExists(*file)) continue;
    const std::string from = ToUtf8(*file);
    const std::string to = from + ".bak";
    ::unlink(to.c_str());
    // A hard link is tried first; when it fails, an overwriting copy is made instead.
    if (::link(from.c_str(), to.c_str()) == 0) continue;
    std::error_code ec;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    ok = ok && !ec;
  }
  return ok;
}

bool TryToDeleteIndexFiles(std::u16string_view name) {
  const TIndexFileNames names = IndexFileNames(name);
  bool ok = true;
  for (const std::u16string* file : {&names.types, &names.tokens, &names.stats, &names.markup}) {
    std::error_code ec;
    // remove reports no error for a file that does not exist, so a missing file does not make the
    // result false.
    std::filesystem::remove(ToPath(*file), ec);
    ok = ok && !ec;
  }
  return ok;
}

}  // namespace tx
