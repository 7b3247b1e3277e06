// The stored record of a word-list entry (one record per entry inside the
// list stream of a result file), little-endian:
//
//   offset size  field          meaning
//   0      4     n_files        int32: number of texts containing the word
//   4      4     f              int32: frequency
//   8      4     dispersion     float: dispersion (0 when not computed)
//   12     -     w              the word          } each: int32 n (-1: absent,
//   -      -     prefix_or_tag  the tag or prefix } read as empty), then n
//   -      -     suffix         the suffix        } units of the list's width
//
// List versions up to 21 stored 8 fixed bytes (no dispersion: it reads as
// 0); versions up to 10 stored the word alone (empty prefix and suffix).
// The texts use the list's width (UTF-16 units, or bytes of the single-byte
// form) as the list stream's width flag says.
#include <utility>

#include "lists/base_data_class.h"
#include "suite/corekit1/stream_forms.h"
#include "wordlist/word_list.h"
#include "wordlist/wordlist_entry.h"

namespace tx {

bool TWordlistEntry::SaveToStream(ByteWriter& out, bool unicode) const {
  out.WriteI32(data.n_files);
  out.WriteI32(data.f);
  out.WriteF32(data.dispersion);
  WriteUnknownLengthPointer(out, data.w, unicode);
  WriteUnknownLengthPointer(out, data.prefix_or_tag, unicode);
  WriteUnknownLengthPointer(out, data.suffix, unicode);
  return true;
}

bool TWordlistEntry::ReadFromStream(ByteReader& in, bool unicode) {
  // Inside a list stream the list header, read before the entries, gives
  // the version; an entry on its own is read in the current form.
  const std::int32_t version =
      Parent() != nullptr ? Parent()->StoredListInfo.fdata.version_number : kWordListSavedVersion;
  return ReadFromStream(in, unicode, version);
}

bool TWordlistEntry::ReadFromStream(ByteReader& in, bool unicode, std::int32_t list_version) {
  TWordlist_entry_rec read;
  read.n_files = in.ReadI32();
  read.f = in.ReadI32();
  if (list_version > kLastListVersionWithoutDispersion) read.dispersion = in.ReadF32();
  read.w = ReadUnknownLengthPointer(in, unicode);
  if (list_version > kLastListVersionWithoutAffixes) {
    read.prefix_or_tag = ReadUnknownLengthPointer(in, unicode);
    read.suffix = ReadUnknownLengthPointer(in, unicode);
  }
  if (!in.Ok()) return false;
  data = std::move(read);
  if (auto* list = dynamic_cast<TTXWordList*>(Parent())) list->NoteEntryLoaded(data);
  return true;
}

}  // namespace tx
