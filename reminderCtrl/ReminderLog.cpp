/*
 * Defines the category qCDebug(lcReminder) logs under; Qt logging rules select it as
 * "reminderCtrl".
 */
#include "ReminderLog.h"

Q_LOGGING_CATEGORY(lcReminder, "reminderCtrl")
