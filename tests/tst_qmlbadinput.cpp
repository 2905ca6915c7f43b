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
#include "CIcsFiles.h"
#include "CRepeatForms.h"
#include "CSeriesEdits.h"
#include "ReminderCtrl.h"

#include <QJSValue>
#include <QMetaMethod>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtTest>

#include "LogCapture.h"
#include "QmlHarness.h"
#include "RawRows.h"
#include "TestData.h"

#include <memory>

namespace {

struct Target {
    QString js;            // the expression that yields the object
    const QMetaObject *mo; // its class
    // Members from this class's on are called: a model's own, not Qt's.
    const QMetaObject *base = &QObject::staticMetaObject;
};

bool supported(const QByteArray &type)
{
    static const QList<QByteArray> types = {"int", "bool", "QString", "QDate", "QTime", "QDateTime", "CEvent*",
                                            "QVariantList"};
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
    // Every warning; the library's debug lines are formatted and dropped.
    std::unique_ptr<LogCapture> m_log;

    // Runs a script after the bad values, in a component that has an Event
    // of its own ("ev"), and returns the messages of the exceptions it caught.
    QStringList runScript(const QString &body)
    {
        QString failure;
        const QVariantMap map =
            evaluateInQml(*m_engine,
                          testData(QStringLiteral("badinput-values.js")) + body
                              + QStringLiteral("\nreturn { errors: errors, calls: calls };"),
                          QStringLiteral("property Event ev: Event {}"), QUrl(QStringLiteral("qrc:/badinput.qml")),
                          &failure)
                .toMap();
        if (!failure.isEmpty())
            return {failure};
        m_calls = map.value(QStringLiteral("calls")).toInt();
        return map.value(QStringLiteral("errors")).toStringList();
    }

    QStringList seedRows() const
    {
        return rawJoinedRows(m_path, QStringLiteral("select * from evtListTable where id <= 4 order by id;"));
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
        QString error;
        QVERIFY2(rawExec(m_path, testData(QStringLiteral("badinput-seed.sql")), &error), qPrintable(error));
        m_seedRows = seedRows();
        QCOMPARE(m_seedRows.size(), 4);

        CClock::setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        // The library's debug lines are formatted (1 MB titles too) and dropped.
        QLoggingCategory::setFilterRules(QStringLiteral("reminderCtrl.debug=true"));
        m_log = std::make_unique<LogCapture>(LogCapture::DropLibraryLines);
        m_engine = new QQmlEngine(this);
        CreateAppControl(m_engine->rootContext(), QStringLiteral("reminderCtrl"), statusCallback, nullptr);
        ReminderCtrl::instance()->SetDateAndTime(2024, 3, 15);
    }

    void cleanupTestCase()
    {
        delete m_engine;
        m_engine = nullptr;
        m_log.reset();
        CClock::reset();
    }

    void init() { m_log->clear(); }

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
            {QStringLiteral("mRepeatForms"), &CRepeatForms::staticMetaObject},
            {QStringLiteral("mSeriesEdits"), &CSeriesEdits::staticMetaObject},
            {QStringLiteral("mIcsFiles"), &CIcsFiles::staticMetaObject},
            {QStringLiteral("mEvtManage.dayListModel"), &CEvtListModel::staticMetaObject,
             &QAbstractListModel::staticMetaObject},
            {QStringLiteral("mEvtManage.alertListModel"), &CEvtListModel::staticMetaObject,
             &QAbstractListModel::staticMetaObject},
        };
        QStringList skipped;
        QString body;
        for (const Target &t : targets)
            body += callsOf(t, &skipped);
        body += testData(QStringLiteral("badinput-lists.js"));

        const QStringList errors = runScript(body);
        QCoreApplication::processEvents();
        qInfo("%d calls", m_calls);
        QVERIFY(m_calls > 700);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.mid(0, 20).join(QLatin1Char('\n'))));
        QVERIFY2(m_log->warnings().isEmpty(), qPrintable(m_log->warnings().mid(0, 20).join(QLatin1Char('\n'))));
        // A value record QML cannot build: the controller's one C++-only entry.
        QCOMPARE(skipped, QStringList({"ReminderCtrl::addNewEvtIntoDB(NewEvtInfo)"}));
        QCOMPARE(seedRows(), m_seedRows);
    }

    // Nasty titles and contents stored from QML come back unchanged, are
    // found again, and leave the other rows alone.
    void nastyTitlesRoundTrip()
    {
        const QStringList errors = runScript(testData(QStringLiteral("badinput-nasty-titles.js")));
        QCOMPARE(m_calls, 10);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        QVERIFY2(m_log->warnings().isEmpty(), qPrintable(m_log->warnings().join(QLatin1Char('\n'))));
        QCOMPARE(seedRows(), m_seedRows);
        QCOMPARE(rawJoinedRows(m_path, QStringLiteral("select title from evtListTable where startDate like '203101%';")),
                 QStringList());
    }
};

QTEST_GUILESS_MAIN(TestQmlBadInput)
#include "tst_qmlbadinput.moc"
