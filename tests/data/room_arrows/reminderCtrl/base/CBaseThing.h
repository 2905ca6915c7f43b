// base reaching up.
#include "CUpper.h"
