// reminder-ics export [--force] [--lunar dates|rule] FILE | import FILE: the
// event database (REMINDER_DB_PATH) to and from an iCalendar file, with the
// report of what was carried over. An export writes a new file: FILE, or
// FILE with a counter when that name is taken (a link there is never written
// through); --force replaces FILE instead. Lunar repeats are written as their
// dates for other calendars (dates, the default) or as the lunar rule only
// our devices and RFC 7529 readers know (rule).
#include "CEvtManage.h"
#include "CEvtManageAccess.h"
#include "CEvtStore.h"
#include "CIcsExporter.h"
#include "CIcsImporter.h"
#include "CIcsNewFile.h"
#include "ToolLanguage.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QTranslator>

namespace {

enum ExitCode { Done = 0, Failed = 1, BadArguments = 2 };

// The context of the tool's texts in the catalogs.
class ReminderIcs
{
    Q_DECLARE_TR_FUNCTIONS(ReminderIcs)
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTranslator catalog;
    ToolLanguage::install(catalog);
    QTextStream out(stdout);
    out.setCodec("UTF-8");
    QTextStream err(stderr);
    err.setCodec("UTF-8");
    const QString path = CEvtStore::databasePath();
    QStringList args = app.arguments();
    bool force = false;
    CIcsMapping::Form form = CIcsExporter::kDefaultForm;
    // The export's options, in any order before its file.
    while (args.size() > 3 && args[1] == QLatin1String("export")) {
        if (args[2] == QLatin1String("--force")) {
            force = true;
            args.removeAt(2);
        } else if (args[2] == QLatin1String("--lunar") && CIcsExporter::formNamed(args[3], &form)) {
            args.erase(args.begin() + 2, args.begin() + 4);
        } else {
            break;
        }
    }
    if (args.size() == 2 && (args[1] == QLatin1String("-h") || args[1] == QLatin1String("--help"))) {
        out << ReminderIcs::tr("用法：reminder-ics export [--force] [--lunar dates|rule] 文件 | reminder-ics import 文件\n"
                               "export 把事件数据库里的全部提醒写成一个新的 iCalendar 文件；\n"
                               "import 把文件里本机还没有的提醒加进数据库。两者都列出带过去的、有变通的和没有带过去的事件。\n"
                               "文件名已被占用时 export 在名字后加上编号，从不经过链接写入；--force 则替换该文件。\n"
                               "--lunar dates 把农历重复写成今后 30 年的日期，供别的日历使用（默认）；--lunar rule 写成 RRULE:RSCALE=CHINESE，供本机和支持 RFC 7529 的程序。\n"
                               "数据库：%1（REMINDER_DB_PATH 指定别的文件）。\n"
                               "退出状态：0 完成，1 数据库或文件打不开、读不出、写不了，或文件被拒绝（什么都没改），2 参数有误。\n")
                   .arg(path);
        return Done;
    }
    if (args.size() != 3 || (args[1] != QLatin1String("export") && args[1] != QLatin1String("import"))) {
        err << ReminderIcs::tr("reminder-ics：用法：reminder-ics export [--force] [--lunar dates|rule] 文件 | reminder-ics import 文件；见 reminder-ics --help\n");
        return BadArguments;
    }
    // An export reads the store: a file that is not there is named, not created.
    if (args[1] == QLatin1String("export") && !QFile::exists(path)) {
        err << ReminderIcs::tr("reminder-ics：没有事件数据库 %1；%2\n").arg(path, ToolLanguage::whereToLook(path));
        return Failed;
    }
    CEvtManage manager;
    if (!manager.creatEvtTableIfNoHave()) {
        err << ReminderIcs::tr("reminder-ics：打不开事件数据库 %1；%2\n").arg(path, ToolLanguage::whereToLook(path));
        return Failed;
    }
    CDbConnection &db = CEvtManageAccess::connection(manager);
    const CIcsReport report = args[1] == QLatin1String("export") ? CIcsExporter::exportFile(args[2], db, force ? CIcsNewFile::Replace : CIcsNewFile::New, form)
                                                                  : CIcsImporter::importFile(args[2], db);
    (report.ok ? out : err) << report.toText();
    return report.ok ? Done : Failed;
}
