/*
 * Tests how a reminder event moves between a CEvent and the text cells of evtListTable, in both
 * directions. Most decoding tests build a full list of column texts, change a few cells, insert
 * the row through TestDb, select it by id and compare what the CEvent getters return. The writing
 * tests go the other way and compare CEvtRecord::columnTexts with expected texts, while the store
 * tests save through the manager and read back through its day list. The last tests cover the
 * table's layout, reopening, a folder that cannot be opened and the choice of database path. Slots
 * named with _data supply the rows for the slot of the same name.
 */
#include "CClock.h"
#include "CEvent.h"
#include "CEvtManage.h"
#include "CEvtStore.h"
#include "CEvtRecord.h"
#include "LocalZone.h"
#include "TestDb.h"

#include <string>
#include <QtTest>

#include <clocale>
#include <ctime>
#include <limits>

// Rows are written here with hand-made texts, so the decoder is checked
// against the stored form rather than against its own writer.
class TestEvtCodec : public QObject
{
    Q_OBJECT

    static QStringList row(const QString &title, const QString &content)
    {
        // title content remindDate remindTime startDate startTime isTriggered isOverdue
        // remindMins repeatSet triggeredDate againRemindDate againRemindTime weekNum
        // eventType endDate endTime
        return {title, content, "20240314", "100000", "20240315", "100000", "1", "0",
                "4", "2", "20240313", "20240314", "103000", "5", "3", "20240315", "113059"};
    }

    // The one row the condition selects, decoded; null unless exactly one.
    static CEvent *decodeOnly(TestDb &db, const QString &where)
    {
        // The condition is pasted into the SQL as it stands, so callers pass finished SQL such as
        // "id = 7".
        auto rows = db.decoded(QStringLiteral("select * from evtListTable where %1;").arg(where));
        // release() hands the event over to the caller, which wraps it in its own unique_ptr.
        // Declare that pointer after the TestDb: the event is a child of db.manager, so it has to
        // be deleted first, or the manager would delete it and the pointer would delete it again.
        return rows.size() == 1 ? rows.front().release() : nullptr;
    }

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("content");
        QTest::newRow("ascii") << "Dentist" << "bring the card";
        QTest::newRow("chinese") << "看牙医" << "带上医保卡，别迟到";
        // These characters take two UTF-16 units in a QString and four bytes in UTF-8, so a
        // conversion that handles units one by one would spoil them.
        QTest::newRow("outside the BMP") << "生日 🎂𠀀" << "🎉 party 𝄞";
        // A single quote ends an SQL literal unless it is doubled, and %1 or %2 would be replaced
        // if the text passed through a further QString::arg call. Both have to come back
        // unchanged.
        QTest::newRow("quotes and percent") << "it's 100%1 'done'" << "%2%100 ''";
        // QString compares null and empty as equal, so this row accepts either form.
        QTest::newRow("empty") << "" << "";
    }

    void roundTrip()
    {
        QFETCH(QString, title);
        QFETCH(QString, content);
        TestDb db;
        const int id = db.insertRow(row(title, content));
        QVERIFY(id > 0);

        std::unique_ptr<CEvent> e(decodeOnly(db, QStringLiteral("id = %1").arg(id)));
        // QVERIFY returns from the slot when it fails, so the lines below never use a null event.
        QVERIFY(e);
        QCOMPARE(e->parent(), db.manager.get());
        QCOMPARE(e->getIndexOfEvtInDB(), id);
        QCOMPARE(e->getEvtTitle(), title);
        QCOMPARE(e->getEvtContent(), content);
        QCOMPARE(e->getRemindDateTime(), QDateTime(QDate(2024, 3, 14), QTime(10, 0, 0)));
        QCOMPARE(e->getStartDateTime(), QDateTime(QDate(2024, 3, 15), QTime(10, 0, 0)));
        QCOMPARE(e->getRemindAgainDateTime(), QDateTime(QDate(2024, 3, 14), QTime(10, 30, 0)));
        QCOMPARE(e->getEndDateTime(), QDateTime(QDate(2024, 3, 15), QTime(11, 30, 59)));
        QVERIFY(e->getIsTriggered());
        QVERIFY(!e->getIsOverdue());
        // The row stores code 4, which stands for 1440 minutes. Its remind and start columns are
        // also exactly one day apart, so this check alone does not show which of the two was used;
        // otherAlertMinutesReadBack separates them.
        QCOMPARE(e->getAlartMinsBeforeEvt(), 1440);
        QCOMPARE(e->getRepeatSet(), 2);
        QCOMPARE(e->getTriggeredDateOfRepeatEvt(), QDate(2024, 3, 13));
        QCOMPARE(e->getEventType(), 3);
        // None of the row's columns feeds this date, so it stays null after decoding.
        QVERIFY(e->getStartDateOfRepeatEvt().isNull());
    }

    void writtenFormsMatchTheTable()
    {
        CEvent e;
        e.setEvtTitle(QStringLiteral("t"));
        e.setStartDateTime(QDateTime(QDate(2024, 3, 17), QTime(7, 5, 9))); // a Sunday
        e.setRemindDateTime(QDateTime(QDate(2024, 3, 16), QTime(7, 5, 9)));
        e.setRemindAgainDateTime(e.getRemindDateTime());
        // An invalid end has to be written as two empty texts, the last two entries of the
        // expected list.
        e.setEndDateTime(QDateTime());
        e.setAlartMinsBeforeEvt(1440);
        e.setRepeatSet(4);
        e.setIsOverdue(true);
        e.setEventType(12);
        e.setTriggeredDateOfRepeatEvt(QDate(2024, 3, 15));
        // The list follows the table's column order without id. Dates are yyyyMMdd and times
        // hhmmss with leading zeros, so 7:05:09 becomes 070509. The 7 near the end is the week day
        // of the start, a Sunday, and not of the remind date, a Saturday.
        const QStringList expected = {"t", "", "20240316", "070509", "20240317", "070509", "0", "1",
                                      "4", "4", "20240315", "20240316", "070509", "7", "12", "", ""};
        QCOMPARE(CEvtRecord::columnTexts(e), expected);

        e.setStartDateTime(QDateTime(QDate(2024, 3, 18), QTime(7, 5, 9))); // a Monday
        // The CEvtRecord column numbers count id as column 0, while a text list begins at title. A
        // column's text is therefore at its number minus one, here and wherever the tests index
        // such a list.
        QCOMPARE(CEvtRecord::columnTexts(e).at(CEvtRecord::WeekNum - 1), QStringLiteral("1"));
        e.setAlartMinsBeforeEvt(7); // no code of its own: reads back as no alert minutes
        // This looks at the code alone, without the remind and start columns, so 0 is all it can
        // give. A whole row does better, because the decoder then works the minutes out from those
        // columns.
        QCOMPARE(CEvtRecord::minutesOfCode(CEvtRecord::columnTexts(e).at(CEvtRecord::RemindMins - 1).toInt()), 0);
    }

    void badCells_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        // 7 is a well-formed number but not a known code, so this row tests the fallback and not
        // the number parser.
        QTest::newRow("remindMins 7") << int(CEvtRecord::RemindMins) << "7";
        QTest::newRow("isTriggered true") << int(CEvtRecord::IsTriggered) << "true";
        QTest::newRow("startDate junk") << int(CEvtRecord::StartDate) << "2024-3-15";
        QTest::newRow("startDate short") << int(CEvtRecord::StartDate) << "2024031";
        // Eight digits pass any check of length and digits; only a check of the calendar refuses
        // month 13.
        QTest::newRow("startDate month 13") << int(CEvtRecord::StartDate) << "20241315";
        QTest::newRow("startTime junk") << int(CEvtRecord::StartTime) << "25aa00";
        QTest::newRow("repeatSet junk") << int(CEvtRecord::RepeatSet) << "two";
        QTest::newRow("triggeredDate empty") << int(CEvtRecord::TriggeredDate) << "";
    }

    // Spoils one cell of a good row and checks that only the matching property falls back. The
    // event must still be decoded, and the title check at the end shows that its neighbours are
    // kept.
    void badCells()
    {
        QFETCH(int, column);
        QFETCH(QString, text);
        TestDb db;
        QStringList texts = row(QStringLiteral("t"), QStringLiteral("c"));
        texts[column - 1] = text;
        const int id = db.insertRow(texts);
        std::unique_ptr<CEvent> e(decodeOnly(db, QStringLiteral("id = %1").arg(id)));
        QVERIFY(e);
        // A column added to the data needs its own case here, since without one only the title is
        // compared.
        switch (column) {
        // No code of the five: the day from remind (14th 10:00) to start (15th 10:00).
        case CEvtRecord::RemindMins: QCOMPARE(e->getAlartMinsBeforeEvt(), 1440); break;
        case CEvtRecord::IsTriggered: QVERIFY(!e->getIsTriggered()); break;
        // One bad half has to make the whole start invalid. This does not follow from Qt: a
        // QDateTime built from a valid date and an invalid time takes midnight, so "25aa00" could
        // otherwise pass as the 15th at 00:00.
        case CEvtRecord::StartDate:
        case CEvtRecord::StartTime: QVERIFY(!e->getStartDateTime().isValid()); break;
        case CEvtRecord::RepeatSet: QCOMPARE(e->getRepeatSet(), 0); break;
        case CEvtRecord::TriggeredDate: QVERIFY(!e->getTriggeredDateOfRepeatEvt().isValid()); break;
        }
        QCOMPARE(e->getEvtTitle(), QStringLiteral("t"));
    }

    // Number cells: the stored decimal form, and what else a cell may hold.
    void numberCells_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("zero") << QByteArray("0") << 0;
        QTest::newRow("code -1") << QByteArray("-1") << -1;
        QTest::newRow("id") << QByteArray("123456789") << 123456789;
        QTest::newRow("leading zeros") << QByteArray("007") << 7;
        QTest::newRow("ten digits") << QByteArray("2147483647") << 2147483647;
        // The magnitude 2147483648 does not fit a positive int, so the sign has to be taken into
        // account before the range is judged. The next row has the same digits without the minus
        // and is refused.
        QTest::newRow("least int") << QByteArray("-2147483648") << std::numeric_limits<int>::min();
        QTest::newRow("too large") << QByteArray("2147483648") << 0;
        // Twenty nines exceed even an unsigned 64-bit number, so a range check made only after all
        // digits are added up would come too late.
        QTest::newRow("far too large") << QByteArray("99999999999999999999") << 0;
        QTest::newRow("blanks around") << QByteArray(" 3\t") << 3;
        QTest::newRow("plus sign") << QByteArray("+3") << 3;
        QTest::newRow("minus alone") << QByteArray("-") << 0;
        // A refused cell gives 0, the same as a stored "0", and the result cannot tell them apart.
        // For remindMins that means code 0, as nullCellsDecodeAsEmpty shows.
        QTest::newRow("empty") << QByteArray("") << 0;
        QTest::newRow("trailing letter") << QByteArray("3x") << 0;
        QTest::newRow("inner blank") << QByteArray("1 2") << 0;
        QTest::newRow("decimal point") << QByteArray("1.5") << 0;
        QTest::newRow("two signs") << QByteArray("--1") << 0;
    }

    void numberCells()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, value);
        // The cell is the platform's result table: reading it leaves it as it was.
        std::string cell(text.constData());
        // For the empty text &cell[0] points at the string's terminating zero, so the parser still
        // gets a valid C string.
        QCOMPARE(CEvtRecord::parseInt(&cell[0]), value);
        QCOMPARE(QByteArray(cell.c_str()), text);
    }

    // Minutes the editor offers no code for are stored as code -1; they read
    // back from the remind and start columns, so nothing the user set is lost.
    void otherAlertMinutesReadBack_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("remindDate");
        QTest::addColumn<QString>("remindTime");
        QTest::addColumn<int>("minutes");
        // start: 15 March 2024 10:00:00
        QTest::newRow("10 minutes") << "-1" << "20240315" << "095000" << 10;
        QTest::newRow("45 minutes") << "-1" << "20240315" << "091500" << 45;
        // From the 13th 10:00 to the 15th 10:00 is 2 * 1440 = 2880 minutes.
        QTest::newRow("two days") << "-1" << "20240313" << "100000" << 2880;
        QTest::newRow("at the start") << "-1" << "20240315" << "100000" << 0;
        // 09:49:30 to 10:00:00 is ten and a half minutes; the half is cut off, not rounded up.
        QTest::newRow("seconds dropped") << "-1" << "20240315" << "094930" << 10;
        // One minute to midnight on 29 February, a leap day, then 14 whole days to 15 March 00:00,
        // then 600 minutes to 10:00: 20761 in all.
        QTest::newRow("across a month") << "-1" << "20240229" << "235900" << 1 + 14 * 1440 + 600;
        // The difference would be -10. It has to become 0, because negative values are not leads
        // and could be mistaken for a marker such as NO_ALERT.
        QTest::newRow("remind after start") << "-1" << "20240315" << "101000" << 0;
        QTest::newRow("remind unreadable") << "-1" << "2024-3-15" << "095000" << 0;
        QTest::newRow("code 5") << "5" << "20240315" << "094000" << 20;
        // A known code is taken as it is: the columns are 10 minutes apart here, yet code 3 gives
        // 60.
        QTest::newRow("code 3 wins over the columns") << "3" << "20240315" << "095000" << 60;
        QTest::newRow("code 0 wins over the columns") << "0" << "20240315" << "091500" << 5;
        // The columns alone would give 0, an alert at the start; code -2 is what marks the event
        // as having none.
        QTest::newRow("no alert") << "-2" << "20240315" << "100000" << int(CEvent::NO_ALERT);
        QTest::newRow("no alert, whatever the columns") << "-2" << "20240315" << "095000" << int(CEvent::NO_ALERT);
        QTest::newRow("code -3 read from the columns") << "-3" << "20240315" << "095000" << 10;
    }

    void otherAlertMinutesReadBack()
    {
        QFETCH(QString, code);
        QFETCH(QString, remindDate);
        QFETCH(QString, remindTime);
        QFETCH(int, minutes);
        TestDb db;
        QStringList texts = row(QStringLiteral("t"), QStringLiteral("c"));
        texts[CEvtRecord::RemindMins - 1] = code;
        texts[CEvtRecord::RemindDate - 1] = remindDate;
        texts[CEvtRecord::RemindTime - 1] = remindTime;
        const int id = db.insertRow(texts);
        std::unique_ptr<CEvent> e(decodeOnly(db, QStringLiteral("id = %1").arg(id)));
        QVERIFY(e);
        QCOMPARE(e->getAlartMinsBeforeEvt(), minutes);
    }

    // The decoder keeps each moment's stored date and time and the event
    // builds the local date-time when asked: in a zone that changes its
    // clocks, what reads back must be what a local date-time built from
    // the row's texts is, gap and overlap included, and the texts written
    // again must be the ones read.
    void momentsReadBackInASummerTimeZone_data()
    {
        QTest::addColumn<QString>("remindDate");
        QTest::addColumn<QString>("remindTime");
        QTest::addColumn<QString>("startDate");
        QTest::addColumn<QString>("startTime");
        QTest::addColumn<QString>("againDate");
        QTest::addColumn<QString>("againTime");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("remindUtc"); // empty: no valid local date-time
        QTest::addColumn<QString>("againUtc");
        QTest::addColumn<int>("minutes");
        // Berlin is one hour ahead of UTC in winter and two in summer, hence 10:00 is 09:00Z here
        // and 08:00Z in the July row.
        QTest::newRow("winter") << "20240314" << "100000" << "20240314" << "100500" << "20240314" << "100000"
                                << "0" << "2024-03-14T09:00:00Z" << "2024-03-14T09:00:00Z" << 5;
        QTest::newRow("summer, snoozed") << "20240701" << "100000" << "20240701" << "101500" << "20240701"
                                         << "103000" << "1" << "2024-07-01T08:00:00Z" << "2024-07-01T08:30:00Z"
                                         << 15;
        // On this day the clocks jump from 02:00 to 03:00, so 02:30 does not exist and no valid
        // date-time can be built. The lead is still 5 because it comes from code 0 and not from
        // the two moments.
        QTest::newRow("remind in the spring gap") << "20240331" << "023000" << "20240331" << "033500" << "20240331"
                                                  << "023000" << "0" << "" << "" << 5;
        // The remind time lies just before the jump and is valid, while the start at 02:00 and the
        // snoozed time at 02:10 both fall into the gap.
        QTest::newRow("snoozed into the spring gap") << "20240331" << "015500" << "20240331" << "020000"
                                                     << "20240331" << "021000" << "0" << "2024-03-31T00:55:00Z"
                                                     << "" << 5;
        // 02:30 comes twice: the C library may name either instant, and
        // which one can hang on the conversions made before.
        QTest::newRow("remind in the autumn overlap") << "20241027" << "023000" << "20241027" << "023500"
                                                      << "20241027" << "023000" << "0"
                                                      << "2024-10-27T00:30:00Z|2024-10-27T01:30:00Z"
                                                      << "2024-10-27T00:30:00Z|2024-10-27T01:30:00Z" << 5;
        // The lead is elapsed time, not the difference of the clock faces: 01:00 is 00:00Z and
        // 04:00 is 02:00Z, so 120 minutes although the clocks show three hours.
        QTest::newRow("other minutes over the spring change") << "20240331" << "010000" << "20240331" << "040000"
                                                              << "20240331" << "010000" << "-1"
                                                              << "2024-03-31T00:00:00Z" << "2024-03-31T00:00:00Z"
                                                              << 120;
        // The reverse case: 01:00 is 23:00Z of the day before and 04:00 is 03:00Z, which makes 240
        // minutes.
        QTest::newRow("other minutes over the autumn change") << "20241027" << "010000" << "20241027" << "040000"
                                                              << "20241027" << "010000" << "-1"
                                                              << "2024-10-26T23:00:00Z" << "2024-10-26T23:00:00Z"
                                                              << 240;
    }

    void momentsReadBackInASummerTimeZone()
    {
        QFETCH(QString, remindDate);
        QFETCH(QString, remindTime);
        QFETCH(QString, startDate);
        QFETCH(QString, startTime);
        QFETCH(QString, againDate);
        QFETCH(QString, againTime);
        QFETCH(QString, code);
        QFETCH(QString, remindUtc);
        QFETCH(QString, againUtc);
        QFETCH(int, minutes);
        // The expected UTC texts hold only for this zone, so it is set before the row is decoded
        // and stays in scope until the last comparison.
        const LocalZone zone("Europe/Berlin");

        TestDb db;
        QStringList texts = row(QStringLiteral("t"), QStringLiteral("c"));
        texts[CEvtRecord::RemindDate - 1] = remindDate;
        texts[CEvtRecord::RemindTime - 1] = remindTime;
        texts[CEvtRecord::StartDate - 1] = startDate;
        texts[CEvtRecord::StartTime - 1] = startTime;
        texts[CEvtRecord::AgainRemindDate - 1] = againDate;
        texts[CEvtRecord::AgainRemindTime - 1] = againTime;
        texts[CEvtRecord::RemindMins - 1] = code;
        // The data has no end columns, so the end copies the start and goes through the same gap
        // or overlap.
        texts[CEvtRecord::EndDate - 1] = startDate;
        texts[CEvtRecord::EndTime - 1] = startTime;
        const int id = db.insertRow(texts);
        std::unique_ptr<CEvent> e(decodeOnly(db, QStringLiteral("id = %1").arg(id)));
        QVERIFY(e);

        auto local = [](const QString &date, const QString &time) {
            return QDateTime(QDate::fromString(date, QStringLiteral("yyyyMMdd")),
                             QTime::fromString(time, QStringLiteral("hhmmss")), Qt::LocalTime);
        };
        // A wall time that names two instants is compared as a wall time.
        const bool twoInstants = remindUtc.contains(QLatin1Char('|'));
        // Two invalid date-times count as the same if their date and time parts agree. Epoch
        // values are compared only for a valid moment with a single meaning.
        auto same = [&](const QDateTime &got, const QDateTime &want) {
            return got.isValid() == want.isValid() && got.date() == want.date() && got.time() == want.time()
                   && got.timeSpec() == Qt::LocalTime
                   && (!want.isValid() || twoInstants || got.toMSecsSinceEpoch() == want.toMSecsSinceEpoch());
        };
        // If the moment matches one of the alternatives separated by '|', the whole expected text
        // is returned so that QCOMPARE succeeds; otherwise the actual UTC text is returned and
        // appears in the failure message. An invalid moment gives an empty text, which matches
        // only an empty expectation.
        auto utcOf = [](const QDateTime &moment, const QString &expected) {
            const QString text = moment.isValid() ? moment.toUTC().toString(Qt::ISODate) : QString();
            return expected.split(QLatin1Char('|')).contains(text) ? expected : text;
        };
        // The plain parts first: they must not depend on a date-time built.
        QCOMPARE(CEvtRecord::dateText(e->remindDate()), remindDate);
        QCOMPARE(CEvtRecord::timeText(e->remindTime()), remindTime);
        QCOMPARE(CEvtRecord::dateText(e->againDate()), againDate);
        QCOMPARE(CEvtRecord::timeText(e->againTime()), againTime);
        QCOMPARE(CEvtRecord::dateText(e->startDate()), startDate);
        QCOMPARE(CEvtRecord::timeText(e->startTime()), startTime);

        QVERIFY(same(e->getRemindDateTime(), local(remindDate, remindTime)));
        QVERIFY(same(e->getRemindAgainDateTime(), local(againDate, againTime)));
        QVERIFY(same(e->getStartDateTime(), local(startDate, startTime)));
        QVERIFY(same(e->getEndDateTime(), local(startDate, startTime)));
        QCOMPARE(utcOf(e->getRemindDateTime(), remindUtc), remindUtc);
        QCOMPARE(utcOf(e->getRemindAgainDateTime(), againUtc), againUtc);
        QCOMPARE(e->getAlartMinsBeforeEvt(), minutes);
        // Written again, the row keeps its texts, gap or not.
        const QStringList written = CEvtRecord::columnTexts(*e);
        // Saving must neither move 023000 to 033000 nor blank it, even though the event has no
        // valid date-time for it. Otherwise merely rewriting a row would change the user's times.
        for (const int c : {CEvtRecord::RemindDate, CEvtRecord::RemindTime, CEvtRecord::StartDate,
                            CEvtRecord::StartTime, CEvtRecord::AgainRemindDate, CEvtRecord::AgainRemindTime,
                            CEvtRecord::EndDate, CEvtRecord::EndTime})
            QCOMPARE(written.at(c - 1), texts.at(c - 1));
    }

    // The whole road: saved through the manager with 10 minutes, stored as
    // code -1, read back as 10 by the day list.
    void tenMinutesSurviveTheStore()
    {
        TestDb db;
        CEvent e;
        e.setEvtTitle(QStringLiteral("tea"));
        e.setStartDateTime(QDateTime(QDate(2024, 3, 15), QTime(16, 0)));
        e.setEndDateTime(QDateTime(QDate(2024, 3, 15), QTime(16, 30)));
        e.setRemindDateTime(QDateTime(QDate(2024, 3, 15), QTime(15, 50)));
        e.setRemindAgainDateTime(e.getRemindDateTime());
        e.setAlartMinsBeforeEvt(10);
        QVERIFY(db.manager->addEvtInToDB(&e));
        QCOMPARE(db.firstCells(QStringLiteral("select remindMins from evtListTable;")), QStringList{"-1"});
        const QList<QObject *> day = db.manager->GetEvtListOfSelectedDateFromDB(QDate(2024, 3, 15));
        // The size is checked first because first() must not be called on an empty list.
        QCOMPARE(day.size(), 1);
        QCOMPARE(qobject_cast<CEvent *>(day.first())->getAlartMinsBeforeEvt(), 10);
    }

    // The leads 准时 and 不提醒 as the event page saves them: stored code,
    // remind columns, and the lead the day list reads back.
    void leadsAtTheStartAndNoneSurviveTheStore_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("remindTime");
        // Zero minutes has no code of its own, so it is stored as -1 and comes back as the
        // difference of equal remind and start times.
        QTest::newRow("at the start") << 0 << "-1" << "160000";
        // The remind time is the same as in the row above; only the code -2 keeps the two choices
        // apart.
        QTest::newRow("no alert") << int(CEvent::NO_ALERT) << "-2" << "160000";
        QTest::newRow("five minutes") << 5 << "0" << "155500";
        QTest::newRow("ten minutes") << 10 << "-1" << "155000";
    }

    void leadsAtTheStartAndNoneSurviveTheStore()
    {
        QFETCH(int, minutes);
        QFETCH(QString, code);
        QFETCH(QString, remindTime);
        // Fixes the current time seven hours before the start, so the result does not depend on
        // the day the test is run.
        CClock::setNow(QDateTime(QDate(2024, 3, 15), QTime(9, 0)));
        TestDb db;
        CEvent e;
        // saveEvent gets no remind time; it has to derive it from the start and the lead, for
        // example 16:00 less 5 minutes gives 155500.
        e.saveEvent(QStringLiteral("2024-03-15 16:00 2024-03-15 16:30 0 0"), minutes, QStringLiteral("tea"), QString());
        QVERIFY(db.manager->addEvtInToDB(&e));
        CClock::reset();
        QCOMPARE(db.firstCells(QStringLiteral("select remindMins from evtListTable;")), QStringList{code});
        // In SQL || joins texts, so date and time come back as one cell such as 20240315155500.
        QCOMPARE(db.firstCells(QStringLiteral("select remindDate || remindTime from evtListTable;")),
                 QStringList{QStringLiteral("20240315") + remindTime});
        const QList<QObject *> day = db.manager->GetEvtListOfSelectedDateFromDB(QDate(2024, 3, 15));
        QCOMPARE(day.size(), 1);
        QCOMPARE(qobject_cast<CEvent *>(day.first())->getAlartMinsBeforeEvt(), minutes);
    }

    void nullCellsDecodeAsEmpty()
    {
        TestDb db;
        // SQLite gives an INTEGER PRIMARY KEY the next free number when NULL is inserted, so the
        // row gets an id while its other cells stay NULL. It is the only row, so the condition
        // "1", which is always true, selects exactly it.
        QVERIFY(db.exec(QStringLiteral("insert into evtListTable (id) values (NULL);")));
        std::unique_ptr<CEvent> e(decodeOnly(db, QStringLiteral("1")));
        QVERIFY(e);
        QVERIFY(e->getEvtTitle().isEmpty());
        QVERIFY(!e->getStartDateTime().isValid());
        QCOMPARE(e->getAlartMinsBeforeEvt(), 5); // no number reads as code 0
    }

    void tableCreation()
    {
        TestDb db;
        const auto cols = db.query(QStringLiteral("select name, type, pk from pragma_table_info('evtListTable');"));
        // The order matters as much as the names, since rows are written and read by position.
        // TEXT matters too: a column with INTEGER affinity would turn 070509 into 70509.
        const QStringList names = {"id", "title", "content", "remindDate", "remindTime", "startDate",
                                   "startTime", "isTriggered", "isOverdue", "remindMins", "repeatSet",
                                   "triggeredDate", "againRemindDate", "againRemindTime", "weekNum",
                                   "eventType", "endDate", "endTime"};
        QCOMPARE(cols.size(), names.size());
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(cols[i][0], names[i]);
            QCOMPARE(cols[i][1], i == 0 ? QStringLiteral("INTEGER") : QStringLiteral("TEXT"));
            QCOMPARE(cols[i][2], i == 0 ? QStringLiteral("1") : QStringLiteral("0"));
        }

        // Opening again keeps the table and its rows.
        QVERIFY(db.insertRow(row(QStringLiteral("kept"), QString())) > 0);
        // This manager opens the database while the one inside db is still alive. The final count
        // shows that neither call recreated the table or dropped the row inserted before.
        CEvtManage second;
        QVERIFY(second.creatEvtTableIfNoHave());
        QVERIFY(second.creatEvtTableIfNoHave()); // a second call reopens, no leak, no loss
        QCOMPARE(db.count(), 1);
    }

    void missingFolderFailsWithOneLine()
    {
        const QString path = QStringLiteral("/nonexistent-reminder-folder/reminder.db");
        qputenv("REMINDER_DB_PATH", path.toUtf8());
        CEvtManage m;
        // The expected message has to be registered before the call that prints it. It must match
        // exactly, and the test fails if it never arrives.
        QTest::ignoreMessage(QtDebugMsg,
                             "CEvtManage::creatEvtTableIfNoHave()-->>open db false: /nonexistent-reminder-folder/reminder.db");
        QVERIFY(!m.creatEvtTableIfNoHave());
        // After a failed open, printing must still return normally with this one line and not use
        // an unopened database.
        QTest::ignoreMessage(QtDebugMsg, "CEvtManage::printAllEvtInDB()-->>read from db false");
        m.printAllEvtInDB();
        // The variable belongs to the whole process, so it is removed here to keep the bad path
        // from the slots that run later.
        qunsetenv("REMINDER_DB_PATH");
    }

    void defaultPath()
    {
        qunsetenv("REMINDER_DB_PATH");
        QCOMPARE(CEvtStore::databasePath(), QStringLiteral("/var/database/reminder.db"));
        qputenv("REMINDER_DB_PATH", "/tmp/elsewhere.db");
        // The path changes between two calls in the same process, so databasePath() has to read
        // the variable on each call and must not keep the first answer.
        QCOMPARE(CEvtStore::databasePath(), QStringLiteral("/tmp/elsewhere.db"));
        qunsetenv("REMINDER_DB_PATH");
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestEvtCodec)
#include "tst_evtcodec.moc"
