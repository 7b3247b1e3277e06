// Batch results: one result file per text (or per folder of texts) saved in
// a temporary batch folder, then gathered into one zip archive.

#include <zip.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "base/file_util.h"
#include "base/log.h"
#include "base/utf16.h"
#include "holder/textorin_holder.h"
#include "suite/filekit/folder_iterator.h"

namespace tx {

namespace {

// Results of this many texts share one group subfolder.
constexpr std::int32_t kTextsPerBatchGroup = 512;
// The suffix of a group subfolder's name, after the group number.
constexpr std::u16string_view kBatchGroupSuffix = u"gFg7guj";
// libzip's deflate level for batch archives.
constexpr std::uint32_t kBatchZipCompression = 2;

// `name` when no file has it, else "name(2).ext", "name(3).ext"...
std::u16string UniqueName(const std::u16string& name) {
  if (!FileExists(name)) return name;
  const std::u16string ext = ExtractFileExt(name);
  const std::u16string stem = name.substr(0, name.size() - ext.size());
  for (std::int32_t n = 2;; ++n) {
    std::u16string candidate = stem + u"(" + ToU16(n) + u")" + ext;
    if (!FileExists(candidate)) return candidate;
  }
}

struct ZipDiscard {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};

}  // namespace

bool TTextorinholder::BatchSaveToTempDir(std::u16string_view original_source_filename,
                                         std::int32_t n, std::int32_t out_of) {
  std::u16string folder = IncludeTrailingDelimiter(batch.folder);
  if (out_of >= kTextsPerBatchGroup && batch.mode != 2 && batch.mode != 3)
    folder += ToU16(n / kTextsPerBatchGroup) + std::u16string(kBatchGroupSuffix) + u"/";
  if (!ForceDirectories(folder)) return false;
  const std::u16string name =
      UniqueName(folder + ChangeFileExt(ExtractFileName(original_source_filename),
                                        DefaultListTypeExtension(MainFile.list_type)));
  if (!SaveToFile(name, 0, 0, 0)) return false;
  OneBatchFname = name;
  if (batch.on_batch) batch.on_batch(name);
  return true;
}

bool TTextorinholder::BatchZipFromTempDir(std::u16string_view extension,
                                          std::u16string_view suggested_zip_name,
                                          std::int32_t number_of_files) {
  if (ShowProgressNOutOfandMessageProc) ShowProgressNOutOfandMessageProc(-1, number_of_files, u"");
  if (batch.on_batch) batch.on_batch(u"");
  const std::u16string folder = ExcludeTrailingDelimiter(batch.folder);
  const std::u16string zip_name =
      suggested_zip_name.empty() ? folder + u".zip" : std::u16string(suggested_zip_name);

  // Every result file of the extension, in the folder and its group subfolders.
  std::vector<std::u16string> files;
  std::u16string mask(1, u'*');
  mask.append(extension);
  TFileAndDirIterator walk(folder, mask, true);
  walk.ForEachFile([&](const std::u16string& full_name) {
    files.push_back(full_name);
    return true;
  });
  if (files.empty()) return true;

  int error = 0;
  std::unique_ptr<zip_t, ZipDiscard> archive(
      zip_open(ToUtf8(zip_name).c_str(), ZIP_CREATE, &error));
  if (!archive) return false;
  const std::string comment = "Textorin Batch file " + ToUtf8(extension);
  zip_set_archive_comment(archive.get(), comment.c_str(),
                          static_cast<zip_uint16_t>(comment.size()));
  std::int32_t added = 0;
  for (const std::u16string& file : files) {
    // Length -1: to the end of the file.
    zip_source_t* source = zip_source_file(archive.get(), ToUtf8(file).c_str(), 0, -1);
    if (source == nullptr) return false;
    // Entries keep their group subfolder: the same text name in two groups
    // must give two entries, not one overwriting the other.
    const std::string entry_name = ToUtf8(std::u16string_view(file).substr(folder.size() + 1));
    const zip_int64_t index = zip_file_add(archive.get(), entry_name.c_str(), source,
                                           ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      return false;
    }
    zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                             kBatchZipCompression);
    ++added;
  }
  // The archive is written here; only then may the results go.
  if (zip_close(archive.get()) != 0) {
    if (LoggingOn()) Log("batch zip not written; the batch results are kept");
    return false;
  }
  archive.release();
  fzips_added += added;
  last_batch_zip_Fullname = zip_name;

  std::error_code ignored;
  for (const std::u16string& file : files) std::filesystem::remove(ToPath(file), ignored);
  // Group subfolders left empty go too (remove refuses a folder that is not empty).
  for (std::filesystem::directory_iterator it(ToPath(folder), ignored), end; !ignored && it != end;
       it.increment(ignored))
    if (it->is_directory(ignored)) std::filesystem::remove(it->path(), ignored);
  return true;
}

}  // namespace tx
