#ifndef TX_COREKIT2_HEADING_TEXTS_H_
#define TX_COREKIT2_HEADING_TEXTS_H_

#include <cstdint>
#include <string>

#include "corekit2/corekit2_api.h"

namespace tx {

// A heading's hint has the number of its caption plus this.
inline constexpr std::int32_t kHintNumberOffset = 32768;

// The heading text of number n: the caption of heading n for the heading
// numbers of the standard tables, the hint of heading n - 32768 for numbers
// from 32768 on; the empty text for every number without a text (column 0 of
// every list has no hint). One text may serve several numbers ("N" is the
// caption of every column 0, "Set" of every set column).
TX_COREKIT2_API std::u16string WideHStringFromN(std::int32_t n);

}  // namespace tx

#endif  // TX_COREKIT2_HEADING_TEXTS_H_
