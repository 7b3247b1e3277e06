/*
 * Gives the keep and exclude lists shared record access and a shared stored form. Items are
 * TTagStringItem objects: CreateBlank makes them empty, ReadItem fills them from a ByteReader and
 * WriteItem writes their fields back in the same order. Version 0 items have no added block.
 * ItemsAccepted checks the partner indexes of a batch read from one file, then moves them to the
 * list positions where the batch lands. The index-based accessors copy, replace and search records
 * by value.
 */
#include "texts/tag_string_list.h"

#include <limits>

#include "suite/corekit1/stream_forms.h"

namespace tx {

TStoredTagRec TTagStringList::GetStoredTag(std::int32_t index) const {
  // An out-of-range index, negative included, yields a default-constructed record rather than
  // failing.
  if (index < 0 || index >= Count()) return TStoredTagRec{};
  return Rec(index);
}

void TTagStringList::PutStoredTag(std::int32_t index, const TStoredTagRec& rec) {
  if (index < 0 || index >= Count()) return;
  Rec(index) = rec;
}

std::int32_t TTagStringList::IndexOf(const TStoredTagRec& tag) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TStoredTagRec& r = Rec(i);
    if (r.tag_type == tag.tag_type && r.partner == tag.partner && r.isMediaTag == tag.isMediaTag &&
        r.tag == tag.tag && r.description == tag.description &&
        r.foreground_colour == tag.foreground_colour &&
        r.background_colour == tag.background_colour)
      return i;
  }
  return -1;
}

void TTagStringList::AppendRec(const TStoredTagRec& rec) {
  auto item = std::make_unique<TTagStringItem>();
  item->data = rec;
  Append(std::move(item));
}

std::size_t TTagStringList::MinItemBytes(std::int32_t version) const {
  return (version == 0 ? kStoredTagFixedBytesV0 : kStoredTagFixedBytes) + 8;  // + two empty strings
}

bool TTagStringList::ReadItem(ByteReader& in, TTagListObj& item, std::int32_t version) const {
  TStoredTagRec rec;
  // The kind byte is kept raw and checked only after every other field is read, so a bad kind
  // still consumes the whole item before it is rejected.
  const std::uint8_t kind = in.ReadLE<std::uint8_t>();
  rec.partner = static_cast<std::int16_t>(in.ReadLE<std::uint16_t>());
  rec.isMediaTag = in.ReadLE<std::uint8_t>() != 0;
  rec.foreground_colour = in.ReadLE<std::uint32_t>();
  rec.background_colour = in.ReadLE<std::uint32_t>();
  // For version 0, rec.added keeps its default value.
  if (version > 0) {
    rec.added.isTagForTagStringOnlyDisplay = in.ReadLE<std::uint8_t>() != 0;
    for (std::uint8_t& b : rec.added.bools) b = in.ReadLE<std::uint8_t>();
    for (std::uint8_t& b : rec.added.extras) b = in.ReadLE<std::uint8_t>();
  }
  rec.tag = ReadAString(in);
  rec.description = ReadAString(in);
  // This single stream check after both strings covers every read above. On false, the item's data
  // is never assigned.
  if (!in.Ok() || kind > kLastTagKind) return false;
  rec.tag_type = static_cast<TTag_OnOffUnique>(kind);
  static_cast<TTagStringItem&>(item).data = std::move(rec);
  return true;
}

void TTagStringList::WriteItem(ByteWriter& out, const TTagListObj& item) const {
  const TStoredTagRec& rec = static_cast<const TTagStringItem&>(item).data;
  out.WriteU8(static_cast<std::uint8_t>(rec.tag_type));
  out.WriteI16(rec.partner);
  out.WriteU8(rec.isMediaTag ? 1 : 0);
  out.WriteLE<std::uint32_t>(rec.foreground_colour);
  out.WriteLE<std::uint32_t>(rec.background_colour);
  // The added block is written unconditionally, so every item goes out in the version 1 layout,
  // whatever version it was read from.
  out.WriteU8(rec.added.isTagForTagStringOnlyDisplay ? 1 : 0);
  for (std::uint8_t b : rec.added.bools) out.WriteU8(b);
  for (std::uint8_t b : rec.added.extras) out.WriteU8(b);
  WriteAString(out, rec.tag);
  WriteAString(out, rec.description);
}

bool TTagStringList::ItemsAccepted(std::vector<std::unique_ptr<TTagListObj>>& items,
                                   std::int32_t first_index) const {
  const auto n = static_cast<std::int64_t>(items.size());
  for (const auto& item : items) {
    const std::int16_t partner = static_cast<const TTagStringItem&>(*item).data.partner;
    // Every partner is checked before any is changed, so a rejected batch keeps its file-relative
    // indexes. A partner must be -1 or name an item of this same batch.
    if (partner < -1 || partner >= n) return false;
    // The moved index must still fit in int16. For example, with first_index 32760, partner 10
    // would become 32770, so the batch is rejected.
    if (partner >= 0 && first_index + partner > std::numeric_limits<std::int16_t>::max())
      return false;
  }
  for (auto& item : items) {
    std::int16_t& partner = static_cast<TTagStringItem&>(*item).data.partner;
    // Example: appending after 5 held items turns partner 2 into 7, while -1 stays -1.
    if (partner >= 0) partner = static_cast<std::int16_t>(partner + first_index);
  }
  return true;
}

}  // namespace tx
