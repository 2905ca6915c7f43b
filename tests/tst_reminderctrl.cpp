/*
 * Drives the reminder controller as its host and its QML pages would: through the creation call,
 * the context properties, the meta-object and the public methods. One controller, one QML engine
 * and one store file in a temporary folder serve all the test functions, so a function that
 * changes a flag, the shown month or the stored events affects those after it, and several put
 * things back before they end. Qt Test runs the functions in the order they are declared, with
 * initTestCase first. The clock is frozen at 08:00 on 15 March 2024, and expected alert states are
 * worked out from that moment. What the store wrote is checked by reading its file directly, not
 * by asking the store.
 */
#include "CCalendar.h"
#include "CClock.h"
#include "CDateItem.h"
#include "CEvent.h"
#include "CEvtAlertTimer.h"
#include "CEvtManage.h"
#include "CEvtManageAccess.h"
#include "CIcsFiles.h"
#include "CMessageTransfer.h"
#include "CRepeatForms.h"
#include "CSeriesEdits.h"
#include "MemberOrder.h"
#include "ReminderCtrl.h"
#include "QmlHarness.h"
#include "RawRows.h"
#include "TestData.h"

#include <QTemporaryDir>

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Keeps the user pointer together with the status of each call, so a test can check that the
// host's own pointer came back unchanged as well as how often the callback ran.
struct CallbackLog {
    QList<QPair<void *, int>> calls;
};

// The log travels as the callback's user data. The cast is unchecked, so whoever passes this
// function to CreateAppControl must pass the address of a CallbackLog that is still alive when the
// call comes.
void statusCallback(void *data, int status)
{
    static_cast<CallbackLog *>(data)->calls.append({data, status});
}

} // namespace

// The controller is a process-wide singleton: it is created once, before
// the functions, so that each of them also runs alone.
class TestReminderCtrl : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Parented to the test object, which deletes it. m_ctrl is only borrowed: it is looked up from
    // this engine's root context and is not deleted here.
    QQmlEngine *m_engine = nullptr;
    CallbackLog m_log;
    ReminderCtrl *m_ctrl = nullptr;

    // Finds a cell by the date it shows. A date outside the grid on display gives null, so a
    // caller has to bring its month into view before using the result.
    CDateItem *cellOf(const QDate &date) const
    {
        for (QObject *o : m_ctrl->calendar()->getDateItemList()) {
            auto *cell = qobject_cast<CDateItem *>(o);
            if (cell && cell->getShowingDate() == date)
                return cell;
        }
        return nullptr;
    }

    // The argument is the name of a test data file holding the script, not the script's source.
    QVariant evalQml(const QString &script) { return evaluateInQml(*m_engine, testData(script)); }

    // Rows of the store's file, read past the store.
    struct TestDbPeek {
        QString path;
        explicit TestDbPeek(const QString &p) : path(p) {}
        int count() const
        {
            // A count query yields one row even for an empty table, so no cells at all means the
            // read failed. That becomes -1, which cannot be mistaken for zero events.
            const QStringList cells = rawFirstCells(path, QStringLiteral("select count(*) from evtListTable;"));
            return cells.isEmpty() ? -1 : cells.first().toInt();
        }
        // The first row the condition selects, every cell; empty when none.
        QStringList row(const QString &where) const
        {
            // The condition goes into the statement as it is, so callers write the quotes around
            // text values themselves. value(0) turns an empty result into an empty list instead of
            // indexing past the end.
            return rawRows(path, QStringLiteral("select * from evtListTable where %1;").arg(where)).value(0);
        }
    };

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The paths and the clock are set before the controller exists. The alert timer starts out
        // holding the clock's date, which setDateInitialisesTwiceThenOnlyMarksToday counts on when
        // it expects no signal for the 15th.
        qputenv("REMINDER_DB_PATH", m_dir.filePath(QStringLiteral("reminder.db")).toUtf8());
        qputenv("REMINDER_SCRATCH_DB_PATH", m_dir.filePath(QStringLiteral("scratch.db")).toUtf8());
        CClock::setNow(QDateTime(QDate(2024, 3, 15), QTime(8, 0)));
        m_engine = new QQmlEngine(this);
        // An expected message has to be announced before the call that prints it. Qt Test also
        // fails the function if the message does not arrive, so this checks the start-up path too.
        QTest::ignoreMessage(QtDebugMsg, "[ReminderCtrl]ReminderCtrl::startApp-->>");
        CreateAppControl(m_engine->rootContext(), QStringLiteral("reminderCtrl"), statusCallback, &m_log);
        // An unpublished name gives an invalid variant, which becomes a null pointer here and is
        // caught by the check below. A failure in initTestCase keeps the other test functions from
        // running with a null controller.
        m_ctrl = qobject_cast<ReminderCtrl *>(
            m_engine->rootContext()->contextProperty(QStringLiteral("reminderCtrl")).value<QObject *>());
        QVERIFY(m_ctrl);
    }

    void createPublishesAndReports()
    {
        // Exactly one report, carrying the address of the log itself and status 1. Later creations
        // use a log of their own, so this count does not depend on them.
        QCOMPARE(m_log.calls.size(), 1);
        QCOMPARE(m_log.calls.first(), qMakePair(static_cast<void *>(&m_log), 1));

        QQmlContext *ctx = m_engine->rootContext();
        QCOMPARE(ctx->contextProperty(QStringLiteral("mCalendar")).value<QObject *>(), m_ctrl->calendar());
        QCOMPARE(ctx->contextProperty(QStringLiteral("mEvtManage")).value<QObject *>(), m_ctrl->evtManage());
        QCOMPARE(ctx->contextProperty(QStringLiteral("mNewEvt")).value<QObject *>(), CEvtManageAccess::newEvt(*m_ctrl->evtManage()));
        QCOMPARE(ctx->contextProperty(QStringLiteral("mEvtAlertTimer")).value<QObject *>(), m_ctrl->alertTimer());
        QVERIFY(m_ctrl->repeatForms());
        QCOMPARE(ctx->contextProperty(QStringLiteral("mRepeatForms")).value<QObject *>(), m_ctrl->repeatForms());
        QVERIFY(m_ctrl->seriesEdits());
        QCOMPARE(ctx->contextProperty(QStringLiteral("mSeriesEdits")).value<QObject *>(), m_ctrl->seriesEdits());
        QVERIFY(m_ctrl->icsFiles());
        QCOMPARE(ctx->contextProperty(QStringLiteral("mIcsFiles")).value<QObject *>(), m_ctrl->icsFiles());
        // What they store is told as the manager's change, which the pages and the host hear.
        QSignalSpy changed(m_ctrl->evtManage(), &CEvtManage::evtDBChanged);
        // The signals are emitted by hand, so nothing is stored. Each of the two objects must be
        // forwarded once, giving two changes from the manager; a doubled connection would show up
        // as a higher count.
        emit m_ctrl->seriesEdits()->evtDBChanged();
        emit m_ctrl->icsFiles()->evtDBChanged();
        QCOMPARE(changed.count(), 2);
        QCOMPARE(m_ctrl->calendar()->parent(), m_ctrl);
        QCOMPARE(m_ctrl->alertTimer()->parent(), m_ctrl);
        // Unlike the calendar and the alert timer, the event manager has no QObject parent, so the
        // controller's child list does not include it. addNewEvt relies on that when it counts
        // children.
        QVERIFY(!m_ctrl->evtManage()->parent());
        QCOMPARE(m_messageTransfer, CMessageTransfer::instance());
        // Holds only while a single creation has taken place: secondCreateReusesTheController
        // raises the number to 2, so this function must stay declared before it.
        QCOMPARE(m_messageTransfer->reminderCtrlConnections(), 1);

        QVERIFY(m_ctrl->inherits("ReminderCtrl"));
        // The template base is not on the superClass() chain, which follows the first base only.
        // The generated qt_metacast does compare the names of further bases, so it is asked
        // directly.
        QVERIFY(m_ctrl->qt_metacast("CMultileton<ReminderCtrl>"));
        QVERIFY(m_ctrl->inherits("CAppControl"));
        QCOMPARE(QString::fromLatin1(m_ctrl->metaObject()->superClass()->className()), QStringLiteral("CAppControl"));

        QString errors;
        // The snippet sets only the title and the repeat kind. The 5 minutes checked at the end
        // are therefore the event's own default, seen through the type registered for QML.
        const std::unique_ptr<QObject> created = createFromQml(
            *m_engine, QStringLiteral("import Event 1.0\nEvent { evtTitle: \"from QML\"; repeatSet: 4 }"), QUrl(), &errors);
        auto *evt = qobject_cast<CEvent *>(created.get());
        QVERIFY2(evt, qPrintable(errors));
        QCOMPARE(evt->getEvtTitle(), QStringLiteral("from QML"));
        QCOMPARE(evt->getRepeatSet(), 4);
        QCOMPARE(evt->getAlartMinsBeforeEvt(), 5);
    }

    void interfaceForPages()
    {
        // QML finds these members by name at run time, so renaming one would still compile and
        // break the pages only when they load. Odd spellings such as evtAlertSingal are part of
        // that interface and must be kept.
        const QMetaObject &mo = ReminderCtrl::staticMetaObject;
        COMPARE_LEADING_MEMBERS(mo, MemberKind::Property,
                                {"isMainPageFullScr", "isNewEvtPageFullScr", "isEvtDetailPageFulSrc"});
        COMPARE_LEADING_MEMBERS(mo, MemberKind::Signal,
                                {"isMainPageFullScrChanged()", "isNewEvtPageFullScrChanged()",
                                 "isEvtDetailPageFulSrcChanged()", "evtAlertSingal()"});
        COMPARE_LEADING_MEMBERS(mo, MemberKind::Slot,
                                {"refreshEvtMonthView()", "haveEvtAlertSingal()", "haveEvtDBChanged()",
                                 "changeCurDate()"});
        COMPARE_LEADING_MEMBERS(mo, MemberKind::Invokable,
                                {"setIsMainPageFullScr(bool)", "setIsNewEvtPageFullScr(bool)",
                                 "setIsEvtDetailPageFulSrc(bool)", "addNewEvtIntoDB(NewEvtInfo)",
                                 "SetDateAndTime(int,int,int)", "SetAlertofDefaultTime(int)",
                                 "DelSettingsOverDueEvent(int)", "ResetEvtAlert()", "add500NewEvtIntoDB()",
                                 "openNewDB()"});
    }

    void secondCreateReusesTheController()
    {
        // A second engine and a second name must lead to the same controller and calendar, with
        // the new host getting its own status report. Only the connection count grows, from 1 to
        // 2.
        QTest::ignoreMessage(QtDebugMsg, "[ReminderCtrl]ReminderCtrl::startApp-->>");
        QQmlEngine other;
        int data = 0;
        CallbackLog log2;
        Q_UNUSED(data);
        CreateAppControl(other.rootContext(), QStringLiteral("ctrl2"), statusCallback, &log2);
        QCOMPARE(log2.calls.size(), 1);
        QCOMPARE(log2.calls.first().second, 1);
        QCOMPARE(other.rootContext()->contextProperty(QStringLiteral("ctrl2")).value<QObject *>(), m_ctrl);
        QCOMPARE(other.rootContext()->contextProperty(QStringLiteral("mCalendar")).value<QObject *>(), m_ctrl->calendar());
        QCOMPARE(m_messageTransfer->reminderCtrlConnections(), 2);

        // A host that hands no context or no callback gets no crash.
        QTest::ignoreMessage(QtDebugMsg, "[ReminderCtrl]ReminderCtrl::startApp-->>");
        CreateAppControl(nullptr, QString(), nullptr, nullptr);
    }

    void setDateInitialisesTwiceThenOnlyMarksToday()
    {
        CCalendar *cal = m_ctrl->calendar();
        QSignalSpy dateSpy(m_ctrl->alertTimer(), &CEvtAlertTimer::curDateChanged);

        // This relies on no earlier function having called SetDateAndTime, since the first two
        // calls on the shared controller behave differently from later ones. Here the first call
        // selects the 15th and shows March.
        m_ctrl->SetDateAndTime(2024, 3, 15);
        QCOMPARE(cal->getCurDate(), QDate(2024, 3, 15));
        QCOMPARE(cal->getShowingMonFriDay(), QDate(2024, 3, 1));
        QCOMPARE(cal->getSelDate(), QDate(2024, 3, 15));

        // Stepping to April first makes the difference visible: the second call brings the grid
        // back to March, while the third, after the same step, leaves April and its selected 1st
        // alone.
        cal->goToNxtMon();
        m_ctrl->SetDateAndTime(2024, 3, 16); // second report: initialises again
        QCOMPARE(cal->getShowingMonFriDay(), QDate(2024, 3, 1));
        QCOMPARE(cal->getSelDate(), QDate(2024, 3, 16));

        cal->goToNxtMon();
        m_ctrl->SetDateAndTime(2024, 3, 17); // third: only the today mark follows
        QCOMPARE(cal->getShowingMonFriDay(), QDate(2024, 4, 1));
        QCOMPARE(cal->getSelDate(), QDate(2024, 4, 1));
        // The today mark can only be read from cells on display, so the grid goes back to March
        // before the 17th and the 16th are looked up.
        cal->goToPreMon();
        QVERIFY(cellOf(QDate(2024, 3, 17))->getIsToday());
        QVERIFY(!cellOf(QDate(2024, 3, 16))->getIsToday());
        // Three calls, two signals: the 15th equals the date the timer held from the start, so
        // only the 16th and the 17th count as changes.
        QCOMPARE(dateSpy.count(), 2); // the timer already held the 15th
        QCOMPARE(dateSpy.last().first().toDate(), QDate(2024, 3, 17));

        // 30 February does not exist, so the calendar must keep its month. The timer's signal
        // count still goes from 2 to 3.
        QTest::ignoreMessage(QtDebugMsg, "ReminderCtrl::SetDateAndTime()-->>invalid date 2024-2-30");
        const QDate shownBefore = cal->getShowingMonFriDay();
        m_ctrl->SetDateAndTime(2024, 2, 30);
        QCOMPARE(cal->getShowingMonFriDay(), shownBefore);
        QCOMPARE(dateSpy.count(), 3); // the timer still gets it
        m_ctrl->changeCurDate();
        QCOMPARE(cal->getShowingMonFriDay(), QDate(2024, 3, 1));
        QCOMPARE(cal->getSelDate(), cal->getCurDate());
    }

    void pageFlags_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<bool>("initial");
        QTest::newRow("main page") << QByteArray("isMainPageFullScr") << false;
        QTest::newRow("new event page") << QByteArray("isNewEvtPageFullScr") << true;
        QTest::newRow("detail page") << QByteArray("isEvtDetailPageFulSrc") << false;
    }

    void pageFlags()
    {
        QFETCH(QByteArray, property);
        QFETCH(bool, initial);
        // An unknown name has index -1, which gives an invalid property; the check below stops a
        // misspelt row before its notify signal is used.
        const QMetaProperty p = m_ctrl->metaObject()->property(m_ctrl->metaObject()->indexOfProperty(property));
        QVERIFY(p.isValid());
        QCOMPARE(p.read(m_ctrl).toBool(), initial);
        QSignalSpy spy(m_ctrl, p.notifySignal());
        QVERIFY(p.write(m_ctrl, initial)); // the same value still notifies
        QCOMPARE(spy.count(), 1);
        QVERIFY(p.write(m_ctrl, !initial));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(p.read(m_ctrl).toBool(), !initial);
        // The controller is shared, so the flag goes back to its initial value for the functions
        // that follow.
        QVERIFY(p.write(m_ctrl, initial));
    }

    void addNewEvt_data()
    {
        QTest::addColumn<int>("alertIndex");
        QTest::addColumn<QString>("remindTime");
        QTest::addColumn<QString>("triggeredDate");
        QTest::addColumn<QString>("minsCode");
        QTest::addColumn<QString>("triggered");
        QTest::addColumn<int>("repeatSet");
        QTest::addColumn<QString>("startDate");
        // The event starts at 10:00 on the 15th and its alert is due at 09:30. With the clock at
        // 08:00 that is still ahead, so the triggered cell stays 0.
        QTest::newRow("code 2") << 2 << "093000" << "20240314" << "2" << "0" << 0 << "20240315";
        // Its alert, the day before, passed before it was added: not owed.
        QTest::newRow("code 4") << 4 << "100000" << "20240314" << "4" << "1" << 0 << "20240315";
        // Index 7 is stored as code 0, and the remind time equals the start time of 10:00.
        QTest::newRow("code 7") << 7 << "100000" << "20240314" << "0" << "0" << 0 << "20240315";
        // Daily from 10 March at 10:00, alerts 30 minutes before: the
        // latest passed before 08:00 on the 15th is the 14th's.
        QTest::newRow("code 2, daily from days ago") << 2 << "093000" << "20240314" << "2" << "1" << 1
                                                     << "20240310";
        // Monthly on the 15th, a day early: the 15th's came on the 14th.
        QTest::newRow("code 4, monthly from January") << 4 << "100000" << "20240314" << "4" << "1" << 3
                                                      << "20240115";
    }

    void addNewEvt()
    {
        QFETCH(int, alertIndex);
        QFETCH(QString, remindTime);
        QFETCH(QString, triggeredDate);
        QFETCH(QString, minsCode);
        QFETCH(QString, triggered);
        QFETCH(int, repeatSet);
        QFETCH(QString, startDate);
        TestDbPeek peek(m_dir.filePath(QStringLiteral("reminder.db")));
        NewEvtInfo info;
        // The title is built from both numbers so that each data row has its own. It is the key
        // for finding the stored row later, and an event equal to a stored one would add nothing.
        info.title = QStringLiteral("体检 %1 %2").arg(alertIndex).arg(repeatSet);
        info.content = QStringLiteral("空腹");
        const QDate day = QDate::fromString(startDate, QStringLiteral("yyyyMMdd"));
        info.startDateTime = QDateTime(day, QTime(10, 0));
        info.endDateTime = QDateTime(day, QTime(11, 0));
        info.alertIndex = alertIndex;
        info.repeatSet = repeatSet;
        info.eventType = 2;
        const int before = peek.count();
        QVERIFY(m_ctrl->addNewEvtIntoDB(info));
        QCOMPARE(peek.count(), before + 1);
        QVERIFY(m_ctrl->addNewEvtIntoDB(info)); // a duplicate reports success, adds nothing
        QCOMPARE(peek.count(), before + 1);

        const QStringList row = peek.row(QStringLiteral("title = '%1'").arg(info.title));
        // The cells below are read by position, so the width is checked first; a missing row would
        // otherwise be indexed past its end.
        QCOMPARE(row.size(), 18);
        QCOMPARE(row[4], remindTime);
        QCOMPARE(row[5], startDate);
        QCOMPARE(row[6], QStringLiteral("100000"));
        QCOMPARE(row[7], triggered);
        QCOMPARE(row[8], QStringLiteral("0"));
        QCOMPARE(row[9], minsCode);
        QCOMPARE(row[11], triggeredDate);
        QCOMPARE(row[12], row[3]); // remind-again equals remind
        QCOMPARE(row[13], row[4]);
        QCOMPARE(row[15], QStringLiteral("2"));
        // The two children are the calendar and the alert timer. A third would be an event object
        // left behind by one of the two add calls.
        QCOMPARE(m_ctrl->children().size(), 2); // the temporary event is gone
        if (repeatSet != CEvent::EVERY_NEVER) {
            // It would mark the grids of the tests after it.
            CEvent gone;
            // The first cell of a stored row is the event's index, and setting that alone is
            // enough for the deletion. Left in place, the daily event from 10 March would also
            // mark 21 March, which pagesAddAndMarkFromQml expects to be unmarked.
            gone.setIndexOfEvtInDB(row.first().toInt());
            QVERIFY(m_ctrl->evtManage()->delEvtFromDB(&gone));
        }
    }

    void addNewEvtRepeatKinds_data()
    {
        QTest::addColumn<int>("repeatSet");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("refusal"); // empty: stored
        QTest::newRow("lunar monthly") << 5 << QDate(2024, 3, 10) << "";
        QTest::newRow("lunar yearly") << 6 << QDate(2024, 9, 17) << "";
        QTest::newRow("kind 7") << 7 << QDate(2024, 3, 10)
                                << "ReminderCtrl::addNewEvtIntoDB()-->>repeat kind 7 is not one of 0..6";
        // A negative kind is refused just like one above 6, so both ends of the range are covered.
        QTest::newRow("kind -1") << -1 << QDate(2024, 3, 10)
                                 << "ReminderCtrl::addNewEvtIntoDB()-->>repeat kind -1 is not one of 0..6";
        // 2 February 2079 is one day past the last accepted lunar start. The row after it stores a
        // yearly event of kind 4 on the same date, which shows that the limit applies to the lunar
        // kinds and not to the date as such.
        QTest::newRow("lunar yearly past the lunar range")
            << 6 << QDate(2079, 2, 2)
            << "ReminderCtrl::addNewEvtIntoDB()-->>lunar repeat from 2079-02-02 outside 1901-12-19..2079-02-01";
        QTest::newRow("yearly past the lunar range") << 4 << QDate(2079, 2, 2) << "";
    }

    void addNewEvtRepeatKinds()
    {
        QFETCH(int, repeatSet);
        QFETCH(QDate, start);
        QFETCH(QString, refusal);
        TestDbPeek peek(m_dir.filePath(QStringLiteral("reminder.db")));
        NewEvtInfo info;
        info.title = QStringLiteral("生日 %1 %2").arg(repeatSet).arg(start.toString(Qt::ISODate));
        info.startDateTime = QDateTime(start, QTime(8, 0));
        info.endDateTime = info.startDateTime.addSecs(3600);
        info.alertIndex = 4;
        info.repeatSet = repeatSet;
        const int before = peek.count();
        if (!refusal.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, qPrintable(refusal));
        // A refusal has to show in three places: the return value is false, the announced message
        // is printed and the row count stays the same. A stored event returns true and adds
        // exactly one row.
        QCOMPARE(m_ctrl->addNewEvtIntoDB(info), refusal.isEmpty());
        QCOMPARE(peek.count(), before + (refusal.isEmpty() ? 1 : 0));
        // Cell 10 holds the repeat kind. value(10) gives an empty string if the row was not found,
        // so the comparison fails with a readable message.
        if (refusal.isEmpty())
            QCOMPARE(peek.row(QStringLiteral("title = '%1'").arg(info.title)).value(10), QString::number(repeatSet));
    }

    void pagesAddAndMarkFromQml()
    {
        CCalendar *cal = m_ctrl->calendar();
        // The day is selected before the script runs, and the mark is then expected on the 20th
        // alone. The 21st guards against a mark spilling over to the next cell.
        cal->setSelDate(QDate(2024, 3, 20));
        const QVariant n = evalQml(QStringLiteral("reminderctrl-add-from-page.js"));
        QCOMPARE(n.toInt(), 1);
        QVERIFY(cellOf(QDate(2024, 3, 20))->getIsDateHasEvt());
        QVERIFY(!cellOf(QDate(2024, 3, 21))->getIsDateHasEvt());

        QSignalSpy mainSpy(m_ctrl, &ReminderCtrl::isMainPageFullScrChanged);
        QSignalSpy newSpy(m_ctrl, &ReminderCtrl::isNewEvtPageFullScrChanged);
        const QVariant flags = evalQml(QStringLiteral("reminderctrl-page-flags.js"));
        QVERIFY(flags.toBool());
        QCOMPARE(mainSpy.count(), 2);
        QCOMPARE(newSpy.count(), 1); // the same value still notifies
    }

    void refreshMarksTheWholeGrid_data()
    {
        QTest::addColumn<QDate>("first");
        // The offset is how many cells of the previous month come before the 1st in a grid whose
        // weeks start on Sunday: 0 for Sunday 1 September, 3 for Wednesday 1 May, 6 for Saturday 1
        // June.
        QTest::addColumn<int>("offset");
        // Later months first: each row's event starts after the grids of
        // the rows after it.
        QTest::newRow("starts on Sunday") << QDate(2024, 9, 1) << 0;
        QTest::newRow("starts on Saturday") << QDate(2024, 6, 1) << 6;
        QTest::newRow("starts on Wednesday") << QDate(2024, 5, 1) << 3;
    }

    // The neighbouring months' cells are marked from the same read, and no
    // cell keeps a mark from before.
    void refreshMarksTheWholeGrid()
    {
        QFETCH(QDate, first);
        QFETCH(int, offset);
        CCalendar *cal = m_ctrl->calendar();
        CEvtManage *store = m_ctrl->evtManage();
        // A daily event from the day before the month.
        CEvent daily;
        daily.setEvtTitle(QStringLiteral("daily %1").arg(first.month()));
        daily.setStartDateTime(QDateTime(first.addDays(-1), QTime(7, 0)));
        daily.setRemindDateTime(daily.getStartDateTime());
        daily.setRemindAgainDateTime(daily.getStartDateTime());
        daily.setRepeatSet(CEvent::EVERY_DAY);
        QVERIFY(store->addEvtInToDB(&daily));

        // The grid may stand on any month when a row begins, so it is stepped forwards or
        // backwards as needed; only one of the two loops moves it.
        while (cal->getShowingMonFriDay() < first)
            cal->goToNxtMon();
        while (cal->getShowingMonFriDay() > first)
            cal->goToPreMon();
        QCOMPARE(cal->getShowingMonFriDay(), first);

        // The list is taken before the refresh and read after it, so the refresh has to update
        // these same cell objects.
        const QList<QObject *> cells = cal->getDateItemList();
        for (QObject *o : cells)
            qobject_cast<CDateItem *>(o)->setIsDateHasEvt(true); // stale marks everywhere
        m_ctrl->refreshEvtMonthView();
        int unmarked = 0;
        for (int i = 0; i < cells.size(); ++i) {
            auto *cell = qobject_cast<CDateItem *>(cells[i]);
            // For June the offset is 6, so cell 0 is 26 May, cell 5 is 31 May and cell 6 is 1
            // June.
            const QDate date = first.addDays(i - offset);
            QCOMPARE(cell->getShowingDate(), date);
            // The grid's mark is compared with the store's answer for that single day, so the two
            // ways of asking must agree on every cell, including those marked by events from other
            // tests.
            QVERIFY2(cell->getIsDateHasEvt() == store->isDateHasEvt(date), qPrintable(date.toString()));
            if (date >= first.addDays(-1))
                QVERIFY2(cell->getIsDateHasEvt(), qPrintable(date.toString()));
            unmarked += !cell->getIsDateHasEvt();
        }
        // The days of the previous month before the event lose their marks.
        QCOMPARE(unmarked, qMax(offset - 1, 0));
        // The event goes again, so that the grids of the other rows see only their own.
        TestDbPeek peek(m_dir.filePath(QStringLiteral("reminder.db")));
        const QStringList row = peek.row(QStringLiteral("title = '%1'").arg(daily.getEvtTitle()));
        QCOMPARE(row.size(), 18);
        // The index is read back from the file, because the deletion identifies the event by it.
        daily.setIndexOfEvtInDB(row.first().toInt());
        QVERIFY(store->delEvtFromDB(&daily));
        QVERIFY(peek.row(QStringLiteral("title = '%1'").arg(daily.getEvtTitle())).isEmpty());
    }

    void scratchDatabase()
    {
        m_ctrl->openNewDB();
        m_ctrl->openNewDB(); // the first handle is closed, not leaked
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("scratch.db"))));
        // The folder does not exist, so the database cannot be opened there and the failure
        // message is expected. The changed variable takes effect at once, which shows that the
        // path is read on each call and not kept from the start.
        qputenv("REMINDER_SCRATCH_DB_PATH", "/nonexistent-reminder-folder/new.db");
        QTest::ignoreMessage(QtDebugMsg, "ReminderCtrl::openNewDB-->>open /nonexistent-reminder-folder/new.db");
        m_ctrl->openNewDB();
        // With the variable gone, the built-in default path is returned. Only the path is asked
        // for; no database is opened there.
        qunsetenv("REMINDER_SCRATCH_DB_PATH");
        QCOMPARE(ReminderCtrl::scratchDatabasePath(), QStringLiteral("/tmp/reminderNew.db"));
    }

    void developerOperationsChangeNothing()
    {
        TestDbPeek peek(m_dir.filePath(QStringLiteral("reminder.db")));
        const int before = peek.count();
        m_ctrl->add500NewEvtIntoDB();
        m_ctrl->ResetEvtAlert();
        m_ctrl->haveEvtAlertSingal();
        m_ctrl->haveEvtDBChanged();
        m_ctrl->doAction(3);
        // Compared after all five calls, so a row added or removed by any of them would show,
        // unless two cancelled each other out.
        QCOMPARE(peek.count(), before);
        m_ctrl->SetAlertofDefaultTime(30);
        // The value set on the controller must reach the alert timer, which is where it is read
        // back.
        QCOMPARE(m_ctrl->alertTimer()->GetAlertofDefaultTime(), 30);
    }

    void cleanupTestCase()
    {
        // The frozen clock and the environment variable belong to the whole process, so both are
        // given back at the end.
        CClock::reset();
        qunsetenv("REMINDER_DB_PATH");
    }
};

// Runs under a QCoreApplication, so no display is needed. The generated file included after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestReminderCtrl)
#include "tst_reminderctrl.moc"
