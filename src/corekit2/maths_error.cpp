#include "corekit2/maths_error.h"

namespace tx {

MathsError::MathsError(const std::string& what) : std::runtime_error(what) {}

// Defined here so that the class's type information lives in the library and
// a catch in another library matches it.
MathsError::~MathsError() = default;

}  // namespace tx
