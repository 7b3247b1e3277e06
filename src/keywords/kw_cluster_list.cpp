// TKWClusterList and TKWLinkClusterEntry: the clusters of key words, their
// texts, grid columns, sorting and stream form (layout in kw_cluster_list.h).
#include "keywords/kw_cluster_list.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "base/utf16.h"
#include "suite/corekit1/stream_forms.h"

namespace tx {

namespace {

// Gives the freq comparator and SetOwnBase the record behind a base-list row through a
// static_cast, with no runtime type check.
const TKWLinkClusterRec& DataOf(const TTXBaseListObject& entry) {
  // Every row of a cluster list is a TKWLinkClusterEntry (Add checks it).
  return static_cast<const TKWLinkClusterEntry&>(entry).data;
}

// Turns a cluster sort key into the plain int32 key number that TKWListShape and the base list's
// sort settings use.
constexpr std::int32_t Key(TKWClusterSortKey k) { return static_cast<std::int32_t>(k); }

// TKWBaseList reads the row's text from true column kKWListColumnText, so the cluster text column
// must carry that same number.
static_assert(kKWClusterColumnCluster == kKWListColumnText);

// Columns, shared sort keys and the default sort: the cluster text, ascending.
constexpr TKWListShape kClusterShape{kKWClusterStandardColumns,
                                     Key(TKWClusterSortKey::kCluster),
                                     Key(TKWClusterSortKey::kCustomOrder),
                                     Key(TKWClusterSortKey::kSet),
                                     Key(TKWClusterSortKey::kCluster),
                                     true};

// ClusterFormattedByDistance writes these two marks and ClusterAsConcordanceSW searches for them,
// so changing one changes what the other can parse.
constexpr std::u16string_view kOpenGap = u" [";
constexpr std::u16string_view kCloseGap = u"] ";

}  // namespace

// ---- TKWLinkClusterEntry ------------------------------------------------------------------

TKWLinkClusterEntry::TKWLinkClusterEntry(TTXBaseDataClass* parent, bool unicode,
                                         TKWLinkClusterRec d)
    : TKWBaseEntry(parent, unicode), data(std::move(d)) {}

TTXBaseListObject& TKWLinkClusterEntry::InitialiseEntry() {
  // Replacing the whole record empties the cluster text and sets freq back to 0.
  data = TKWLinkClusterRec{};
  return *this;
}

std::u16string TKWLinkClusterEntry::GetAWordAsString(std::int32_t row,
                                                     std::int32_t true_column) const {
  // Only the cluster column is answered here; every other column goes to OtherCellText together
  // with the count of standard columns.
  if (true_column == kKWClusterColumnCluster) return data.cluster;
  return OtherCellText(row, true_column, kKWClusterStandardColumns);
}

bool TKWLinkClusterEntry::SaveToStream(ByteWriter& out, bool /*unicode*/) const {
  // The order written here, the text and then freq, must match the order ReadFromStream reads them
  // in.
  WriteAString(out, data.cluster);
  out.WriteI32(data.freq);
  return true;
}

bool TKWLinkClusterEntry::ReadFromStream(ByteReader& in, bool /*unicode*/) {
  // Reading into a local record and assigning it only after in.Ok() keeps the entry unchanged when
  // the stream ends partway, for example after the text but before freq.
  TKWLinkClusterRec read;
  read.cluster = ReadAString(in);
  read.freq = in.ReadI32();
  if (!in.Ok()) return false;
  data = std::move(read);
  return true;
}

// ---- TKWClusterList: cluster texts -----------------------------------------------------------

std::u16string TKWClusterList::ClusterFormattedByDistance(std::u16string_view first,
                                                          std::u16string_view second,
                                                          std::int32_t distance) {
  std::u16string text(first);
  // Adjacent words (distance 1), and also zero or negative distances, give a single space: "a b".
  if (distance <= 1) {
    text += u' ';
  } else {
    text += kOpenGap;
    // Distance is at least 2 on this branch, so at least one stop is written; distance 4 gives "a
    // [...] b".
    text.append(static_cast<std::size_t>(distance - 1), u'.');
    text += kCloseGap;
  }
  text += second;
  return text;
}

std::u16string TKWClusterList::ClusterAsConcordanceSW(std::u16string_view cluster) {
  // Only the first " [" counts, and "] " is looked for after it, so a "] " earlier in the text is
  // ignored.
  const std::size_t open = cluster.find(kOpenGap);
  if (open == std::u16string_view::npos) return std::u16string(cluster);
  const std::size_t close = cluster.find(kCloseGap, open + kOpenGap.size());
  if (close == std::u16string_view::npos) return std::u16string(cluster);
  const std::u16string_view gap =
      cluster.substr(open + kOpenGap.size(), close - open - kOpenGap.size());
  // Only full stops inside the gap are counted; any other characters there are dropped.
  const auto stops = std::count(gap.begin(), gap.end(), u'.');
  std::u16string joined(Trimmed(cluster.substr(0, open)));
  // For "a [..] b" this builds "a" + " * " + " * ", and then "b" is appended, giving "a *  * b"
  // before the spaces are merged.
  for (std::ptrdiff_t i = 0; i < stops; ++i) joined += u" * ";
  // Without full stops the two words still need a space between them.
  if (stops == 0) joined += u' ';
  joined += cluster.substr(close + kCloseGap.size());
  // Runs of spaces become one space.
  std::u16string pattern;
  pattern.reserve(joined.size());
  // A space is kept only when the pattern is empty or the last kept character is not a space, so
  // "a *  * b" becomes "a * * b", while a single leading space survives.
  for (char16_t c : joined)
    if (c != u' ' || pattern.empty() || pattern.back() != u' ') pattern += c;
  return pattern;
}

// ---- TKWClusterList: creation and entries ------------------------------------------------------

TKWClusterList::TKWClusterList(TTXBaseHolder* holder, std::uint32_t lcid, std::int32_t codepage,
                               bool unicode)
    : TKWBaseList(
          holder, lcid, codepage, unicode, kKWClusterListType, kKWClusterGridKind,
          [](TTXBaseDataClass& list) {
            // Factory for the blank rows the base list makes: a cluster entry whose parent is the
            // list, with the list's current unicode setting.
            return std::make_unique<TKWLinkClusterEntry>(&list, list.OperatingInUnicode());
          },
          kClusterShape) {
  FinishConstruction();
}

TKWClusterList::~TKWClusterList() = default;

std::int32_t TKWClusterList::AddCluster(TKWLinkClusterRec rec) {
  // Calls TKWBaseList::Add directly, skipping this class's type check, because the entry built
  // here is always a cluster entry.
  return TKWBaseList::Add(
      std::make_unique<TKWLinkClusterEntry>(this, OperatingInUnicode(), std::move(rec)));
}

std::int32_t TKWClusterList::Add(std::unique_ptr<TTXBaseListObject> entry) {
  // This check keeps the static_casts in DataOf and ClusterEntry valid; a rejected entry is
  // destroyed along with the unique_ptr.
  if (dynamic_cast<const TKWLinkClusterEntry*>(entry.get()) == nullptr)
    throw std::invalid_argument("a key-words cluster list takes only cluster entries");
  return TKWBaseList::Add(std::move(entry));
}

TKWLinkClusterEntry& TKWClusterList::ClusterEntry(std::int32_t row) const {
  // Entry does the row check; the cast holds because Add admits only cluster entries.
  return static_cast<TKWLinkClusterEntry&>(Entry(row));
}

// ---- Columns --------------------------------------------------------------------------------

float TKWClusterList::NumericalData(std::int32_t true_column, std::int32_t row) {
  // The record is fetched first, so a bad row throws even for columns that do not use it.
  const TKWLinkClusterRec& d = ClusterData(row);
  // Widening to int64 keeps row + 1 from overflowing before the conversion to float; row 0 shows
  // 1.
  if (true_column == kKWClusterColumnN) return static_cast<float>(std::int64_t{row} + 1);
  if (true_column == kKWClusterColumnFreq) return static_cast<float>(d.freq);
  // The cluster text column, category columns and computed columns all go to ComputedColumnValue.
  return ComputedColumnValue(true_column, row);
}

// ---- Sorting and finding ----------------------------------------------------------------------

std::int32_t TKWClusterList::HeaderColumnToSortNeeded(std::int32_t /*level*/,
                                                      std::int32_t true_column) {
  if (true_column == kKWClusterColumnFreq) return Key(TKWClusterSortKey::kFreq);
  // CategorySortKey gives a negative value for a column that is not a category column; those
  // columns, column 0 among them, fall through to the cluster text key.
  if (const std::int32_t key = CategorySortKey(true_column); key >= 0) return key;
  return Key(TKWClusterSortKey::kCluster);
}

TTXBaseListSortCompare TKWClusterList::OwnComparatorOf(std::int32_t key) {
  // freq is this list's only own key; the empty comparator returned for every other key leaves
  // those keys to TKWBaseList.
  if (key != Key(TKWClusterSortKey::kFreq)) return TTXBaseListSortCompare{};
  return TTXBaseListSortCompare{
      [this](const TTXBaseListObject& e) { return IntegerComparison(DataOf(e).freq); }, key};
}

void TKWClusterList::SetOwnBase(const TTXBaseListObject& pivot, std::int32_t key) {
  // Keys other than freq leave base_compare_int as it was.
  if (key == Key(TKWClusterSortKey::kFreq)) base_compare_int = DataOf(pivot).freq;
}

}  // namespace tx
