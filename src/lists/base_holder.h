#ifndef TX_LISTS_BASE_HOLDER_H_
#define TX_LISTS_BASE_HOLDER_H_

#include <cstdint>

namespace tx {

// The root of every holder, as the lists see the owner of a result's lists:
// the holders of the tools (holder/textorin_holder.h) derive from it.
class TTXBaseHolder {
 public:
  virtual ~TTXBaseHolder() = default;
  virtual std::int32_t GetRelativeEntropyBasis() const { return 0; }
};

}  // namespace tx

#endif  // TX_LISTS_BASE_HOLDER_H_
