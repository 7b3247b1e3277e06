/*
 * Keeps visible headings as caption and record pairs in insertion order; index lookups outside the
 * list return empty defaults rather than failing.
 */
#include "corekit2/header_info.h"

namespace tx {

std::int32_t TVisibleHeaderInfoList::AddOne(const std::u16string& caption,
                                            const THeaderInfoRec& info) {
  fItems.emplace_back(caption, THeaderInfoHolder(info));
  // The new item is last, so its index is the count less one.
  return Count() - 1;
}

std::u16string TVisibleHeaderInfoList::Caption(std::int32_t index) const {
  if (index < 0 || index >= Count()) return {};
  return fItems[static_cast<std::size_t>(index)].first;
}

THeaderInfoRec TVisibleHeaderInfoList::GetAHeaderInfo(std::int32_t index) const {
  if (index < 0 || index >= Count()) return {};
  return fItems[static_cast<std::size_t>(index)].second.data;
}

}  // namespace tx
