// A store header.
#include "CBaseThing.h"
#include "olk_db.h"
