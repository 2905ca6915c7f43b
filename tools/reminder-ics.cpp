// reminder-ics export [--lunar dates|rule] FILE | import FILE: the event
// database (REMINDER_DB_PATH) to and from an iCalendar file, with the report
// of what was carried over. Lunar repeats are written as their dates for
// other calendars (dates, the default) or as the lunar rule only our
// devices and RFC 7529 readers know (rule).
#include "CEvtManage.h"
#include "CEvtManageAccess.h"
#include "CEvtStore.h"
#include "CIcsExporter.h"
#include "CIcsImporter.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out.setCodec("UTF-8");
    QTextStream err(stderr);
    err.setCodec("UTF-8");
    QStringList args = app.arguments();
    CIcsMapping::Form form = CIcsExporter::kDefaultForm;
    const int lunar = args.indexOf(QStringLiteral("--lunar"));
    if (args.size() > 1 && args[1] == QLatin1String("export") && lunar > 1 && lunar + 1 < args.size()) {
        if (CIcsExporter::formNamed(args[lunar + 1], &form))
            args.erase(args.begin() + lunar, args.begin() + lunar + 2);
    }
    if (args.size() != 3 || (args[1] != QLatin1String("export") && args[1] != QLatin1String("import"))) {
        err << "usage: reminder-ics export [--lunar dates|rule] FILE | reminder-ics import FILE\n"
               "  --lunar dates  lunar repeats as their dates for the next 30 years, for other calendars (default)\n"
               "  --lunar rule   lunar repeats as RRULE:RSCALE=CHINESE, for these devices and RFC 7529 readers\n";
        return 2;
    }
    CEvtManage manager;
    if (!manager.creatEvtTableIfNoHave()) {
        err << "cannot open the event database " << CEvtStore::databasePath() << "\n";
        return 1;
    }
    CDbConnection &db = CEvtManageAccess::connection(manager);
    const CIcsReport report = args[1] == QLatin1String("export") ? CIcsExporter::exportFile(args[2], db, form)
                                                                  : CIcsImporter::importFile(args[2], db);
    (report.ok ? out : err) << report.toText();
    return report.ok ? 0 : 1;
}
