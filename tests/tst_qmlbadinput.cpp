// Every invokable method, slot, signal and writable property of every class
// QML sees, called from QML JavaScript with bad input: null objects, invalid
// and extreme dates, negative and huge indexes, empty, 1 MB, quoted, percent
// and SQL-laden titles and binary junk. The calls are generated from the
// meta-objects, so a method added later is called too. Nothing may crash,
// assert or throw, QML may not report a broken call, and the stored events
// that no call had reason to touch must stay as they were.
#include "CCalendar.h"
#include "CClock.h"
#include "CDateItem.h"
#include "CEvent.h"
#include "CEvtAlertTimer.h"
#include "CEvtListModel.h"
#include "CEvtManage.h"
#include "ReminderCtrl.h"

#include <QJSValue>
#include <QMetaMethod>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtTest>

#include "ReadOnlyRows.h"

#include <sqlite3.h>

#include <memory>

namespace {

QStringList g_broken; // messages of anything but the library's debug lines
QtMessageHandler g_previous = nullptr;

void watch(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool library = context.category && qstrcmp(context.category, "reminderCtrl") == 0;
    if (!library && type != QtDebugMsg && type != QtInfoMsg)
        g_broken << message;
    if (!library)
        g_previous(type, context, message);
}

// Repeating events that no date the calls use can make due, that no
// upkeep of one-time events touches, and whose alerts up to the pinned now
// are served, so that catching up owes nothing: no call has reason to
// change them.
const char kSeed[] =
    "insert into evtListTable values (NULL,'Gym','','20240304','184500','20240304','190000',"
    "'1','0','1','2','20240311','20240304','184500','1','0','20240304','200000');"
    "insert into evtListTable values (NULL,'Rent','','20240101','090000','20240101','090000',"
    "'1','0','0','3','20240301','20240101','090000','1','0','20240101','100000');"
    "insert into evtListTable values (NULL,'Tom''s 100%1 day','生日','20200315','113000','20200315','120000',"
    "'1','0','2','4','20240315','20200315','113000','7','0','20200315','130000');"
    "insert into evtListTable values (NULL,'Pills','','99991231','075500','99991231','080000',"
    "'0','0','0','1','99991230','99991231','075500','5','0','99991231','081000');";

QStringList rowsOf(const QString &path, const char *sql)
{
    return readOnlyRows(path, sql);
}

// The bad values of each parameter type, as JavaScript; the first of each
// list is an ordinary value, used for the other parameters of a call.
const char kValues[] =
    "var big = (\"ab'%1中\" + \"\\u00e9\").repeat(1 << 18);\n"
    "var junk = (function() { var s = \"\"; for (var i = 1; i < 4096; ++i) s += String.fromCharCode(1 + (i * 7919) % 0xd7fe); return s; })();\n"
    "var V = {\n"
    "  \"int\": [1, 0, -1, -2147483648, 2147483647, 1e12, -1e12, 41],\n"
    "  \"bool\": [true, false],\n"
    "  \"QString\": [\"Dentist\", \"\", big, \"it's \\\"quoted\\\" ''\", \"100%1 %2%100 %10000 %0 %\", \"x'); drop table evtListTable; --\",\n"
    "              \"select * from evtListTable where 1=1 or repeatSet=\", junk,\n"
    "              \"2024-03-15 10:00 2024-03-15 11:00 1 0\", \"2024-13-45 99:99 0000-00-00 -1:-1 9 9\"],\n"
    "  \"QDate\": [new Date(2024, 2, 15), new Date(NaN), new Date(-8.64e15), new Date(8.64e15), new Date(1900, 0, 1),\n"
    "            new Date(2100, 11, 31), new Date(2024, 1, 29), new Date(1, 0, 1)],\n"
    "  \"QTime\": [new Date(2024, 2, 15, 10, 0, 0), new Date(NaN), new Date(2024, 2, 15, 23, 59, 59),\n"
    "            new Date(2024, 2, 15, 0, 0, 0)],\n"
    "  \"QDateTime\": [new Date(2024, 2, 15, 10, 0, 0), new Date(NaN), new Date(-8.64e15), new Date(8.64e15)],\n"
    "  \"CEvent*\": [ev, null, mNewEvt]\n"
    "};\n"
    "var errors = [];\n"
    "var calls = 0;\n"
    "function call(what, f) {\n"
    "  ++calls;\n"
    "  try { f(); } catch (e) { errors.push(what + \": \" + e); }\n"
    "}\n";

struct Target {
    QString js;            // the expression that yields the object
    const QMetaObject *mo; // its class
    // Members from this class's on are called: a model's own, not Qt's.
    const QMetaObject *base = &QObject::staticMetaObject;
};

bool supported(const QByteArray &type)
{
    static const QList<QByteArray> types = {"int", "bool", "QString", "QDate", "QTime", "QDateTime", "CEvent*"};
    return types.contains(type);
}

// Calls of one method: once with ordinary values, then each parameter in
// turn through every value of its type.
QString callsOf(const Target &t, const QMetaMethod &m, QStringList *skipped)
{
    const QList<QByteArray> types = m.parameterTypes();
    for (const QByteArray &type : types) {
        if (!supported(type)) {
            *skipped << QString::fromLatin1(t.mo->className()) + QStringLiteral("::")
                            + QString::fromLatin1(m.methodSignature());
            return QString();
        }
    }
    QString out;
    auto emitCall = [&](int varied, int value) {
        QStringList args;
        for (int p = 0; p < types.size(); ++p)
            args << QStringLiteral("V[\"%1\"][%2]").arg(QString::fromLatin1(types[p])).arg(p == varied ? value : 0);
        const QString expr = QStringLiteral("%1.%2(%3)").arg(t.js, QString::fromLatin1(m.name()), args.join(", "));
        out += QStringLiteral("call(%1 + \" arg %2 value %3\", function() { %4; });\n")
                   .arg(QStringLiteral("\"%1\"").arg(QString(expr).replace(QLatin1Char('"'), QLatin1Char('\''))))
                   .arg(varied)
                   .arg(value)
                   .arg(expr);
    };
    emitCall(-1, 0);
    for (int p = 0; p < types.size(); ++p) {
        out += QStringLiteral("for (var i%1 = 1; i%1 < V[\"%2\"].length; ++i%1) ").arg(p).arg(QString::fromLatin1(types[p]));
        QStringList args;
        for (int q = 0; q < types.size(); ++q)
            args << (q == p ? QStringLiteral("V[\"%1\"][i%2]").arg(QString::fromLatin1(types[q])).arg(p)
                            : QStringLiteral("V[\"%1\"][0]").arg(QString::fromLatin1(types[q])));
        const QString expr = QStringLiteral("%1.%2(%3)").arg(t.js, QString::fromLatin1(m.name()), args.join(", "));
        out += QStringLiteral("call(\"%1.%2 arg %3 value \" + i%3, function() { %4; });\n")
                   .arg(QString(t.js).replace(QLatin1Char('"'), QLatin1Char('\'')), QString::fromLatin1(m.name()))
                   .arg(p)
                   .arg(expr);
    }
    return out;
}

// Writes every bad value of its type into each writable property, then
// reads every property.
QString propertiesOf(const Target &t, QStringList *skipped)
{
    QString out;
    QStringList reads;
    for (int i = t.base->propertyCount(); i < t.mo->propertyCount(); ++i) {
        const QMetaProperty p = t.mo->property(i);
        reads << QStringLiteral("void %1.%2;").arg(t.js, QString::fromLatin1(p.name()));
    }
    for (int i = t.base->propertyCount(); i < t.mo->propertyCount(); ++i) {
        const QMetaProperty p = t.mo->property(i);
        if (!p.isWritable())
            continue;
        const QByteArray type = p.typeName();
        if (!supported(type)) {
            *skipped << QString::fromLatin1(t.mo->className()) + QStringLiteral("::") + QString::fromLatin1(p.name());
            continue;
        }
        out += QStringLiteral("for (var k = 0; k < V[\"%1\"].length; ++k) call(\"%2.%3 = value \" + k, function() { "
                              "%2.%3 = V[\"%1\"][k]; %4 });\n")
                   .arg(QString::fromLatin1(type), t.js, QString::fromLatin1(p.name()), reads.join(QLatin1Char(' ')));
    }
    out += QStringLiteral("call(\"%1 properties\", function() { %2 });\n")
               .arg(QString(t.js).replace(QLatin1Char('"'), QLatin1Char('\'')), reads.join(QLatin1Char(' ')));
    return out;
}

QString callsOf(const Target &t, QStringList *skipped)
{
    QString out;
    for (int i = t.base->methodCount(); i < t.mo->methodCount(); ++i) {
        const QMetaMethod m = t.mo->method(i);
        if (m.access() != QMetaMethod::Public && m.methodType() != QMetaMethod::Signal)
            continue;
        out += callsOf(t, m, skipped);
    }
    return out + propertiesOf(t, skipped);
}

void statusCallback(void *, int) {}

} // namespace

class TestQmlBadInput : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_path;
    QQmlEngine *m_engine = nullptr;
    QStringList m_seedRows;
    int m_calls = 0; // calls the last script made

    // Runs a script in a component that has an Event of its own ("ev") and
    // returns the messages of the exceptions it caught.
    QStringList runScript(const QString &body)
    {
        QQmlComponent c(m_engine);
        c.setData(("import QtQml 2.15\nimport Event 1.0\nQtObject {\n property Event ev: Event {}\n"
                   " function run() {\n"
                   + QString::fromUtf8(kValues) + body + "\n return { errors: errors, calls: calls }; }\n}\n")
                      .toUtf8(),
                  QUrl(QStringLiteral("qrc:/badinput.qml")));
        std::unique_ptr<QObject> o(c.create());
        if (!o)
            return {QStringLiteral("component: ") + c.errorString()};
        QVariant result;
        if (!QMetaObject::invokeMethod(o.get(), "run", Q_RETURN_ARG(QVariant, result)))
            return {QStringLiteral("the script did not run")};
        const QVariantMap map = result.value<QJSValue>().toVariant().toMap();
        m_calls = map.value(QStringLiteral("calls")).toInt();
        return map.value(QStringLiteral("errors")).toStringList();
    }

    QStringList seedRows() const
    {
        return rowsOf(m_path, "select * from evtListTable where id <= 4 order by id;");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("reminder.db"));
        qputenv("REMINDER_DB_PATH", m_path.toUtf8());
        qputenv("REMINDER_SCRATCH_DB_PATH", m_dir.filePath(QStringLiteral("scratch.db")).toUtf8());
        {
            CEvtManage creator;
            QVERIFY(creator.creatEvtTableIfNoHave());
        }
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(m_path).constData(), &db);
        QCOMPARE(sqlite3_exec(db, kSeed, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        m_seedRows = seedRows();
        QCOMPARE(m_seedRows.size(), 4);

        CClock::setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        // The library's debug lines are formatted (1 MB titles too) and dropped.
        QLoggingCategory::setFilterRules(QStringLiteral("reminderCtrl.debug=true"));
        g_previous = qInstallMessageHandler(watch);
        m_engine = new QQmlEngine(this);
        CreateAppControl(m_engine->rootContext(), QStringLiteral("reminderCtrl"), statusCallback, nullptr);
        ReminderCtrl::instance()->SetDateAndTime(2024, 3, 15);
    }

    void cleanupTestCase()
    {
        delete m_engine;
        m_engine = nullptr;
        qInstallMessageHandler(g_previous);
        CClock::reset();
    }

    void init() { g_broken.clear(); }

    void everyInvokable()
    {
        ReminderCtrl *ctrl = ReminderCtrl::instance();
        const QList<Target> targets = {
            {QStringLiteral("reminderCtrl"), ctrl->metaObject()},
            {QStringLiteral("mCalendar"), &CCalendar::staticMetaObject},
            {QStringLiteral("mCalendar.getDateItemList()[0]"), &CDateItem::staticMetaObject},
            {QStringLiteral("mCalendar.getDateItemList()[41]"), &CDateItem::staticMetaObject},
            {QStringLiteral("mEvtManage"), &CEvtManage::staticMetaObject},
            {QStringLiteral("mNewEvt"), &CEvent::staticMetaObject},
            {QStringLiteral("ev"), &CEvent::staticMetaObject},
            {QStringLiteral("mEvtAlertTimer"), &CEvtAlertTimer::staticMetaObject},
            {QStringLiteral("mEvtManage.dayListModel"), &CEvtListModel::staticMetaObject,
             &QAbstractListModel::staticMetaObject},
            {QStringLiteral("mEvtManage.alertListModel"), &CEvtListModel::staticMetaObject,
             &QAbstractListModel::staticMetaObject},
        };
        QStringList skipped;
        QString body;
        for (const Target &t : targets)
            body += callsOf(t, &skipped);
        // Fill the lists with what there is, then take entries at every
        // kind of index again.
        body += QStringLiteral(
            "call('lists', function() { mEvtManage.GetEvtListOfSelectedDateFromDB(new Date(2024, 2, 18));"
            " mEvtManage.getEvtListShowingInListAlertFromDBWhenAlert(new Date(2024, 2, 18), new Date(2024, 2, 18, 23, 0));"
            " for (var j = 0; j < V.int.length; ++j) { mEvtManage.indexInEvtListOfShowing = V.int[j];"
            " mEvtManage.isEvtListOfShowingClicked = true; void mEvtManage.selEvtTitleInEvtListOfShowing;"
            " void mEvtManage.selEvtContentInEvtListOfShowing; void mEvtManage.selEvtStartDateTimeInEvtListOfShowing;"
            " mEvtManage.getSelEvtInEvtListOfShowingMonth(); mEvtManage.getEvtStartDateInShowingMonthListBy(V.int[j]);"
            " mEvtManage.setIndexOfRemindAgainOperInListAlert(V.int[j]);"
            " mEvtManage.getAlertTitleFromEvtListShowingInListAlert();"
            " mEvtManage.getAlertContentFromEvtListShowingInListAlert();"
            " mEvtManage.getAlertStartDateTimeFromEvtListShowingInListAlert(); } });\n");

        const QStringList errors = runScript(body);
        QCoreApplication::processEvents();
        qInfo("%d calls", m_calls);
        QVERIFY(m_calls > 700);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.mid(0, 20).join(QLatin1Char('\n'))));
        QVERIFY2(g_broken.isEmpty(), qPrintable(g_broken.mid(0, 20).join(QLatin1Char('\n'))));
        // A value record QML cannot build: the controller's one C++-only entry.
        QCOMPARE(skipped, QStringList({"ReminderCtrl::addNewEvtIntoDB(NewEvtInfo)"}));
        QCOMPARE(seedRows(), m_seedRows);
    }

    // Nasty titles and contents stored from QML come back unchanged, are
    // found again, and leave the other rows alone.
    void nastyTitlesRoundTrip()
    {
        const QString body = QStringLiteral(
    "var titles = [big, \"it's \\\"quoted\\\" ''\", \"100%1 %2%100 %10000 %0 %\", \"x'); drop table evtListTable; --\",\n"
    "              \"select * from evtListTable where 1=1 or repeatSet=\", junk, \"长 🎂 𠀀\", \" \"];\n"
    "var seeds = [\"Gym\", \"Rent\", \"Tom's 100%1 day\", \"Pills\"];\n"
    "for (var t = 0; t < titles.length; ++t) {\n"
    "  call(\"title \" + t, function() {\n"
    "    var day = 1 + t;\n"
    "    var text = \"2031-01-0\" + day + \" 10:00 2031-01-0\" + day + \" 11:00 0 0\";\n"
    "    mNewEvt.saveEvent(text, 5, titles[t], titles[t] + \"/c\");\n"
    "    if (mEvtManage.isEvtExistInDB(mNewEvt)) throw \"stored before it was added\";\n"
    "    if (!mEvtManage.addEvtInToDB(mNewEvt)) throw \"not added\";\n"
    "    if (!mEvtManage.isEvtExistInDB(mNewEvt)) throw \"not found again\";\n"
    "    var list = mEvtManage.GetEvtListOfSelectedDateFromDB(new Date(2031, 0, day)).filter(function(e) {\n"
    "      return seeds.indexOf(e.evtTitle) < 0; });\n"
    "    if (list.length !== 1) throw \"day list has \" + list.length;\n"
    "    if (list[0].evtTitle !== titles[t]) throw \"title changed, length \" + list[0].evtTitle.length;\n"
    "    if (list[0].evtContent !== titles[t] + \"/c\") throw \"content changed\";\n"
    "    if (!mEvtManage.delEvtFromDB(list[0])) throw \"not deleted\";\n"
    "    if (mEvtManage.GetEvtListOfSelectedDateFromDB(new Date(2031, 0, day)).filter(function(e) {\n"
    "      return seeds.indexOf(e.evtTitle) < 0; }).length !== 0) throw \"still there\";\n"
    "  });\n"
    "}\n");
        const QStringList errors = runScript(body);
        QCOMPARE(m_calls, 8);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QVERIFY2(g_broken.isEmpty(), qPrintable(g_broken.join(QLatin1Char('\n'))));
        QCOMPARE(seedRows(), m_seedRows);
        QCOMPARE(rowsOf(m_path, "select title from evtListTable where startDate like '203101%';"), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestQmlBadInput)
#include "tst_qmlbadinput.moc"
