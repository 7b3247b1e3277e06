#ifndef TX_HOLDER_TEXTORIN_HOLDER_H_
#define TX_HOLDER_TEXTORIN_HOLDER_H_

// TTextorinholder: the holder of one result of a tool (a word list with its
// statistics, a key-words list, a concordance...). It owns the result's
// notes, keeps the text settings under which the result was made, and saves
// and loads the whole result as one binary result file:
//
//   57-byte header (result_file_header.h), byte 56 = 9
//   the extra-stuff block (holder_extra_stuff.h)
//   the derived holder's parts (settings, notes, its lists)
//
// Each tool derives its own holder and appends its parts in SaveToStream and
// reads them in ReadWholeFromStream after calling the base.
//
// Saving builds the whole file in memory and writes it to a temporary file
// in the target folder, renamed over the target only once it is complete:
// a save that fails at any point leaves the previous file as it was.
//
// Threading: one thread, like the lists it holds.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "holder/holder_extra_stuff.h"
#include "lists/base_data_class.h"
#include "lists/base_holder.h"
#include "settings/settings_records.h"
#include "suite/corekit1/result_file_header.h"
#include "texts/buffer_records.h"

namespace tx {

class TTextTagHandler;
class TTagsToTranslateList;

// Three-valued Boolean: not yet known, no, yes.
enum class TTriBool : std::uint8_t { kUnknown = 0, kFalse = 1, kTrue = 2 };

// What was met while reading the job's texts (the notes report it).
struct TAllFileHandledInfo {
  bool html = false;
  bool zipped_text = false;
  bool unicode = false;
  bool utf8 = false;
  bool converted_to_unicode = false;
  // Folds one text's facts in.
  void Add(const TFileHandledInfoRec& text);
};

// The stored-file record of the holder's main file: its list type.
struct TMainFileRec {
  std::uint8_t list_type = 0;
};

// How batch results are placed: mode 0 none, 1 one result per text, 2 and 3
// per folder (never grouped into subfolders).
struct TBatchSettings {
  std::int32_t mode = 0;
  std::u16string folder;  // the batch's temporary folder
  // Told of each file saved (its name) and of zipping starting ("").
  std::function<void(std::u16string_view)> on_batch;
};

// One recorded duration per list type, for the timing notes.
struct TListTimings {
  std::array<std::int64_t, 43> milliseconds{};
};

using TOnMainListEntriesKnown = std::function<void(std::int32_t count)>;
using TOnDudFile = std::function<void(std::u16string_view file_name)>;
using TShowProgressNOutOf =
    std::function<void(std::int32_t n, std::int32_t out_of, std::u16string_view message)>;

// The local date and time as notes give it: "2026-12-12 19:05:00".
std::u16string NowAsText();

class TTextorinholder : public TTXBaseHolder {
 public:
  TTextorinholder(const TTextsett_rec32& text_settings, std::uint8_t main_list_type,
                  bool using_stoplist = false, bool using_lemmalist = false,
                  std::shared_ptr<TTextTagHandler> tag_handler = {},
                  std::shared_ptr<TTagsToTranslateList> translate_tag_handler = {});
  ~TTextorinholder() override;
  TTextorinholder(const TTextorinholder&) = delete;
  TTextorinholder& operator=(const TTextorinholder&) = delete;

  // ---- Virtual operations, in slot order ---------------------------------------
  std::int32_t GetRelativeEntropyBasis() const override {
    return TextorinExtraStuff.Saved_RelativeEntropyBasis;
  }
  // Adds lines describing the current text settings to the notes.
  virtual void AddTextSettingsNotes();
  // The list types whose lists changed since they were saved.
  virtual std::vector<std::uint8_t> CollectModifiedLists() const { return {}; }
  virtual void SetUpGridHeadings() {}
  // After a read: records a successfully opened file as the tool's last
  // file and clears every registered list's modified flags.
  virtual void AfterReadWhole(bool success);
  // Registers the holder's lists (derived holders first add theirs).
  virtual TTextorinholder& RegisterLists() { return *this; }
  virtual void ChangeAllToUnicode();
  // The base writes the header's marker 9 and the extra-stuff block; derived
  // holders call it first and append their parts. False on any failure.
  virtual bool SaveToStream(ByteWriter& out);
  // The base reads the extra-stuff block when the header announces it;
  // derived holders call it first, then read their parts and finally call
  // AfterReadWhole. False on any failure.
  virtual bool ReadWholeFromStream(ByteReader& in);
  // Reads a result file of the tool. False, reading no further, when the
  // file is missing, shorter than the header or of another tool.
  virtual bool ReadWholeFromFile(std::u16string_view file_name, std::uint8_t as_tool);
  // The same over the bytes of a result file already in memory.
  bool ReadWholeFromBytes(std::span<const std::uint8_t> bytes, std::uint8_t as_tool);
  // Writes the result as text; the base has nothing to write.
  virtual bool SaveWholeListAsText(std::u16string_view /*file_name*/) { return false; }
  // Saves the whole result. A name without extension takes the main list
  // type's default extension. False when the file cannot be written; the
  // previous file of that name is then left untouched. A character device
  // or FIFO is written as named (WriteFileAsNamed).
  virtual bool SaveToFile(std::u16string_view file_name, std::int32_t client_height = 0,
                          std::int32_t client_width = 0, std::int32_t pixels = 0);
  virtual bool AddToZipFile(std::u16string_view /*zip_name*/) { return false; }

  // ---- Saving and reading pieces ----------------------------------------------------
  // Starts a result file in `out`: the 57-byte header of the running tool
  // and the main list type. Marks the text settings as saved and raises the
  // holder version to at least 18.
  bool StartSaveToFile(ByteWriter& out, std::int32_t client_height, std::int32_t client_width,
                       std::int32_t pixels);
  void SavedTextSettings(ByteWriter& out) const;
  bool ReadTextSettings(ByteReader& in);
  void SavedColours(ByteWriter& out) const;
  bool ReadColours(ByteReader& in);
  void SaveAParentFilenameInExtraStuff(std::u16string_view name) {
    TextorinExtraStuff.parent_filename = name;
  }
  const std::u16string& ExtraStuffParentFilename() const {
    return TextorinExtraStuff.parent_filename;
  }
  // The list type the header of the file last read names (-1: none).
  std::int32_t ReadListType() const { return fReadListType; }

  // ---- Notes (holder_notes.cpp) --------------------------------------------------------
  // Rebuilds the notes: the main list type's name (and "# n" in batch mode),
  // the message, who made the result and when, the text formats met, the
  // header cutting, tag handling, text selection, linguistic lists and the
  // text settings.
  void StartStandardNotes(std::int32_t batch_number, std::u16string_view procedure,
                          std::u16string_view message);
  void AddOneDuringMainComputationNote(std::u16string_view text);
  void AddOneLaterNote(std::u16string_view text);
  void AddNoteDetails(const std::vector<std::u16string>& lines);
  void AddATimingNote(std::uint8_t list_type, const TListTimings& timings);

  // ---- Batch results (holder_batch.cpp) ------------------------------------------------
  // Saves this result into the batch folder (or its group subfolder for
  // every 512 texts) under the source text's name with the main list type's
  // extension, made unique; remembers it in OneBatchFname.
  bool BatchSaveToTempDir(std::u16string_view original_source_filename, std::int32_t n,
                          std::int32_t out_of);
  // Adds every result file of the extension in the batch folder (and its
  // group subfolders) to the zip archive named after the folder; the files
  // are deleted only once the archive has been written. False when the
  // archive cannot be written (the files are then kept).
  bool BatchZipFromTempDir(std::u16string_view extension, std::u16string_view suggested_zip_name,
                           std::int32_t number_of_files);

  // ---- Lists ---------------------------------------------------------------------------
  // Registers a list for the common operations (not owned).
  void AddList(TTXBaseDataClass* list);
  // Registers `new_list` where `old_list` stands, keeping the order of the
  // common operations (added at the end when `old_list` is not registered);
  // for a holder that replaces one of its lists.
  void ReplaceList(const TTXBaseDataClass* old_list, TTXBaseDataClass* new_list);
  const std::vector<TTXBaseDataClass*>& Lists() const { return fTXBaseLists; }

  // ---- Fields ----------------------------------------------------------------------------
  TResultFileHeader fCheck;
  std::array<std::uint8_t, 192> vestigial_spare{};
  TTriBool fAtLeastOneTextFileInPlace = TTriBool::kUnknown;
  TAllFileHandledInfo AllFileHandledInfo;
  bool mixed_text_formats = false;
  std::int32_t fzips_added = 0;
  std::int32_t fTotalTextsToProcess = 0;
  TTextsett_rec32 ftextsettings;
  bool text_settings_saved = false;
  std::vector<std::u16string> fNotes;
  TTextorinHolderExtraStuff TextorinExtraStuff;
  TOnDudFile fOnDudFile;
  TOnMainListEntriesKnown fOnMainListEntriesKnown;
  TShowProgressNOutOf ShowProgressNOutOfandMessageProc;
  std::shared_ptr<TTextTagHandler> TextTagHandler;
  std::shared_ptr<TTagsToTranslateList> TextTranslateTagHandler;
  std::u16string OpenedFilename;
  std::u16string SavedFilename;
  std::u16string SuggestedFilename;
  TPlotSettings plot_settings;
  std::vector<std::u16string> dudfiles;
  std::u16string OneBatchFname;
  TMainFileRec MainFile;
  std::u16string error_filename;
  std::u16string SourceTextFilename;
  std::u16string last_batch_zip_Fullname;
  bool NewTabsheetMade = false;
  bool Using_Stoplist = false;
  bool Using_Lemmalist = false;
  TBatchSettings batch;

 private:
  std::vector<TTXBaseDataClass*> fTXBaseLists;
  std::int32_t fReadListType = -1;
};

// The default extension of the list type's result files: the extension set
// for its tool (".lst", ".kws", ".cnc" unless the settings say otherwise).
std::u16string DefaultListTypeExtension(std::int32_t list_type);
// The file name to save under: `name` with the extension added when it has
// none and is not a character device or FIFO (which is written as named).
std::u16string NameWithListTypeExtension(std::u16string_view name, std::int32_t list_type);

}  // namespace tx

#endif  // TX_HOLDER_TEXTORIN_HOLDER_H_
