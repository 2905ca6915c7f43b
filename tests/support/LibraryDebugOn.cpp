// Linked into every test program: the library's debug lines are off by
// default, and the tests check them (QTest::ignoreMessage, LogCapture).
// A QT_LOGGING_RULES of the caller still takes precedence.
#include <QCoreApplication>
#include <QLoggingCategory>

namespace {

void turnLibraryDebugOn()
{
    QLoggingCategory::setFilterRules(QStringLiteral("reminderCtrl.debug=true"));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(turnLibraryDebugOn)
