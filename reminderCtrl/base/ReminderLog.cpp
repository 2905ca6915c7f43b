#include "ReminderLog.h"

// Debug lines are off unless a rule turns them on
// (QT_LOGGING_RULES="reminderCtrl.debug=true"); warnings always show.
Q_LOGGING_CATEGORY(lcReminder, "reminderCtrl", QtInfoMsg)
