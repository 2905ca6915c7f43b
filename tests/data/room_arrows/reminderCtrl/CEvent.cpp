// The event value reaching into the store.
#include "CEvent.h"
#include "CUpper.h"
