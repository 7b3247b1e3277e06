#ifndef TX_COREKIT2_HEADER_INFO_H_
#define TX_COREKIT2_HEADER_INFO_H_

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "corekit2/corekit2_api.h"

namespace tx {

// What a caller needs to know of one visible column heading.
struct THeaderInfoRec {
  bool is_numerical = false;
  bool is_concordance = false;  // the column shows the concordance line
  std::int32_t original_Col_num = 0;

  friend bool operator==(const THeaderInfoRec&, const THeaderInfoRec&) = default;
};

// A copy of one THeaderInfoRec, as the visible-headings list keeps it.
class TX_COREKIT2_API THeaderInfoHolder {
 public:
  explicit THeaderInfoHolder(const THeaderInfoRec& info) : data(info) {}
  THeaderInfoRec data;
};

// The visible headings of a list handed to a caller: one caption and one
// held THeaderInfoRec per heading, in order. The list owns its holders.
class TX_COREKIT2_API TVisibleHeaderInfoList {
 public:
  // Appends the caption with a holder that copies info; returns its index.
  std::int32_t AddOne(const std::u16string& caption, const THeaderInfoRec& info);
  // Frees every holder and empties the list.
  void Clear() { fItems.clear(); }
  std::int32_t Count() const { return static_cast<std::int32_t>(fItems.size()); }
  // The caption at index; empty for an index outside the list.
  std::u16string Caption(std::int32_t index) const;
  // A copy of the record at index; an all-zero record for an index below 0 or
  // not below Count.
  THeaderInfoRec GetAHeaderInfo(std::int32_t index) const;

 private:
  std::vector<std::pair<std::u16string, THeaderInfoHolder>> fItems;
};

}  // namespace tx

#endif  // TX_COREKIT2_HEADER_INFO_H_
