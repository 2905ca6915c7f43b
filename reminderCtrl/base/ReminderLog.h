#ifndef REMINDERLOG_H
#define REMINDERLOG_H

#include <QLoggingCategory>

// The one category of every debug line of the library.
Q_DECLARE_LOGGING_CATEGORY(lcReminder)

#endif
