// Every repeat kind and alert lead exported and imported back into an empty
// store comes back equal: the same stored rows, and the same day lists and
// due lists over two years through the store's own queries; also through
// the command-line tool.
#include "CClock.h"
#include "CEvtManageAccess.h"
#include "CIcsExporter.h"
#include "CIcsImporter.h"
#include "CIcsMapping.h"
#include "CRepeatRule.h"
#include "TestDb.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// One event as typed by hand. The times stay as text because saveEvent takes a line of text, and
// repeat runs from 0 (once) to 6 in the samples below.
struct Sample {
    QString title;
    QString start; // "yyyy-MM-dd hh:mm"
    QString end;
    int repeat;
    int lead;
    int type;
    QString content;
};

// One of each kind on its awkward days (31st, 29 February, lunar day 30,
// a leap month), every lead, spans, and texts iCalendar must escape.
QList<Sample> samples()
{
    // With these seven leads the 14 starts give 98 samples. Where the store can hold kNoAlert
    // there is an eighth lead and 112 samples, so tests compare with list.size() and not with a
    // fixed number.
    QList<int> leads{5, 15, 30, 60, 1440, 10, 0};
    if (CIcsMapping::leadIsStorable(CIcsMapping::kNoAlert))
        leads << CIcsMapping::kNoAlert;
    const QList<QPair<int, QString>> starts{
        {0, QStringLiteral("2024-03-15 09:30")}, {0, QStringLiteral("2025-07-01 00:00")},
        {1, QStringLiteral("2024-01-10 07:00")}, {2, QStringLiteral("2024-01-07 23:58")},
        {3, QStringLiteral("2024-01-31 12:00")}, {3, QStringLiteral("2024-02-29 00:02")},
        {4, QStringLiteral("2024-02-29 08:00")}, {4, QStringLiteral("2024-12-31 18:45")},
        {5, QStringLiteral("2024-02-09 09:00")}, {5, QStringLiteral("2024-09-17 20:00")},
        {6, QStringLiteral("2024-02-09 10:00")}, {6, QStringLiteral("2020-05-23 08:00")},
        {6, QStringLiteral("2024-09-17 19:00")}, {6, QStringLiteral("2023-03-22 07:30")},
    };
    QList<Sample> out;
    // n numbers the samples across both loops. It goes into the title, which keeps titles unique
    // although a start is repeated for each lead; rowsOf needs that to order rows with the same
    // start.
    int n = 0;
    for (const auto &s : starts) {
        for (int lead : leads) {
            const QDateTime start = QDateTime::fromString(s.second, QStringLiteral("yyyy-MM-dd hh:mm"));
            // every third event spans into the next day
            const QDateTime end = n % 3 == 0 ? start.addSecs(26 * 3600) : start.addSecs(3600);
            // Traced for the first start, 2024-03-15 09:30: n = 0 ends on 03-16 at 11:30 and has
            // no content, n = 1 ends the same day at 10:30 and has two lines of content. The event
            // type cycles through 0 to 9 by n % 10.
            out.append({QStringLiteral("事件 %1, \"quoted\"; with\\back").arg(n), s.second,
                        end.toString(QStringLiteral("yyyy-MM-dd hh:mm")), s.first, lead, n % 10,
                        n % 2 ? QStringLiteral("第一行\n第二行, 逗号; 分号") : QString()});
            ++n;
        }
    }
    return out;
}

// A failing QVERIFY2 in a helper returns from the helper alone: the test is marked as failed but
// goes on with the events stored so far. The caller therefore compares the count afterwards.
void store(TestDb &db, const QList<Sample> &list)
{
    for (const Sample &s : list) {
        CEvent e;
        // the event page's own path: yyyy-MM-dd hh:mm yyyy-MM-dd hh:mm r t
        const QString text = s.start + QLatin1Char(' ') + s.end + QLatin1Char(' ') + QString::number(s.repeat)
                             + QLatin1Char(' ') + QString::number(s.type);
        e.saveEvent(text, s.lead, s.title, s.content);
        QVERIFY2(db.manager->addEvtInToDB(&e), qPrintable(s.title));
    }
}

// Equal starts are ordered by title, so comparing two stores row by row works only while no two
// events share both start and title. The id is left out because it belongs to the store and not to
// the event.
QList<QStringList> rowsOf(const TestDb &db)
{
    // every column but the id, in a fixed order
    return db.query(QStringLiteral("select title, content, remindDate, remindTime, startDate, startTime, isTriggered, "
                                   "isOverdue, remindMins, repeatSet, triggeredDate, againRemindDate, againRemindTime, "
                                   "weekNum, eventType, endDate, endTime from evtListTable "
                                   "order by startDate, startTime, title;"));
}

// Turns a day's events into comparable text: title, start, lead and next reminder, joined by bars.
// The order of the list is kept, so two stores must also sort the day alike to compare equal.
QStringList describe(const QList<QObject *> &list)
{
    QStringList out;
    for (QObject *o : list) {
        auto *e = qobject_cast<CEvent *>(o);
        out << e->getEvtTitle() + QLatin1Char('|') + e->getReallyStartDateTimeOfEvt().toString(Qt::ISODate)
                   + QLatin1Char('|') + QString::number(e->getAlartMinsBeforeEvt()) + QLatin1Char('|')
                   + e->getRemindAgainDateTime().toString(Qt::ISODate);
    }
    return out;
}

// Unlike rowsOf this keeps evtId, so two stores compare equal only when the import adds the events
// in the order in which the first store got them, both starting empty.
QList<QStringList> seriesRowsOf(const TestDb &db)
{
    return db.query(QStringLiteral("select evtId, occurrence, change, startDate, startTime, endDate, endTime, title, "
                                   "content, alertMins, untilDate, count, allDay from evtSeriesTable "
                                   "order by evtId, occurrence, change;"));
}

// Gives an invalid QDateTime when the text has another format; the samples must keep to this one.
QDateTime at(const QString &text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm"));
}

// A series as a person makes it on the device: the event with its end and
// all-day mark, then each skipped and each changed occurrence.
struct SeriesSample {
    QString title;
    int repeat;
    QString start;
    QString end;
    int lead;
    // An invalid date means no end by date, and a count of 0 no end by number. Both may be set at
    // once, as 月底 does below.
    QDate until;
    int count;
    bool allDay;
    QList<QDate> skipped;
    QList<QPair<QDate, QString>> moved; // original day -> new start
};

// Builds the series in the order the store needs: first the event with its end and all-day mark,
// then the edits of single occurrences, which refer to an event that is already stored.
void storeSeries(TestDb &db, const SeriesSample &s)
{
    CEvent e;
    e.saveEvent(s.start + QLatin1Char(' ') + s.end + QLatin1Char(' ') + QString::number(s.repeat) + QStringLiteral(" 0"),
                s.lead, s.title, QStringLiteral("说明"));
    // Both values go in together; the one not used is passed as an invalid date or as 0.
    if (s.until.isValid() || s.count > 0)
        e.setRepeatEnd(s.until, s.count);
    if (s.allDay)
        e.setAllDay(true);
    QVERIFY2(db.manager->addEvtInToDB(&e), qPrintable(s.title));
    // The event just added is taken to be the row with the highest id, so nothing else may add to
    // this store between the insert and this query.
    const int id = db.query(QStringLiteral("select max(id) from evtListTable;")).first().first().toInt();
    // The edits below work on the event as read back from its row, not on the object filled in
    // above. stored keeps that event alive while the edits use the plain pointer.
    auto stored = db.decoded(QStringLiteral("select * from evtListTable where id = %1;").arg(id));
    QCOMPARE(int(stored.size()), 1);
    for (const QDate &d : s.skipped)
        QVERIFY2(db.seriesEdits->skipOccurrence(stored.front().get(), d), qPrintable(d.toString(Qt::ISODate)));
    // The first of the pair names the occurrence by its original day, the second is where it goes.
    // For 周会 the occurrence of 22 January moves to 23 January 10:00 and, 5400 seconds long, ends
    // at 11:30. Its lead of 30, title and content also differ from those of the series, so a value
    // wrongly taken from the series shows up.
    for (const auto &m : s.moved) {
        CEvent changed;
        const QDateTime start = at(m.second);
        changed.saveEvent(m.second + QLatin1Char(' ') + start.addSecs(5400).toString(QStringLiteral("yyyy-MM-dd hh:mm"))
                              + QStringLiteral(" 0 0"),
                          30, s.title + QStringLiteral("（改）"), QStringLiteral("改过"));
        QVERIFY2(db.seriesEdits->changeOccurrence(stored.front().get(), m.first, &changed), qPrintable(m.second));
    }
}

} // namespace

// QtTest runs the private slots as tests, with init before and cleanup after each one and each
// data row. Every test makes its own TestDb, so none depends on what another has stored.
class TstIcsRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    // Pins the program's clock so that what depends on the current time does not change with the
    // day of the run.
    void init() { CClock::setNow(QDateTime(QDate(2024, 1, 1), QTime(6, 0))); }
    void cleanup() { CClock::reset(); }

    // Takes one store through text into a second and compares them on three levels: the raw rows,
    // the answers to day and due queries, and the UIDs of further exports.
    void everyKindAndLead()
    {
        TestDb a;
        const QList<Sample> list = samples();
        store(a, list);
        QCOMPARE(a.count(), list.size());
        CIcsReport out;
        const QByteArray text = CIcsExporter::exportText(CEvtManageAccess::connection(*a.manager), out);
        QVERIFY(out.ok);
        QCOMPARE(out.added.size(), list.size());
        QVERIFY(out.refused.isEmpty());

        TestDb b;
        const CIcsReport in = CIcsImporter::importText(text, QStringLiteral("a.ics"), CEvtManageAccess::connection(*b.manager));
        QVERIFY2(in.ok, qPrintable(in.message));
        QVERIFY(in.refused.isEmpty());
        // Only the spans are reported: they show on their first day.
        for (const CIcsReport::Entry &e : in.approximated)
            QVERIFY2(e.reason.contains(QStringLiteral("只在第一天显示")), qPrintable(e.reason));
        // An event is listed either as added or as approximated, so the two together must give the
        // full number. The loop above also passes on an empty list; this sum is what notices a
        // lost event.
        QCOMPARE(in.added.size() + in.approximated.size(), list.size());
        QCOMPARE(rowsOf(b), rowsOf(a));

        // The store's own queries over two years.
        for (QDate d(2024, 1, 1); d <= QDate(2025, 12, 31); d = d.addDays(1)) {
            // Equal rows alone do not show that repeats unfold alike, so both stores are asked for
            // each of the 731 days of 2024 and 2025.
            const QStringList dayA = describe(a.manager->GetEvtListOfSelectedDateFromDB(d));
            const QStringList dayB = describe(b.manager->GetEvtListOfSelectedDateFromDB(d));
            QCOMPARE(dayB, dayA);
            const QStringList dueA = describe(a.manager->getNeedRemindEvtListFromDBOfCurDate(d));
            const QStringList dueB = describe(b.manager->getNeedRemindEvtListFromDBOfCurDate(d));
            QCOMPARE(dueB, dueA);
        }

        // A second export names every event as the first did.
        CIcsReport again;
        QByteArray second = CIcsExporter::exportText(CEvtManageAccess::connection(*a.manager), again);
        // Collects the UID lines in file order. Comparing them unsorted, as is done next, also
        // requires the second export to write the events in the same order as the first.
        const auto uids = [](const QByteArray &t) {
            QList<QByteArray> u;
            for (const QByteArray &l : t.split('\n'))
                if (l.startsWith("UID:"))
                    u << l;
            return u;
        };
        QCOMPARE(uids(second), uids(text));
        // and the imported store exports under the same UIDs again
        CIcsReport fromB;
        QList<QByteArray> ub = uids(CIcsExporter::exportText(CEvtManageAccess::connection(*b.manager), fromB));
        QList<QByteArray> ua = uids(text);
        // Sorted on both sides, since this check is about which UIDs come out of the imported
        // store and not about their order.
        std::sort(ub.begin(), ub.end());
        std::sort(ua.begin(), ua.end());
        QCOMPARE(ub, ua);
    }

    // Skipped and changed occurrences, ends by date and by count, all-day
    // events and spans: out and back, the same stored rows beside the events
    // and the same day and due lists over two years.
    void seriesComeBackEqual()
    {
        // The skipped and moved days must be days on which the series really falls: 夜班 starts on
        // Wednesday 2024-05-01, and 15 and 22 May are Wednesdays too. New samples belong at the
        // end, because the check of expected[5] below counts rows from the start.
        const QList<SeriesSample> samples{
            {QStringLiteral("周会"), 2, QStringLiteral("2024-01-01 09:00"), QStringLiteral("2024-01-01 10:00"), 15,
             QDate(2024, 6, 30), 0, false, {QDate(2024, 1, 15)}, {{QDate(2024, 1, 22), QStringLiteral("2024-01-23 10:00")}}},
            {QStringLiteral("吃药"), 1, QStringLiteral("2024-02-01 07:00"), QStringLiteral("2024-02-01 07:10"), 5,
             QDate(), 10, false, {QDate(2024, 2, 3)}, {}},
            {QStringLiteral("月底"), 3, QStringLiteral("2024-01-31 12:00"), QStringLiteral("2024-01-31 13:00"), 60,
             QDate(2024, 12, 31), 5, false, {}, {}},
            {QStringLiteral("植树节"), 4, QStringLiteral("2024-03-12 00:00"), QStringLiteral("2024-03-12 23:59"), 1440,
             QDate(), 0, true, {QDate(2025, 3, 12)}, {}},
            {QStringLiteral("出差"), 0, QStringLiteral("2024-04-01 00:00"), QStringLiteral("2024-04-03 23:59"), 1440,
             QDate(), 0, true, {}, {}},
            {QStringLiteral("夜班"), 2, QStringLiteral("2024-05-01 22:00"), QStringLiteral("2024-05-02 02:00"), 60,
             QDate(2025, 5, 1), 0, false, {QDate(2024, 5, 15)}, {{QDate(2024, 5, 22), QStringLiteral("2024-05-23 21:00")}}},
            {QStringLiteral("奶奶生日"), 6, QStringLiteral("2024-09-17 09:00"), QStringLiteral("2024-09-17 10:00"), 1440,
             QDate(2030, 1, 1), 0, false, {QDate(2025, 10, 6)}, {}},
            {QStringLiteral("初一上香"), 5, QStringLiteral("2024-02-10 08:00"), QStringLiteral("2024-02-10 08:30"), 30,
             QDate(), 12, false, {}, {{QDate(2024, 3, 10), QStringLiteral("2024-03-11 08:00")}}},
        };
        TestDb a;
        for (const SeriesSample &s : samples)
            storeSeries(a, s);
        QVERIFY(!seriesRowsOf(a).isEmpty());
        CIcsReport out;
        const QByteArray text = CIcsExporter::exportText(CEvtManageAccess::connection(*a.manager), out);
        QVERIFY(out.ok);
        // A skipped or changed occurrence is named by its original start, so both lines carry
        // 09:00, the time of the series, although the changed one now begins at 10:00 a day later.
        QVERIFY(text.contains("EXDATE;TZID=Asia/Shanghai:20240115T090000"));
        QVERIFY(text.contains("RECURRENCE-ID;TZID=Asia/Shanghai:20240122T090000"));
        // The last day counts in full: 30 June 23:59:59 in Shanghai, eight hours ahead of UTC, is
        // 15:59:59Z.
        QVERIFY(text.contains("UNTIL=20240630T155959Z"));
        QVERIFY(text.contains("COUNT=10"));
        QVERIFY(text.contains("DTSTART;VALUE=DATE:20240312"));
        // For whole days DTEND is the first day after the event, so 出差, which lasts through 3
        // April, ends on the 4th.
        QVERIFY(text.contains("DTEND;VALUE=DATE:20240404"));

        TestDb b;
        const CIcsReport in = CIcsImporter::importText(text, QStringLiteral("a.ics"), CEvtManageAccess::connection(*b.manager));
        QVERIFY2(in.ok, qPrintable(in.message));
        QVERIFY2(in.approximated.isEmpty() && in.refused.isEmpty(), qPrintable(in.toText()));
        QCOMPARE(rowsOf(b), rowsOf(a));
        // A file holds one of UNTIL and COUNT: 月底 ends by its count of 5
        // before its until day, and comes back with the count alone.
        QList<QStringList> expected = seriesRowsOf(a);
        // Rows 0 to 2 are 周会 (series, skip, move), rows 3 and 4 are 吃药 (series, skip), so row 5 is
        // the series row of event 3, 月底. This check fails first if the samples are reordered,
        // before the wrong row is changed; column 10 is untilDate.
        QCOMPARE(expected[5].mid(0, 3), (QStringList{QStringLiteral("3"), QString(), QStringLiteral("series")}));
        expected[5][10].clear();
        QCOMPARE(seriesRowsOf(b), expected);
        for (QDate d(2024, 1, 1); d <= QDate(2025, 12, 31); d = d.addDays(1)) {
            QCOMPARE(describe(b.manager->GetEvtListOfSelectedDateFromDB(d)), describe(a.manager->GetEvtListOfSelectedDateFromDB(d)));
            QCOMPARE(describe(b.manager->getNeedRemindEvtListFromDBOfCurDate(d)),
                     describe(a.manager->getNeedRemindEvtListFromDBOfCurDate(d)));
        }
    }

    // Random stores of every kind the store holds (all day or not, ends,
    // skipped and changed occurrences, empty and awkward texts) exported,
    // imported into an empty store and exported again: the same file, in
    // both forms, and nothing approximated or refused on the way.
    void randomStoresComeBackEqual_data()
    {
        // The form travels as an int and is cast back in the test. The column types here must
        // match those in QFETCH, or QtTest stops the test.
        QTest::addColumn<int>("form");
        QTest::addColumn<quint32>("seed");
        // Three seeds in two forms give six rows. The form plays no part in building the store, so
        // both rows of a seed test the same events.
        for (quint32 seed : {1u, 2u, 3u}) {
            QTest::newRow(qPrintable(QStringLiteral("lunar as dates, seed %1").arg(seed)))
                << int(CIcsMapping::Form::OtherCalendars) << seed;
            QTest::newRow(qPrintable(QStringLiteral("lunar as rule, seed %1").arg(seed)))
                << int(CIcsMapping::Form::Exact) << seed;
        }
    }
    void randomStoresComeBackEqual()
    {
        QFETCH(int, form);
        QFETCH(quint32, seed);
        // A fixed seed makes a failing row repeatable. Each draw moves the generator on, so
        // adding, removing or reordering one changes all the stores that follow from it.
        QRandomGenerator rnd(seed);
        const QStringList titles{QString(), QStringLiteral("生日"), QStringLiteral("a, b; c\\d"),
                                 QStringLiteral("It's \"quoted\""), QStringLiteral("第一行\n第二行"),
                                 QStringLiteral(" spaced ")};
        QList<int> leads{5, 15, 30, 60, 1440, 10, 0};
        if (CIcsMapping::leadIsStorable(CIcsMapping::kNoAlert))
            leads << CIcsMapping::kNoAlert;
        TestDb a;
        for (int n = 0; n < 60; ++n) {
            SeriesSample s;
            s.repeat = rnd.bounded(7);
            s.allDay = rnd.bounded(4) == 0;
            // Starts fall between 2020-01-01 and 2029-12-28, the last being 3649 days on.
            const QDate day = QDate(2020, 1, 1).addDays(rnd.bounded(3650));
            const QTime time = s.allDay ? QTime(0, 0) : QTime(rnd.bounded(24), rnd.bounded(60));
            const QDateTime start(day, time);
            // All-day events cover one to three days and end at 23:59 of the last. Others last 0
            // to 2999 minutes, so an event without length and one of nearly 50 hours can both
            // occur.
            const QDateTime end = s.allDay ? QDateTime(day.addDays(rnd.bounded(3)), QTime(23, 59))
                                           : start.addSecs(60 * rnd.bounded(3000));
            // Only about half of the titles get the number, so titles may repeat or stay empty.
            // The check below that there are fewer SUMMARY lines than events needs at least one
            // empty title.
            s.title = titles[rnd.bounded(titles.size())] + (rnd.bounded(2) ? QString::number(n) : QString());
            s.start = start.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
            s.end = end.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
            s.lead = leads[rnd.bounded(leads.size())];
            // count has no default value and the branch below sets it in one case only, so it must
            // be cleared here for the others.
            s.count = 0;
            if (s.repeat != 0) {
                // 1 ends the series by date, 30 to 2029 days after its start, and 2 by a count of
                // 2 to 31; 0 and 3 leave it open.
                const int ends = rnd.bounded(4);
                if (ends == 1)
                    s.until = day.addDays(30 + rnd.bounded(2000));
                else if (ends == 2)
                    s.count = 2 + rnd.bounded(30);
                // The rule supplies real repeat days to skip or move. It is built from kind, day
                // and time and knows nothing of the end, so days past until are dropped here, and
                // a series with a count gets no edits. Starting at least one day later each time
                // keeps the first occurrence and days already taken out of the draw.
                const CRepeatRule rule(s.repeat, day, time);
                for (QDate d = rule.firstDayFrom(day.addDays(1 + rnd.bounded(60))); d.isValid() && s.skipped.size() < 2;
                     d = rule.firstDayFrom(d.addDays(1 + rnd.bounded(90)))) {
                    if ((s.until.isValid() && d > s.until) || s.count > 0)
                        break;
                    s.skipped << d;
                }
                const QDate moved = rule.firstDayFrom(day.addDays(100));
                // One occurrence cannot be both skipped and moved. The draw stands behind the
                // cheaper conditions and is made only when they hold, so changing their order also
                // changes the later random values.
                if (!s.allDay && s.count == 0 && moved.isValid() && !s.skipped.contains(moved) && rnd.bounded(3) == 0
                    && (!s.until.isValid() || moved <= s.until))
                    s.moved << qMakePair(moved, QDateTime(moved, time).addSecs(3600).toString(QStringLiteral("yyyy-MM-dd hh:mm")));
            }
            storeSeries(a, s);
        }
        const auto f = CIcsMapping::Form(form);
        CIcsReport first;
        const QByteArray once = CIcsExporter::exportText(CEvtManageAccess::connection(*a.manager), first, f);
        QVERIFY(first.ok);
        QCOMPARE(first.added.size(), a.count());
        // libical takes every line of it, untitled events too
        QVERIFY(once.count("BEGIN:VEVENT") > once.count("SUMMARY:"));
        // libical does not reject a file for a bad line but marks it with an X-LIC-ERROR property.
        // A parsed component therefore proves little, and the text is written back and searched
        // for that mark.
        icalcomponent *parsed = icalparser_parse_string(once.constData());
        QVERIFY(parsed);
        // The _r form hands the buffer to the caller, so it is copied into a QByteArray and then
        // freed with libical's own function.
        char *back = icalcomponent_as_ical_string_r(parsed);
        const QByteArray reread(back);
        icalmemory_free_buffer(back);
        icalcomponent_free(parsed);
        QVERIFY2(!reread.contains("X-LIC-ERROR"), reread.mid(reread.indexOf("X-LIC-ERROR"), 200).constData());
        TestDb b;
        const CIcsReport in = CIcsImporter::importText(once, QStringLiteral("a.ics"), CEvtManageAccess::connection(*b.manager));
        QVERIFY2(in.ok, qPrintable(in.message));
        QVERIFY2(in.approximated.isEmpty() && in.refused.isEmpty(), qPrintable(in.toText()));
        CIcsReport second;
        const QByteArray twice = CIcsExporter::exportText(CEvtManageAccess::connection(*b.manager), second, f);
        // DTSTAMP tells when the file was made, not what an event is, so these lines are left out.
        // The rest must agree line by line, including the order of events and their UIDs.
        const auto withoutStamps = [](const QByteArray &text) {
            QList<QByteArray> out;
            for (const QByteArray &line : text.split('\n'))
                if (!line.startsWith("DTSTAMP:"))
                    out << line;
            return out;
        };
        QCOMPARE(withoutStamps(twice), withoutStamps(once));
        // Only the number of rows is compared: with repeated titles the order of rowsOf is not
        // certain, and the equal files already cover the content.
        QCOMPARE(rowsOf(b).size(), rowsOf(a).size());
    }

    void commandLineTool()
    {
        TestDb a;
        // These twenty are one-time and daily events only; a lunar one is added further down,
        // where the form of its rule matters.
        store(a, samples().mid(0, 20));
        const QString file = a.dir.filePath(QStringLiteral("out.ics"));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("REMINDER_DB_PATH"), a.path);
        // The tool is a process of its own, which the clock set in init does not reach, so it gets
        // the same moment through its environment.
        env.insert(QStringLiteral("REMINDER_NOW"), QStringLiteral("2024-01-01T06:00:00"));
        // The tool speaks the locale's language; these are its Chinese texts.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("zh_CN.UTF-8"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(REMINDER_ICS_TOOL), {QStringLiteral("export"), file});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("导出了 20 条提醒")));

        QTemporaryDir other;
        // No database exists at this path yet, so the import also has to create one.
        const QString otherDb = other.filePath(QStringLiteral("b.db"));
        env.insert(QStringLiteral("REMINDER_DB_PATH"), otherDb);
        // QProcess holds a copy of the environment, so a change to env takes effect only when it
        // is set again before the next start.
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(REMINDER_ICS_TOOL), {QStringLiteral("import"), file});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("添加了 20 条提醒")));
        QCOMPARE(rawRows(otherDb, QStringLiteral("select count(*) from evtListTable;")).first().first(),
                 QStringLiteral("20"));

        // bad input and bad use: a clear line and a failing status
        p.start(QStringLiteral(REMINDER_ICS_TOOL), {QStringLiteral("import"), a.path});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("iCalendar")));
        p.start(QStringLiteral(REMINDER_ICS_TOOL), {QStringLiteral("sync")});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 2);
        p.start(QStringLiteral(REMINDER_ICS_TOOL), {QStringLiteral("export"), QStringLiteral("--lunar"), QStringLiteral("moon"), file});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("--lunar dates")));
        // the lunar rule when asked for it, else their dates
        store(a, {samples().last()});
        for (const QString &form : {QStringLiteral("rule"), QStringLiteral("dates")}) {
            // Points the tool back at the first store, as env still names the one imported into.
            env.insert(QStringLiteral("REMINDER_DB_PATH"), a.path);
            p.setProcessEnvironment(env);
            // An export never replaces a file: the name is made free first.
            QFile::remove(file);
            p.start(QStringLiteral(REMINDER_ICS_TOOL), {QStringLiteral("export"), QStringLiteral("--lunar"), form, file});
            QVERIFY(p.waitForFinished(60000));
            QCOMPARE(p.exitCode(), 0);
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray text = f.readAll();
            // The leading line break matters: the private X-REMINDERCTRL-RRULE line ends in the
            // same words, and only the break tells a real RRULE from it. Each form must hold its
            // own line and not the other's.
            QCOMPARE(text.contains("\nRRULE:RSCALE=CHINESE"), form == QLatin1String("rule"));
            QCOMPARE(text.contains("X-REMINDERCTRL-RRULE:RSCALE=CHINESE"), form == QLatin1String("dates"));
        }
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The moc file is included after it
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TstIcsRoundTrip)
#include "tst_icsroundtrip.moc"
