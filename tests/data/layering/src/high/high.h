// A higher layer: may use the lower one.
#include "low/low.h"
