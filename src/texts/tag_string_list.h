#ifndef TX_TEXTS_TAG_STRING_LIST_H_
#define TX_TEXTS_TAG_STRING_LIST_H_

// What the keep and exclude lists share: items holding a TStoredTagRec, and
// their stored form.
//
// Stored item (little-endian), version 1:
//   offset 0   u8      tag_type (0 to 3; anything else rejects the file)
//   offset 1   int16   partner: -1, or the index of the partner among the
//                      file's items (anything else rejects the file)
//   offset 3   u8      isMediaTag (non-zero: true)
//   offset 4   u32     foreground_colour (0x00BBGGRR)
//   offset 8   u32     background_colour
//   offset 12  u8      added.isTagForTagStringOnlyDisplay
//   offset 13  7 x u8  added.bools
//   offset 20  64 x u8 added.extras
//   offset 84  AString tag, then AString description (suite/corekit1/stream_forms.h)
// Version 0 stores only bytes 0 to 11 before the strings; added reads as zero.
//
// Partners are indexes within one file; items appended after n held items
// have their partners moved up by n so that they still name the same tag.

#include <cstdint>
#include <memory>
#include <vector>

#include "texts/base_swap_list.h"

namespace tx {

inline constexpr std::size_t kStoredTagFixedBytes = 84;
inline constexpr std::size_t kStoredTagFixedBytesV0 = 12;

class TTagStringList : public TBaseSwapList {
 public:
  using TBaseSwapList::TBaseSwapList;

  // A copy of the item's record; the all-zero record beyond the list.
  TStoredTagRec GetStoredTag(std::int32_t index) const;
  // Replaces the item's record; ignored beyond the list.
  void PutStoredTag(std::int32_t index, const TStoredTagRec& rec);
  // The first index whose record equals tag in kind, partner, media flag,
  // tag, description and both colours (added data not compared), else -1.
  std::int32_t IndexOf(const TStoredTagRec& tag) const;

 protected:
  std::unique_ptr<TTagListObj> CreateBlank() const override {
    return std::make_unique<TTagStringItem>();
  }
  std::size_t MinItemBytes(std::int32_t version) const override;
  bool ReadItem(ByteReader& in, TTagListObj& item, std::int32_t version) const override;
  void WriteItem(ByteWriter& out, const TTagListObj& item) const override;
  bool ItemsAccepted(std::vector<std::unique_ptr<TTagListObj>>& items,
                     std::int32_t first_index) const override;

  TStoredTagRec& Rec(std::int32_t index) const {
    return static_cast<TTagStringItem&>(ItemAt(index)).data;
  }
  void AppendRec(const TStoredTagRec& rec);
};

}  // namespace tx

#endif  // TX_TEXTS_TAG_STRING_LIST_H_
