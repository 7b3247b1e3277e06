/*
 * Keeps each list entry's join bookkeeping and per-column categories in a private object that is
 * created only when first needed. A head entry holds a flat join list of items, each pointing at
 * an entry and, for copies made during a load, also owning it, while every joined entry keeps a
 * back-link to its head. JoinFrom, AddPrivateJoinInstance and TakeOwnershipOfJoined add items.
 * RelinkJoinedToRow, TakeJoined and ReleaseAllJoined remove or retarget them, and keep
 * join_created_in_load set only while some item is owned. Destroying an entry first releases what
 * it heads, then removes itself from its own head's list.
 */
#include "lists/base_list_object.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "lists/base_data_class.h"

namespace tx {

// ---- TJoinlist --------------------------------------------------------------

TTXBaseListObject* TJoinlist::At(std::int32_t i) const {
  // A negative or past-the-end index throws out_of_range, and the message carries both the index
  // and Count.
  if (i < 0 || i >= Count())
    throw std::out_of_range("join list index " + std::to_string(i) +
                            " (Count = " + std::to_string(Count()) + ")");
  return fItems[static_cast<std::size_t>(i)].entry;
}

bool TJoinlist::IsOwned(std::int32_t i) const {
  // Called only for its bounds check, so a bad index throws instead of reading outside fItems.
  At(i);
  return fItems[static_cast<std::size_t>(i)].owned != nullptr;
}

bool TJoinlist::AnyOwned() const {
  return std::any_of(fItems.begin(), fItems.end(),
                     [](const Item& item) { return item.owned != nullptr; });
}

// Linear pointer comparison: the first match wins, and an entry that is not listed gives -1.
std::int32_t TJoinlist::IndexOf(const TTXBaseListObject* entry) const {
  for (std::size_t i = 0; i < fItems.size(); ++i)
    if (fItems[i].entry == entry) return static_cast<std::int32_t>(i);
  return -1;
}

// ---- TTXBaseListObject ---------------------------------------------------------

TTXBaseListObject::TTXBaseListObject(TTXBaseDataClass* parent, bool unicode)
    : fParent(parent), fUnicode(unicode) {}

TTXBaseListObject::~TTXBaseListObject() { DetachFromJoins(); }

// Without a private object the entry neither heads a join nor is joined, so there is nothing to
// undo.
void TTXBaseListObject::DetachFromJoins() {
  if (!privateobj) return;
  // Its own joined entries are released before it leaves its head, so none of them keeps a
  // back-link to a dying entry.
  ReleaseAllJoined();
  if (TTXBaseListObject* head = privateobj->joined_to) {
    privateobj->joined_to = nullptr;
    if (head->privateobj) {
      auto& items = head->privateobj->joinlist.fItems;
      const std::int32_t i = head->privateobj->joinlist.IndexOf(this);
      // An owned item is destroyed only by its head, which clears the link
      // first; so this entry is an unowned item here.
      if (i >= 0 && !items[static_cast<std::size_t>(i)].owned) items.erase(items.begin() + i);
    }
  }
}

TPrivateObj& TTXBaseListObject::EnsurePrivateObjExists() {
  if (!privateobj) privateobj = std::make_unique<TPrivateObj>();
  return *privateobj;
}

// An entry with no private object reports default details with version set to 0.
TPrivateDetailsRec3 TTXBaseListObject::PrivateDetails() const {
  if (privateobj) return privateobj->fdetails;
  TPrivateDetailsRec3 zero;
  zero.version = 0;
  return zero;
}

// Collects the entry's own word, affixes, dispersion, text count and frequency through its virtual
// getters, with no joined data added in.
TWord_entry_String_rec TTXBaseListObject::JoinedWordDatum() const {
  TWord_entry_String_rec datum;
  datum.dispersion = GetDispersion();
  datum.wd = MainWordOnly();
  datum.prefix = MainWordPrefix();
  datum.suffix = MainWordSuffix();
  datum.n_files = GetNTexts();
  datum.freq = GetFreq();
  return datum;
}

std::u16string TTXBaseListObject::GetAWordAsString(std::int32_t row,
                                                   std::int32_t true_column) const {
  // Without a parent data class there is no number to format, so the result is empty.
  if (fParent == nullptr) return {};
  return fParent->FormatNumber(fParent->NumericalData(true_column, row));
}

// Walks from this entry up through successive heads, so this returns true when `another` is this
// entry or any head above it.
bool TTXBaseListObject::IsJoinedInto(const TTXBaseListObject& another) const {
  // Heads form chains (a head may itself be joined elsewhere); refusing
  // cycles at every join keeps the chains finite.
  for (const TTXBaseListObject* p = this; p != nullptr; p = p->JoinedTo())
    if (p == &another) return true;
  return false;
}

bool TTXBaseListObject::JoinFrom(TTXBaseListObject& another) {
  // Refuses self-joins, entries already joined elsewhere, and heads of this entry. For example, if
  // A heads B, then B.JoinFrom(A) fails because A is on B's chain.
  if (&another == this || another.JoinedElsewhere() || IsJoinedInto(another)) return false;
  TPrivateObj& mine = EnsurePrivateObjExists();
  TPrivateObj& theirs = another.EnsurePrivateObjExists();
  // `another` goes in as an unowned item; its own items follow, flattened, so that if C sits under
  // B and B is joined into A, A lists [B, C] and B's list ends empty.
  mine.joinlist.fItems.push_back(TJoinlist::Item{&another, nullptr});
  for (TJoinlist::Item& item : theirs.joinlist.fItems) {
    // Each moved entry must point at the new head, or detaching it later would search the wrong
    // list.
    item.entry->EnsurePrivateObjExists().joined_to = this;
    mine.joinlist.fItems.push_back(std::move(item));
  }
  theirs.joinlist.fItems.clear();
  theirs.fdetails.join_created_in_load = false;
  theirs.fdetails.joined_elsewhere = true;
  theirs.joined_to = this;
  // Owned items carried over from `another` keep this head marked as holding loaded joins.
  if (mine.joinlist.AnyOwned()) mine.fdetails.join_created_in_load = true;
  return true;
}

void TTXBaseListObject::AddPrivateJoinInstance(std::unique_ptr<TTXBaseListObject> entry) {
  // A null entry or this entry itself is ignored silently.
  if (!entry || entry.get() == this) return;
  TPrivateObj& mine = EnsurePrivateObjExists();
  TPrivateObj& theirs = entry->EnsurePrivateObjExists();
  theirs.joined_to = this;
  theirs.fdetails.joined_elsewhere = true;
  // The raw pointer is taken before the move, because the unique_ptr is emptied by being moved
  // into the item.
  TTXBaseListObject* raw = entry.get();
  mine.joinlist.fItems.push_back(TJoinlist::Item{raw, std::move(entry)});
  mine.fdetails.join_created_in_load = true;
}

void TTXBaseListObject::TakeOwnershipOfJoined(std::int32_t index,
                                              std::unique_ptr<TTXBaseListObject> entry) {
  TPrivateObj& mine = EnsurePrivateObjExists();
  // The index must already hold exactly this entry; At also throws for an index out of range.
  if (mine.joinlist.At(index) != entry.get())
    throw std::invalid_argument(
        "TakeOwnershipOfJoined: the entry is not the joined entry at that index");
  mine.joinlist.fItems[static_cast<std::size_t>(index)].owned = std::move(entry);
  mine.fdetails.join_created_in_load = true;
}

// Swaps an owned copy for a live row entry. It returns false for a bad index, an unowned item,
// this entry, or a row that is already joined.
bool TTXBaseListObject::RelinkJoinedToRow(std::int32_t index, TTXBaseListObject& row_entry) {
  if (!privateobj || index < 0 || index >= privateobj->joinlist.Count()) return false;
  TJoinlist::Item& item = privateobj->joinlist.fItems[static_cast<std::size_t>(index)];
  if (!item.owned || &row_entry == this || row_entry.JoinedTo() != nullptr) return false;
  // The copy is destroyed when this function returns.
  std::unique_ptr<TTXBaseListObject> copy = std::move(item.owned);
  // Unlink the copy first so that destroying it leaves this join list alone.
  if (copy->privateobj) copy->privateobj->joined_to = nullptr;
  item.entry = &row_entry;
  TPrivateObj& theirs = row_entry.EnsurePrivateObjExists();
  theirs.joined_to = this;
  theirs.fdetails.joined_elsewhere = true;
  // Once no owned item is left, the list no longer counts as created in a load.
  if (!privateobj->joinlist.AnyOwned()) privateobj->fdetails.join_created_in_load = false;
  return true;
}

// Removes the item whatever its ownership and clears the removed entry's back-link. It returns the
// owned copy, or null when the item was unowned.
std::unique_ptr<TTXBaseListObject> TTXBaseListObject::TakeJoined(std::int32_t index) {
  TPrivateObj& mine = EnsurePrivateObjExists();
  mine.joinlist.At(index);
  auto& items = mine.joinlist.fItems;
  TJoinlist::Item item = std::move(items[static_cast<std::size_t>(index)]);
  items.erase(items.begin() + index);
  if (item.entry->privateobj) item.entry->privateobj->joined_to = nullptr;
  if (!mine.joinlist.AnyOwned()) mine.fdetails.join_created_in_load = false;
  return std::move(item.owned);
}

void TTXBaseListObject::ReleaseAllJoined() {
  if (!privateobj) return;
  // Move the items out first: destroying an owned entry must not find
  // itself still listed here.
  std::vector<TJoinlist::Item> items = std::move(privateobj->joinlist.fItems);
  privateobj->joinlist.fItems.clear();
  privateobj->fdetails.join_created_in_load = false;
  for (TJoinlist::Item& item : items) {
    if (item.entry->privateobj) {
      item.entry->privateobj->joined_to = nullptr;
      // Unowned live entries become free again; owned copies keep the flag because they are about
      // to be destroyed.
      if (!item.owned) item.entry->privateobj->fdetails.joined_elsewhere = false;
    }
  }
  // `items` goes out of scope here and destroys the owned entries.
}

// ---- Categories -------------------------------------------------------------

TCategory TTXBaseListObject::GetCategory(std::int32_t true_column) const {
  // The first annotation for the column wins, and a colour of 0 is shown as the grid's base
  // background.
  if (privateobj) {
    for (const TPrivateSetCol& a : privateobj->annotations) {
      if (a.column != true_column) continue;
      return TCategory{a.column, a.text, a.colour == 0 ? kGridBaseBackgroundColour : a.colour};
    }
  }
  return TCategory{};
}

// Updates the colour of an existing annotation for the column, or appends a new one with empty
// text.
void TTXBaseListObject::SetCategoryColour(std::int32_t colour, std::int32_t true_column) {
  TPrivateObj& p = EnsurePrivateObjExists();
  for (TPrivateSetCol& a : p.annotations) {
    if (a.column == true_column) {
      a.colour = colour;
      return;
    }
  }
  p.annotations.push_back(TPrivateSetCol{true_column, colour, {}});
}

void TTXBaseListObject::SetCategoryString(std::u16string_view text, std::int32_t true_column) {
  // Empty text is ignored, so text can only be removed through ClearCategory.
  if (text.empty()) return;
  TPrivateObj& p = EnsurePrivateObjExists();
  for (TPrivateSetCol& a : p.annotations) {
    if (a.column == true_column) {
      a.text.assign(text);
      return;
    }
  }
  p.annotations.push_back(TPrivateSetCol{true_column, 0, std::u16string(text)});
}

// A column of -1 resets every annotation's colour; text is kept in every case.
void TTXBaseListObject::ClearCategoryColour(std::int32_t true_column) {
  if (!privateobj) return;
  for (TPrivateSetCol& a : privateobj->annotations)
    if (true_column == -1 || a.column == true_column) a.colour = 0;
}

// Removes whole annotations, text and colour together; -1 removes all of them.
void TTXBaseListObject::ClearCategory(std::int32_t true_column) {
  if (!privateobj) return;
  auto& a = privateobj->annotations;
  a.erase(std::remove_if(a.begin(), a.end(),
                         [&](const TPrivateSetCol& c) {
                           return true_column == -1 || c.column == true_column;
                         }),
          a.end());
}

// Each bit reflects current state, and an entry without a private object reports no features at
// all.
std::uint16_t TTXBaseListObject::EntryFeatureFlags() const {
  if (!privateobj) return 0;
  const TPrivateDetailsRec3& d = privateobj->fdetails;
  std::uint16_t flags = 0;
  if (!privateobj->joinlist.Empty()) flags |= kFeatureHasJoined;
  if (d.joined_elsewhere) flags |= kFeatureJoinedElsewhere;
  if (d.deleted) flags |= kFeatureDeleted;
  if (d.matched) flags |= kFeatureMatched;
  if (!privateobj->ExtraFontList.empty()) flags |= kFeatureExtraFont;
  // A marking of 1 gives MarkedFirst, any other nonzero value gives MarkedOther, and 0 gives
  // neither.
  if (d.marcacao != 0 && d.marcacao != 1) flags |= kFeatureMarkedOther;
  if (d.marcacao == 1) flags |= kFeatureMarkedFirst;
  // Coloured means at least one annotation has a nonzero colour.
  if (std::any_of(privateobj->annotations.begin(), privateobj->annotations.end(),
                  [](const TPrivateSetCol& a) { return a.colour != 0; }))
    flags |= kFeatureColoured;
  if (d.not_for_saving) flags |= kFeatureNotForSaving;
  return flags;
}

}  // namespace tx
