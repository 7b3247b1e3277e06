// MergeWordLists: one word list merged into another (see word_list_merge.h).
//
// Every row of the other list is merged as a row: its counts go to the row
// of the same word that this list had before the merge, or the entry itself
// moves here. Lemma forms come in two kinds, and each is merged once:
//   - forms that are also rows of the other list (unowned join items) are
//     merged as rows; afterwards each such form's row here is joined to its
//     head's row here, when both are free to be joined;
//   - forms held only by their head (owned copies, from loading or from a
//     zap) travel with a head that moves, or go into the join list of the
//     head's row here, where a form of the same word takes their counts.
#include "wordlist/word_list_merge.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "suite/corekit1/process_control.h"

namespace tx {

namespace {

// Rows merged between two yields to the host.
constexpr std::int32_t kRowsPerYield = 1024;

std::int32_t AddSaturated(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(std::int64_t{a} + b, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()));
}

// Frequency and number of texts; dispersion is not merged.
void AddCounts(TWordlist_entry_rec& to, const TWordlist_entry_rec& from) {
  to.f = AddSaturated(to.f, from.f);
  to.n_files = AddSaturated(to.n_files, from.n_files);
}

// The owned join items of an entry, and theirs, belong to `list` from now on.
void ReparentOwnedForms(TTXBaseListObject& head, TTXBaseDataClass* list) {
  const TJoinlist* joins = head.OwnJoinlist();
  for (std::int32_t i = 0; joins != nullptr && i < joins->Count(); ++i) {
    if (!joins->IsOwned(i)) continue;
    joins->At(i)->SetParentAs(list);
    ReparentOwnedForms(*joins->At(i), list);
  }
}

class WordListMerger {
 public:
  WordListMerger(TTXWordList& into, TTXWordList& other) : fInto(into), fOther(other) {}

  bool Run() {
    const bool checks = fInto.DonePreMergeChecks(fOther);
    // The lookups halve the rows: they must be in the order Find_Word compares.
    if (!fInto.TXSortSettings.sort_is_alph_ascending) fInto.DoAlphabeticalAscendingSort();
    fOriginalRows = fInto.Count();
    CollectRowsAndLinks();

    const std::int32_t n = fOther.Count();
    for (std::int32_t row = 0; row < n; ++row) {
      if (row % kRowsPerYield == 0) ProcessMessages();
      TTXBaseListObject* raw = fOther.GetEntry(row);
      if (raw == nullptr) continue;
      auto& entry = static_cast<TWordlistEntry&>(*raw);
      if (TWordlistEntry* found = FindOriginal(entry.data)) {
        AddCounts(found->data, entry.data);
        fInto.NoteEntryLoaded(found->data);
        MergeOwnedForms(*found, entry);
        fTarget[raw] = found;
      } else {
        std::unique_ptr<TTXBaseListObject> owned = fOther.PutEntry(row, nullptr);
        ReparentOwnedForms(*owned, &fInto);
        owned->SetParentAs(&fInto);
        fTarget[raw] = &entry;
        fInto.Add(std::move(owned));
        fInto.NoteEntryLoaded(entry.data);
      }
    }
    RelinkRowForms();

    // What is left of the other list was counted here: free it.
    for (std::int32_t row = 0; row < fOther.Count(); ++row)
      if (fOther.GetEntry(row) != nullptr) fOther.PutEntry(row, nullptr);
    fOther.Pack();
    fOther.NoteFrequencyChanged();
    fOther.ListModified |= kModifiedZappedOrMarked;

    fInto.NoteFrequencyChanged();
    fInto.ListModified |= kModifiedZappedOrMarked;
    fInto.DoAlphabeticalAscendingSort();
    return checks;
  }

 private:
  // The rows of the other list, and each head-to-form link between two of
  // them, as they were before anything moved.
  void CollectRowsAndLinks() {
    std::unordered_map<const TTXBaseListObject*, bool> is_row;
    for (std::int32_t row = 0; row < fOther.Count(); ++row)
      if (const TTXBaseListObject* e = fOther.GetEntry(row)) is_row.emplace(e, true);
    for (std::int32_t row = 0; row < fOther.Count(); ++row) {
      TTXBaseListObject* head = fOther.GetEntry(row);
      const TJoinlist* joins = head != nullptr ? head->OwnJoinlist() : nullptr;
      for (std::int32_t i = 0; joins != nullptr && i < joins->Count(); ++i)
        if (!joins->IsOwned(i) && is_row.contains(joins->At(i)))
          fLinks.emplace_back(head, joins->At(i));
    }
  }

  TWordlistEntry* FindOriginal(const TWordlist_entry_rec& d) {
    const std::int32_t row = fInto.Find_Word(d.w, d.prefix_or_tag, fOriginalRows, d.suffix);
    return row >= 0 ? &fInto.WordEntry(row) : nullptr;
  }

  // The form of `head` with the word, prefix and suffix of `d`, or null.
  TWordlistEntry* FindForm(const TTXBaseListObject& head, const TWordlist_entry_rec& d) const {
    const TJoinlist* joins = head.OwnJoinlist();
    for (std::int32_t i = 0; joins != nullptr && i < joins->Count(); ++i) {
      auto* form = dynamic_cast<TWordlistEntry*>(joins->At(i));
      if (form != nullptr && fInto.comparefunct(form->data.w, d.w) == 0 &&
          fInto.comparefunct(form->data.prefix_or_tag, d.prefix_or_tag) == 0 &&
          fInto.comparefunct(form->data.suffix, d.suffix) == 0)
        return form;
    }
    return nullptr;
  }

  // The forms that only `source` holds go to `found`: counts to a form of
  // the same word there, else the form itself.
  void MergeOwnedForms(TWordlistEntry& found, TWordlistEntry& source) {
    const TJoinlist* joins = source.OwnJoinlist();
    std::int32_t i = 0;
    while (joins != nullptr && i < joins->Count()) {
      auto* form = dynamic_cast<TWordlistEntry*>(joins->At(i));
      if (!joins->IsOwned(i) || form == nullptr) {
        ++i;
        continue;
      }
      if (TWordlistEntry* same = FindForm(found, form->data)) {
        AddCounts(same->data, form->data);
        ++i;
        continue;
      }
      std::unique_ptr<TTXBaseListObject> taken = source.TakeJoined(i);
      ReparentOwnedForms(*taken, &fInto);
      taken->SetParentAs(&fInto);
      found.AddPrivateJoinInstance(std::move(taken));
    }
  }

  // Each form that was a row of the other list joins its head again, now
  // as the rows that represent them here.
  void RelinkRowForms() {
    for (const auto& [head, form] : fLinks) {
      TWordlistEntry* to_head = fTarget.at(head);
      TWordlistEntry* to_form = fTarget.at(form);
      if (to_form == to_head || to_form->JoinedTo() == to_head) continue;
      if (TTXBaseListObject* old_head = to_form->JoinedTo()) {
        // Still held by a head of the other list: let go of it. A form
        // that this list's own lemmas hold stays where it is.
        if (old_head->Parent() != &fOther) continue;
        old_head->TakeJoined(old_head->OwnJoinlist()->IndexOf(to_form));
        to_form->SetJoinedElsewhereFlag(false);
      }
      // A row that heads forms of its own here keeps them (joining would
      // move them under the new head).
      if (to_form->HasJoined()) continue;
      to_head->JoinFrom(*to_form);
    }
  }

  TTXWordList& fInto;
  TTXWordList& fOther;
  std::int32_t fOriginalRows = 0;
  std::vector<std::pair<TTXBaseListObject*, TTXBaseListObject*>> fLinks;
  // The entry here that each row of the other list was merged into.
  std::unordered_map<const TTXBaseListObject*, TWordlistEntry*> fTarget;
};

}  // namespace

bool MergeWordLists(TTXWordList& into, TTXWordList& other) {
  if (&into == &other) return false;
  return WordListMerger(into, other).Run();
}

}  // namespace tx
