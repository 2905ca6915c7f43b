/*
 * Exercises CEvent as the pages and the store would use it: its meta-object, its change signal,
 * the parsing done by saveEvent and the dates of repeated occurrences. Expected values sit in the
 * _data tables, and QtTest runs the function of the same name once per row. Whether a saved event
 * counts as triggered depends on the current time, so tests that save pin CClock first, and the
 * pin is dropped after each run. Apart from that clock no state is shared, as each test builds its
 * own CEvent.
 */
#include "CClock.h"
#include "CEvent.h"
#include "MemberOrder.h"
#include "TestDates.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

// QtTest finds the tests through the meta-object, so a new test has to be a private slot here. A
// slot ending in _data only supplies rows to its namesake and is not a test itself.
class TestCEvent : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every test function and after every data row, also when one has failed, so a
    // pinned time can't leak into the next run.
    void cleanup() { CClock::reset(); }

    void interfaceForPages()
    {
        const QMetaObject &mo = CEvent::staticMetaObject;
        COMPARE_LEADING_MEMBERS(mo, MemberKind::Property,
                                {"evtTitle", "evtContent", "remindDateTime", "startDateTime", "remindAgainDateTime",
                                 "isTriggered", "isOverdue", "alartMinsBeforeEvt", "repeatSet", "endDateTime"});
        // Starting at propertyOffset() skips what QObject declares. The 10 is the length of the
        // property list above, so the two have to change together.
        for (int i = mo.propertyOffset(); i < mo.propertyOffset() + 10; ++i) {
            const QMetaProperty p = mo.property(i);
            // remindAgainDateTime is the one read-only property of the ten; pages set it through
            // the invokable setRemindAgainDateTime instead. qstrcmp gives 0 on equal names, so the
            // expectation is false for that name and true for the rest.
            QCOMPARE(p.isWritable(), qstrcmp(p.name(), "remindAgainDateTime") != 0);
            // One signal serves all ten properties, so a change to one makes bindings on the
            // others evaluate again too.
            QCOMPARE(p.notifySignal().methodSignature(), QByteArray("evtChanged()"));
        }
        COMPARE_LEADING_MEMBERS(mo, MemberKind::Signal, {"evtChanged()"});
        // These are normalized signatures: no parameter names, and a const reference shows as the
        // plain type. Changing a parameter type therefore breaks this list even if the method name
        // stays.
        COMPARE_LEADING_MEMBERS(mo, MemberKind::Invokable,
                                {"setEvtTitle(QString)", "getEventType()", "setEventType(int)",
                                 "setRemindAgainDateTime(QDateTime)", "getStartDateOfRepeatEvt()",
                                 "setStartDateOfRepeatEvt(QDate)", "setStartDateOfRepeatEvtBy(QDate)",
                                 "getReallyStartDateTimeOfEvt()", "saveEvent(QString,int,QString,QString)"});
    }

    // A fresh event has a lead of 5 minutes, not 0, and null dates rather than some valid
    // placeholder.
    void newEventDefaults()
    {
        CEvent e;
        QCOMPARE(e.getAlartMinsBeforeEvt(), 5);
        QCOMPARE(e.getRepeatSet(), 0);
        QCOMPARE(e.getEventType(), 0);
        QCOMPARE(e.getIndexOfEvtInDB(), 0);
        QVERIFY(!e.getIsTriggered());
        QVERIFY(!e.getIsOverdue());
        QVERIFY(e.getStartDateTime().isNull());
        QVERIFY(e.getRemindDateTime().isNull());
        QVERIFY(e.getRemindAgainDateTime().isNull());
        QVERIFY(e.getEndDateTime().isNull());
        QVERIFY(e.getTriggeredDateOfRepeatEvt().isNull());
        QVERIFY(e.getStartDateOfRepeatEvt().isNull());
    }

    void comparingSettersEmitOnlyOnChange()
    {
        CEvent e;
        QSignalSpy spy(&e, &CEvent::evtChanged);
        const QDateTime t(QDate(2024, 3, 15), QTime(10, 0));
        // Each value must differ from the default of a new event, or the first call would emit
        // nothing. That is why the lead is 30 and not 5, and the repeat kind 2 and not 0.
        const QList<std::function<void()>> setters = {
            [&] { e.setEvtTitle(QStringLiteral("t")); },
            [&] { e.setEvtContent(QStringLiteral("c")); },
            [&] { e.setRemindDateTime(t); },
            [&] { e.setStartDateTime(t); },
            [&] { e.setEndDateTime(t); },
            [&] { e.setIsTriggered(true); },
            [&] { e.setIsOverdue(true); },
            [&] { e.setAlartMinsBeforeEvt(30); },
            [&] { e.setRepeatSet(2); },
        };
        for (int i = 0; i < setters.size(); ++i) {
            // Clearing here lets each setter be counted alone: one signal after the first call,
            // still one after the second.
            spy.clear();
            setters[i]();
            QCOMPARE(spy.count(), 1);
            setters[i](); // the same value again
            QCOMPARE(spy.count(), 1);
        }
    }

    // The counterpart of the comparing setters: the values differ from the defaults, so the
    // silence isn't owed to an unchanged value. It includes remindAgainDateTime, although that
    // property names evtChanged as its notify signal, so a binding on it isn't refreshed by this
    // setter alone.
    void silentSettersNeverEmit()
    {
        CEvent e;
        QSignalSpy spy(&e, &CEvent::evtChanged);
        e.setRemindAgainDateTime(QDateTime(QDate(2024, 1, 1), QTime(8, 0)));
        e.setEventType(4);
        e.setIndexOfEvtInDB(9);
        e.setTriggeredDateOfRepeatEvt(QDate(2024, 1, 1));
        e.setStartDateOfRepeatEvt(QDate(2024, 1, 2));
        e.setStartDateOfRepeatEvtBy(QDate(2024, 1, 3));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(e.getEventType(), 4);
        QCOMPARE(e.getIndexOfEvtInDB(), 9);
    }

    // The parser reads two digits starting at pos and answers 0 when it can't. "2024-03-15" at 5
    // gives "03", hence 3.
    void getStringToInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("expected");
        QTest::newRow("07") << "07" << 0 << 7;
        QTest::newRow("10") << "10" << 0 << 10;
        QTest::newRow("12") << "12" << 0 << 12;
        // A digit followed by something else spoils the whole pair: the answer is 0, not 7. The
        // "7: as month" row of saveEvent relies on this.
        QTest::newRow("digit then separator") << "7:" << 0 << 0;
        QTest::newRow("inside text") << "2024-03-15" << 5 << 3;
        QTest::newRow("past the end") << "12" << 2 << 0;
        QTest::newRow("last char is 0") << "10" << 1 << 0;
        QTest::newRow("negative position") << "12" << -1 << 0;
        QTest::newRow("letters") << "ab" << 0 << 0;
    }

    void getStringToInt()
    {
        QFETCH(QString, text);
        QFETCH(int, pos);
        QFETCH(int, expected);
        CEvent e;
        QCOMPARE(e.GetStringToInt(text, pos), expected);
    }

    // The text holds start, end, repeat kind and type, in that order. The remind moment is the
    // start less mins. The triggered date is the remind day if that moment has come, the day
    // before it if not, and null if the start is invalid.
    void saveEvent_data()
    {
        QTest::addColumn<QString>("evtDate");
        QTest::addColumn<int>("mins");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("remind");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<int>("repeat");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("triggered");
        QTest::addColumn<QDate>("triggeredDate");

        // Lies before the remind moments of the valid rows that use it, except the one from 2023,
        // so only that one is expected as triggered.
        const QDateTime early = at(2024, 3, 1, 8, 0);

        QTest::newRow("normal") << "2024-03-15 09:30 2024-03-15 10:45 2 3" << 15 << early
                                << at(2024, 3, 15, 9, 30) << at(2024, 3, 15, 9, 15)
                                << at(2024, 3, 15, 10, 45) << 2 << 3 << false << QDate(2024, 3, 14);
        QTest::newRow("month 07") << "2024-07-05 07:08 2024-07-05 08:09 0 0" << 5 << early
                                  << at(2024, 7, 5, 7, 8) << at(2024, 7, 5, 7, 3)
                                  << at(2024, 7, 5, 8, 9) << 0 << 0 << false << QDate(2024, 7, 4);
        QTest::newRow("month 10") << "2024-10-10 10:10 2024-10-10 11:00 4 1" << 60 << early
                                  << at(2024, 10, 10, 10, 10) << at(2024, 10, 10, 9, 10)
                                  << at(2024, 10, 10, 11, 0) << 4 << 1 << false << QDate(2024, 10, 9);
        // The end is parsed on its own and may fall in the next year. The remind moment, 23:29, is
        // still on 31 December, so the mark is the 30th.
        QTest::newRow("month 12") << "2024-12-31 23:59 2025-01-01 00:30 3 2" << 30 << early
                                  << at(2024, 12, 31, 23, 59) << at(2024, 12, 31, 23, 29)
                                  << at(2025, 1, 1, 0, 30) << 3 << 2 << false << QDate(2024, 12, 30);
        // Saved long after its first alert: the object marks that alert's
        // day; the store serves the later ones as it writes the row
        // (tst_evtediting's servedMarksAsStored).
        QTest::newRow("lunar monthly") << "2023-01-21 09:30 2023-01-21 10:00 5 1" << 5 << early
                                       << at(2023, 1, 21, 9, 30) << at(2023, 1, 21, 9, 25)
                                       << at(2023, 1, 21, 10, 0) << 5 << 1 << true << QDate(2023, 1, 21);
        // 1440 minutes move the reminder to 16 September. The mark counts back from that day, not
        // from the start on the 17th, which gives the 15th.
        QTest::newRow("lunar yearly") << "2024-09-17 09:30 2024-09-17 10:00 6 2" << 1440 << early
                                      << at(2024, 9, 17, 9, 30) << at(2024, 9, 16, 9, 30)
                                      << at(2024, 9, 17, 10, 0) << 6 << 2 << false << QDate(2024, 9, 15);
        QTest::newRow("lunar, last convertible day") << "2079-02-01 09:30 2079-02-01 10:00 6 0" << 5 << early
                                                     << at(2079, 2, 1, 9, 30) << at(2079, 2, 1, 9, 25)
                                                     << at(2079, 2, 1, 10, 0) << 6 << 0 << false
                                                     << QDate(2079, 1, 31);
        // The month reads as 0, so start and reminder are invalid, yet the end still parses. An
        // event without a valid start comes out as triggered with a null date.
        QTest::newRow("7: as month") << "2024-7:-15 09:30 2024-07-15 10:00 0 0" << 5 << early
                                     << QDateTime() << QDateTime() << at(2024, 7, 15, 10, 0) << 0
                                     << 0 << true << QDate();
        // The type expected here is 3, which is the last character of the text, even though the
        // text breaks off before any type field.
        QTest::newRow("too short") << "2024-03" << 5 << early << QDateTime() << QDateTime()
                                   << QDateTime() << 0 << 3 << true << QDate();
        QTest::newRow("empty") << "" << 5 << early << QDateTime() << QDateTime() << QDateTime() << 0
                               << 0 << true << QDate();
        QTest::newRow("month 13") << "2024-13-15 09:30 2024-03-15 10:00 0 0" << 5 << early
                                  << QDateTime() << QDateTime() << at(2024, 3, 15, 10, 0) << 0 << 0
                                  << true << QDate();
        // The date alone would be valid; a bad hour is enough to void the whole start.
        QTest::newRow("hour 25") << "2024-03-15 25:30 2024-03-15 10:00 0 0" << 5 << early
                                 << QDateTime() << QDateTime() << at(2024, 3, 15, 10, 0) << 0 << 0
                                 << true << QDate();
        QTest::newRow("1440 across midnight") << "2024-03-15 09:30 2024-03-15 10:00 1 0" << 1440
                                              << early << at(2024, 3, 15, 9, 30)
                                              << at(2024, 3, 14, 9, 30) << at(2024, 3, 15, 10, 0)
                                              << 1 << 0 << false << QDate(2024, 3, 13);
        // The bound is inclusive: 09:30 less 15 minutes is 09:15, exactly now, and that already
        // counts as triggered.
        QTest::newRow("remind moment is now") << "2024-03-15 09:30 2024-03-15 10:00 0 0" << 15
                                              << at(2024, 3, 15, 9, 15) << at(2024, 3, 15, 9, 30)
                                              << at(2024, 3, 15, 9, 15) << at(2024, 3, 15, 10, 0)
                                              << 0 << 0 << true << QDate(2024, 3, 15);
        QTest::newRow("remind moment just past") << "2024-03-15 09:30 2024-03-15 10:00 0 0" << 15
                                                 << at(2024, 3, 15, 9, 15, 1)
                                                 << at(2024, 3, 15, 9, 30) << at(2024, 3, 15, 9, 15)
                                                 << at(2024, 3, 15, 10, 0) << 0 << 0 << true
                                                 << QDate(2024, 3, 15);
        // One millisecond short of 09:15 is not yet triggered, so the comparison must not round to
        // seconds or minutes.
        QTest::newRow("remind moment just ahead")
            << "2024-03-15 09:30 2024-03-15 10:00 0 0" << 15
            << QDateTime(QDate(2024, 3, 15), QTime(9, 14, 59, 999)) << at(2024, 3, 15, 9, 30)
            << at(2024, 3, 15, 9, 15) << at(2024, 3, 15, 10, 0) << 0 << 0 << false
            << QDate(2024, 3, 14);
    }

    void saveEvent()
    {
        QFETCH(QString, evtDate);
        QFETCH(int, mins);
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, remind);
        QFETCH(QDateTime, end);
        QFETCH(int, repeat);
        QFETCH(int, type);
        QFETCH(bool, triggered);
        QFETCH(QDate, triggeredDate);

        // Has to come before saveEvent, which compares the remind moment with this time.
        CClock::setNow(now);
        CEvent e;
        // Set to true so that the later check proves saveEvent clears it; on a new event it would
        // be false anyway.
        e.setIsOverdue(true);
        e.setIndexOfEvtInDB(17);
        e.saveEvent(evtDate, mins, QStringLiteral("标题 'x'"), QStringLiteral("内容"));

        QCOMPARE(e.getStartDateTime(), start);
        QCOMPARE(e.getRemindDateTime(), remind);
        QCOMPARE(e.getEndDateTime(), end);
        // After a save the next alert starts out equal to the first one, or invalid along with it.
        QCOMPARE(e.getRemindAgainDateTime(), remind);
        QCOMPARE(e.getAlartMinsBeforeEvt(), mins);
        QCOMPARE(e.getRepeatSet(), repeat);
        QCOMPARE(e.getEventType(), type);
        QCOMPARE(e.getIsTriggered(), triggered);
        QCOMPARE(e.getTriggeredDateOfRepeatEvt(), triggeredDate);
        QCOMPARE(e.getEvtTitle(), QStringLiteral("标题 'x'"));
        QCOMPARE(e.getEvtContent(), QStringLiteral("内容"));
        QVERIFY(!e.getIsOverdue());
        QCOMPARE(e.getIndexOfEvtInDB(), 17); // saving does not touch the row id
        // What is owed from before it existed is the store's to mark.
        QVERIFY(e.isServedUpToStore());
        // Writes back the very date the object already holds. The flag still drops, so it follows
        // the call to the setter and not a change of value.
        e.setTriggeredDateOfRepeatEvt(triggeredDate);
        QVERIFY(!e.isServedUpToStore());
    }

    void saveEventRefusesWhatCannotOccur_data()
    {
        QTest::addColumn<QString>("evtDate");
        QTest::addColumn<QString>("line");
        // Takes the first kinds above the accepted 0..6. Dates and times are valid, so the kind is
        // the sole reason for the refusal.
        for (char kind : {'7', '8', '9'}) {
            QTest::addRow("repeat kind %c", kind)
                << QStringLiteral("2024-03-15 09:30 2024-03-15 10:00 %1 0").arg(QLatin1Char(kind))
                << QStringLiteral("CEvent::saveEvent()-->>repeat kind %1 is not one of 0..6, the event is not saved")
                       .arg(QLatin1Char(kind));
        }
        // The two rows below lie one day outside either end of this range, with kinds 6 and 5. The
        // accepted side of the upper end, 2079-02-01, is a row of saveEvent_data.
        const QString lunar = QStringLiteral(
            "CEvent::saveEvent()-->>lunar repeat from %1 outside 1901-12-19..2079-02-01, the event is not saved");
        QTest::newRow("lunar yearly after the lunar range") << "2079-02-02 09:30 2079-02-02 10:00 6 0"
                                                            << lunar.arg(QStringLiteral("2079-02-02"));
        QTest::newRow("lunar monthly before the lunar range") << "1901-12-18 09:30 1901-12-18 10:00 5 0"
                                                              << lunar.arg(QStringLiteral("1901-12-18"));
    }

    // Nothing of the text is taken over, and the start is cleared so that
    // the store refuses the object rather than write what it held.
    void saveEventRefusesWhatCannotOccur()
    {
        QFETCH(QString, evtDate);
        QFETCH(QString, line);
        CClock::setNow(QDateTime(QDate(2024, 3, 1), QTime(8, 0)));
        CEvent e;
        // A valid save first, so there is something to lose: repeat kind 4 and lead 5 differ from
        // what each refused call passes.
        e.saveEvent(QStringLiteral("2024-03-10 08:00 2024-03-10 09:00 4 1"), 5, QStringLiteral("before"),
                    QStringLiteral("old"));
        // Created after the first save, so it counts only signals of the refused one.
        QSignalSpy changed(&e, &CEvent::evtChanged);
        // Must be announced before the call. QtTest also fails the test if the message never
        // arrives, so the wording is checked as well.
        QTest::ignoreMessage(QtDebugMsg, qPrintable(line));
        e.saveEvent(evtDate, 15, QStringLiteral("new"), QStringLiteral("new"));
        QVERIFY(!e.getStartDateTime().isValid());
        QVERIFY(!e.getRemindDateTime().isValid());
        QVERIFY(!e.getRemindAgainDateTime().isValid());
        QCOMPARE(e.getRepeatSet(), 4);
        QCOMPARE(e.getEvtTitle(), QStringLiteral("before"));
        QCOMPARE(e.getAlartMinsBeforeEvt(), 5);
        // Clearing the start is itself a change, so pages are told even though the save was
        // refused.
        QVERIFY(changed.count() > 0);
    }

    // INT_MAX minutes are 128,849,018,820 seconds, far beyond 32 bits, so the lead has to be
    // widened before it is multiplied by 60. The expected value casts to qint64 first for the same
    // reason.
    void hugeAlertMinutesDoNotOverflow()
    {
        CClock::setNow(QDateTime(QDate(2024, 3, 1), QTime(8, 0)));
        CEvent e;
        // The remind moment lies the whole minutes before the start, some
        // 4,000 years away, not where a wrapped product would put it.
        const QDateTime start = at(2024, 3, 15, 9, 30);
        e.saveEvent(QStringLiteral("2024-03-15 09:30 2024-03-15 10:00 0 0"), INT_MAX, QString(), QString());
        QCOMPARE(e.getStartDateTime(), start);
        QVERIFY(e.getRemindDateTime().isValid());
        QCOMPARE(e.getRemindDateTime().secsTo(start), qint64(INT_MAX) * 60);
        QCOMPARE(e.getAlartMinsBeforeEvt(), INT_MAX);
        // A negative lead puts the reminder after the start, so secsTo is negative here. It is
        // kept as given, not clamped to 0.
        e.saveEvent(QStringLiteral("2024-03-15 09:30 2024-03-15 10:00 0 0"), INT_MIN, QString(), QString());
        QVERIFY(e.getRemindDateTime().isValid());
        QCOMPARE(e.getRemindDateTime().secsTo(start), qint64(INT_MIN) * 60);
        QCOMPARE(e.getAlartMinsBeforeEvt(), INT_MIN);
    }

    // The distance in days from the again date to the start carries over to later occurrences.
    // With 14 March against a start on 15 March it is one day, so an alert on 1 April belongs to
    // the occurrence of 2 April. Without an again date the distance is 0.
    void occurrenceDates_data()
    {
        QTest::addColumn<QDateTime>("again");
        QTest::addColumn<QDate>("alertDay");
        QTest::addColumn<QDate>("occurrence");
        QTest::newRow("alert a day ahead")
            << QDateTime(QDate(2024, 3, 14), QTime(10, 0)) << QDate(2024, 4, 1) << QDate(2024, 4, 2);
        QTest::newRow("alert on the day")
            << QDateTime(QDate(2024, 3, 15), QTime(9, 55)) << QDate(2024, 4, 1) << QDate(2024, 4, 1);
        QTest::newRow("no again date") << QDateTime() << QDate(2024, 4, 1) << QDate(2024, 4, 1);
    }

    void occurrenceDates()
    {
        QFETCH(QDateTime, again);
        QFETCH(QDate, alertDay);
        QFETCH(QDate, occurrence);
        CEvent e;
        // Start and again date are both set before the alert day is given, since the shift comes
        // from these two.
        e.setStartDateTime(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
        e.setRemindAgainDateTime(again);
        // A start alone isn't enough: until an occurrence date is set, the real start is invalid.
        QVERIFY(!e.getReallyStartDateTimeOfEvt().isValid());
        e.setStartDateOfRepeatEvt(alertDay);
        QCOMPARE(e.getStartDateOfRepeatEvt(), occurrence);
        // The day comes from the occurrence, the time of day from the original start.
        QCOMPARE(e.getReallyStartDateTimeOfEvt(), QDateTime(occurrence, QTime(10, 0)));
        // Unlike setStartDateOfRepeatEvt, this one stores the day unshifted: in the first row 2
        // April becomes 1 April.
        e.setStartDateOfRepeatEvtBy(alertDay);
        QCOMPARE(e.getStartDateOfRepeatEvt(), alertDay);
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc include after it is required
// because a Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCEvent)
#include "tst_cevent.moc"
