// Prints every event stored in the event database, one line each.
#include "CDbConnection.h"
#include "CEvent.h"
#include "CEvtManage.h"
#include "CEvtManageAccess.h"
#include "CEvtStore.h"
#include "ToolLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QTranslator>

namespace {

// The process exit status, as the help text promises it to scripts; changing a number means
// changing that text and its translations.
enum ExitCode { Listed = 0, NoDatabase = 1, BadArguments = 2 };

// The context of the tool's texts in the catalogs.
class ReminderDump
{
    Q_DECLARE_TR_FUNCTIONS(ReminderDump)
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTranslator catalog;
    // Comes before the first tr(), which looks its text up at the moment of the call. A failed
    // load is no error: the Chinese source texts are printed instead.
    ToolLanguage::install(catalog);
    QTextStream out(stdout);
    out.setCodec("UTF-8");
    QTextStream err(stderr);
    err.setCodec("UTF-8");

    const QString path = CEvtStore::databasePath();
    // Answered before anything touches a database.
    const QStringList args = app.arguments().mid(1);
    // Both branches return, so the first argument decides: "--help x" prints the help with status
    // 0, while "x --help" is refused with 2.
    for (const QString &arg : args) {
        if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            out << ReminderDump::tr("用法：reminder-dump\n"
                      "列出事件数据库里存的每个事件，一行一个。\n"
                      "数据库：%1（REMINDER_DB_PATH 指定别的文件）。\n"
                      "退出状态：0 已列出，1 数据库不存在、打不开或读不出，2 参数有误。\n")
                       .arg(path);
            return Listed;
        }
        err << ReminderDump::tr("reminder-dump：不认识的参数“%1”；见 reminder-dump --help\n").arg(arg);
        return BadArguments;
    }

    // A dump creates nothing: a file that is not there is named as such.
    if (!QFile::exists(path)) {
        err << ReminderDump::tr("reminder-dump：没有事件数据库 %1；%2\n").arg(QDir::toNativeSeparators(path), ToolLanguage::whereToLook(path));
        return NoDatabase;
    }
    CEvtManage manager;
    if (!manager.creatEvtTableIfNoHave()) {
        err << ReminderDump::tr("reminder-dump：打不开事件数据库 %1；%2\n").arg(QDir::toNativeSeparators(path), ToolLanguage::whereToLook(path));
        return NoDatabase;
    }

    // The store's own connection: it waits for another program's lock as
    // the store does.
    CDbConnection &db = CEvtManageAccess::connection(manager);
    // read() gives 0 on success and leaves the rows in the connection, where the loop below
    // fetches them.
    if (db.read(QStringLiteral("select * from evtListTable order by id;")) != 0) {
        err << ReminderDump::tr("reminder-dump：读不出事件数据库 %1\n").arg(path);
        return NoDatabase;
    }
    // %n is filled from the count passed to tr(), which also picks the plural form; %1 is left for
    // arg().
    out << ReminderDump::tr("%1：%n 个事件\n", nullptr, db.rows()).arg(path);
    const QString dt = QStringLiteral("yyyy-MM-dd hh:mm");
    // The result is one flat run of cells, and the first columns() of them are no event. With 10
    // columns, row 1 starts at cell 10 and row 2 at cell 20, hence the count from 1 up to and
    // including rows().
    for (int r = 1; r <= db.rows(); ++r) {
        CEvent *e = manager.createEvtFromSqlResult(db.result(), r * db.columns());
        // Negative minutes mean no reminder, whereas 0 is a real one and prints as 0 minutes
        // ahead.
        out << "#" << e->getIndexOfEvtInDB() << "  " << e->getStartDateTime().toString(dt) << " - "
            << e->getEndDateTime().toString(dt) << "  " << ReminderDump::tr("重复 %1").arg(e->getRepeatSet()) << "  "
            << (e->getAlartMinsBeforeEvt() < 0 ? ReminderDump::tr("不提醒")
                                                : ReminderDump::tr("提前 %1 分钟").arg(e->getAlartMinsBeforeEvt()))
            << (e->getIsTriggered() ? "  " + ReminderDump::tr("已提醒") : QString())
            << (e->getIsOverdue() ? "  " + ReminderDump::tr("已过期") : QString()) << "  " << e->getEvtTitle() << "\n";
        // Each row's event is a new object that this loop has to free.
        delete e;
    }
    return Listed;
}
