/*
 * Holds undo and redo actions in two deques, newest at the front, and builds their captions.
 * Record pushes onto the undo side and drops all redo history. Undoing and redoing move the front
 * holder to the front of the other side, so a holder is only ever owned by one deque at a time.
 */
#include "lists/undo_list.h"

#include <string_view>

#include "suite/corekit1/process_control.h"
#include "suite/corekit1/resource_texts.h"

namespace tx {

namespace {

// Resource texts of the undo captions.
constexpr std::u16string_view TXUndo = u"Undo %s";
constexpr std::u16string_view TXRedo = u"Redo %s";
constexpr std::u16string_view TXZap = u"zap";
constexpr std::u16string_view TXJoin = u"join";
constexpr std::u16string_view TXMatch = u"match";
constexpr std::u16string_view TXDelete = u"delete";
constexpr std::u16string_view TXEdit = u"edit";
constexpr std::u16string_view TXdo = u"nothing";

std::u16string Caption(std::u16string_view format, const TUnOrReDoActionHolder* holder) {
  // With no action on that side, the caption names "nothing".
  const std::u16string name = holder ? ActionName(holder->action) : std::u16string(TXdo);
  return FormatResource(format, {name});
}

}  // namespace

std::u16string ActionName(TUnOrReDoActions action) {
  switch (action) {
    case TUnOrReDoActions::a_zapping:
      return std::u16string(TXZap);
    case TUnOrReDoActions::a_joining:
      return std::u16string(TXJoin);
    case TUnOrReDoActions::a_matching:
      return std::u16string(TXMatch);
    case TUnOrReDoActions::a_deleting:
      return std::u16string(TXDelete);
    case TUnOrReDoActions::a_editing:
      return std::u16string(TXEdit);
  }
  // Reached only for a value outside the named enumerators.
  return std::u16string(TXdo);
}

std::vector<std::unique_ptr<TTXBaseListObject>> TZapHolderList::TakeAll() {
  std::vector<std::unique_ptr<TTXBaseListObject>> out = std::move(fEntries);
  // A moved-from vector is valid but not known to be empty, so it is cleared explicitly.
  fEntries.clear();
  return out;
}

void TZapHolderList::Clear() {
  for (std::size_t i = 0; i < fEntries.size(); ++i) {
    // Yields to the host before entry 0, 1024, 2048 and so on, so that freeing a large zap does
    // not stall it.
    if ((i & 1023) == 0) ProcessMessages();
    fEntries[i].reset();
  }
  fEntries.clear();
}

void TUndoList::Record(std::unique_ptr<TUnOrReDoActionHolder> holder) {
  fRedoActions.clear();
  fUndoActions.push_front(std::move(holder));
}

void TUndoList::MoveNewestUndoToRedo() {
  // Does nothing on an empty side, so callers need not check the counts first.
  if (fUndoActions.empty()) return;
  fRedoActions.push_front(std::move(fUndoActions.front()));
  fUndoActions.pop_front();
}

void TUndoList::MoveNewestRedoToUndo() {
  if (fRedoActions.empty()) return;
  fUndoActions.push_front(std::move(fRedoActions.front()));
  fRedoActions.pop_front();
}

void TUndoList::Clear() {
  fRedoActions.clear();
  fUndoActions.clear();
}

std::u16string TUndoList::UndoCaption() const { return Caption(TXUndo, NewestUndo()); }
std::u16string TUndoList::RedoCaption() const { return Caption(TXRedo, NewestRedo()); }

}  // namespace tx
