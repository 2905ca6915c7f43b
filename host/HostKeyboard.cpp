/*
 * Settles the input method through environment variables, which prepare() fills only where they
 * are empty; hosted() reads the result back, so publish() hands QML the same answer.
 */
#include "HostKeyboard.h"

#include "PinyinEngine.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace HostKeyboard {

namespace {
const char kModule[] = "qtvirtualkeyboard";
}

void prepare()
{
    if (qEnvironmentVariableIsEmpty("QT_IM_MODULE"))
        qputenv("QT_IM_MODULE", kModule);
    // Tested after the default above is set, because hosted() reads that variable.
    if (hosted() && qEnvironmentVariableIsEmpty("QT_VIRTUALKEYBOARD_LAYOUT_PATH"))
        qputenv("QT_VIRTUALKEYBOARD_LAYOUT_PATH", "qrc:/pages/keyboard/layouts");
}

bool hosted()
{
    return qgetenv("QT_IM_MODULE") == kModule;
}

void publish(QQmlEngine *engine)
{
    qmlRegisterType<PinyinEngine>("Reminder.Input", 1, 0, "PinyinEngine");
    engine->rootContext()->setContextProperty(QStringLiteral("hostKeyboard"), hosted());
}

} // namespace HostKeyboard
