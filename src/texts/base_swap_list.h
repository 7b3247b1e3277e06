#ifndef TX_TEXTS_BASE_SWAP_LIST_H_
#define TX_TEXTS_BASE_SWAP_LIST_H_

// The base of the three user tag lists: an ordered list of owned items that
// reads the user's own tag file and saves itself to, and loads itself from,
// a binary temporary file of fixed name in the engine's private temporary
// folder.
//
// Temporary file (little-endian):
//   offset 0  int32  count: minus the number of items; a value of 0 or more
//                    is the number of items of a version-0 file, which has no
//                    version field
//   offset 4  int32  version, only when count is negative; written as
//                    max(1, fVersion). Only version 1 is read.
//   then      items  |count| items in the list's item form (the derived lists
//                    give the layouts)
//
// Reading is all or nothing: the items are decoded and checked (counts
// against the bytes left, stored kinds and indexes) before any is added, so a
// truncated or corrupt file adds nothing and reports false. A good file's
// items are appended after those already held (the list is not emptied).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "texts/tag_list_items.h"

namespace tx {

inline constexpr std::int32_t kTagTempFileVersion = 1;

class TBaseSwapList {
 public:
  TBaseSwapList(std::uint32_t lcid, std::uint16_t codepage) : fLCID(lcid), fCodepage(codepage) {}
  virtual ~TBaseSwapList() = default;
  TBaseSwapList(const TBaseSwapList&) = delete;
  TBaseSwapList& operator=(const TBaseSwapList&) = delete;

  std::int32_t Count() const { return static_cast<std::int32_t>(fItems.size()); }
  // Frees every item.
  virtual void Clear() { fItems.clear(); }

  // Parses one item of a user file and appends it (or reports a format
  // error through TryToFuss and appends nothing).
  virtual void AddItemFromText(std::u16string_view text) = 0;
  // The temporary file of the list: the private temporary folder + its name.
  virtual std::u16string TempFilename() const = 0;
  // Reads the user's tag file and appends its items. False when the file is
  // missing or cannot be read; true otherwise, also when the user chose not
  // to go on past a zero byte (nothing is then added).
  virtual bool ReadFromUserSpecifiedFile(std::u16string_view filename);
  // The same from the file's bytes (file_name names it in messages).
  virtual void ReadFromUserBytes(std::span<const std::uint8_t> bytes,
                                 std::u16string_view file_name);

  // Loads the temporary file when it exists, appending its items; false when
  // it is missing or could not be read (the list is then as it was).
  bool LoadFromTempFile();
  // Writes the list to its temporary file (replacing it only when the whole
  // write succeeded); true on success.
  bool SavedToTempfile();
  // The temporary-file form, in memory.
  bool LoadFromBytes(std::span<const std::uint8_t> bytes);
  std::vector<std::uint8_t> SaveToBytes();

  std::int32_t Version() const { return fVersion; }
  std::uint32_t Lcid() const { return fLCID; }
  std::uint16_t Codepage() const { return fCodepage; }
  std::uint16_t WrongFormatCount() const { return fWrong_Format_strs; }
  const std::u16string& CurrentTagType() const { return fCurrentTagType; }

 protected:
  // A blank item of the list's item class.
  virtual std::unique_ptr<TTagListObj> CreateBlank() const = 0;
  // The smallest stored item of the given file version, in bytes.
  virtual std::size_t MinItemBytes(std::int32_t version) const = 0;
  // Decodes one stored item into a blank item; false when the bytes are
  // short or a field is out of range.
  virtual bool ReadItem(ByteReader& in, TTagListObj& item, std::int32_t version) const = 0;
  virtual void WriteItem(ByteWriter& out, const TTagListObj& item) const = 0;
  // Checks the relations between the items of one file and adjusts them for
  // being appended after first_index items; false rejects the file.
  virtual bool ItemsAccepted(std::vector<std::unique_ptr<TTagListObj>>& items,
                             std::int32_t first_index) const;

  // Counts a format error of the user file being read and, for the first
  // five of the file, shows it.
  void TryToFuss(std::u16string_view item);

  void Append(std::unique_ptr<TTagListObj> item) { fItems.push_back(std::move(item)); }
  void RemoveAt(std::int32_t index);
  // The item at index; throws std::out_of_range outside the list.
  TTagListObj& ItemAt(std::int32_t index) const;
  const std::vector<std::unique_ptr<TTagListObj>>& Items() const { return fItems; }

  std::int32_t fVersion = 0;
  std::uint32_t fLCID;
  std::uint16_t fWrong_Format_strs = 0;
  std::uint16_t fCodepage;
  std::u16string fCurrentTagType;

 private:
  std::vector<std::unique_ptr<TTagListObj>> fItems;
};

}  // namespace tx

#endif  // TX_TEXTS_BASE_SWAP_LIST_H_
