/*
 * Maps the locale in the environment to one of two catalogs, loads it into a translator the caller
 * owns, and builds the hint that error messages end with. The hint goes through translate(), so
 * install() has to run first for it to come out in English.
 */
#include "ToolLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>

namespace ToolLanguage {

QString ofEnvironment()
{
    QString name;
    // An empty variable counts as unset, so an empty LC_ALL with LANG=zh_CN.UTF-8 still gives
    // Chinese.
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            break;
    }
    // "C", "POSIX" and an unset locale read as English, as QLocale does not.
    if (name.isEmpty() || name == QLatin1String("C") || name.startsWith(QLatin1String("C."))
        || name == QLatin1String("POSIX"))
        return QStringLiteral("en");
    // The encoding is cut off first: zh_TW.UTF-8 becomes zh_TW, whose language is Chinese, so it
    // gets zh_CN too.
    return QLocale(name.section(QLatin1Char('.'), 0, 0)).language() == QLocale::Chinese ? QStringLiteral("zh_CN")
                                                                                          : QStringLiteral("en");
}

bool install(QTranslator &translator)
{
    if (!translator.load(QStringLiteral(":/i18n/reminder_%1.qm").arg(ofEnvironment())))
        return false;
    // The application does not take ownership; the translator must outlive the lookups.
    QCoreApplication::installTranslator(&translator);
    return true;
}

QString whereToLook(const QString &tried)
{
    QString text = QCoreApplication::translate("ToolLanguage", "用 REMINDER_DB_PATH 指定别的数据库文件");
    // The demo host's store (host/main.cpp keeps it there when the variable is unset).
    const QString demo = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                             .filePath(QStringLiteral("reminderCtrl/reminder.db"));
    if (demo != tried && QFile::exists(demo))
        text += QCoreApplication::translate("ToolLanguage", "，例如演示程序的 %1").arg(demo);
    return text;
}

} // namespace ToolLanguage
