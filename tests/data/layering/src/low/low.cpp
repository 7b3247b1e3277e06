#include "low/low.h"
// A lower layer reaching up: the edge the check must refuse.
#include "high/high.h"
