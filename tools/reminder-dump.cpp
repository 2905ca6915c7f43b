// Opens the event database (creating the table on first use) and prints
// every stored event, one line each.
#include "CDbConnection.h"
#include "CEvent.h"
#include "CEvtManage.h"
#include "CEvtManageAccess.h"
#include "CEvtStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    // Answered before anything touches a database: --help must not create one.
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "-h" || arg == "--help") {
            std::printf("Usage: reminder-dump\n"
                        "Prints every event stored in the reminder database, one line each.\n"
                        "The database: %s (REMINDER_DB_PATH names another file);\n"
                        "it is created, with an empty table, when it is not there.\n"
                        "Exit status: 0 listed, 1 the database cannot be opened or read, 2 bad arguments.\n",
                        qPrintable(CEvtStore::databasePath()));
            return 0;
        }
        std::fprintf(stderr, "reminder-dump: unknown argument \"%s\"; see reminder-dump --help\n", argv[i]);
        return 2;
    }

    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out.setCodec("UTF-8");

    const QString path = CEvtStore::databasePath();
    CEvtManage manager;
    if (!manager.creatEvtTableIfNoHave()) {
        out << "cannot open the event database " << path << "\n";
        return 1;
    }

    // The store's own connection: it waits for another program's lock as
    // the store does.
    CDbConnection &db = CEvtManageAccess::connection(manager);
    if (db.read(QStringLiteral("select * from evtListTable order by id;")) != 0) {
        out << "cannot read the event database " << path << "\n";
        return 1;
    }
    out << path << ": " << db.rows() << " event(s)\n";
    const QString dt = QStringLiteral("yyyy-MM-dd hh:mm");
    for (int r = 1; r <= db.rows(); ++r) {
        CEvent *e = manager.createEvtFromSqlResult(db.result(), r * db.columns());
        out << "#" << e->getIndexOfEvtInDB() << "  " << e->getStartDateTime().toString(dt) << " - "
            << e->getEndDateTime().toString(dt) << "  repeat " << e->getRepeatSet() << "  alert "
            << e->getAlartMinsBeforeEvt() << " min" << (e->getIsTriggered() ? "  triggered" : "")
            << (e->getIsOverdue() ? "  overdue" : "") << "  " << e->getEvtTitle() << "\n";
        delete e;
    }
    return 0;
}
