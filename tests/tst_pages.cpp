// The reminder pages against the library in this process: they load without
// a QML warning, and a user can add an event, see it in the month, get its
// alert, snooze it and acknowledge it.

#include "CClock.h"

#include <CAppControl.h>

#include <QtTest>

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <sqlite3.h>

extern "C" void CreateAppControl(void *context, QString name, CALLBACK_APP_STATUS callback, void *data);

namespace {

QStringList g_warnings;
QtMessageHandler g_previousHandler = nullptr;

void recordWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // The database stand-in's diagnosis of a failure a test provokes is not
    // a warning of the pages.
    const bool platform = context.category && qstrcmp(context.category, "olk.db") == 0;
    if (!platform && (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg))
        g_warnings << text;
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

void onStatus(void *data, int status)
{
    *static_cast<int *>(data) = status;
}

QQuickItem *findIn(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = findIn(child, name))
            return found;
    return nullptr;
}

} // namespace

class TestPages : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;
    QObject *m_controller = nullptr;
    QObject *m_timer = nullptr;
    QObject *m_store = nullptr;

    QQuickItem *item(const QString &name) const
    {
        return findIn(m_window->contentItem(), name);
    }

    QQuickItem *cellOf(const QString &isoDate) const
    {
        const QQuickItem *grid = item("monthGrid");
        if (!grid)
            return nullptr;
        for (QQuickItem *c : grid->childItems())
            if (c->property("isoDate").toString() == isoDate)
                return c;
        return nullptr;
    }

    QString textOf(const QString &name) const
    {
        const QQuickItem *i = item(name);
        return i ? i->property("text").toString() : QStringLiteral("<no %1>").arg(name);
    }

    bool isShown(const QString &name) const
    {
        const QQuickItem *i = item(name);
        return i && i->isVisible();
    }

    // A click where a user would put the finger: the middle of the item.
    bool click(QQuickItem *target)
    {
        if (!target || !target->isVisible())
            return false;
        // A user clicks on what is drawn: lay out and draw a frame first, or
        // a button placed by a pending polish is hit at its old place.
        m_window->grabWindow();
        const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
        return true;
    }
    bool click(const QString &name) { return click(item(name)); }

    void type(const QString &field, const QString &text)
    {
        QQuickItem *f = item(field);
        QVERIFY2(f, qPrintable(field));
        f->setProperty("text", text);
    }

    void reportDate(const QDate &day)
    {
        QVERIFY(QMetaObject::invokeMethod(m_controller, "SetDateAndTime", Q_ARG(int, day.year()),
                                          Q_ARG(int, day.month()), Q_ARG(int, day.day())));
        QCoreApplication::processEvents();
    }

    // One tick of the alert timer, as its periodic Qt timer would give it.
    void tick()
    {
        QTimerEvent event(0);
        QCoreApplication::sendEvent(m_timer, &event);
        QCoreApplication::processEvents();
    }

    int dayListCount() const
    {
        const QQuickItem *list = item("dayEventList");
        return list ? list->property("count").toInt() : -1;
    }

    int alertCount() const
    {
        int n = -1;
        QMetaObject::invokeMethod(m_store, "getCntOfEvtListShowingInListAlert", Q_RETURN_ARG(int, n));
        return n;
    }

    void addEvent(const QString &isoDate, const QString &title, const QString &start, const QString &end,
                  int alertIndex)
    {
        QVERIFY(click(cellOf(isoDate)));
        QVERIFY(click("newEventButton"));
        QTRY_VERIFY(isShown("eventPage"));
        QCOMPARE(textOf("startDateField"), isoDate);
        type("titleField", title);
        type("contentField", QStringLiteral("带上医保卡"));
        type("startTimeField", start);
        type("endTimeField", end);
        item("alertBox")->setProperty("currentIndex", alertIndex);
        QVERIFY(click("saveButton"));
    }

public:
    // The offscreen platform has no OpenGL.
    static void initMain() { qputenv("QT_QUICK_BACKEND", "software"); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("REMINDER_DB_PATH", QFile::encodeName(m_dir.filePath("reminder.db")));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.path()));
        g_previousHandler = qInstallMessageHandler(recordWarnings);
        CClock::setNow(QDateTime(QDate(2024, 3, 15), QTime(8, 0)));

        m_engine = new QQmlApplicationEngine(this);
        int status = 0;
        CreateAppControl(m_engine->rootContext(), QStringLiteral("reminderCtrl"), onStatus, &status);
        QCOMPARE(status, 1);
        QQmlContext *ctx = m_engine->rootContext();
        m_controller = ctx->contextProperty("reminderCtrl").value<QObject *>();
        m_timer = ctx->contextProperty("mEvtAlertTimer").value<QObject *>();
        m_store = ctx->contextProperty("mEvtManage").value<QObject *>();
        QVERIFY(m_controller && m_timer && m_store);
        reportDate(QDate(2024, 3, 15));

        m_engine->load(QUrl(QStringLiteral("qrc:/pages/main.qml")));
        QCOMPARE(m_engine->rootObjects().size(), 1);
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
        QVERIFY(m_window);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QCoreApplication::processEvents();
        QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
    }

    void init() { g_warnings.clear(); }

    void cleanup()
    {
        QCoreApplication::processEvents();
        QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
    }

    void cleanupTestCase()
    {
        qInstallMessageHandler(g_previousHandler);
        CClock::reset();
    }

    void everyPageLoadsWithoutWarnings_data()
    {
        QTest::addColumn<QString>("page");
        for (const char *page : {"MonthPage", "DayCell", "YearMonthPicker", "EventPage", "AlertPage",
                                 "AlertCycle"})
            QTest::newRow(page) << QString::fromLatin1(page);
    }

    void everyPageLoadsWithoutWarnings()
    {
        QFETCH(QString, page);
        QQmlComponent component(m_engine, QUrl(QStringLiteral("qrc:/pages/%1.qml").arg(page)));
        QScopedPointer<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        if (auto *visual = qobject_cast<QQuickItem *>(object.data()))
            visual->setParentItem(m_window->contentItem());
        QCoreApplication::processEvents();
        QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n')));
        object.reset();
        // The separate copy left the pages' state alone; the window's pages take over again.
        QCoreApplication::processEvents();
    }

    void monthShowsTheReportedDay()
    {
        QCOMPARE(textOf("monthButton"), QStringLiteral("2024年3月"));
        QCOMPARE(textOf("selectedDateText"), QStringLiteral("2024年3月15日 星期五"));
        QCOMPARE(textOf("lunarDescription"), QStringLiteral("农历二月初六"));

        // 1 March 2024 is a Friday: the grid starts on Sunday 25 February.
        QCOMPARE(item("dayCell0")->property("isoDate").toString(), QStringLiteral("2024-02-25"));
        QCOMPARE(item("dayCell5")->property("isoDate").toString(), QStringLiteral("2024-03-01"));
        QCOMPARE(item("dayCell41")->property("isoDate").toString(), QStringLiteral("2024-04-06"));

        QQuickItem *today = cellOf("2024-03-15");
        QVERIFY(today);
        QVERIFY(today->property("today").toBool());
        QVERIFY(today->property("selected").toBool());
        QCOMPARE(findIn(today, "solarText")->property("text").toString(), QStringLiteral("15"));

        QQuickItem *womensDay = findIn(cellOf("2024-03-08"), "lunarText");
        QQuickItem *plainDay = findIn(cellOf("2024-03-12"), "lunarText");
        QCOMPARE(womensDay->property("text").toString(), QStringLiteral("妇女节"));
        QCOMPARE(plainDay->property("text").toString(), QStringLiteral("初三"));
        QVERIFY(womensDay->property("color") != plainDay->property("color"));
    }

    void navigationAndPicker()
    {
        QVERIFY(click("nextMonthButton"));
        QTRY_COMPARE(textOf("monthButton"), QStringLiteral("2024年4月"));
        QCOMPARE(textOf("selectedDateText"), QStringLiteral("2024年4月1日 星期一"));
        QVERIFY(!cellOf("2024-03-15") || !cellOf("2024-03-15")->property("today").toBool());

        QVERIFY(click("prevMonthButton"));
        QVERIFY(click("prevMonthButton"));
        QTRY_COMPARE(textOf("monthButton"), QStringLiteral("2024年2月"));

        QVERIFY(click("monthButton"));
        QTRY_VERIFY(isShown("yearMonthPicker"));
        item("yearBox")->setProperty("currentIndex", 2020 - 2015);
        item("monthBox")->setProperty("currentIndex", 9);
        QVERIFY(click("pickerOkButton"));
        QTRY_COMPARE(textOf("monthButton"), QStringLiteral("2020年10月"));
        QVERIFY(!isShown("yearMonthPicker"));
        // National Day on the Mid-Autumn Festival: two labels.
        QQuickItem *both = cellOf("2020-10-01");
        QCOMPARE(findIn(both, "lunarText")->property("text").toString(), QStringLiteral("国庆节"));
        QCOMPARE(findIn(both, "lunarText2")->property("text").toString(), QStringLiteral("中秋节"));
        QVERIFY(findIn(both, "lunarText2")->isVisible());

        QVERIFY(click(cellOf("2020-10-01")));
        QTRY_COMPARE(textOf("selectedDateText"), QStringLiteral("2020年10月1日 星期四"));
        QCOMPARE(textOf("lunarDescription"), QStringLiteral("国庆节 中秋节"));

        QVERIFY(click("todayButton"));
        QTRY_COMPARE(textOf("monthButton"), QStringLiteral("2024年3月"));
        QCOMPARE(textOf("selectedDateText"), QStringLiteral("2024年3月15日 星期五"));
    }

    void badInputIsShownAndNothingSaved_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("startDate");
        QTest::addColumn<QString>("startTime");
        QTest::addColumn<QString>("endTime");
        QTest::addColumn<QString>("message");
        QTest::newRow("no title") << "  " << "2024-03-18" << "09:00" << "10:00" << "请输入标题";
        QTest::newRow("no such day") << "x" << "2024-02-30" << "09:00" << "10:00" << "日期请写成 2024-03-15 的样子";
        QTest::newRow("year outside the calendar") << "x" << "2090-01-01" << "09:00" << "10:00"
                                                   << "日期须在2015年至2077年之间";
        QTest::newRow("no such hour") << "x" << "2024-03-18" << "25:00" << "26:00" << "时间请写成 09:30 的样子";
        QTest::newRow("end before start") << "x" << "2024-03-18" << "11:00" << "10:00" << "结束时间早于开始时间";
    }

    void badInputIsShownAndNothingSaved()
    {
        QFETCH(QString, title);
        QFETCH(QString, startDate);
        QFETCH(QString, startTime);
        QFETCH(QString, endTime);
        QFETCH(QString, message);

        QVERIFY(click(cellOf("2024-03-18")));
        QVERIFY(click("newEventButton"));
        QTRY_VERIFY(isShown("eventPage"));
        type("titleField", title);
        type("startDateField", startDate);
        type("startTimeField", startTime);
        type("endTimeField", endTime);
        QVERIFY(click("saveButton"));
        QTRY_VERIFY(isShown("formError"));
        QCOMPARE(textOf("formError"), message);
        QVERIFY(isShown("eventPage"));
        QVERIFY(click("cancelButton"));
        QTRY_VERIFY(!isShown("eventPage"));
        QCOMPARE(dayListCount(), 0);
        QVERIFY(!cellOf("2024-03-18")->property("marked").toBool());
    }

    void addSnoozeAndAcknowledgeAsAUser()
    {
        addEvent("2024-03-20", QStringLiteral("看牙医"), "10:00", "11:00", 0);
        QTRY_VERIFY(!isShown("eventPage"));
        QTRY_COMPARE(dayListCount(), 1);
        QCOMPARE(textOf("selectedDateText"), QStringLiteral("2024年3月20日 星期三"));
        QCOMPARE(item("dayEvent0")->property("title").toString(), QStringLiteral("看牙医"));
        QCOMPARE(item("dayEvent0")->property("timeText").toString(), QStringLiteral("10:00"));
        QTRY_VERIFY(cellOf("2024-03-20")->property("marked").toBool());
        QVERIFY(findIn(cellOf("2024-03-20"), "eventMark")->isVisible());
        QVERIFY(!cellOf("2024-03-19")->property("marked").toBool());

        // The same title at the same start is refused, and the user is told.
        addEvent("2024-03-20", QStringLiteral("看牙医"), "10:00", "10:30", 1);
        QTRY_VERIFY(isShown("formError"));
        QCOMPARE(textOf("formError"), QStringLiteral("已有同一标题、同一开始时间的事件"));
        QVERIFY(click("cancelButton"));
        QTRY_VERIFY(!isShown("eventPage"));
        QTRY_COMPARE(dayListCount(), 1);

        // The morning of the 20th: the alert is armed for 09:55 and has not come.
        QSignalSpy alerts(m_timer, SIGNAL(toevtAlertSingal()));
        CClock::setNow(QDateTime(QDate(2024, 3, 20), QTime(9, 50)));
        reportDate(QDate(2024, 3, 20));
        tick();
        QCOMPARE(alerts.count(), 0);
        QVERIFY(!isShown("alertPage"));

        CClock::setNow(QDateTime(QDate(2024, 3, 20), QTime(9, 55, 1)));
        tick();
        QCOMPARE(alerts.count(), 1);
        QTRY_VERIFY(isShown("alertPage"));
        QCOMPARE(item("alertList")->property("count").toInt(), 1);
        QCOMPARE(item("alertEntry0")->property("title").toString(), QStringLiteral("看牙医"));

        // Taken: no second alert on the next tick.
        tick();
        QCOMPARE(alerts.count(), 1);

        QVERIFY(click("snooze5Button0"));
        QTRY_VERIFY(!isShown("alertPage"));
        QCOMPARE(alertCount(), 0);

        CClock::setNow(QDateTime(QDate(2024, 3, 20), QTime(9, 59, 30)));
        tick();
        QCOMPARE(alerts.count(), 1);
        CClock::setNow(QDateTime(QDate(2024, 3, 20), QTime(10, 0, 2)));
        tick();
        QCOMPARE(alerts.count(), 2);
        QTRY_VERIFY(isShown("alertPage"));
        QCOMPARE(item("alertEntry0")->property("title").toString(), QStringLiteral("看牙医"));

        QVERIFY(click("ackButton0"));
        QTRY_VERIFY(!isShown("alertPage"));
        QCOMPARE(alertCount(), 0);
        QCOMPARE(item("alertList")->property("count").toInt(), 0);

        CClock::setNow(QDateTime(QDate(2024, 3, 20), QTime(10, 30)));
        tick();
        tick();
        QCOMPARE(alerts.count(), 2);
        QVERIFY(!isShown("alertPage"));
    }

    void actionsForAllEntries()
    {
        CClock::setNow(QDateTime(QDate(2024, 3, 21), QTime(7, 0)));
        reportDate(QDate(2024, 3, 21));
        addEvent("2024-03-21", QStringLiteral("晨会"), "08:00", "08:30", 0);
        QTRY_VERIFY(!isShown("eventPage"));
        addEvent("2024-03-21", QStringLiteral("交报告"), "08:02", "08:10", 0);
        QTRY_VERIFY(!isShown("eventPage"));
        QTRY_COMPARE(dayListCount(), 2);

        CClock::setNow(QDateTime(QDate(2024, 3, 21), QTime(7, 58)));
        tick();
        QTRY_VERIFY(isShown("alertPage"));
        QCOMPARE(item("alertList")->property("count").toInt(), 2);

        // Snoozed at 07:58 by 10 minutes: both come back at 08:08.
        QVERIFY(click("snoozeAll10Button"));
        QTRY_VERIFY(!isShown("alertPage"));
        CClock::setNow(QDateTime(QDate(2024, 3, 21), QTime(8, 7, 30)));
        tick();
        QVERIFY(!isShown("alertPage"));
        CClock::setNow(QDateTime(QDate(2024, 3, 21), QTime(8, 8, 1)));
        tick();
        QTRY_VERIFY(isShown("alertPage"));
        QCOMPARE(item("alertList")->property("count").toInt(), 2);

        QVERIFY(click("ackAllButton"));
        QTRY_VERIFY(!isShown("alertPage"));
        QCOMPARE(alertCount(), 0);
        CClock::setNow(QDateTime(QDate(2024, 3, 21), QTime(9, 0)));
        tick();
        QVERIFY(!isShown("alertPage"));
    }

    void editAndDelete()
    {
        QVERIFY(click(cellOf("2024-03-20")));
        QTRY_COMPARE(dayListCount(), 1);
        QVERIFY(click("dayEvent0"));
        QTRY_VERIFY(isShown("eventPage"));
        QCOMPARE(textOf("titleField"), QStringLiteral("看牙医"));
        QCOMPARE(textOf("startDateField"), QStringLiteral("2024-03-20"));
        QCOMPARE(textOf("startTimeField"), QStringLiteral("10:00"));
        QCOMPARE(textOf("endTimeField"), QStringLiteral("11:00"));
        QVERIFY(isShown("deleteButton"));

        type("titleField", QStringLiteral("复诊"));
        type("startTimeField", "14:00");
        type("endTimeField", "15:00");
        QVERIFY(click("saveButton"));
        QTRY_VERIFY(!isShown("eventPage"));
        QTRY_COMPARE(item("dayEvent0") ? item("dayEvent0")->property("title").toString() : QString(),
                     QStringLiteral("复诊"));
        QCOMPARE(item("dayEvent0")->property("timeText").toString(), QStringLiteral("14:00"));
        QCOMPARE(dayListCount(), 1);

        QVERIFY(click("dayEvent0"));
        QTRY_VERIFY(isShown("eventPage"));
        QVERIFY(click("deleteButton"));
        QTRY_VERIFY(!isShown("eventPage"));
        QTRY_COMPARE(dayListCount(), 0);
        QTRY_VERIFY(!cellOf("2024-03-20")->property("marked").toBool());
        QVERIFY(isShown("noEventsText"));
    }

    void failedSaveIsShown()
    {
        // Another connection takes the table away, so the store's insert fails.
        const QByteArray path = QFile::encodeName(m_dir.filePath("reminder.db"));
        auto exec = [&](const char *sql) {
            sqlite3 *db = nullptr;
            int rc = sqlite3_open(path.constData(), &db);
            if (rc == SQLITE_OK)
                rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
            sqlite3_close(db);
            return rc;
        };
        QCOMPARE(exec("alter table evtListTable rename to parkedTable"), SQLITE_OK);
        addEvent("2024-03-22", QStringLiteral("写周报"), "16:00", "17:00", 1);
        QTRY_VERIFY(isShown("formError"));
        QCOMPARE(textOf("formError"), QStringLiteral("保存失败，事件没有存入"));
        QVERIFY(isShown("eventPage"));
        QCOMPARE(exec("alter table parkedTable rename to evtListTable"), SQLITE_OK);

        QVERIFY(click("cancelButton"));
        QTRY_VERIFY(!isShown("eventPage"));
        QCOMPARE(dayListCount(), 0);
        QVERIFY(!cellOf("2024-03-22")->property("marked").toBool());
    }
};

QTEST_MAIN(TestPages)
#include "tst_pages.moc"
