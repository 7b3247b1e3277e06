#ifndef TX_HOLDER_STATS_LIST_TEXTS_H_
#define TX_HOLDER_STATS_LIST_TEXTS_H_

#include <memory>

#include "lists/stats_list.h"
#include "texts/tx_file_details.h"

namespace tx {

// The texts of a statistics list as a chosen-texts list of the running tool:
// each text's name, size, date and running words, in the list's order.
std::unique_ptr<TTXFileDetails> BuildTXFileDetails(const TTXStatsList& stats);

}  // namespace tx

#endif  // TX_HOLDER_STATS_LIST_TEXTS_H_
