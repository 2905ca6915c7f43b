// Against calendar software no one here wrote (Debian's python3-icalendar
// with python3-recurring-ical-events, tests/data/ics_reader.py): what the
// device exports falls on the same days and times there, with the same
// alert leads; and a file that software writes lands on the same days here.
// Those readers know no RSCALE (RFC 7529): the lunar kinds reach them (and
// KDE's KCalendarCore, where it is installed) as
// their dates (the default form of the export), and the rule itself is
// checked against libical's own expansion (tst_icslunar).
#include "CClock.h"
#include "CEvtManageAccess.h"
#include "CIcsExporter.h"
#include "CIcsImporter.h"
#include "TestData.h"
#include "TestDb.h"

#include <QProcess>
#include <QtTest>

#ifdef REMINDER_HAVE_KCALENDARCORE
#include <KCalendarCore/ICalFormat>
#include <KCalendarCore/MemoryCalendar>
#endif

namespace {

const QDate kFirst(2024, 1, 1);
const QDate kLast(2025, 12, 31);

QString readerScript()
{
    return testDataPath(QStringLiteral("ics_reader.py"));
}

// The reader's lines for a file: occurrences and alarm leads.
QStringList readerDays(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {readerScript(), QStringLiteral("days"), file, kFirst.toString(Qt::ISODate), kLast.toString(Qt::ISODate)});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        qWarning("%s", p.readAllStandardError().constData());
        return {};
    }
    QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.sort();
    return lines;
}

// The same lines from the store: its day lists for every day, and the
// alert lead of each stored event.
QStringList storeDays(TestDb &db)
{
    QSet<QString> lines;
    for (QDate d = kFirst; d <= kLast; d = d.addDays(1)) {
        for (QObject *o : db.manager->GetEvtListOfSelectedDateFromDB(d)) {
            auto *e = qobject_cast<CEvent *>(o);
            lines.insert(e->getEvtTitle() + QLatin1Char('\t')
                         + e->getReallyStartDateTimeOfEvt().toString(QStringLiteral("yyyy-MM-dd hh:mm")));
        }
    }
    for (const QStringList &row : db.query(QStringLiteral("select title, remindDate || remindTime, startDate || startTime "
                                                          "from evtListTable;"))) {
        const QDateTime remind = QDateTime::fromString(row[1], QStringLiteral("yyyyMMddhhmmss"));
        const QDateTime start = QDateTime::fromString(row[2], QStringLiteral("yyyyMMddhhmmss"));
        lines.insert(row[0] + QStringLiteral("\talarm ") + QString::number(remind.secsTo(start) / 60));
    }
    // changed occurrences keep a lead of their own
    for (const QStringList &row : db.query(QStringLiteral("select title, alertMins from evtSeriesTable where change = 'move';")))
        lines.insert(row[0] + QStringLiteral("\talarm ") + row[1]);
    QStringList out(lines.begin(), lines.end());
    out.sort();
    return out;
}

#ifdef REMINDER_HAVE_KCALENDARCORE
// KCalendarCore's occurrences of the events with these titles.
QStringList kcalDays(const QString &file, const QStringList &titles)
{
    KCalendarCore::MemoryCalendar::Ptr cal(new KCalendarCore::MemoryCalendar(QTimeZone::systemTimeZone()));
    KCalendarCore::ICalFormat format;
    if (!format.load(cal, file))
        return {QStringLiteral("KCalendarCore did not load the file")};
    QStringList out;
    const QDateTime from(kFirst, QTime(0, 0), Qt::LocalTime);
    const QDateTime to(kLast, QTime(23, 59, 59), Qt::LocalTime);
    for (const KCalendarCore::Event::Ptr &e : cal->rawEvents()) {
        if (!titles.contains(e->summary()) || e->hasRecurrenceId())
            continue;
        for (const QDateTime &t : e->recurrence()->timesInInterval(from, to))
            out << e->summary() + QLatin1Char('\t') + t.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
        if (!e->recurs() && e->dtStart() >= from && e->dtStart() <= to)
            out << e->summary() + QLatin1Char('\t') + e->dtStart().toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    }
    out.sort();
    out.removeDuplicates();
    return out;
}
#endif

void add(TestDb &db, const QString &title, const QString &start, const QString &end, int repeat, int lead)
{
    CEvent e;
    e.saveEvent(start + QLatin1Char(' ') + end + QLatin1Char(' ') + QString::number(repeat) + QStringLiteral(" 0"), lead,
                title, QStringLiteral("内容"));
    QVERIFY(db.manager->addEvtInToDB(&e));
}

} // namespace

class TstIcsReaders : public QObject
{
    Q_OBJECT

private slots:
    void init() { CClock::setNow(QDateTime(QDate(2024, 1, 1), QTime(6, 0))); }
    void cleanup() { CClock::reset(); }

    void exportedFileReadElsewhere()
    {
        TestDb db;
        add(db, QStringLiteral("一次"), QStringLiteral("2024-03-15 09:30"), QStringLiteral("2024-03-15 10:30"), 0, 5);
        add(db, QStringLiteral("每天"), QStringLiteral("2024-01-10 07:00"), QStringLiteral("2024-01-10 07:30"), 1, 15);
        add(db, QStringLiteral("每周"), QStringLiteral("2024-01-07 23:58"), QStringLiteral("2024-01-08 00:30"), 2, 30);
        add(db, QStringLiteral("每月31"), QStringLiteral("2024-01-31 12:00"), QStringLiteral("2024-01-31 13:00"), 3, 60);
        add(db, QStringLiteral("每月29"), QStringLiteral("2024-02-29 00:02"), QStringLiteral("2024-02-29 00:30"), 3, 1440);
        add(db, QStringLiteral("每年2-29"), QStringLiteral("2024-02-29 08:00"), QStringLiteral("2024-02-29 09:00"), 4, 10);
        add(db, QStringLiteral("每年末"), QStringLiteral("2024-12-31 18:45"), QStringLiteral("2024-12-31 19:00"), 4, 0);
        add(db, QStringLiteral("early, \"quoted\"; semi"), QStringLiteral("2024-05-01 00:00"),
            QStringLiteral("2024-05-01 00:10"), 2, 5);
        // Lunar repeats as the file for other calendars writes them (their
        // dates): the Mid-Autumn day, a leap month's day, day 30 of month
        // 12, every first and every thirtieth of a lunar month.
        add(db, QStringLiteral("中秋"), QStringLiteral("2024-09-17 19:00"), QStringLiteral("2024-09-17 21:00"), 6, 60);
        add(db, QStringLiteral("闰四月初一"), QStringLiteral("2020-05-23 08:00"), QStringLiteral("2020-05-23 09:00"), 6, 1440);
        add(db, QStringLiteral("除夕"), QStringLiteral("2024-02-09 18:00"), QStringLiteral("2024-02-09 22:00"), 6, 30);
        add(db, QStringLiteral("初一"), QStringLiteral("2024-02-10 07:00"), QStringLiteral("2024-02-10 07:30"), 5, 5);
        add(db, QStringLiteral("三十"), QStringLiteral("2024-02-09 07:00"), QStringLiteral("2024-02-09 07:30"), 5, 5);
        // a series with an end, a skipped and a changed occurrence, and an all-day event of two days
        {
            CEvent e;
            e.saveEvent(QStringLiteral("2024-02-05 19:00 2024-02-05 21:00 2 0"), 30, QStringLiteral("课"), QString());
            e.setRepeatEnd(QDate(2024, 6, 30), 0);
            QVERIFY(db.manager->addEvtInToDB(&e));
            auto stored = db.decoded(QStringLiteral("select * from evtListTable where title = '课';"));
            QVERIFY(db.seriesEdits->skipOccurrence(stored.front().get(), QDate(2024, 2, 12)));
            CEvent changed;
            changed.saveEvent(QStringLiteral("2024-02-20 18:00 2024-02-20 20:00 0 0"), 15, QStringLiteral("课（改）"), QString());
            QVERIFY(db.seriesEdits->changeOccurrence(stored.front().get(), QDate(2024, 2, 19), &changed));
            CEvent allDay;
            allDay.saveEvent(QStringLiteral("2024-10-01 00:00 2024-10-02 23:59 4 0"), 60, QStringLiteral("国庆"), QString());
            allDay.setAllDay(true);
            QVERIFY(db.manager->addEvtInToDB(&allDay));
        }
        // repeats as phones offer them: weekdays, the n-th weekday and the
        // last day of a month, every other week up to a day
        struct Form {
            const char *title, *text;
            int interval, weekdays, monthWeek;
            bool lastDay;
            QDate until;
        };
        const Form forms[] = {
            {"工作日", "2024-01-01 07:00 2024-01-01 07:30 2 0", 1, 0x3e, 0, false, QDate()},
            {"第二个周日", "2024-01-14 10:00 2024-01-14 11:00 3 0", 1, 1 << 7, 2, false, QDate()},
            {"最后一个周五", "2024-01-26 17:00 2024-01-26 18:00 3 0", 1, 1 << 5, -1, false, QDate()},
            {"月末", "2024-01-31 20:00 2024-01-31 20:30 3 0", 1, 0, 0, true, QDate()},
            {"双周", "2024-01-05 08:30 2024-01-05 09:00 2 0", 2, 0, 0, false, QDate(2025, 6, 30)},
        };
        for (const Form &f : forms) {
            CEvent e;
            e.saveEvent(QString::fromLatin1(f.text), 10, QString::fromUtf8(f.title), QString());
            e.setRepeatForm(f.interval, f.weekdays, f.monthWeek, f.lastDay);
            if (f.until.isValid())
                e.setRepeatEnd(f.until, 0);
            QVERIFY(db.manager->addEvtInToDB(&e));
        }
        const QString file = db.dir.filePath(QStringLiteral("out.ics"));
        QVERIFY(CIcsExporter::exportFile(file, CEvtManageAccess::connection(*db.manager)).ok);
        const QStringList theirs = readerDays(file);
        QVERIFY(theirs.size() > 900);
        // the almanac's days: Mid-Autumn 2025 on 6 October, New Year's Eve
        // before 29 January 2025 in a month 12 of 29 days
        QVERIFY(theirs.contains(QStringLiteral("中秋\t2025-10-06 19:00")));
        QVERIFY(theirs.contains(QStringLiteral("除夕\t2025-01-28 18:00")));
        QCOMPARE(theirs, storeDays(db));
#ifdef REMINDER_HAVE_KCALENDARCORE
        // KCalendarCore reads the lunar series on the same days too.
        const QStringList lunar{QStringLiteral("中秋"), QStringLiteral("闰四月初一"), QStringLiteral("除夕"),
                                QStringLiteral("初一"), QStringLiteral("三十")};
        QStringList ours;
        for (const QString &line : storeDays(db))
            if (lunar.contains(line.section(QLatin1Char('\t'), 0, 0)) && !line.contains(QLatin1String("\talarm ")))
                ours << line;
        QVERIFY(ours.size() > 50);
        QCOMPARE(kcalDays(file, lunar), ours);
#endif
    }

    void fileWrittenElsewhereImported()
    {
        TestDb db;
        const QString file = db.dir.filePath(QStringLiteral("python.ics"));
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"), {readerScript(), QStringLiteral("write"), file});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        const CIcsReport r = CIcsImporter::importFile(file, CEvtManageAccess::connection(*db.manager));
        QVERIFY2(r.ok, qPrintable(r.message));
        QVERIFY(r.refused.isEmpty());
        QStringList approximated;
        for (const CIcsReport::Entry &e : r.approximated)
            approximated << e.title;
        approximated.sort();
        // two days of a month and Zurich's clock changes split into repeats
        // the store has; the rest exactly, weekdays of a week included
        QCOMPARE(approximated, (QStringList{QStringLiteral("pay day"), QStringLiteral("zurich standup")}));
        // and the series: a changed occurrence carried into its series,
        // a skipped one, ends by count and by date, all-day events, a rule
        // of one instance
        QCOMPARE(r.added.size(), 13);
        const QStringList theirs = readerDays(file);
        QVERIFY(theirs.size() > 900);
        const QStringList ours = storeDays(db);
        QCOMPARE(ours, theirs);
    }
};

QTEST_GUILESS_MAIN(TstIcsReaders)
#include "tst_icsreaders.moc"
