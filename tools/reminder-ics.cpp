// reminder-ics export [--force] FILE | import FILE: the event database
// (REMINDER_DB_PATH) to and from an iCalendar file, with the report of what
// was carried over. An export writes a new file: FILE, or FILE with a
// counter when that name is taken (a link there is never written through);
// --force replaces FILE instead.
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
    const bool force = args.size() == 4 && args[1] == QLatin1String("export") && args[2] == QLatin1String("--force");
    if (force)
        args.removeAt(2);
    if (args.size() != 3 || (args[1] != QLatin1String("export") && args[1] != QLatin1String("import"))) {
        err << "usage: reminder-ics export [--force] FILE | reminder-ics import FILE\n";
        return 2;
    }
    CEvtManage manager;
    if (!manager.creatEvtTableIfNoHave()) {
        err << "cannot open the event database " << CEvtStore::databasePath() << "\n";
        return 1;
    }
    CDbConnection &db = CEvtManageAccess::connection(manager);
    const CIcsReport report = args[1] == QLatin1String("export") ? CIcsExporter::exportFile(args[2], db, force ? CIcsNewFile::Replace : CIcsNewFile::New)
                                                                  : CIcsImporter::importFile(args[2], db);
    (report.ok ? out : err) << report.toText();
    return report.ok ? 0 : 1;
}
