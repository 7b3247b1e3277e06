#ifndef TX_TEXTS_SHARED_CHOSEN_FILES_H_
#define TX_TEXTS_SHARED_CHOSEN_FILES_H_

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "texts/chosen_file_record.h"
#include "texts/texts_not_read.h"

namespace tx {

// Called when a text index is out of range: the index and the count.
using ChosenErrorEvent = std::function<void(std::int32_t index, std::int32_t count)>;

// A folder's position in the folder list, and whether it was added just now.
struct FolderInfo {
  std::int32_t index = -1;
  bool is_new = false;
};

// The list of texts a tool works on: one record per text, the folders they
// lie in, free-text notes and totals. Texts are added one by one or a folder
// at a time; the list removes duplicates, sorts, and gives each text's name
// and details to the processing loops.
//
// Folder names are kept without a trailing delimiter (except the root "/"):
// every folder argument is normalised the same way, so "/a/b/" and "/a/b"
// name one folder. Folder lookups ignore case (ICU full case folding), as
// the engine compares file names to decide "same file"; a folder that differs
// from a listed one only by case is therefore treated as that folder.
//
// Index arguments are 0-based; a negative or too large index gives a
// zero-filled result and changes nothing.
class TSharedChosenFilesClass {
 public:
  TSharedChosenFilesClass(bool restrict_to_3_letter_extensions, ChosenErrorEvent on_error,
                          int tool);
  virtual ~TSharedChosenFilesClass() = default;
  TSharedChosenFilesClass(const TSharedChosenFilesClass&) = delete;
  TSharedChosenFilesClass& operator=(const TSharedChosenFilesClass&) = delete;

  std::int32_t GetFileCount() const { return static_cast<std::int32_t>(fFiles.size()); }
  std::int32_t GetFolderCount() const { return static_cast<std::int32_t>(fFolders.size()); }
  // Position of the folder in the folder list (ignoring case); -1 if absent.
  std::int32_t FolderIndex(std::u16string_view a_path) const;
  // The folder's position, adding the folder when it is absent.
  FolderInfo GetFolderInfo(std::u16string_view a_dir);

  // Adds a text whose folder is a_path. Yields to the host first. Rejected
  // (false): an empty file name; a ".TXpreparsed" file; with the extension
  // restriction on, any extension longer than 4 characters other than
  // ".html" (any case); a folder name holding a line break (it could not be
  // stored). A negative or unknown folder index is resolved from a_path,
  // adding the folder when needed. Adds the size to the total bytes.
  bool AddedAFile(TChosenFileRec d, std::u16string_view a_path);
  // AddedAFile unless FileIndex(d.size, a_path, d.filename) finds the text.
  bool AddIfNotInAlready(TChosenFileRec d, std::u16string_view a_path);
  // Adds an existing, non-empty file by its full name, with its size, date
  // and Julian date; false when missing, empty, rejected or already listed.
  // A name that is missing, empty or not a regular file is kept in
  // NotChosen() with the reason.
  bool ToolAddAFile(std::u16string_view long_filename);
  // Adds the entries of a zip archive as texts, in the archive's order:
  // each record names the archive, with zip_entry the entry's index + 1
  // (an entry's own name is never used as a path). Empty entries (folders)
  // are passed over; an entry larger than the engine reads into memory is
  // kept in NotChosen(). Returns the number added, or nothing when the
  // file is not a zip archive.
  std::optional<std::int32_t> AddedZipEntries(std::u16string_view archive_name);
  // Adds the files of a folder matching a_mask (and of its subfolders when
  // asked), in the folder iterator's order; returns the number added. When a
  // folder walked was already listed, CheckDuplicates runs afterwards.
  // Entries the walk had to pass over (a name that is not UTF-8, a link
  // that leads nowhere, a pipe, a folder that cannot be listed) are kept in
  // NotChosen().
  // With within_zips, a zip archive found adds its entries (AddedZipEntries).
  std::int32_t AddedFolderContents(std::u16string_view a_path, std::u16string_view a_mask,
                                   bool with_sub_dirs, bool within_zips);
  // Ends a running AddedFolderContents after the current file; callable from
  // the host's yield callback.
  void StopCollecting() { fProcessingFiles = false; }

  // The first text with this size, file name and folder (all exact, the
  // folder normalised as above); -1 when there is none.
  std::int32_t FileIndex(std::int64_t a_size, std::u16string_view a_path,
                         std::u16string_view a_shortname) const;

  // The record and its folder name. Also sets starting_a_folder (first text,
  // or the previous text lies in another folder) and finishing_a_folder (last
  // text, or the next lies in another folder). A bad index gives a
  // zero-filled record, clears both flags and calls the error event.
  TChosenFileDetailsFullRec GetFullFileDetails(std::int32_t index);
  // Folder, delimiter and file name; "" for a bad index.
  std::u16string FullFilename(std::int32_t index) const;
  std::u16string FolderName(std::int32_t index) const;
  // The Julian date of the text; when none was given, its file date
  // converted (0 when that is unknown too).
  double TextDate(std::int32_t index) const;
  // For a text inside a zip archive, the name of a temporary copy of it.
  // Zip archives are not opened yet: always "".
  std::u16string TempFilewithZipOpened(std::int32_t index) const;
  // See FirstJumpPosition(const TChosenFileRec&); 0 for a bad index.
  std::int32_t FirstJumpPosition(std::int32_t index) const;
  // Divides the total bytes of the texts into divs equal parts and returns
  // the divs boundaries: element k is the (exclusive) upper limit of part k,
  // the last is the total. A text whose size was not measured is measured on
  // disk. Empty for divs <= 0. Throws std::out_of_range above 65535.
  std::vector<std::int64_t> ComputedByteDivisions(std::int32_t divs) const;

  // The record itself. Throws std::out_of_range for a bad index.
  const TChosenFileRec& File(std::int32_t index) const;
  const std::vector<std::u16string>& Folders() const { return fFolders; }
  const TExtraStats& ExtraStats() const { return fExtraStats; }

  void Delete(std::int32_t index);
  // Empties the notes, texts and folders, and zeroes the totals.
  void ClearThem();
  // Drops every text equal to an earlier one in size, file date, zip entry,
  // folder and file name; then sorts again by the current sort kinds.
  void CheckDuplicates();
  // Sorts by size (level 1) and drops every text equal to an earlier one in
  // size, folder and file name.
  void RemoveDuplicates();
  // Drops the texts whose file no longer exists; returns the new count.
  std::int32_t CheckFilesExist();

  // Sorts by the level-1 kind (ascending as given), then each run of texts
  // equal under it by the level-2 kind, ascending. Equal texts keep their
  // order. Level-1 random shuffles the whole list, level-2 random each run.
  void DoASort(bool main_sort_ascending);
  void SetSortTo(const std::array<TChosenFileSort_type, 3>& value) { fCurrentSort = value; }
  const std::array<TChosenFileSort_type, 3>& CurrentSort() const { return fCurrentSort; }
  bool HasSorted() const { return fHasSorted; }
  bool Sorting() const { return fSorting; }
  bool ProcessingFiles() const { return fProcessingFiles; }

  // Written back by the tools after processing text index; a bad index is
  // ignored.
  void SetWords(std::int32_t index, std::int32_t words);
  void SetWanted(std::int32_t index, std::uint8_t wanted);
  void SetContentsKind(std::int32_t index, std::uint8_t contents_kind);
  void SetConcordanceLines(std::int32_t index, std::int32_t lines);
  void SetJumpPositions(std::int32_t index, std::vector<std::int32_t> positions);  // sorted here

  // The binary chosen-texts file (chosen_texts_file.h). SaveToStream is false
  // only when a part is too large for the format. ReadFromStream replaces the
  // list on success; on failure, and for bytes without a chosen-texts header
  // (which still count as read, true), the list is left as it was.
  bool SaveToStream(ByteWriter& out) const;
  bool ReadFromStream(ByteReader& in);

  bool RestrictTo3LetterExtensions() const { return fRestrictTo3LetterExtensions; }
  void SetRestrictTo3LetterExtensions(bool value) { fRestrictTo3LetterExtensions = value; }
  int Tool() const { return fTool; }
  std::int32_t Version() const { return fVersion; }

  // The texts named or found that could not be chosen, in the order met;
  // emptied by ClearThem. A run reports them with the texts it could not
  // read.
  const std::vector<TTextNotRead>& NotChosen() const { return fNotChosen; }
  void NoteNotChosen(std::u16string name, TNotReadReason why) {
    fNotChosen.push_back({std::move(name), why});
  }

  // Free-text notes kept and saved with the list.
  std::vector<std::u16string> fNotes;
  // Set by GetFullFileDetails for the text it returned.
  bool starting_a_folder = false;
  bool finishing_a_folder = false;

 private:
  bool ValidIndex(std::int32_t index) const { return index >= 0 && index < GetFileCount(); }
  std::int32_t AddFolder(std::u16string folder);
  void RebuildFolderLookup();
  void SortFiles();
  void FilesChanged() { fNameLookupValid = false; }
  void Remove(const std::vector<bool>& drop);

  std::int32_t fVersion = 1;
  std::vector<TChosenFileRec> fFiles;
  std::vector<std::u16string> fFolders;
  TExtraStats fExtraStats;
  ChosenErrorEvent fErrorEvent;
  bool fRestrictTo3LetterExtensions;
  int fTool;
  std::array<bool, 3> fSortsAscending{true, true, true};
  std::array<bool, 3> fSortsWanted{true, true, false};
  std::array<TChosenFileSort_type, 3> fCurrentSort{TChosenFileSort_type::chosen_caminho,
                                                   TChosenFileSort_type::chosen_nome_arquivo,
                                                   TChosenFileSort_type::chosen_tamanho};
  bool fHasSorted = false;
  bool fProcessingFiles = false;
  bool fSorting = false;
  std::int32_t fTempFolderPos = -1;  // folder of the files being added by a folder walk
  std::vector<TTextNotRead> fNotChosen;

  // Lookups that keep adding n texts from being quadratic: folders by their
  // case-folded name (first position wins), and text positions by file name
  // (ascending, rebuilt lazily after anything but an append).
  // Folder indexes by case-folded name; several folders may share a key.
  std::unordered_multimap<std::u16string, std::int32_t> fFolderLookup;
  mutable std::unordered_map<std::u16string, std::vector<std::int32_t>> fNameLookup;
  mutable bool fNameLookupValid = false;
};

}  // namespace tx

#endif  // TX_TEXTS_SHARED_CHOSEN_FILES_H_
