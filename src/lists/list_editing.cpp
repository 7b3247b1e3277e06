// TTXBaseDataClass: deleting, zapping, random reduction, joining, matching,
// marking, and the undo and redo history.
#include <algorithm>
#include <chrono>
#include <random>
#include <unordered_map>
#include <unordered_set>

#include "lists/base_data_class.h"
#include "suite/corekit1/process_control.h"

namespace tx {

namespace {

bool InRange(std::int32_t row, std::int32_t count) { return row >= 0 && row < count; }

}  // namespace

// ---- Deleting and zapping ---------------------------------------------------------------------

bool TTXBaseDataClass::SetDeleted(std::int32_t row, bool value) {
  // Out-of-range rows and empty slots fail without touching ListModified. Otherwise only the
  // entry's deleted flag changes, and the entry stays in the list until Zap takes it out.
  if (!InRange(row, Count()) || !fEntries[static_cast<std::size_t>(row)]) return false;
  ListModified |= kModifiedDeletedFlag;
  ProcessMessages();
  fEntries[static_cast<std::size_t>(row)]->SetDeletedFlag(value);
  return true;
}

// An empty row list returns false, but an undoable call still records it. The undo record is added
// whatever the per-row results were, so undoing clears the deleted flag on every listed row.
bool TTXBaseDataClass::DeleteARange(const TTXLongintList& rows, bool undoable, bool value) {
  bool ok = !rows.empty();
  // SetDeleted comes before "&& ok", so a row that fails does not stop the rows after it from
  // being tried.
  for (const std::int32_t row : rows) ok = SetDeleted(row, value) && ok;
  if (undoable) AddItemsToUndoList(TUnOrReDoActions::a_deleting, rows);
  return ok;
}

// Each taken entry is indexed by address, and the heads its forms are joined to are collected.
// Each head then takes ownership of those forms in its join list that are taken and not yet handed
// over. That leaves null slots in taken, and the reset loop frees everything still left there.
void TTXBaseDataClass::FreeTakenEntries(std::vector<std::unique_ptr<TTXBaseListObject>>& taken) {
  // A form joined to a head that stays must live as long as the head lists
  // it: the head takes it over as an owned joined entry (as loading makes
  // them). The rest are freed.
  std::unordered_map<const TTXBaseListObject*, std::size_t> index;
  std::unordered_set<TTXBaseListObject*> heads;
  for (std::size_t i = 0; i < taken.size(); ++i) {
    index.emplace(taken[i].get(), i);
    if (TTXBaseListObject* head = taken[i]->JoinedTo()) heads.insert(head);
  }
  for (TTXBaseListObject* head : heads) {
    const TJoinlist* joined = head->OwnJoinlist();
    for (std::int32_t i = 0; joined != nullptr && i < joined->Count(); ++i) {
      if (joined->IsOwned(i)) continue;
      const auto it = index.find(joined->At(i));
      // A null slot means the entry has already gone to a head, so a form reached twice is not
      // moved twice.
      if (it == index.end() || !taken[it->second]) continue;
      head->TakeOwnershipOfJoined(i, std::move(taken[it->second]));
    }
  }
  for (std::size_t i = 0; i < taken.size(); ++i) {
    // Messages are pumped at entries 0, 1024, 2048 and so on, so freeing a long run of entries
    // keeps the program responsive.
    if ((i & 1023) == 0) ProcessMessages();
    taken[i].reset();
  }
  taken.clear();
}

// Deleted entries and forms joined elsewhere are taken out of their slots and counted in
// lifetimezaps, then Pack closes the gaps. An undoable zap hands the entries to an undo record,
// which Undo can add back. Otherwise the redo history is cleared and the entries are freed.
bool TTXBaseDataClass::Zap(bool undoable) {
  NoteRowsChanged();
  {
    BusyScope busy(*this, TTXPossibleActions::kDeleting);
    std::vector<std::unique_ptr<TTXBaseListObject>> taken;
    for (std::int32_t row = 0; row < Count(); ++row) {
      if ((row & 1023) == 0) ProcessMessages();
      const TTXBaseListObject* e = fEntries[static_cast<std::size_t>(row)].get();
      // The loop tests for null because it reads each slot before any Pack, so a slot may hold no
      // entry.
      if (e != nullptr && (e->IsDeleted() || e->JoinedElsewhere())) {
        taken.push_back(TakeSlot(row));
        ++StoredListInfo.fdata.lifetimezaps;
      }
    }
    // When nothing qualifies, the call returns false before Pack and the re-sort. The modified
    // flags and the undo history stay as they were.
    if (taken.empty()) return false;
    Pack();
    ListModified |= kModifiedZappedOrMarked;
    if (undoable) {
      auto holder = std::make_unique<TUnOrReDoActionHolder>();
      holder->action = TUnOrReDoActions::a_zapping;
      holder->zapped = std::make_unique<TZapHolderList>();
      // Every removed entry moves into the holder, so the holder is the only owner until Undo puts
      // the entries back.
      for (auto& e : taken) holder->zapped->Add(std::move(e));
      fUndoList->Record(std::move(holder));
      ReportUndoCaptions(true);
    } else {
      fUndoList->ClearRedo();
      FreeTakenEntries(taken);
    }
  }
  // Re-sort over all rows with the current settings, once the list is no
  // longer busy (a sort does not start inside a busy state).
  DoASort(-1, 0, Count() - 1);
  return true;
}

void TTXBaseDataClass::RandomReduceTo(std::int32_t n) {
  NoteRowsChanged();
  // NoteRowsChanged has already run, but n of zero or less, or n of at least the row count,
  // changes nothing else.
  if (n <= 0 || n >= Count()) return;
  {
    BusyScope busy(*this, TTXPossibleActions::kDeleting);
    ListModified |= kModifiedDeletedFlag;
    std::mt19937_64 rng(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    // Removing random rows one by one until n are left, skipping the rows
    // that may not go, takes a uniformly random set of the removable rows;
    // choosing that set at once and packing once avoids shifting the rows
    // after every removal, and stops when nothing removable is left.
    std::vector<std::int32_t> removable;
    for (std::int32_t row = 0; row < Count(); ++row)
      if (fEntries[static_cast<std::size_t>(row)] && MayRemoveEntry(row)) removable.push_back(row);
    // With 10 rows and n = 3, seven rows should go. If only five rows may be removed, five go and
    // five rows remain.
    const std::size_t remove_count =
        std::min<std::size_t>(static_cast<std::size_t>(Count() - n), removable.size());
    // This is a partial Fisher–Yates shuffle. After step i, the first i+1 slots of removable hold
    // a uniformly random choice, and only remove_count swaps are needed.
    for (std::size_t i = 0; i < remove_count; ++i) {
      std::uniform_int_distribution<std::size_t> pick(i, removable.size() - 1);
      std::swap(removable[i], removable[pick(rng)]);
    }
    std::vector<std::unique_ptr<TTXBaseListObject>> taken;
    taken.reserve(remove_count);
    // The rows are taken by their old row numbers. This is sound because no Pack happens until all
    // of them are out.
    for (std::size_t i = 0; i < remove_count; ++i) taken.push_back(TakeSlot(removable[i]));
    // Unjoin first: a head that goes makes its forms ordinary entries, a
    // form that goes leaves its head's join list (the entry's destruction
    // does the latter).
    for (auto& e : taken) e->ReleaseAllJoined();
    for (std::size_t i = 0; i < taken.size(); ++i) {
      if ((i & 1023) == 0) ProcessMessages();
      taken[i].reset();
    }
    Pack();
    // A random reduction is not recorded for undo, and it drops any redo history.
    fUndoList->ClearRedo();
  }
  // The whole list is re-sorted only after the busy scope has closed.
  DoASort(-1, 0, Count() - 1);
}

// ---- Joining ----------------------------------------------------------------------------------

bool TTXBaseDataClass::Join(std::int32_t destination_row, std::int32_t source_row, bool undoable) {
  NoteRowsChanged();
  // Join fails on a row out of range, on the same row twice, on an empty slot, on a source already
  // joined elsewhere, and on a destination already inside the source's join tree.
  if (!InRange(destination_row, Count()) || !InRange(source_row, Count()) ||
      destination_row == source_row)
    return false;
  TTXBaseListObject* destination = fEntries[static_cast<std::size_t>(destination_row)].get();
  TTXBaseListObject* source = fEntries[static_cast<std::size_t>(source_row)].get();
  if (destination == nullptr || source == nullptr || source->JoinedElsewhere()) return false;
  // A destination inside the source's join list would end up containing itself.
  if (destination->IsJoinedInto(*source)) return false;
  // The lemmatised flags are set before the undoable branch, so both routes set them. The nested
  // non-undoable Join sets them again.
  StoredListInfo.fdata.OverSpillData.lemmatised = true;
  StoredListInfo.fdata.OverSpillData.n_texts_checked = BasedOnOneTextFile();
  ListModified |= kModifiedJoined;
  // For example, Join(3, 8, true) becomes JoinARange({3, 8}, true). That call joins row 8 into row
  // 3 without undo and then records one joining action.
  if (undoable) return JoinARange(TTXLongintList{destination_row, source_row}, true);
  const bool ok = destination->JoinFrom(*source);
  DoPostJoinOrUnjoiningOperation();
  return ok;
}

// This overload joins an entry that need not be a row of the list. It never records an undo
// action.
bool TTXBaseDataClass::Join(std::int32_t destination_row, TTXBaseListObject* entry) {
  NoteRowsChanged();
  if (!InRange(destination_row, Count()) || entry == nullptr) return false;
  TTXBaseListObject* destination = fEntries[static_cast<std::size_t>(destination_row)].get();
  if (destination == nullptr || entry == destination || entry->JoinedElsewhere() ||
      destination->IsJoinedInto(*entry))
    return false;
  StoredListInfo.fdata.OverSpillData.lemmatised = true;
  StoredListInfo.fdata.OverSpillData.n_texts_checked = BasedOnOneTextFile();
  ListModified |= kModifiedJoined;
  const bool ok = destination->JoinFrom(*entry);
  DoPostJoinOrUnjoiningOperation();
  return ok;
}

// rows[0] is the destination, and every later row is joined into it. For example, {4, 7, 9} joins
// rows 7 and 9 into row 4. An undo record is added only if every join succeeded.
bool TTXBaseDataClass::JoinARange(const TTXLongintList& rows, bool undoable) {
  if (rows.size() < 2) return false;
  bool ok = true;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    ProcessMessages();
    // Join comes before "&& ok", so one failed join does not skip the rows after it.
    ok = Join(rows[0], rows[i], false) && ok;
  }
  if (ok && undoable) AddItemsToUndoList(TUnOrReDoActions::a_joining, rows);
  return ok;
}

void TTXBaseDataClass::UnJoin(std::int32_t row) {
  NoteRowsChanged();
  TTXBaseListObject* head = GetEntry(row);
  if (head == nullptr || !head->HasJoined()) return;
  ListModified |= kModifiedJoined;
  // The join list is emptied from its last entry backwards. Each TakeJoined shortens it, so the
  // loop ends when the count reaches zero.
  while (head->JoinCount() > 0) {
    const std::int32_t last = head->JoinCount() - 1;
    // The pointer is read first because after TakeJoined the slot no longer holds it.
    TTXBaseListObject* joined = head->OwnJoinlist()->At(last);
    std::unique_ptr<TTXBaseListObject> copy = head->TakeJoined(last);
    if (copy) {
      // An owned copy (made by loading): the list's own entry of the same
      // word is the one flagged joined elsewhere.
      const std::int32_t r =
          Find_Word(copy->MainWordOnly(), copy->MainWordPrefix(), copy->MainWordSuffix());
      // Find_Word returns -1 when no row matches. The flag is cleared only on an entry that is not
      // held by a head object.
      if (r >= 0) {
        TTXBaseListObject* e = fEntries[static_cast<std::size_t>(r)].get();
        if (e != nullptr && e->JoinedElsewhere() && e->JoinedTo() == nullptr)
          e->SetJoinedElsewhereFlag(false);
      }
    } else {
      // For a form that is not owned, the list's own entry is the one in the join list, so
      // clearing its flag is enough.
      joined->SetJoinedElsewhereFlag(false);
    }
  }
  if (TPrivateObj* p = head->PrivateObj()) p->fdetails.join_created_in_load = false;
  TellLemmasNoLongerJoined(row);
  DoPostJoinOrUnjoiningOperation();
}

// The first pass empties every head's join list. The second pass clears any joined-elsewhere flag
// still set, first taking the entry out of a head that is still holding it. Flags and the
// post-join step change only if some entry changed.
void TTXBaseDataClass::UnJoinAll() {
  NoteRowsChanged();
  bool changed = false;
  for (auto& e : fEntries) {
    if (e && e->HasJoined()) {
      e->ReleaseAllJoined();
      changed = true;
    }
  }
  for (auto& e : fEntries) {
    if (!e || !e->JoinedElsewhere()) continue;
    // Still held by a head outside the list: leave that head's join list.
    if (TTXBaseListObject* head = e->JoinedTo()) {
      const std::int32_t i = head->OwnJoinlist()->IndexOf(e.get());
      if (i >= 0) head->TakeJoined(i);
    }
    e->SetJoinedElsewhereFlag(false);
    changed = true;
  }
  if (changed) {
    ListModified |= kModifiedJoined;
    DoPostJoinOrUnjoiningOperation();
  }
}

// The result has one record per entry in the head's join list, in join-list order. A head with no
// join list gives an empty vector.
std::vector<TWord_entry_String_rec> TTXBaseDataClass::JoinedWordData(std::int32_t row) const {
  std::vector<TWord_entry_String_rec> data;
  const TTXBaseListObject& head = Entry(row);
  if (const TJoinlist* joined = head.OwnJoinlist())
    for (std::int32_t i = 0; i < joined->Count(); ++i)
      data.push_back(joined->At(i)->JoinedWordDatum());
  return data;
}

// ---- Matching and marking ----------------------------------------------------------------------

bool TTXBaseDataClass::SetMatched(std::int32_t row, bool value) {
  if (!InRange(row, Count()) || !fEntries[static_cast<std::size_t>(row)]) return false;
  ListModified |= kModifiedMatchedOrColour;
  fEntries[static_cast<std::size_t>(row)]->SetMatchedFlag(value);
  return true;
}

// Any non-empty row list returns true, even if some rows are out of range. The undo record covers
// all listed rows.
bool TTXBaseDataClass::MatchARange(const TTXLongintList& rows, bool undoable, bool value) {
  if (rows.empty()) return false;
  for (const std::int32_t row : rows) {
    ProcessMessages();
    SetMatched(row, value);
  }
  if (undoable) AddItemsToUndoList(TUnOrReDoActions::a_matching, rows);
  return true;
}

void TTXBaseDataClass::UnmatchAll() {
  bool changed = false;
  for (auto& e : fEntries) {
    if (e && e->IsMatched()) {
      e->SetMatchedFlag(false);
      changed = true;
    }
  }
  // ListModified is changed only if some entry was really unmatched, so calling this on a list
  // with no matches leaves the list unmodified.
  if (changed) ListModified |= kModifiedMatchedOrColour;
}

void TTXBaseDataClass::SetMarcacao(std::int32_t row, std::uint8_t value) {
  // Only the marks 0, 1 and 2 are accepted, with 0 meaning unmarked. A larger value is ignored.
  if (!InRange(row, Count()) || value > 2) return;
  TTXBaseListObject* e = fEntries[static_cast<std::size_t>(row)].get();
  if (e == nullptr) return;
  const std::uint8_t old = e->Marcacao();
  if (old == value) return;
  // The count follows marked rows, not marking calls: re-marking a marked
  // row, or unmarking an unmarked one, leaves it alone.
  if (old == 0) ++MarcacoesExistentes;
  if (value == 0) --MarcacoesExistentes;
  e->SetMarcacaoValue(value);
  ListModified |= kModifiedZappedOrMarked;
}

void TTXBaseDataClass::UnmarkAll() {
  bool changed = false;
  for (auto& e : fEntries) {
    if (e && e->IsMarked()) {
      e->SetMarcacaoValue(0);
      changed = true;
    }
  }
  // The counter is reset to 0 even when no entry was marked, which resynchronises it with the
  // entries.
  MarcacoesExistentes = 0;
  if (changed) ListModified |= kModifiedZappedOrMarked;
}

// Unlike UnmarkAll, this leaves ListModified alone.
void TTXBaseDataClass::ClearMarcacao() {
  for (auto& e : fEntries)
    if (e && e->IsMarked()) e->SetMarcacaoValue(0);
  MarcacoesExistentes = 0;
}

// For example, rows 2 and 7 with mark 1 and rows 5 and 9 with mark 2 give {7, 2, 5, 9}.
TTXLongintList TTXBaseDataClass::ComputedListOfMarkedRows() const {
  TTXLongintList first_kind;
  TTXLongintList second_kind;
  for (std::int32_t row = 0; row < Count(); ++row) {
    const TTXBaseListObject* e = fEntries[static_cast<std::size_t>(row)].get();
    if (e == nullptr) continue;
    if (e->Marcacao() == 1) first_kind.push_back(row);
    if (e->Marcacao() == 2) second_kind.push_back(row);
  }
  // Each mark-1 row goes to the front: they come out in reverse row order.
  TTXLongintList rows(first_kind.rbegin(), first_kind.rend());
  rows.insert(rows.end(), second_kind.begin(), second_kind.end());
  return rows;
}

// ---- Undo and redo
// -------------------------------------------------------------------------------

void TTXBaseDataClass::AddItemsToUndoList(TUnOrReDoActions action, const TTXLongintList& rows) {
  // Class records carry a whole row list. ApplyUndo and ApplyRedo read that list through
  // is_a_class.
  auto holder = std::make_unique<TUnOrReDoActionHolder>();
  holder->action = action;
  holder->is_a_class = true;
  holder->rows = rows;
  fUndoList->Record(std::move(holder));
  ReportUndoCaptions(true);
}

// Nothing happens without a callback. The callback is called once for undo and once for redo;
// undo_first picks which comes first, and Redo passes false.
void TTXBaseDataClass::ReportUndoCaptions(bool undo_first) {
  if (!fOnReportUnOrRedoAction) return;
  if (undo_first) {
    fOnReportUnOrRedoAction(fUndoList->UndoCaption(), fUndoList->UndoCount());
    fOnReportUnOrRedoAction(fUndoList->RedoCaption(), fUndoList->RedoCount());
  } else {
    fOnReportUnOrRedoAction(fUndoList->RedoCaption(), fUndoList->RedoCount());
    fOnReportUnOrRedoAction(fUndoList->UndoCaption(), fUndoList->UndoCount());
  }
}

void TTXBaseDataClass::ApplyUndo(TUnOrReDoActionHolder& holder, bool& ok) {
  const auto rows_of = [&holder]() {
    // A record that is not a class stands for the single row in single_row.
    return holder.is_a_class ? holder.rows : TTXLongintList{holder.single_row};
  };
  switch (holder.action) {
    case TUnOrReDoActions::a_zapping: {
      // A zap record with no entries is still moved to the redo side.
      if (!holder.zapped) break;
      // For example, with 10 rows and 3 zapped entries, 13 must fit within kMaxListCapacity. When
      // it does not, nothing is restored and the record stays on the undo side.
      if (std::int64_t{Count()} + holder.zapped->Count() > kMaxListCapacity) {
        ok = false;  // cannot put them back; the action stays to be undone
        return;
      }
      std::vector<std::unique_ptr<TTXBaseListObject>> entries = holder.zapped->TakeAll();
      holder.zapped.reset();
      holder.restored.clear();
      for (std::size_t i = 0; i < entries.size(); ++i) {
        if ((i & 1023) == 0) ProcessMessages();
        // The address is kept before Add takes ownership, so a later redo can find the same
        // objects again.
        holder.restored.push_back(entries[i].get());
        Add(std::move(entries[i]));
        --StoredListInfo.fdata.lifetimezaps;
      }
      ListModified |= kModifiedZappedOrMarked;
      // The restored list is re-sorted alphabetically and ascending. This also switches the sort
      // settings to that order.
      DoAlphabeticalAscendingSort();
      break;
    }
    case TUnOrReDoActions::a_joining:
      // UnJoin empties the head's entire join list, and UnJoin alone records no undo or redo
      // action.
      if (!holder.rows.empty() && InRange(holder.rows[0], Count())) UnJoin(holder.rows[0]);
      break;
    case TUnOrReDoActions::a_matching:
      for (const std::int32_t row : rows_of()) SetMatched(row, false);
      DoASort(-1, 0, Count() - 1);
      break;
    case TUnOrReDoActions::a_deleting:
      for (const std::int32_t row : rows_of()) SetDeleted(row, false);
      break;
    case TUnOrReDoActions::a_editing:
      break;
  }
  // Every path that reaches here moves the record to the redo side, including the editing case,
  // which changes nothing.
  fUndoList->MoveNewestUndoToRedo();
}

bool TTXBaseDataClass::Undo() {
  NoteRowsChanged();
  TUnOrReDoActionHolder* holder = fUndoList->NewestUndo();
  // With no undo record the call returns false, and the captions are not reported.
  if (holder == nullptr) return false;
  bool ok = true;
  ApplyUndo(*holder, ok);
  ReportUndoCaptions(true);
  return ok;
}

void TTXBaseDataClass::ApplyRedo(TUnOrReDoActionHolder& holder, bool& ok) {
  const auto rows_of = [&holder]() {
    return holder.is_a_class ? holder.rows : TTXLongintList{holder.single_row};
  };
  switch (holder.action) {
    case TUnOrReDoActions::a_zapping: {
      // Take out again the entries the undo put back (those still in the
      // list; the references are only compared, never followed).
      const std::unordered_set<const TTXBaseListObject*> wanted(holder.restored.begin(),
                                                                holder.restored.end());
      // Entries that are no longer in the list do not match. If none match, ok becomes false and
      // the record holds an empty zap list.
      holder.restored.clear();
      auto zapped = std::make_unique<TZapHolderList>();
      {
        BusyScope busy(*this, TTXPossibleActions::kDeleting);
        for (std::int32_t row = 0; row < Count(); ++row) {
          if ((row & 1023) == 0) ProcessMessages();
          if (wanted.count(fEntries[static_cast<std::size_t>(row)].get()) == 0) continue;
          zapped->Add(TakeSlot(row));
          ++StoredListInfo.fdata.lifetimezaps;
        }
        Pack();
      }
      ok = zapped->Count() > 0;
      holder.zapped = std::move(zapped);
      if (ok) {
        ListModified |= kModifiedZappedOrMarked;
        DoASort(-1, 0, Count() - 1);
      }
      break;
    }
    case TUnOrReDoActions::a_joining:
      // A non-undoable re-join, so redoing adds no second joining record on top of the one being
      // moved.
      JoinARange(holder.rows, false);
      break;
    case TUnOrReDoActions::a_matching:
      for (const std::int32_t row : rows_of()) SetMatched(row, true);
      break;
    case TUnOrReDoActions::a_deleting:
      for (const std::int32_t row : rows_of()) SetDeleted(row, true);
      break;
    case TUnOrReDoActions::a_editing:
      break;
  }
  fUndoList->MoveNewestRedoToUndo();
}

bool TTXBaseDataClass::Redo() {
  NoteRowsChanged();
  TUnOrReDoActionHolder* holder = fUndoList->NewestRedo();
  // With no redo record the call returns false, and the captions are not reported.
  if (holder == nullptr) return false;
  bool ok = true;
  ApplyRedo(*holder, ok);
  ReportUndoCaptions(false);
  return ok;
}

}  // namespace tx
