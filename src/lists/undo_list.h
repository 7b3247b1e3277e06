#ifndef TX_LISTS_UNDO_LIST_H_
#define TX_LISTS_UNDO_LIST_H_

// The undo and redo history of a list: which editing actions (zapping,
// joining, matching, deleting, editing) can be taken back, newest first.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "lists/base_list_object.h"

namespace tx {

using TTXLongintList = std::vector<std::int32_t>;

enum class TUnOrReDoActions : std::uint8_t {
  a_zapping = 0,
  a_joining = 1,
  a_matching = 2,
  a_deleting = 3,
  a_editing = 4,
};

// Entries taken out of a list by an undoable zap; it owns them. Freeing it
// frees them, yielding to the host between entries.
class TZapHolderList {
 public:
  TZapHolderList() = default;
  TZapHolderList(const TZapHolderList&) = delete;
  TZapHolderList& operator=(const TZapHolderList&) = delete;
  ~TZapHolderList() { Clear(); }

  void Add(std::unique_ptr<TTXBaseListObject> entry) { fEntries.push_back(std::move(entry)); }
  std::int32_t Count() const { return static_cast<std::int32_t>(fEntries.size()); }
  const TTXBaseListObject* At(std::int32_t i) const {
    return fEntries.at(static_cast<std::size_t>(i)).get();
  }
  // Hands every entry out (the list is left empty).
  std::vector<std::unique_ptr<TTXBaseListObject>> TakeAll();
  void Clear();

 private:
  std::vector<std::unique_ptr<TTXBaseListObject>> fEntries;
};

// One recorded action and what it needs to be undone or redone.
struct TUnOrReDoActionHolder {
  TUnOrReDoActions action = TUnOrReDoActions::a_editing;
  // The payload is an owned object (rows or zapped entries), not one row.
  bool is_a_class = true;
  TTXLongintList rows;           // a copy of the rows of a range action
  std::int32_t single_row = -1;  // the one row, when is_a_class is false
  // a_zapping on the undo side: the entries taken out.
  std::unique_ptr<TZapHolderList> zapped;
  // a_zapping on the redo side: the entries the undo put back (not owned;
  // only compared with the list's entries, never followed), so that redo
  // can take them out again.
  std::vector<const TTXBaseListObject*> restored;
};

class TUndoList {
 public:
  TUndoList() = default;
  TUndoList(const TUndoList&) = delete;
  TUndoList& operator=(const TUndoList&) = delete;

  std::int32_t UndoCount() const { return static_cast<std::int32_t>(fUndoActions.size()); }
  std::int32_t RedoCount() const { return static_cast<std::int32_t>(fRedoActions.size()); }
  // Records a new action at the front of the undo list. A new action makes
  // the redo history meaningless, so it is dropped.
  void Record(std::unique_ptr<TUnOrReDoActionHolder> holder);
  // The newest action, or null.
  TUnOrReDoActionHolder* NewestUndo() const {
    return fUndoActions.empty() ? nullptr : fUndoActions.front().get();
  }
  TUnOrReDoActionHolder* NewestRedo() const {
    return fRedoActions.empty() ? nullptr : fRedoActions.front().get();
  }
  // Move the newest action from one side to the front of the other.
  void MoveNewestUndoToRedo();
  void MoveNewestRedoToUndo();
  void ClearRedo() { fRedoActions.clear(); }
  void Clear();

  // "Undo <name>" / "Redo <name>" of the newest action on each side.
  std::u16string UndoCaption() const;
  std::u16string RedoCaption() const;

 private:
  std::deque<std::unique_ptr<TUnOrReDoActionHolder>> fUndoActions;  // newest first
  std::deque<std::unique_ptr<TUnOrReDoActionHolder>> fRedoActions;  // newest first
};

// The name of an action as shown in captions.
std::u16string ActionName(TUnOrReDoActions action);

}  // namespace tx

#endif  // TX_LISTS_UNDO_LIST_H_
