#ifndef TX_SUITE_FILEKIT_FOLDER_ITERATOR_H_
#define TX_SUITE_FILEKIT_FOLDER_ITERATOR_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tx {

// One file found by TFileAndDirIterator.
struct FoundFile {
  std::u16string full_name;  // folder followed by name
  std::u16string folder;     // ends with the path delimiter
  std::u16string name;       // without folder
  std::int64_t size = 0;     // bytes
  double date = 0;           // last write: days since 1899-12-30, local time
};

// Why an entry that could have been reported was passed over.
enum class SkippedEntry {
  kBadName,     // not valid UTF-8: it could not be named again in UTF-16
  kMissing,     // gone, or a link that leads nowhere
  kUnreadable,  // its details or (for a folder) its listing cannot be read
  kNotAFile,    // a pipe, a socket or a device
};

// Finds the files of a folder whose names match a mask, and optionally those
// of all its subfolders.
//
//   TFileAndDirIterator it(u"/corpus/", u"*.txt", true);
//   it.SetOnFile([&](const FoundFile& f) { Add(f.full_name); });
//   it.Run();
//
// Order: the start folder first, then depth first; within a folder its
// matching files come before its subfolders, each group sorted by name
// (ignoring case, ties in code-unit order), so every run gives the same
// sequence. The folder callback runs on entering each folder, before its
// files. Only regular files are reported (a link to a file counts as the
// file). Linked folders are followed, but no folder is entered twice, so a
// link back up the tree cannot make a loop. Names starting with '.' (hidden
// on Linux) are passed over unless SetIncludeHidden(true); so are names that
// are not valid UTF-8, which could not be named again in UTF-16. A folder
// that cannot be read is passed over.
class TFileAndDirIterator {
 public:
  using FolderEvent = std::function<void(const std::u16string& folder)>;
  using FileEvent = std::function<void(const FoundFile& file)>;
  // An entry passed over that the walk would otherwise have reported (or
  // entered): its full name (bytes that are not UTF-8 written "\xNN") and
  // why. Hidden entries and entries the mask rules out are not reported.
  using SkippedEvent = std::function<void(const std::u16string& full_name, SkippedEntry why)>;

  // folder: with or without a trailing delimiter; "" means the current
  // folder. mask: see MatchesMask.
  TFileAndDirIterator(std::u16string_view folder, std::u16string mask, bool with_subfolders);
  TFileAndDirIterator(const TFileAndDirIterator&) = delete;
  TFileAndDirIterator& operator=(const TFileAndDirIterator&) = delete;

  // The folder event receives the folder's name with a trailing delimiter.
  void SetOnFolder(FolderEvent on_folder) { fOnFolder = std::move(on_folder); }
  void SetOnFile(FileEvent on_file) { fOnFile = std::move(on_file); }
  void SetOnSkipped(SkippedEvent on_skipped) { fOnSkipped = std::move(on_skipped); }
  void SetIncludeHidden(bool include_hidden) { fIncludeHidden = include_hidden; }

  // Walks the folders and calls the events; returns the number of files
  // reported. A missing start folder reports nothing.
  std::int64_t Run();
  // Runs the walk with on_file called for each file's full name (the file
  // event set before is not used); on_file returns false to end the walk.
  // Returns the number of files reported.
  std::int64_t ForEachFile(const std::function<bool(const std::u16string& full_name)>& on_file);
  // Ends the walk after the current event returns; callable from an event.
  void Stop() { fStopped = true; }
  bool Stopped() const { return fStopped; }

  // Windows-style mask, ignoring case: '*' matches any run of characters,
  // '?' exactly one. "", "*" and "*.*" match every name; a mask ending in
  // ".*" also matches a name without any dot when the rest of the mask
  // matches the whole name ("read*.*" matches "readme").
  static bool MatchesMask(std::u16string_view name, std::u16string_view mask);

 private:
  std::u16string fFolder;  // with a trailing delimiter
  std::u16string fMask;
  bool fWithSubfolders;
  bool fIncludeHidden = false;
  bool fStopped = false;
  FolderEvent fOnFolder;
  FileEvent fOnFile;
  SkippedEvent fOnSkipped;
  void Skipped(const std::u16string& full_name, SkippedEntry why) const {
    if (fOnSkipped) fOnSkipped(full_name, why);
  }
};

}  // namespace tx

#endif  // TX_SUITE_FILEKIT_FOLDER_ITERATOR_H_
