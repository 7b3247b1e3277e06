#ifndef TX_KEYWORDS_KW_LINK_LIST_H_
#define TX_KEYWORDS_KW_LINK_LIST_H_

// TKWLinkList: per key word, the other key words found within a short
// distance of it in the studied text. One TKWLinkEntry per key word: its
// hits and its linked key words, each named by its plot number (the
// wd_entry_number of a plot list entry, counted from 1) with how often the
// two co-occur.
//
// Link numbers count from 1 everywhere: in memory, in the stream and in the
// linked-words column. A number is turned into a word through the plot list
// (fPlots) by finding the plot entry that carries that number, so sorting
// the plot list does not change which word a link names. A number that no
// plot entry carries (0, negative, or past the plot list) shows nothing.
//
// Stored record of an entry (little-endian), written by SaveToStream:
//   int32   minus |hits|
//   -       the word (stream_forms.h "unknown length pointer", list width)
//   int32   n, the number of linked words
//   n x     int32 link_wordtype_nums_1based, int32 freq
// Older files, whose plot list has unreliable link numbers
// (TKWPlotList::reliable_Kwlink_numbers false), stored instead:
//   int32   hits (negative when frequencies follow)
//   -       the word
//   int32   n
//   n x     int32 link number
//   n x     int32 frequency                      -- only when hits < 0
// Their link numbers cannot be matched with the plot list, so after such a
// list is read every entry's linked words are emptied. hits is the absolute
// value of what was read in both forms.
//
// Threading: one thread, as every list.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "keywords/kw_base_list.h"

namespace tx {

class TKWPlotList;

// The key-words link list type and the grid kind of its grids.
inline constexpr std::uint8_t kKWLinkListType = 18;
inline constexpr std::int32_t kKWLinkGridKind = 17;

// Columns of the link grid (true column numbers). Columns from
// kKWLinkStandardColumns on are computed columns.
inline constexpr std::int32_t kKWLinkColumnN = 0;
inline constexpr std::int32_t kKWLinkColumnWord = 1;
inline constexpr std::int32_t kKWLinkColumnLinkTypes = 2;
inline constexpr std::int32_t kKWLinkColumnHits = 3;
inline constexpr std::int32_t kKWLinkColumnLinkedWords = 4;
inline constexpr std::int32_t kKWLinkStandardColumns = 5;

// Sort keys of a link list (TSortSettings::true_column_sort_nums).
enum class TKWLinkSortKey : std::int32_t {
  kWord = 0,  // locale comparison of the key word
  kHits = 1,
  kLinkTypes = 2,        // number of linked words
  kFirstLinkedWord = 3,  // the first linked word's text, ignoring case
  kCustomOrder = 4,      // the word in the custom sort order
  kSet = 5,              // category text of the sort column
};
inline constexpr std::int32_t kKWLinkSortKeyCount = 6;

// One linked key word: its plot number (from 1) and the co-occurrences.
struct TKWLinkEntryLinkedInfoRec {
  std::int32_t link_wordtype_nums_1based = 0;
  std::int32_t freq = 0;
  friend bool operator==(const TKWLinkEntryLinkedInfoRec&,
                         const TKWLinkEntryLinkedInfoRec&) = default;
};

// One link row: the key word, its hits and its linked key words.
struct TKWLink_entry_rec {
  std::int32_t hits = 0;
  std::u16string w;
  std::vector<TKWLinkEntryLinkedInfoRec> linked_words_info;
  friend bool operator==(const TKWLink_entry_rec&, const TKWLink_entry_rec&) = default;
};

// The link row of older files, as read (see the file comment).
struct TKWLink_entry_rec_old {
  std::int32_t hits = 0;
  std::u16string w;
  std::vector<std::int32_t> link_type_nums1based;
  std::vector<std::int32_t> link_type_freq;
};

class TKWLinkEntry : public TKWBaseEntry {
 public:
  TKWLinkEntry(TTXBaseDataClass* parent, bool unicode, TKWLink_entry_rec data = {});

  TKWLink_entry_rec data;

  // ---- Overrides of the entry's virtual operations ----------------------------
  // (The cell values, replacing the key word in column 1, MainWordOnly and
  // WordLength are TKWBaseEntry's.)
  // Zeroes the record and empties the word and the linked words.
  TTXBaseListObject& InitialiseEntry() override;
  std::int32_t GetFreq() const override { return data.hits; }
  // Column 1 the key word; column 4 the linked words' texts (joined by
  // ","; empty without a parent link list); a category column its category
  // text; other columns the parent's numeric cell.
  std::u16string GetAWordAsString(std::int32_t row, std::int32_t true_column) const override;
  // The stored record. Reading takes its form from the parent link list's
  // plot list (the current form without a parent or a plot list).
  bool ReadFromStream(ByteReader& in, bool unicode) override;
  bool SaveToStream(ByteWriter& out, bool unicode) const override;
  std::u16string_view ThisListsMainWord() const override { return data.w; }
  std::int32_t WordFrequency() const override { return data.hits; }

  // Reads the current form (`reliable_numbers`) or the older one. On
  // failure the reader is failed and the entry is unchanged.
  bool ReadFromStream(ByteReader& in, bool unicode, bool reliable_numbers);

 private:
  std::u16string& MainText() override { return data.w; }
};

class TKWLinkList : public TKWBaseList {
 public:
  // List type 18, grid kind 17, the holder's locale and code page; UTF-16
  // texts only when `unicode`. Sorted by the word, ascending.
  TKWLinkList(TTXBaseHolder* holder, std::uint32_t lcid, std::int32_t codepage,
              bool unicode = false);
  ~TKWLinkList() override;

  // ---- Entries ------------------------------------------------------------------------
  // Appends a link row (the record is moved from); returns its row.
  std::int32_t AddLinkEntry(TKWLink_entry_rec rec);
  // Appends an entry; it must be a TKWLinkEntry (else std::invalid_argument).
  std::int32_t Add(std::unique_ptr<TTXBaseListObject> entry) override;
  // The entry at the row (checked access: TListAssertion).
  TKWLinkEntry& KWLinkEntry(std::int32_t row) const;
  const TKWLink_entry_rec& LinkData(std::int32_t row) const { return KWLinkEntry(row).data; }

  // The word of plot number n (from 1): the word of the plot entry whose
  // wd_entry_number is n; empty when there is none or no plot list.
  std::u16string LinkedWord(std::int32_t link_number) const;
  // Column 4 of the row: the words of its linked key words in stored
  // order, joined by ","; numbers that name no plot entry are left out.
  std::u16string LinkedWordsText(std::int32_t row) const;

  // ---- Columns ------------------------------------------------------------------------
  //   0  row + 1                   3  hits
  //   1  the key word (a text: 1)  4  the linked words (a text: 1)
  //   2  number of linked words
  //   5+ computed column (column - 5): its formula (GetParsedValue)
  // Category columns give 1. Throws TListAssertion for a bad row.
  float NumericalData(std::int32_t true_column, std::int32_t row) override;

  // ---- Sorting and finding --------------------------------------------------------------
  // (Set1Sort, SetBase, the default and alphabetical sorts, BeforeSort,
  // Find_Word and ReinstallComparators are TKWBaseList's; the word is the
  // text key, key 4 its custom order.)
  // Column -> key: 1 -> 0, 3 -> 1, 2 -> 2, 4 -> 3, a category column
  // (other than the standard ones) -> 5, others 0.
  std::int32_t HeaderColumnToSortNeeded(std::int32_t level, std::int32_t true_column) override;

  // ---- Result file --------------------------------------------------------------------
  // The list stream of every list (lists/list_stream.cpp) with the entry
  // records above. SaveToStream is the base's.
  // Reading (TKWBaseList::ReadFromStream): the entries' form follows
  // fPlots->reliable_Kwlink_numbers (so the plot list must be read first);
  // with unreliable numbers every entry's linked words are emptied
  // afterwards. False on any failure.
  // Whether link numbers read now are in the current form: the plot list's
  // reliable_Kwlink_numbers, true without a plot list.
  bool ReadsReliableLinkNumbers() const;

  // ---- Fields -----------------------------------------------------------------------
  // The holder's plot list (not owned): turns link numbers into words.
  TKWPlotList* fPlots = nullptr;
  // Some key word had too many positions to be linked.
  bool links_limit_reached = false;

 protected:
  TTXBaseListSortCompare OwnComparatorOf(std::int32_t key) override;
  void SetOwnBase(const TTXBaseListObject& pivot, std::int32_t key) override;
  // Empties the linked words read with unreliable numbers; clears
  // links_limit_reached.
  bool ReadAfterListStream(ByteReader& in) override;

 private:
  std::u16string FirstLinkedWord(const TTXBaseListObject& entry) const;

  std::u16string fFirstLinkedPivot;
};

}  // namespace tx

#endif  // TX_KEYWORDS_KW_LINK_LIST_H_
