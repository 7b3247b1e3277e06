/*
 * Fills a tag list from the user's file, one item at a time through the derived AddItemFromText,
 * and saves and reloads it through a binary temporary file. Loading reads the count and any
 * version, bounds the count by the bytes left and by int32, decodes every item into a staging
 * vector and asks ItemsAccepted before appending any, so a failed load leaves the list as it was.
 * TryToFuss counts format errors, reset for each user file, and shows only the first five.
 */
#include "texts/base_swap_list.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "base/file_util.h"
#include "base/log.h"
#include "base/utf16.h"
#include "corekit2/message_dialogs.h"
#include "texts/tag_file_reader.h"
#include "texts/tag_list_texts.h"

namespace tx {
namespace {

// Temporary files hold a few thousand tags at most; anything far larger is
// not one of ours.
constexpr std::uint64_t kMaxTempFileBytes = 256u << 20;

}  // namespace

bool TBaseSwapList::ReadFromUserSpecifiedFile(std::u16string_view filename) {
  fWrong_Format_strs = 0;
  if (!FileExists(filename)) return false;
  const auto bytes = ReadWholeFile(filename, kMaxUserListFileBytes);
  if (!bytes) {
    Log("tag file cannot be read: " + ToUtf8(filename));
    return false;
  }
  ReadFromUserBytes(*bytes, filename);
  return true;
}

void TBaseSwapList::ReadFromUserBytes(std::span<const std::uint8_t> bytes,
                                      std::u16string_view file_name) {
  fWrong_Format_strs = 0;
  const auto text = DecodeTagFileBytes(bytes, file_name, fCodepage);
  if (!text) return;
  for (const std::u16string& item : SplitTagFileItems(text->text, text->utf16))
    AddItemFromText(item);
}

void TBaseSwapList::TryToFuss(std::u16string_view item) {
  const std::uint16_t before = fWrong_Format_strs;
  // Saturates at 65535 instead of wrapping back below five, which would show dialogs again.
  if (fWrong_Format_strs < std::numeric_limits<std::uint16_t>::max()) ++fWrong_Format_strs;
  if (before < 5)
    ShowMessageDialog(DialogKind::kWarning,
                      FormatTagText(kTXTagFormatWrong, {item, fCurrentTagType}), kTXWarning,
                      DialogAnswer::kOk);
}

bool TBaseSwapList::LoadFromTempFile() {
  std::u16string name;
  try {
    name = TempFilename();
  } catch (const std::exception& e) {  // no private temporary folder to be had
    Log(std::string("tag temporary file: ") + e.what());
    return false;
  }
  if (!FileExists(name)) return false;
  const auto bytes = ReadWholeFile(name, kMaxTempFileBytes);
  if (!bytes) return false;
  return LoadFromBytes(*bytes);
}

bool TBaseSwapList::LoadFromBytes(std::span<const std::uint8_t> bytes) {
  ByteReader in(bytes);
  // Example: count -3 means a version field follows and three items; count 3 means a version-0
  // file of three items.
  const std::int32_t count = in.ReadI32();
  if (!in.Ok()) return false;
  std::int32_t version = 0;
  std::int64_t n = count;
  if (count < 0) {
    version = in.ReadI32();
    if (!in.Ok() || version != kTagTempFileVersion) {
      Log("tag temporary file: version " + std::to_string(version) + " (this engine reads 0 and " +
          std::to_string(kTagTempFileVersion) + ")");
      return false;
    }
    // Widened first, so that a count of INT32_MIN negates without overflow.
    n = -static_cast<std::int64_t>(count);
  }
  // Every item needs at least MinItemBytes: a larger count cannot be real.
  if (static_cast<std::uint64_t>(n) > in.Remaining() / MinItemBytes(version)) return false;
  if (n > std::numeric_limits<std::int32_t>::max() - Count()) return false;

  // Staged so that a failure part-way leaves fItems untouched; returning frees the partly read
  // items.
  std::vector<std::unique_ptr<TTagListObj>> items;
  items.reserve(static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < n; ++i) {
    std::unique_ptr<TTagListObj> item = CreateBlank();
    // in.Ok() also catches a read past the end that ReadItem reported as a success.
    if (!ReadItem(in, *item, version) || !in.Ok()) return false;
    items.push_back(std::move(item));
  }
  // Count() is the index the first new item will take, so derived lists can shift the indexes they
  // store.
  if (!ItemsAccepted(items, Count())) return false;
  for (auto& item : items) Append(std::move(item));
  fVersion = version;
  return true;
}

bool TBaseSwapList::ItemsAccepted(std::vector<std::unique_ptr<TTagListObj>>&, std::int32_t) const {
  return true;
}

bool TBaseSwapList::SavedToTempfile() {
  std::u16string name;
  try {
    name = TempFilename();
  } catch (const std::exception& e) {
    Log(std::string("tag temporary file: ") + e.what());
    return false;
  }
  const std::vector<std::uint8_t> bytes = SaveToBytes();
  return WriteFileAtomically(name, bytes);
}

std::vector<std::uint8_t> TBaseSwapList::SaveToBytes() {
  // A list loaded from a version-0 file is therefore saved with version kTagTempFileVersion.
  fVersion = std::max(kTagTempFileVersion, fVersion);
  ByteWriter out;
  out.WriteI32(-Count());
  out.WriteI32(fVersion);
  for (const auto& item : fItems) WriteItem(out, *item);
  return out.TakeBytes();
}

void TBaseSwapList::RemoveAt(std::int32_t index) {
  // Called only for its range check: a bad index throws before erase is reached.
  ItemAt(index);
  fItems.erase(fItems.begin() + index);
}

TTagListObj& TBaseSwapList::ItemAt(std::int32_t index) const {
  if (index < 0 || index >= Count())
    throw std::out_of_range("trying to get data index " + std::to_string(index) +
                            " (Count = " + std::to_string(Count()) + ")");
  return *fItems[static_cast<std::size_t>(index)];
}

}  // namespace tx
