// The arrow event_value_arrows refuses: the event value reaching into the
// alert side for the catch-up's policy.
#include "CEvent.h"

#include "CClock.h"
#include "CMissedReminders.h"
