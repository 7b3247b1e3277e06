#ifndef TX_COREKIT2_MATHS_ERROR_H_
#define TX_COREKIT2_MATHS_ERROR_H_

#include <stdexcept>
#include <string>

#include "corekit2/corekit2_api.h"

namespace tx {

// An arithmetic failure of a statistics routine: a division by zero, the
// logarithm or square root of a value out of range, or a result too large for
// a single. The routines never rely on floating-point traps or signals; they
// test their values and throw this, and callers that can meet such counts
// catch it around the call.
class TX_COREKIT2_API MathsError : public std::runtime_error {
 public:
  explicit MathsError(const std::string& what);
  ~MathsError() override;
};

}  // namespace tx

#endif  // TX_COREKIT2_MATHS_ERROR_H_
