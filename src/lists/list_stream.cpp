// The result-file stream form of every list, written and read the same way
// for every tool:
//
//   1. formulas: int32 n, then n translated and n original formula strings
//      (short strings); n is 0 when the two lists differ in length
//   2. column headings (grid_header_list.h)
//   3. stored list info (stored_list_info.h); its 20-byte fixed part is
//      rewritten in place once the number of entries written is known
//   4. int32 6789
//   5. 104 bytes of sort settings (sort_settings.h)
//   6. uint8 width flag (1: texts are UTF-16), uint8 0
//   7. per entry not flagged "not for saving", in row order: the entry
//      record (the entry class's own form), uint8 1/0 and the private block
//      (entry_private_block.h), uint8 1/0 and, when 1, int32 n and n joined
//      entry records
//
// A reader trusts no count: each is checked against the bytes left before
// anything is allocated, so a corrupt or truncated stream fails cleanly.

#include <string>
#include <unordered_map>
#include <utility>

#include "lists/base_data_class.h"
#include "lists/entry_private_block.h"
#include "suite/corekit1/process_control.h"
#include "suite/corekit1/stream_forms.h"

namespace tx {

namespace {

// Yield to the host every so many entries while saving or loading.
constexpr std::int32_t kEntriesPerYield = 1024;
// Every stored entry carries at least its two presence bytes.
constexpr std::size_t kMinStoredEntrySize = 2;
// List versions from this one on carry a checked trailer.
constexpr std::int32_t kFirstVersionWithTrailer = 10;

void WriteFormulas(ByteWriter& out, const TFormulaStrings& formulas) {
  const bool usable = formulas.Original_Strings.size() == formulas.Translated_Strings.size();
  const std::size_t n = usable ? formulas.Translated_Strings.size() : 0;
  out.WriteI32(static_cast<std::int32_t>(n));
  for (std::size_t i = 0; i < n; ++i) WriteShortString(out, formulas.Translated_Strings[i]);
  for (std::size_t i = 0; i < n; ++i) WriteShortString(out, formulas.Original_Strings[i]);
}

bool ReadFormulas(ByteReader& in, TFormulaStrings& formulas) {
  // Each formula takes at least its two length bytes.
  const std::int32_t n = in.ReadCount(2);
  TFormulaStrings read;
  for (std::int32_t i = 0; i < n && in.Ok(); ++i)
    read.Translated_Strings.push_back(ReadShortString(in));
  for (std::int32_t i = 0; i < n && in.Ok(); ++i)
    read.Original_Strings.push_back(ReadShortString(in));
  if (!in.Ok()) return false;
  formulas = std::move(read);
  return true;
}

std::u16string JoinKey(const TTXBaseListObject& entry) {
  return entry.JoinedWordDatum().MainWordPlusPrefixAndSuffix();
}

}  // namespace

bool TTXBaseDataClass::SaveToStream(ByteWriter& out) {
  WriteFormulas(out, FormulaStrings);
  if (!fGridHeadings.SaveToStream(out)) return false;

  TStoredListInfo& info = StoredListInfo.fdata;
  PrepareStoredListInfoForSaving(info, Count());
  std::int32_t flagged = 0;
  for (const auto& e : fEntries)
    if (e && e->PrivateDetails().not_for_saving) ++flagged;
  info.not_for_saving_entries = flagged;
  StoredListInfo.SavedPosition = static_cast<std::int64_t>(out.Size());
  WriteStoredListInfo(out, info);
  out.WriteI32(kListTrailerMagic);

  TSortSettings sort = TXSortSettings;
  if (sort.Version_Num < 1) sort.Version_Num = 1;
  sort.knows_whether_alph_ascending = true;
  WriteSortSettings(out, sort);

  const bool unicode = fOperatingInUnicode;
  out.WriteU8(unicode ? 1 : 0);
  out.WriteU8(0);

  std::int32_t written = 0;
  for (std::int32_t row = 0; row < Count(); ++row) {
    if (row % kEntriesPerYield == 0) ProcessMessages();
    const TTXBaseListObject* entry = fEntries[static_cast<std::size_t>(row)].get();
    // An emptied slot (only during a zap) and an entry not for saving are skipped.
    if (entry == nullptr || entry->PrivateDetails().not_for_saving) continue;
    if (!entry->SaveToStream(out, unicode)) return false;
    out.WriteU8(entry->PrivateObjExists() ? 1 : 0);
    if (entry->PrivateObjExists()) WriteEntryPrivateBlock(out, *entry, info.can_save_deleted);
    const TJoinlist* joins = entry->OwnJoinlist();
    const bool has_joins = joins != nullptr && !joins->Empty();
    out.WriteU8(has_joins ? 1 : 0);
    if (has_joins) {
      out.WriteI32(joins->Count());
      for (std::int32_t j = 0; j < joins->Count(); ++j)
        if (!joins->At(j)->SaveToStream(out, unicode)) return false;
    }
    ++written;
  }

  // The header must announce exactly the records that follow it.
  if (info.entries - info.not_for_saving_entries != written) {
    info.entries = written + info.not_for_saving_entries;
    if (!PatchStoredListInfoFixed(out, static_cast<std::size_t>(StoredListInfo.SavedPosition),
                                  info))
      return false;
  }
  ListModified = 0;
  return true;
}

bool TTXBaseDataClass::ReadFromStream(ByteReader& in) {
  Clear();
  fUndoList = std::make_unique<TUndoList>();

  if (!ReadFormulas(in, FormulaStrings)) return false;
  fParseFormulaHandler.Reset();
  if (!fGridHeadings.ReadFromStream(in)) return false;
  RecomputeColumnSetnums();

  TStoredListInfo info;
  if (!ReadStoredListInfo(in, info)) return false;
  const std::int32_t trailer = in.ReadI32();
  if (!in.Ok() || (info.version_number >= kFirstVersionWithTrailer && trailer != kListTrailerMagic))
    return false;

  TSortSettings sort = TXSortSettings;
  if (!ReadSortSettings(in, sort)) return false;
  const bool unicode = in.ReadU8() != 0;
  in.ReadU8();
  if (!in.Ok()) return false;

  const std::int32_t stored = info.entries - info.not_for_saving_entries;
  if (stored < 0 || static_cast<std::size_t>(stored) > in.Remaining() / kMinStoredEntrySize) {
    in.Fail();
    return false;
  }
  SetUnicode(unicode);
  StoredListInfo.fdata = info;
  if (sort.Version_Num == 0) {
    SetSortSettingsToDefault(false);
  } else {
    TXSortSettings = sort;
  }

  SetCapacity(stored);
  const std::int32_t category_column = PredefinedSetColumnNumber();
  for (std::int32_t i = 0; i < stored; ++i) {
    if (i % kEntriesPerYield == 0) ProcessMessages();
    std::unique_ptr<TTXBaseListObject> entry = NewEntry();
    if (!entry->ReadFromStream(in, unicode)) return false;
    if (in.ReadU8() != 0 &&
        !ReadEntryPrivateBlock(in, *entry, info.can_save_deleted, category_column))
      return false;
    if (entry->Marcacao() != 0) ++MarcacoesExistentes;
    if (in.ReadU8() != 0) {
      // A joined record takes at least one byte, so the count is bounded by
      // what is left whatever the entry class.
      const std::int32_t joined = in.ReadCount(1);
      for (std::int32_t j = 0; j < joined && in.Ok(); ++j) {
        std::unique_ptr<TTXBaseListObject> form = NewEntry();
        if (!form->ReadFromStream(in, unicode)) return false;
        entry->AddPrivateJoinInstance(std::move(form));
      }
    }
    if (!in.Ok()) return false;
    fEntries.push_back(std::move(entry));
  }
  StoredListInfo.fdata.entries = Count();
  StoredListInfo.fdata.not_for_saving_entries = 0;

  // Forms that are also rows of the list come back as copies under their
  // head; link each head to the row itself, as it was when saved.
  std::unordered_multimap<std::u16string, TTXBaseListObject*> unlinked_forms;
  for (const auto& e : fEntries)
    if (e->JoinedElsewhere() && e->JoinedTo() == nullptr)
      unlinked_forms.emplace(JoinKey(*e), e.get());
  if (!unlinked_forms.empty()) {
    for (const auto& head : fEntries) {
      const TJoinlist* joins = head->OwnJoinlist();
      for (std::int32_t j = 0; joins != nullptr && j < joins->Count(); ++j) {
        if (!joins->IsOwned(j)) continue;
        auto found = unlinked_forms.find(JoinKey(*joins->At(j)));
        if (found == unlinked_forms.end()) continue;
        if (head->RelinkJoinedToRow(j, *found->second)) unlinked_forms.erase(found);
      }
    }
  }

  if (!TXSortSettings.knows_whether_alph_ascending && fList_type != 2 && fList_type != 19)
    SortAlphabeticallyAscending();
  ListModified = 0;
  return true;
}

}  // namespace tx
