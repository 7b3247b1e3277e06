/* Compiled as C11: the public header stands alone and its size and offset
 * checks hold for a C compiler too. */
#include "tx7api.h"

int tx_header_check_c(void) { return (int)sizeof(TAPIKwixEntryRec); }
