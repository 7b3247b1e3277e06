// TKWLinkList and TKWLinkEntry: the links between key words, their grid
// columns, sorting and stream forms (layouts in kw_link_list.h).
#include "keywords/kw_link_list.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <utility>

#include "base/utf16.h"
#include "keywords/kw_plot_list.h"
#include "suite/corekit1/stream_forms.h"

namespace tx {

namespace {

// Gives the comparators, SetOwnBase and FirstLinkedWord the record behind a base-list row through
// a static_cast, with no runtime check.
const TKWLink_entry_rec& DataOf(const TTXBaseListObject& entry) {
  // Every row of a link list is a TKWLinkEntry (Add checks it).
  return static_cast<const TKWLinkEntry&>(entry).data;
}

// Lets LinkedWord read a plot row's wd_entry_number and word.
const TKWPlot_entry_rec& DataOfPlot(const TTXBaseListObject& entry) {
  // Every row of a plot list is a TKWPlotEntry (its Add checks it).
  return static_cast<const TKWPlotEntry&>(entry).data;
}

constexpr std::int32_t Key(TKWLinkSortKey k) { return static_cast<std::int32_t>(k); }

// TKWBaseList reads the row's text from true column kKWListColumnText, so the key word column must
// carry that number.
static_assert(kKWLinkColumnWord == kKWListColumnText);

// Columns, shared sort keys and the default sort: the word, ascending.
constexpr TKWListShape kLinkShape{
    kKWLinkStandardColumns,    Key(TKWLinkSortKey::kWord), Key(TKWLinkSortKey::kCustomOrder),
    Key(TKWLinkSortKey::kSet), Key(TKWLinkSortKey::kWord), true};

}  // namespace

// ---- TKWLinkEntry -----------------------------------------------------------------------

TKWLinkEntry::TKWLinkEntry(TTXBaseDataClass* parent, bool unicode, TKWLink_entry_rec d)
    : TKWBaseEntry(parent, unicode), data(std::move(d)) {}

TTXBaseListObject& TKWLinkEntry::InitialiseEntry() {
  // Replacing the record zeroes hits and empties both w and linked_words_info.
  data = TKWLink_entry_rec{};
  return *this;
}

std::u16string TKWLinkEntry::GetAWordAsString(std::int32_t row, std::int32_t true_column) const {
  if (true_column == kKWLinkColumnWord) return data.w;
  if (true_column == kKWLinkColumnLinkedWords) {
    // Numbers become words only through the parent link list's plot list; an entry with any other
    // parent shows an empty column.
    const auto* list = dynamic_cast<const TKWLinkList*>(Parent());
    if (list == nullptr) return {};
    std::u16string text;
    for (const TKWLinkEntryLinkedInfoRec& link : data.linked_words_info) {
      const std::u16string word = list->LinkedWord(link.link_wordtype_nums_1based);
      // A number that names no plot word gives an empty string and is skipped, so no empty item is
      // left between the commas: links naming "x", nothing and "y" give "x,y".
      if (word.empty()) continue;
      if (!text.empty()) text += u',';
      text += word;
    }
    return text;
  }
  // Category and numeric columns go to OtherCellText together with the count of standard columns.
  return OtherCellText(row, true_column, kKWLinkStandardColumns);
}

bool TKWLinkEntry::SaveToStream(ByteWriter& out, bool unicode) const {
  // Minus |hits|, kept inside the int32 range.
  const std::int64_t magnitude = std::min<std::int64_t>(std::llabs(std::int64_t{data.hits}),
                                                        std::numeric_limits<std::int32_t>::max());
  // The first int32 is never positive: hits 5 and hits -5 are both written as -5, and INT32_MIN is
  // clamped to -INT32_MAX.
  out.WriteI32(static_cast<std::int32_t>(-magnitude));
  WriteUnknownLengthPointer(out, data.w, unicode);
  if (data.linked_words_info.size() >
      static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    return false;
  // Count first, then one number-and-freq pair per link, matching the reliable branch of the
  // reader.
  out.WriteI32(static_cast<std::int32_t>(data.linked_words_info.size()));
  for (const TKWLinkEntryLinkedInfoRec& link : data.linked_words_info) {
    out.WriteI32(link.link_wordtype_nums_1based);
    out.WriteI32(link.freq);
  }
  return true;
}

bool TKWLinkEntry::ReadFromStream(ByteReader& in, bool unicode) {
  const auto* list = dynamic_cast<const TKWLinkList*>(Parent());
  // An entry without a parent link list reads the current form.
  return ReadFromStream(in, unicode, list == nullptr || list->ReadsReliableLinkNumbers());
}

bool TKWLinkEntry::ReadFromStream(ByteReader& in, bool unicode, bool reliable_numbers) {
  const std::int32_t stored_hits = in.ReadI32();
  // Its absolute value would not fit; no writer produces it.
  if (stored_hits == std::numeric_limits<std::int32_t>::min()) in.Fail();
  std::u16string word = ReadUnknownLengthPointer(in, unicode);
  // Checked before any part of the record is built, so a failure leaves data unchanged.
  if (!in.Ok()) return false;
  TKWLink_entry_rec read;
  // Both forms keep the absolute value: a stored -12 gives hits 12.
  read.hits = std::abs(stored_hits);
  read.w = std::move(word);
  if (reliable_numbers) {
    const std::uint32_t n = in.ReadCount(8);
    if (!in.Ok()) return false;
    read.linked_words_info.resize(n);
    for (TKWLinkEntryLinkedInfoRec& link : read.linked_words_info) {
      link.link_wordtype_nums_1based = in.ReadI32();
      link.freq = in.ReadI32();
    }
  } else {
    // Link numbers, then (when hits was stored negative) their frequencies.
    const bool with_freqs = stored_hits < 0;
    const std::int32_t n = in.ReadI32();
    if (!in.Ok()) return false;
    const std::size_t item_size = with_freqs ? 8 : 4;
    // The count must be non-negative, and all of its items must fit in the bytes left: with
    // frequencies each link takes 8 bytes, otherwise 4, so n = 10 with frequencies needs 80 bytes.
    if (n < 0 || static_cast<std::size_t>(n) > in.Remaining() / item_size) {
      in.Fail();
      return false;
    }
    TKWLink_entry_rec_old old;
    old.link_type_nums1based.resize(static_cast<std::size_t>(n));
    for (std::int32_t& number : old.link_type_nums1based) number = in.ReadI32();
    // Without a stored frequency block every link gets freq 0.
    old.link_type_freq.assign(static_cast<std::size_t>(n), 0);
    if (with_freqs)
      for (std::int32_t& freq : old.link_type_freq) freq = in.ReadI32();
    // Joins number i with frequency i into the current form of the record.
    for (std::size_t i = 0; i < old.link_type_nums1based.size(); ++i)
      read.linked_words_info.push_back({old.link_type_nums1based[i], old.link_type_freq[i]});
  }
  // Reads of the items are checked once here; on failure data stays as it was.
  if (!in.Ok()) return false;
  data = std::move(read);
  return true;
}

// ---- TKWLinkList: creation and entries --------------------------------------------------

TKWLinkList::TKWLinkList(TTXBaseHolder* holder, std::uint32_t lcid, std::int32_t codepage,
                         bool unicode)
    : TKWBaseList(
          holder, lcid, codepage, unicode, kKWLinkListType, kKWLinkGridKind,
          [](TTXBaseDataClass& list) {
            // Factory for the blank rows the base list makes: a link entry whose parent is the
            // list, with the list's unicode setting.
            return std::make_unique<TKWLinkEntry>(&list, list.OperatingInUnicode());
          },
          kLinkShape) {
  FinishConstruction();
}

TKWLinkList::~TKWLinkList() = default;

std::int32_t TKWLinkList::AddLinkEntry(TKWLink_entry_rec rec) {
  // Skips this class's type check, because the entry built here is always a link entry.
  return TKWBaseList::Add(
      std::make_unique<TKWLinkEntry>(this, OperatingInUnicode(), std::move(rec)));
}

std::int32_t TKWLinkList::Add(std::unique_ptr<TTXBaseListObject> entry) {
  // This check keeps the static_casts in DataOf and KWLinkEntry valid; a rejected entry is
  // destroyed with its unique_ptr.
  if (dynamic_cast<const TKWLinkEntry*>(entry.get()) == nullptr)
    throw std::invalid_argument("a key-words link list takes only link entries");
  return TKWBaseList::Add(std::move(entry));
}

TKWLinkEntry& TKWLinkList::KWLinkEntry(std::int32_t row) const {
  return static_cast<TKWLinkEntry&>(Entry(row));
}

std::u16string TKWLinkList::LinkedWord(std::int32_t link_number) const {
  if (fPlots == nullptr || link_number <= 0) return {};
  // Usually the plot list is in plot order and entry n - 1 carries number n;
  // after a sort of the plot list the number has to be looked for.
  if (link_number <= fPlots->Count()) {
    // Fast path: the number is accepted only if the entry at index n - 1 really carries it, so a
    // sorted plot list cannot give a wrong word.
    const TTXBaseListObject* e = fPlots->GetEntry(link_number - 1);
    if (e != nullptr && DataOfPlot(*e).wd_entry_number == link_number) return DataOfPlot(*e).w;
  }
  // Fallback linear scan over the plot list; when two entries carry the same number, the first one
  // wins.
  for (std::int32_t i = 0; i < fPlots->Count(); ++i) {
    const TTXBaseListObject* e = fPlots->GetEntry(i);
    if (e != nullptr && DataOfPlot(*e).wd_entry_number == link_number) return DataOfPlot(*e).w;
  }
  return {};
}

std::u16string TKWLinkList::LinkedWordsText(std::int32_t row) const {
  // Builds the same text as grid column 4, through the entry's GetAWordAsString.
  return KWLinkEntry(row).GetAWordAsString(row, kKWLinkColumnLinkedWords);
}

bool TKWLinkList::ReadsReliableLinkNumbers() const {
  // With no plot list, entries are read in the current form.
  return fPlots == nullptr || fPlots->reliable_Kwlink_numbers;
}

// ---- Columns --------------------------------------------------------------------------------

float TKWLinkList::NumericalData(std::int32_t true_column, std::int32_t row) {
  // The record is fetched first, so a bad row throws for every column.
  const TKWLink_entry_rec& d = LinkData(row);
  switch (true_column) {
    case kKWLinkColumnN:
      return static_cast<float>(std::int64_t{row} + 1);
    case kKWLinkColumnLinkTypes:
      // Counts every stored link, including those whose number names no plot entry.
      return static_cast<float>(d.linked_words_info.size());
    case kKWLinkColumnHits:
      return static_cast<float>(d.hits);
    default:
      // The word column, the linked words column, category columns and computed columns go to
      // ComputedColumnValue.
      return ComputedColumnValue(true_column, row);
  }
}

// ---- Sorting and finding ----------------------------------------------------------------------

std::int32_t TKWLinkList::HeaderColumnToSortNeeded(std::int32_t /*level*/,
                                                   std::int32_t true_column) {
  using K = TKWLinkSortKey;
  switch (true_column) {
    case kKWLinkColumnHits:
      return Key(K::kHits);
    case kKWLinkColumnLinkTypes:
      return Key(K::kLinkTypes);
    case kKWLinkColumnLinkedWords:
      return Key(K::kFirstLinkedWord);
    default:
      break;
  }
  // A negative result means the column is not a category column, so it falls through to the word
  // key.
  if (const std::int32_t key = CategorySortKey(true_column); key >= 0) return key;
  return Key(K::kWord);
}

std::u16string TKWLinkList::FirstLinkedWord(const TTXBaseListObject& entry) const {
  const TKWLink_entry_rec& d = DataOf(entry);
  // An entry with no links yields empty text for the first-linked-word sort.
  return d.linked_words_info.empty()
             ? std::u16string()
             : LinkedWord(d.linked_words_info.front().link_wordtype_nums_1based);
}

TTXBaseListSortCompare TKWLinkList::OwnComparatorOf(std::int32_t key) {
  using K = TKWLinkSortKey;
  // Pairs a per-entry projection with this key to form the comparator.
  const auto make = [key](auto fn) { return TTXBaseListSortCompare{fn, key}; };
  switch (static_cast<K>(key)) {
    case K::kHits:
      return make([this](const TTXBaseListObject& e) { return IntegerComparison(DataOf(e).hits); });
    case K::kLinkTypes:
      return make([this](const TTXBaseListObject& e) {
        return IntegerComparison(static_cast<std::int32_t>(DataOf(e).linked_words_info.size()));
      });
    case K::kFirstLinkedWord:
      return make([this](const TTXBaseListObject& e) {
        // Compares each entry's first linked word, ignoring case, against fFirstLinkedPivot, which
        // SetOwnBase sets; SortSign gives the comparator its sign.
        return SortSign(CompareIgnoringCase(FirstLinkedWord(e), fFirstLinkedPivot));
      });
    case K::kWord:  // the shared keys are TKWBaseList's
    case K::kCustomOrder:
    case K::kSet:
      break;
  }
  // The shared keys get an empty comparator, so TKWBaseList supplies them.
  return TTXBaseListSortCompare{};
}

void TKWLinkList::SetOwnBase(const TTXBaseListObject& pivot, std::int32_t key) {
  const TKWLink_entry_rec& d = DataOf(pivot);
  using K = TKWLinkSortKey;
  switch (static_cast<K>(key)) {
    case K::kHits:
      base_compare_int = d.hits;
      break;
    case K::kLinkTypes:
      base_compare_int = static_cast<std::int32_t>(d.linked_words_info.size());
      break;
    case K::kFirstLinkedWord:
      // The text pivot is kept in its own field, because base_compare_int holds only integers.
      fFirstLinkedPivot = FirstLinkedWord(pivot);
      break;
    case K::kWord:
    case K::kCustomOrder:
    case K::kSet:
      break;
  }
}

// ---- Result file ------------------------------------------------------------------------------

bool TKWLinkList::ReadAfterListStream(ByteReader& /*in*/) {
  // Cleared on every read, whichever form the entries came in.
  links_limit_reached = false;
  // Depends on fPlots, so the plot list must have been read before this list.
  if (!ReadsReliableLinkNumbers()) {
    // The numbers of older files name plot rows that cannot be told apart
    // any more: keep the key words and their hits, drop their links.
    for (std::int32_t row = 0; row < Count(); ++row) {
      TKWLinkEntry& e = KWLinkEntry(row);
      // Only the links are dropped; w and hits stay as read.
      e.data.linked_words_info.clear();
      // Forms in the entry's join list that are link entries lose their links too; entries of any
      // other type are skipped.
      if (const TJoinlist* joins = e.OwnJoinlist())
        for (std::int32_t j = 0; j < joins->Count(); ++j)
          if (auto* form = dynamic_cast<TKWLinkEntry*>(joins->At(j)))
            form->data.linked_words_info.clear();
    }
  }
  // Always succeeds; nothing more is read from the stream here.
  return true;
}

}  // namespace tx
