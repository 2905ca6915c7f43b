// Calendar files other programs wrote, as Debian ships them for testing
// iCalendar software (python3-icalendar's test calendars, the component
// files of evolution-data-server-tests): each comes in with the outcome
// the file deserves, and what is stored falls on the occurrences Python's
// recurring_ical_events finds (tests/data/ics_reader.py), in the years of
// the file's own dates and in 2024-2026.
#include "CClock.h"
#include "CEvtManageAccess.h"
#include "CIcsImporter.h"
#include "TestData.h"
#include "TestDb.h"

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

const QString kIcalendar = QStringLiteral("/usr/lib/python3/dist-packages/icalendar/tests/");
const QString kEds = QStringLiteral("/usr/libexec/evolution-data-server/installed-tests/components/");

QStringList readerDays(const QString &file, const QDate &first, const QDate &last)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {testDataPath(QStringLiteral("ics_reader.py")), QStringLiteral("days"), file,
                                                 first.toString(Qt::ISODate), last.toString(Qt::ISODate)});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        qWarning("%s", p.readAllStandardError().constData());
        return {QStringLiteral("the reader failed")};
    }
    QStringList out;
    for (QString line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.contains(QLatin1String("\talarm ")))
            continue; // the store keeps one alert, checked in tst_icsmapping
        if (line.startsWith(QLatin1String("None\t")))
            line = line.mid(4); // an event without SUMMARY
        out << line;
    }
    out.sort();
    out.removeDuplicates();
    return out;
}

QStringList storeDays(TestDb &db, const QDate &first, const QDate &last)
{
    QStringList out;
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        for (QObject *o : db.manager->GetEvtListOfSelectedDateFromDB(d)) {
            auto *e = qobject_cast<CEvent *>(o);
            const QDateTime start = e->getReallyStartDateTimeOfEvt();
            if (start.date() == d)
                out << e->getEvtTitle() + QLatin1Char('\t') + start.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
        }
    }
    out.sort();
    out.removeDuplicates();
    return out;
}

// The year of the file's earliest event start.
int firstYear(const QByteArray &text)
{
    static const QRegularExpression start(QStringLiteral("\\nDTSTART[^:\\n]*:(\\d{4})"));
    int year = 9999;
    bool inZone = false;
    for (const QString &line : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("BEGIN:VTIMEZONE")))
            inZone = true;
        else if (line.startsWith(QLatin1String("END:VTIMEZONE")))
            inZone = false;
        const QRegularExpressionMatch m = start.match(QLatin1Char('\n') + line);
        if (!inZone && m.hasMatch())
            year = std::min(year, m.captured(1).toInt());
    }
    return year;
}

} // namespace

class TstIcsCorpus : public QObject
{
    Q_OBJECT

private slots:
    void init() { CClock::setNow(QDateTime(QDate(2024, 1, 1), QTime(6, 0))); }
    void cleanup() { CClock::reset(); }

    void filesOfOtherPrograms_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("ok");
        // added / approximated / refused entries of the report
        QTest::addColumn<QList<int>>("counts");
        // the reason of the refusal, or of the first entry not added as it is
        QTest::addColumn<QString>("reason");
        // Empty: the reader finds the same occurrences. Else the reader is
        // wrong or cannot read the file, and this stored occurrence, worked
        // out by hand, is there.
        QTest::addColumn<QString>("byHand");
        // Evolution's component files are single VEVENTs and VTODOs, no
        // calendar objects (RFC 5545 3.4): not a file a person imports.
        for (const char *name : {"event-0", "event-1", "event-2", "event-3", "event-4", "event-5", "event-6",
                                 "event-6-a", "event-7", "event-8", "event-9", "task-1", "task-2", "task-3", "task-4",
                                 "task-5", "task-6", "task-7", "task-8", "task-9"})
            QTest::newRow(qPrintable(QStringLiteral("Evolution %1").arg(QLatin1String(name))))
                << kEds + QLatin1String(name) + QStringLiteral(".ics") << false << QList<int>{}
                << QStringLiteral("BEGIN:VCALENDAR") << QString();
        // Evolution's invitations (METHOD:REQUEST, attendees folded before
        // their colon).
        for (const char *name : {"invite-1", "invite-2", "invite-3", "invite-4", "invite-5"})
            QTest::newRow(qPrintable(QStringLiteral("Evolution %1").arg(QLatin1String(name))))
                << kEds + QLatin1String(name) + QStringLiteral(".ics") << true << QList<int>{1, 0, 0} << QString()
                << QString();
        QTest::newRow("Evolution invite-6, a detached occurrence")
            << kEds + QStringLiteral("invite-6.ics") << true << QList<int>{0, 1, 0}
            << QStringLiteral("它所属的重复不在文件里") << QString();
        QTest::newRow("Evolution invite-7, detached occurrences")
            << kEds + QStringLiteral("invite-7.ics") << true << QList<int>{0, 2, 0}
            << QStringLiteral("它所属的重复不在文件里") << QString();

        // Its VTIMEZONE ends a rule with a local UNTIL, which the reader
        // (dateutil) refuses; libical reads it: 08:00 New York summer time
        // (UTC-4) is 20:00 here.
        QTest::newRow("icalendar america_new_york")
            << kIcalendar + QStringLiteral("america_new_york.ics") << true << QList<int>{0, 1, 0}
            << QStringLiteral("DTSTART") << QStringLiteral("an event with a custom tz name\t2014-08-29 20:00");
        QTest::newRow("Plone encoding") << kIcalendar + QStringLiteral("encoding.ics") << true << QList<int>{0, 1, 0}
                                        << QStringLiteral("地点写进了内容") << QString();
        QTest::newRow("Google exdate without zone")
            << kIcalendar + QStringLiteral("issue_112_missing_tzinfo_on_exdate.ics") << true << QList<int>{0, 1, 0}
            << QStringLiteral("拆成了 2 个提醒") << QString();
        QTest::newRow("Meetup") << kIcalendar + QStringLiteral("issue_53_parsing_failure.ics") << true
                                << QList<int>{0, 3, 0} << QStringLiteral("地点写进了内容") << QString();
        // Three calendars in one file (RFC 5545 3.4 allows a stream of
        // them); the reader reads the first only. The third's all-day
        // Christmas of 2003 is here.
        QTest::newRow("icalendar multiple") << kIcalendar + QStringLiteral("multiple.ics") << true << QList<int>{3, 0, 0}
                                            << QString() << QStringLiteral("Christmas again!\t2003-12-25 00:00");
        // Two DTSTARTs, which the reader fails on; the first is kept, said:
        // 08:00 in Fiji (UTC+12, no summer time in August 2014) is 04:00 here.
        QTest::newRow("tzurl Fiji") << kIcalendar + QStringLiteral("pacific_fiji.ics") << true << QList<int>{0, 1, 0}
                                    << QStringLiteral("DTSTART") << QStringLiteral("an event with a custom tz name\t2014-08-29 04:00");
        // A floating start beside EXDATEs in UTC: the reader takes the start
        // as UTC (09:00 here); floating time is the same wall time wherever
        // it is read (RFC 5545 3.3.5): 01:00, the fifth day the first kept.
        QTest::newRow("icalendar recurrence") << kIcalendar + QStringLiteral("recurrence.ics") << true
                                              << QList<int>{2, 0, 0} << QString()
                                              << QStringLiteral("A recurring event with exdates\t1996-04-05 01:00");
        QTest::newRow("icalendar time, no events") << kIcalendar + QStringLiteral("time.ics") << true
                                                   << QList<int>{0, 0, 0} << QString() << QString();
        // "SUMMARY=testevent": no content line, the event it is in refused.
        QTest::newRow("icalendar timezone_rdate") << kIcalendar + QStringLiteral("timezone_rdate.ics") << true
                                                  << QList<int>{0, 0, 1} << QStringLiteral("不是“名字:值”的形式")
                                                  << QString();
        QTest::newRow("Exchange 2010") << kIcalendar + QStringLiteral("timezone_same_start.ics") << true
                                       << QList<int>{1, 0, 0} << QString() << QString();
        // It ends "END:VCALENDARD": cut or broken, not a whole calendar.
        QTest::newRow("Exchange 2010, broken end") << kIcalendar + QStringLiteral("timezone_same_start_and_offset.ics")
                                                   << false << QList<int>{} << QStringLiteral("END:VCALENDAR") << QString();
        QTest::newRow("Plone timezoned") << kIcalendar + QStringLiteral("timezoned.ics") << true << QList<int>{0, 1, 0}
                                         << QStringLiteral("地点写进了内容") << QString();
        // Monday to Friday in Zurich since 2016: its first four years lie in
        // the past, so each weekday is held at the time of its first
        // occurrence, with what that moves: Friday 2016-11-04 at 14:00 in
        // Zurich winter time (UTC+1) is 21:00 here, the device keeps the
        // Friday of 28 October's summer time, 20:00.
        QTest::newRow("Google Zurich weekdays") << kIcalendar + QStringLiteral("x_location.ics") << true
                                                << QList<int>{0, 1, 0} << QStringLiteral("次里有 574 次差 60 分钟")
                                                << QStringLiteral("Daily Sync\t2016-11-04 20:00");
    }
    void filesOfOtherPrograms()
    {
        QFETCH(QString, file);
        QFETCH(bool, ok);
        QFETCH(QList<int>, counts);
        QFETCH(QString, reason);
        QFETCH(QString, byHand);
        QFile f(file);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(file + QStringLiteral(": scripts/setup.sh installs it")));
        const QByteArray text = f.readAll();
        TestDb db;
        const CIcsReport r = CIcsImporter::importText(text, file, CEvtManageAccess::connection(*db.manager));
        QCOMPARE(r.ok, ok);
        if (!ok) {
            QVERIFY2(r.message.contains(reason), qPrintable(r.message));
            QCOMPARE(db.count(), 0);
            return;
        }
        QCOMPARE((QList<int>{r.added.size(), r.approximated.size(), r.refused.size()}), counts);
        if (!reason.isEmpty()) {
            const CIcsReport::Entry &e = !r.approximated.isEmpty() ? r.approximated.first() : r.refused.first();
            QVERIFY2(e.reason.contains(reason), qPrintable(e.reason));
        }
        if (r.added.isEmpty() && r.approximated.isEmpty())
            return;
        const int year = firstYear(text);
        QVERIFY(year < 9999);
        if (!byHand.isEmpty()) {
            const QStringList ours = storeDays(db, QDate(year, 1, 1), QDate(year + 2, 12, 31));
            QVERIFY2(ours.contains(byHand), qPrintable(ours.mid(0, 10).join(QLatin1Char('\n'))));
            return;
        }
        for (const auto &window : {qMakePair(QDate(year, 1, 1), QDate(year + 2, 12, 31)),
                                   qMakePair(QDate(2024, 1, 1), QDate(2026, 12, 31))}) {
            const QStringList theirs = readerDays(file, window.first, window.second);
            QCOMPARE(storeDays(db, window.first, window.second), theirs);
        }
    }
};

QTEST_GUILESS_MAIN(TstIcsCorpus)
#include "tst_icscorpus.moc"
