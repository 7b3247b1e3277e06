/*
 * Implements the base result holder: it registers lists, saves a result as a header plus the
 * extra-stuff block, and reads it back. Saving runs StartSaveToFile, which writes the header into
 * an in-memory writer. SaveToStream then patches the header's marker byte and appends the extra
 * stuff, and only then are the bytes handed to WriteFileAsNamed. Reading passes from
 * ReadWholeFromFile to ReadWholeFromBytes to ReadWholeFromStream: the header is checked against
 * the requested tool and kept in fCheck, and its marker decides whether the extra-stuff block is
 * read. The holder calls SetPatrao on each registered list but does not own it.
 */
#include "holder/textorin_holder.h"

#include <algorithm>
#include <optional>

#include "base/file_util.h"
#include "base/log.h"
#include "holder/result_file_view.h"
#include "settings/settings_store.h"
#include "settings/stored_settings_records.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/tools.h"

namespace tx {

namespace {

// Result files larger than this are refused.
constexpr std::uint64_t kMaxResultFileBytes = std::uint64_t{4} << 30;
// Where the format marker sits in the header.
constexpr std::size_t kMarkerOffset = kResultFileHeaderSize - 1;

}  // namespace

void TAllFileHandledInfo::Add(const TFileHandledInfoRec& text) {
  // Each flag can only turn on: once any text showed a feature, the flag stays set for the job.
  html = html || text.begins_with_html;
  zipped_text = zipped_text || text.zip_entry;
  unicode = unicode || text.is_unicode;
  utf8 = utf8 || text.utf8;
  converted_to_unicode = converted_to_unicode || text.converted_to_unicode;
}

std::u16string DefaultListTypeExtension(std::int32_t list_type) {
  return Settings().GetToolExtension(ToolOfListType(list_type));
}

std::u16string NameWithListTypeExtension(std::u16string_view name, std::int32_t list_type) {
  // A device or FIFO (/dev/null, /dev/stdout) is written as named.
  if (!ExtractFileExt(name).empty() || IsStreamFile(name)) return std::u16string(name);
  // For example, "words" becomes "words" followed by the extension set for the list type's tool.
  return std::u16string(name) + DefaultListTypeExtension(list_type);
}

TTextorinholder::TTextorinholder(const TTextsett_rec32& text_settings, std::uint8_t main_list_type,
                                 bool using_stoplist, bool using_lemmalist,
                                 std::shared_ptr<TTextTagHandler> tag_handler,
                                 std::shared_ptr<TTagsToTranslateList> translate_tag_handler)
    : ftextsettings(text_settings),
      TextTagHandler(std::move(tag_handler)),
      TextTranslateTagHandler(std::move(translate_tag_handler)),
      plot_settings(Settings().GetPlotSettings()),
      Using_Stoplist(using_stoplist),
      Using_Lemmalist(using_lemmalist) {
  MainFile.list_type = main_list_type;
}

TTextorinholder::~TTextorinholder() {
  if (LoggingOn()) Log("Closing Notes & lists");
}

void TTextorinholder::AddList(TTXBaseDataClass* list) {
  // Null and already-registered lists are ignored, so each list appears once and gets SetPatrao
  // once.
  if (list == nullptr ||
      std::find(fTXBaseLists.begin(), fTXBaseLists.end(), list) != fTXBaseLists.end())
    return;
  fTXBaseLists.push_back(list);
  list->SetPatrao(this);
}

void TTextorinholder::ReplaceList(const TTXBaseDataClass* old_list, TTXBaseDataClass* new_list) {
  if (new_list == nullptr) return;
  const auto place = std::find(fTXBaseLists.begin(), fTXBaseLists.end(), old_list);
  // When the old list is not registered, the replacement is appended instead.
  if (place == fTXBaseLists.end()) {
    AddList(new_list);
    return;
  }
  *place = new_list;
  // The replaced list is only unregistered; nothing here deletes it.
  new_list->SetPatrao(this);
}

void TTextorinholder::AfterReadWhole(bool success) {
  // Only a successful read of a named file becomes the tool's last file, but the modified flags
  // are cleared even after a failed read.
  if (success && !OpenedFilename.empty()) Settings().SetLastFileName(CurrentTool(), OpenedFilename);
  for (TTXBaseDataClass* list : fTXBaseLists) list->ListModified = 0;
}

void TTextorinholder::ChangeAllToUnicode() {
  for (TTXBaseDataClass* list : fTXBaseLists) list->ConvertToUnicode();
}

bool TTextorinholder::StartSaveToFile(ByteWriter& out, std::int32_t client_height,
                                      std::int32_t client_width, std::int32_t pixels) {
  // fCheck is reset first so no field of a previously read header carries into the new one. Its
  // marker is set later, by SaveToStream.
  fCheck = TResultFileHeader{};
  fCheck.signature = SignatureValue(CurrentTool());
  fCheck.pixels = pixels;
  fCheck.client_height = client_height;
  fCheck.client_width = client_width;
  fCheck.list_signature = ListSignatureText(MainFile.list_type);
  WriteResultFileHeader(out, fCheck);
  text_settings_saved = true;
  SourceTextFilename.clear();
  // A holder read from an older file is raised to at least kMinSavedHolderVersion; a higher
  // version is kept.
  TextorinExtraStuff.TextorinHolderVersion =
      std::max(TextorinExtraStuff.TextorinHolderVersion, kMinSavedHolderVersion);
  return true;
}

bool TTextorinholder::SaveToStream(ByteWriter& out) {
  // The header went out first; its marker announces the block below.
  if (out.Size() < kResultFileHeaderSize) return false;
  fCheck.marker = kExtraStuffMarker;
  // The marker is the header's last byte. It is set both in fCheck and in the bytes already
  // written, so the in-memory header matches the file.
  out.PatchU8(kMarkerOffset, kExtraStuffMarker);
  WriteExtraStuff(out, TextorinExtraStuff);
  return true;
}

bool TTextorinholder::SaveToFile(std::u16string_view file_name, std::int32_t client_height,
                                 std::int32_t client_width, std::int32_t pixels) {
  // Progress is shown only outside batch mode and only when a callback is set.
  if (batch.mode == 0 && ShowProgressNOutOfandMessageProc)
    ShowProgressNOutOfandMessageProc(0, 0, u"Saving");
  const std::u16string name = NameWithListTypeExtension(file_name, MainFile.list_type);
  // SavedFilename is set before writing, so it names the target even when the save fails.
  SavedFilename = name;
  ByteWriter out;
  // The header must go out before the extra stuff; nothing reaches the disk unless both steps
  // succeed.
  if (!StartSaveToFile(out, client_height, client_width, pixels) || !SaveToStream(out)) {
    if (LoggingOn()) Log("result not saved: a list could not be written");
    return false;
  }
  if (!WriteFileAsNamed(name, out.Bytes())) {
    if (LoggingOn()) Log("result not saved: the file could not be written");
    return false;
  }
  return true;
}

bool TTextorinholder::ReadWholeFromFile(std::u16string_view file_name, std::uint8_t as_tool) {
  // The header is checked before anything else is read, and then only the
  // bytes the format asks for are read.
  const std::optional<TResultFileView> file =
      TResultFileView::Open(file_name, as_tool, kMaxResultFileBytes);
  if (!file) {
    // The name is cleared on failure so that AfterReadWhole never records a file that was not
    // read.
    OpenedFilename.clear();
    return false;
  }
  OpenedFilename = file_name;
  // The header is parsed again from the mapped bytes. The view is unmapped when this function
  // returns, so readers must not keep pointers into these bytes.
  return ReadWholeFromBytes(file->Bytes(), as_tool);
}

bool TTextorinholder::ReadWholeFromBytes(std::span<const std::uint8_t> bytes,
                                         std::uint8_t as_tool) {
  ByteReader in(bytes);
  TResultFileHeader header;
  // A short header or another tool's file: read no further.
  if (!ReadResultFileHeader(in, header) || header.signature != SignatureValue(as_tool)) {
    OpenedFilename.clear();
    return false;
  }
  // The whole header is kept in fCheck; ReadWholeFromStream and derived holders read the marker
  // and list type from it.
  fCheck = header;
  return ReadWholeFromStream(in);
}

bool TTextorinholder::ReadWholeFromStream(ByteReader& in) {
  fReadListType = DiskFileType(fCheck);
  // Only a type that fits in a byte replaces the main list type; -1 (none) leaves it unchanged.
  if (fReadListType >= 0 && fReadListType <= 255)
    MainFile.list_type = static_cast<std::uint8_t>(fReadListType);
  // The extra stuff is reset so that a file without the block does not keep values from an earlier
  // read.
  TextorinExtraStuff = TTextorinHolderExtraStuff{};
  // A header without the marker means the file holds no extra-stuff block, which is still a
  // successful read.
  if (fCheck.marker != kExtraStuffMarker) return true;
  if (!ReadExtraStuff(in, TextorinExtraStuff)) return false;
  // The callback is told only of a positive count, and only when one is set.
  if (TextorinExtraStuff.main_list_count > 0 && fOnMainListEntriesKnown)
    fOnMainListEntriesKnown(TextorinExtraStuff.main_list_count);
  return true;
}

void TTextorinholder::SavedTextSettings(ByteWriter& out) const {
  WriteTextSettings(out, ftextsettings);
}

bool TTextorinholder::ReadTextSettings(ByteReader& in) {
  return tx::ReadTextSettings(in, ftextsettings);
}

void TTextorinholder::SavedColours(ByteWriter& out) const {
  out.WriteBytes(std::span<const std::uint8_t>(vestigial_spare));
}

bool TTextorinholder::ReadColours(ByteReader& in) {
  // A short input marks the reader failed and leaves vestigial_spare unchanged.
  if (in.Remaining() < vestigial_spare.size()) {
    in.Fail();
    return false;
  }
  for (std::uint8_t& b : vestigial_spare) b = in.ReadU8();
  return in.Ok();
}

}  // namespace tx
