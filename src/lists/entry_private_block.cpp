/*
 * Writes and reads the private block of a stored list entry: font overrides, an optional deleted
 * byte, a mark word, the versioned flag record and the category annotations. Writing always
 * produces the current form. Reading branches first on the mark and then on the version, and moves
 * the lone category of older forms into the given category column. Each list is read into a local
 * and assigned only when the reader is still sound, and the flag record is stored only after the
 * whole block has been read.
 */
#include "lists/entry_private_block.h"

#include <algorithm>
#include <string>

#include "suite/corekit1/stream_forms.h"

namespace tx {

namespace {

// The smallest stored item of each list: its fixed integers and an empty
// AString; counts beyond what the bytes left could hold are refused.
constexpr std::size_t kMinFontItemSize = 4 + 4 + 12;
constexpr std::size_t kMinColourItemSize = 4 + 4 + 4;

// The single category of an older form goes to the list's category column.
void SetOldCategory(TPrivateObj& priv, std::u16string text, std::int32_t column) {
  // An empty text means the older form had no category, so no annotation is added.
  if (text.empty()) return;
  priv.annotations.push_back(TPrivateSetCol{column, 0, std::move(text)});
}

}  // namespace

void WriteExtraFontList(ByteWriter& out, const TExtraFontList& fonts) {
  out.WriteI32(static_cast<std::int32_t>(fonts.size()));
  for (const TExtraFontItem& f : fonts) {
    out.WriteI32(f.column);
    WriteAString(out, f.font_name);
    out.WriteI32(f.size);
    out.WriteI32(f.style);
    out.WriteI32(f.colour);
  }
}

bool ReadExtraFontList(ByteReader& in, TExtraFontList& fonts) {
  const std::int32_t n = in.ReadCount(kMinFontItemSize);
  TExtraFontList read;
  // Reading stops as soon as the reader fails; the partial list is then discarded instead of
  // replacing the caller's list.
  for (std::int32_t i = 0; i < n && in.Ok(); ++i) {
    TExtraFontItem f;
    f.column = in.ReadI32();
    f.font_name = ReadAString(in);
    f.size = in.ReadI32();
    f.style = in.ReadI32();
    f.colour = in.ReadI32();
    read.push_back(std::move(f));
  }
  if (!in.Ok()) return false;
  fonts = std::move(read);
  return true;
}

void WriteColumnAndColourList(ByteWriter& out, const TPrivateSetCols& cols) {
  out.WriteI32(static_cast<std::int32_t>(cols.size()));
  for (const TPrivateSetCol& c : cols) {
    out.WriteI32(c.column);
    out.WriteI32(c.colour);
    WriteAString(out, c.text);
  }
}

bool ReadColumnAndColourList(ByteReader& in, TPrivateSetCols& cols) {
  const std::int32_t n = in.ReadCount(kMinColourItemSize);
  TPrivateSetCols read;
  for (std::int32_t i = 0; i < n && in.Ok(); ++i) {
    TPrivateSetCol c;
    c.column = in.ReadI32();
    c.colour = in.ReadI32();
    c.text = ReadAString(in);
    read.push_back(std::move(c));
  }
  if (!in.Ok()) return false;
  cols = std::move(read);
  return true;
}

void WriteEntryPrivateBlock(ByteWriter& out, const TTXBaseListObject& entry,
                            bool can_save_deleted) {
  const TPrivateObj* priv = entry.PrivateObj();
  // An entry without private details writes the defaults of an empty TPrivateObj, so the block
  // keeps its layout.
  static const TPrivateObj kNone;
  if (priv == nullptr) priv = &kNone;
  WriteExtraFontList(out, priv->ExtraFontList);
  if (can_save_deleted) out.WriteU8(priv->fdetails.deleted ? 1 : 0);
  out.WriteLE<std::uint16_t>(kPrivateBlockCurrentMark);
  TPrivateDetailsRec3 details = priv->fdetails;
  // A record loaded from an older form is saved at least at kPrivateDetailsVersion.
  details.version = std::max(details.version, kPrivateDetailsVersion);
  out.WriteI32(details.version);
  WritePrivateDetailsRec3(out, details);
  WriteColumnAndColourList(out, priv->annotations);
}

bool ReadEntryPrivateBlock(ByteReader& in, TTXBaseListObject& entry, bool can_save_deleted,
                           std::int32_t category_column) {
  TPrivateObj& priv = entry.EnsurePrivateObjExists();
  if (!ReadExtraFontList(in, priv.ExtraFontList)) return false;
  const bool has_deleted_byte = can_save_deleted;
  // The deleted byte is read before the form is known. Its value is applied only at the end, and
  // it overrides whatever the details record says.
  const bool deleted_byte = has_deleted_byte && in.ReadU8() != 0;
  const std::uint16_t mark = in.ReadLE<std::uint16_t>();
  if (!in.Ok()) return false;

  TPrivateDetailsRec3 details;
  // A mark below 254 is itself the category character; for example, 0x0041 gives the category "A",
  // and 0 gives no category.
  if (mark < kPrivateBlockCurrentMark) {
    // Version 0: one category character, then the matched byte.
    details.version = 0;
    details.matched = in.ReadU8() != 0;
    if (mark != 0)
      SetOldCategory(priv, std::u16string(1, static_cast<char16_t>(mark)), category_column);
  } else {
    const std::int32_t version = in.ReadI32();
    // A negative version cannot be any known form, so the reader is failed explicitly.
    if (!in.Ok() || version < 0) {
      in.Fail();
      return false;
    }
    if (version < 2) {
      details.version = version;
      details.joined_elsewhere = in.ReadU8() != 0;
      details.matched = in.ReadU8() != 0;
    } else if (version == 2) {
      // The first 8 bytes of the details: version, the four flag bytes.
      details.version = in.ReadI32();
      details.joined_elsewhere = in.ReadU8() != 0;
      details.matched = in.ReadU8() != 0;
      details.deleted = in.ReadU8() != 0;
      const std::uint8_t mark_value = in.ReadU8();
      // Marking values above 2 are treated as unmarked.
      details.marcacao = mark_value <= 2 ? mark_value : 0;
    } else if (!ReadPrivateDetailsRec3(in, details)) {
      return false;
    }
    // Versions 0 to 3 all carry one category string instead of the annotation list.
    if (version < 4) {
      SetOldCategory(priv, ReadAString(in), category_column);
    } else if (!ReadColumnAndColourList(in, priv.annotations)) {
      return false;
    }
  }
  if (!in.Ok()) return false;
  if (has_deleted_byte) details.deleted = deleted_byte;
  // The join facts belong to the list being read, not to the stored bytes:
  // joined entries are rebuilt from the records that follow.
  details.join_created_in_load = false;
  // The details are stored only after the whole block is read; a failed read returns earlier and
  // leaves the entry's flags untouched.
  priv.fdetails = details;
  return true;
}

}  // namespace tx
