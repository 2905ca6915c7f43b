// iCalendar files as an attacker or a careless user hands them over: an
// export writes only a new file of its own (never through a link, never
// over a file, never into a folder that leads out of the offered ones, a
// full or read-only stick said as such), every expansion of a file's rules
// is bounded before it starts, and the pages' import runs off the GUI
// thread, reports its progress and writes nothing when cancelled.
#include "CClock.h"
#include "CEvtManageAccess.h"
#include "CIcsImporter.h"
#include "TestDb.h"

#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <libical/ical.h>
#include <sys/mount.h>

namespace {

// The UID doubles as the summary. extra must be whole lines that each end in CRLF, because
// END:VEVENT is appended straight after it. Two calls with the same uid, one of them with a
// RECURRENCE-ID in extra, describe one series and a changed occurrence of it.
QByteArray vevent(const QByteArray &uid, const QByteArray &start, const QByteArray &extra = QByteArray(),
                  const QByteArray &zone = "Asia/Shanghai")
{
    // The start is a local time without a trailing Z, so the TZID parameter decides the instant.
    // zone must match the TZID of a VTIMEZONE in the same text when the test brings its own.
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20240101T000000Z\r\nSUMMARY:" + uid + "\r\nDTSTART;TZID=" + zone
           + ":" + start + "\r\n" + extra + "END:VEVENT\r\n";
}

// body is one or more complete components run together, zones and events alike, each already
// closed by its own END line.
QByteArray calendar(const QByteArray &body)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//test//EN\r\n" + body + "END:VCALENDAR\r\n";
}

QByteArray zone(const QByteArray &tzid, const QByteArray &observances)
{
    return "BEGIN:VTIMEZONE\r\nTZID:" + tzid + "\r\n" + observances + "END:VTIMEZONE\r\n";
}

// With the default offsets from and to are equal, so such an observance changes nothing on the
// clock and a test that uses it is only about how often its rule recurs.
QByteArray observance(const QByteArray &kind, const QByteArray &start, const QByteArray &rule,
                      const QByteArray &from = "+0800", const QByteArray &to = "+0800")
{
    // An empty rule leaves out the whole RRULE line, since a line with no value after the colon
    // would be malformed. DTSTART has no TZID here: inside a VTIMEZONE it is local time by
    // definition.
    return "BEGIN:" + kind + "\r\nDTSTART:" + start + "\r\n" + (rule.isEmpty() ? QByteArray() : "RRULE:" + rule + "\r\n")
           + "TZOFFSETFROM:" + from + "\r\nTZOFFSETTO:" + to + "\r\nEND:" + kind + "\r\n";
}

// The zone bomb as it was found: a second-by-second rule in a VTIMEZONE.
QByteArray zoneBomb()
{
    return calendar(zone("Bomb", observance("STANDARD", "19700101T000000", "FREQ=SECONDLY"))
                    + vevent("bomb", "20240101T090000", QByteArray(), "Bomb"));
}

// Events lie one day apart from 2030-01-01 at nine, so e0 starts on 20300101 and e31 on 20300201.
// Each has a UID of its own, which keeps them separate events and not changes to one series. A
// rule, if given, is repeated in each of them.
QByteArray manyEvents(int n, const QByteArray &rule = QByteArray())
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += vevent("e" + QByteArray::number(i),
                      QDate(2030, 1, 1).addDays(i).toString(QStringLiteral("yyyyMMdd")).toLatin1() + "T090000",
                      rule.isEmpty() ? QByteArray() : "RRULE:" + rule + "\r\n");
    return out;
}

// libical's own description of a zone, as its zone database gives it.
QByteArray builtinZone(const char *name)
{
    // The zone and its component belong to libical and are not freed here. An unknown name gives
    // an empty array.
    icaltimezone *z = icaltimezone_get_builtin_timezone(name);
    icalcomponent *c = z ? icaltimezone_get_component(z) : nullptr;
    if (!c)
        return QByteArray();
    // The _r variant hands over a buffer that the caller owns. It has to be copied into the
    // QByteArray before it is freed, and freed through libical's own function.
    char *text = icalcomponent_as_ical_string_r(c);
    QByteArray out(text);
    icalmemory_free_buffer(text);
    return out;
}

// Two snapshots are equal only if every event row and the set of tables and indexes are the same,
// so a leftover helper table shows as well as a changed event. Both queries are ordered, or equal
// databases could compare unequal. The contents of other tables are not looked at.
QList<QStringList> snapshot(const TestDb &db)
{
    QList<QStringList> all = db.query(QStringLiteral("select * from evtListTable order by id;"));
    all += db.query(QStringLiteral("select type, name from sqlite_master order by name;"));
    return all;
}

// The event database is still one, not text written through a link.
bool stillADatabase(const TestDb &db)
{
    // An unreadable file yields an empty array, which fails the header test, so the answer is then
    // false. The header literal includes its closing zero byte, 16 bytes in all. The count must be
    // exactly 1, so a caller has to insert one event, no more, before it asks.
    QFile f(db.path);
    const QByteArray all = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    return all.startsWith(QByteArrayLiteral("SQLite format 3\0")) && !all.contains("BEGIN:VCALENDAR") && db.count() == 1;
}

QByteArray contentOf(const QString &path)
{
    // The placeholder keeps a file that cannot be opened apart from one that is there but empty.
    // It also never starts with BEGIN:VCALENDAR, so such checks fail as they should.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

bool writeFile(const QString &path, const QByteArray &data)
{
    // An existing file is truncated first. The result is returned instead of checked here, so that
    // the calling test can wrap it in QVERIFY and stop at its own line.
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// A small file system of its own on a folder, for a full or read-only
// stick; unmounted when the test ends.
struct Mounted {
    // The mount point, kept for the later remount and for the unmount in the destructor.
    QString at;
    // Result of the latest mount call. It can turn false on a failed remount while the file system
    // is still mounted, which is why mounted is kept separately.
    bool ok = false;
    // Set once by the constructor and read by the destructor, so a folder that was never mounted
    // is not unmounted.
    bool mounted = false;
    Mounted(const QString &folder, const char *options) : at(folder)
    {
        // Mounting needs privileges that an ordinary test run often lacks. Failure is only
        // recorded, and the test decides whether to skip.
        ok = mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options) == 0;
    }
    void remountReadOnly()
    {
        // MS_REMOUNT changes the flags of the mount that is already there, so files written before
        // stay in place. A fresh mount would hide them under an empty file system.
        ok = ::mount("tmpfs", QFile::encodeName(at).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    ~Mounted()
    {
        // MNT_DETACH takes the mount out of the tree at once even if something still holds a file
        // open on it, where a plain unmount would fail as busy and leave the folder undeletable.
        if (mounted)
            ::umount2(QFile::encodeName(at).constData(), MNT_DETACH);
    }
};

// A temporary folder announced through the environment for as long as the object lives. The
// destructor unsets the variable instead of restoring an earlier value, so two of these must not
// be alive together.
struct OfferedFolder {
    QTemporaryDir dir;
    QString path;
    explicit OfferedFolder(const QString &sub = QString())
    {
        // The canonical path matters because the temporary directory may itself lie behind a link,
        // and the tests compare returned file names with this path literally. A sub folder is
        // useful as a mount point, so that the mount does not cover the QTemporaryDir's own root.
        path = QFileInfo(dir.path()).canonicalFilePath() + (sub.isEmpty() ? QString() : QLatin1Char('/') + sub);
        QDir().mkpath(path);
        qputenv("REMINDER_ICS_FOLDERS", path.toUtf8());
    }
    ~OfferedFolder() { qunsetenv("REMINDER_ICS_FOLDERS"); }
    QString file(const QString &name) const { return QDir(path).filePath(name); }
};

// This name is the pinned clock of init() written out, 2024-03-15 09:00:00. Change one and the
// other must follow.
const QString kExportName = QStringLiteral("reminders-20240315-090000.ics");

} // namespace

// Every test builds its own TestDb and, where a stick is needed, an OfferedFolder after it, then
// works through db.icsFiles, the importer or the command line tool. Checks come in pairs: what the
// call reports, and what is on disk or in the database afterwards.
class TstIcsSafety : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test and every data row, so export names are predictable and no test sees
    // a clock moved by another. cleanup() follows even when a test has failed.
    void init() { CClock::setNow(QDateTime(QDate(2024, 3, 15), QTime(9, 0))); }
    void cleanup() { CClock::reset(); }

    // Whatever holds the export's name on the stick is left as it is, and
    // what it points at too; the export goes to the next free name.
    void exportWritesOnlyANewFile_data()
    {
        // there selects what is put under the export's name beforehand, and writtenAs is the name
        // the export must end up with. An empty there matches none of the branches in the test, so
        // the name stays free.
        QTest::addColumn<QString>("there");
        QTest::addColumn<QString>("writtenAs");
        QTest::newRow("nothing") << QString() << kExportName;
        QTest::newRow("a link to the event database") << "link-db" << "reminders-20240315-090000-2.ics";
        // The awkward case: QFile::exists() follows links and says no for this one, so a check by
        // existence alone would take the name as free, and opening it would create the link's
        // target.
        QTest::newRow("a link to nowhere") << "dangling" << "reminders-20240315-090000-2.ics";
        QTest::newRow("a file of another") << "file" << "reminders-20240315-090000-2.ics";
        QTest::newRow("a folder") << "folder" << "reminders-20240315-090000-2.ics";
    }
    void exportWritesOnlyANewFile()
    {
        QFETCH(QString, there);
        QFETCH(QString, writtenAs);
        TestDb db;
        db.insertRow(TestDb::eventTexts(QStringLiteral("one"), 0, QStringLiteral("20240320")));
        OfferedFolder stick;
        const QString name = stick.file(kExportName);
        // The link's target lies beside the database, outside the stick, and is never created by
        // the test. If it exists afterwards, the export went through the link.
        const QString nowhere = QDir(db.dir.path()).filePath(QStringLiteral("created-through-the-link"));
        if (there == QLatin1String("link-db"))
            QVERIFY(QFile::link(db.path, name));
        else if (there == QLatin1String("dangling"))
            QVERIFY(QFile::link(nowhere, name));
        else if (there == QLatin1String("file"))
            QVERIFY(writeFile(name, "someone's own file\n"));
        else if (there == QLatin1String("folder"))
            QVERIFY(QDir().mkdir(name));

        const QVariantMap r = db.icsFiles->exportEvtsToIcs(stick.path);
        QVERIFY2(r.value(QStringLiteral("ok")).toBool(), qPrintable(r.value(QStringLiteral("message")).toString()));
        QCOMPARE(r.value(QStringLiteral("file")).toString(), stick.file(writtenAs));
        QVERIFY(contentOf(stick.file(writtenAs)).startsWith("BEGIN:VCALENDAR"));
        // isFile() follows links and would accept a link to a file, so isSymLink() is asked
        // separately.
        QVERIFY(QFileInfo(stick.file(writtenAs)).isFile() && !QFileInfo(stick.file(writtenAs)).isSymLink());
        QVERIFY(stillADatabase(db));
        QVERIFY(!QFile::exists(nowhere));
        if (there == QLatin1String("file"))
            QCOMPARE(contentOf(name), QByteArray("someone's own file\n"));
    }

    // Exports within one second: one new file each, none replaced.
    void exportsInOneSecondKeepEachFile()
    {
        TestDb db;
        db.insertRow(TestDb::eventTexts(QStringLiteral("one"), 0, QStringLiteral("20240320")));
        OfferedFolder stick;
        QStringList written;
        for (int i = 0; i < 3; ++i)
            written << db.icsFiles->exportEvtsToIcs(stick.path).value(QStringLiteral("file")).toString();
        // The pinned clock gives all three exports the same base name, so only the counter tells
        // them apart: no suffix, then -2, then -3.
        QCOMPARE(written, (QStringList{stick.file(kExportName), stick.file("reminders-20240315-090000-2.ics"),
                                       stick.file("reminders-20240315-090000-3.ics")}));
        QCOMPARE(db.icsFiles->getIcsFilesIn(stick.path).size(), 3);
    }

    // A folder or a file on the stick that is a link out of the offered
    // folders is not reached through it.
    void linksOutOfTheOfferedFoldersAreRefused()
    {
        TestDb db;
        db.insertRow(TestDb::eventTexts(QStringLiteral("one"), 0, QStringLiteral("20240320")));
        OfferedFolder stick;
        QTemporaryDir outside;
        // A valid calendar with one event, so the refusals below come from where the file lies and
        // not from what is in it.
        QVERIFY(writeFile(QDir(outside.path()).filePath(QStringLiteral("private.ics")), calendar(manyEvents(1))));
        QVERIFY(QFile::link(outside.path(), stick.file(QStringLiteral("out"))));
        QVERIFY(QFile::link(QDir(outside.path()).filePath(QStringLiteral("private.ics")), stick.file("in.ics")));

        const QVariantMap r = db.icsFiles->exportEvtsToIcs(stick.file(QStringLiteral("out")));
        QVERIFY(!r.value(QStringLiteral("ok")).toBool());
        // The report alone would not show a file written before the refusal, so the folder behind
        // the link is listed too.
        QCOMPARE(QDir(outside.path()).entryList(QDir::Files), QStringList{QStringLiteral("private.ics")});
        QVERIFY(db.icsFiles->getIcsFilesIn(stick.file(QStringLiteral("out"))).isEmpty());
        QVERIFY(!db.icsFiles->importEvtsFromIcs(stick.file(QStringLiteral("in.ics"))).value(QStringLiteral("ok")).toBool());
        // startIcsImport answers with an empty map when it has started and a filled one when it
        // refuses. The immediate and the background import are both tried, as each takes a path of
        // its own.
        QVERIFY(!db.icsFiles->startIcsImport(stick.file(QStringLiteral("in.ics"))).isEmpty());
        QCOMPARE(db.count(), 1);
    }

    // A stick that is full or write-protected is said to be so, and keeps
    // no part of the file.
    void fullOrReadOnlyStickIsSaid_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("said");
        QTest::newRow("full") << false << QStringLiteral("已满");
        QTest::newRow("read-only") << true << QStringLiteral("只读");
    }
    void fullOrReadOnlyStickIsSaid()
    {
        QFETCH(bool, readOnly);
        QFETCH(QString, said);
        TestDb db;
        // Forty events make the calendar larger than the space left beside the photo. With too
        // few, the export would fit and the "full" row would fail.
        for (int i = 0; i < 40; ++i)
            db.insertRow(TestDb::eventTexts(QStringLiteral("event %1").arg(i), 0, QStringLiteral("20240320")));
        // Declared before the mount on purpose: locals are destroyed in reverse, so the file
        // system is unmounted before the temporary folder under it is removed.
        OfferedFolder stick(QStringLiteral("stick"));
        Mounted m(stick.path, "size=8k");
        if (!m.ok)
            QSKIP("no right to mount a file system here");
        // With 4 KiB pages an 8k tmpfs holds two, and the photo takes one of them. It has to be
        // written before the remount, after which nothing can be.
        QVERIFY(writeFile(stick.file(QStringLiteral("photo.jpg")), QByteArray(4096, 'p')));
        if (readOnly)
            m.remountReadOnly();
        // Here a failed remount is an error, not a reason to skip: the first mount has already
        // shown that the right to mount is there.
        QVERIFY(m.ok);
        const QVariantMap r = db.icsFiles->exportEvtsToIcs(stick.path);
        QVERIFY(!r.value(QStringLiteral("ok")).toBool());
        QVERIFY2(r.value(QStringLiteral("message")).toString().contains(said),
                 qPrintable(r.value(QStringLiteral("message")).toString()));
        // Hidden files are listed as well, so a temporary file left behind by the failed export
        // would be found.
        QCOMPARE(QDir(stick.path).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("photo.jpg")});
    }

    // The tool keeps the same rules; --force replaces the name itself,
    // never what a link there points at.
    void toolExportsANewFileUnlessForced()
    {
        // No OfferedFolder is made here: the tool gets its target path on the command line.
        TestDb db;
        db.insertRow(TestDb::eventTexts(QStringLiteral("one"), 0, QStringLiteral("20240320")));
        QTemporaryDir out;
        const QString file = QDir(out.path()).filePath(QStringLiteral("all.ics"));
        QVERIFY(QFile::link(db.path, file));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The rest of the environment is passed on, and only the database path is replaced, so the
        // tool works on this test's database. The same QProcess, with the same environment, is
        // used for both runs.
        env.insert(QStringLiteral("REMINDER_DB_PATH"), db.path);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(REMINDER_ICS_TOOL), {QStringLiteral("export"), file});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        const QString second = QDir(out.path()).filePath(QStringLiteral("all-2.ics"));
        QVERIFY2(QString::fromUtf8(p.readAllStandardOutput()).contains(second), "the file written is named");
        QVERIFY(contentOf(second).startsWith("BEGIN:VCALENDAR"));
        QVERIFY(stillADatabase(db));

        p.start(QStringLiteral(REMINDER_ICS_TOOL), {QStringLiteral("export"), QStringLiteral("--force"), file});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        // The link itself has been replaced by a regular file. That the database is still whole,
        // checked below, shows that the write did not pass through it.
        QVERIFY(!QFileInfo(file).isSymLink());
        QVERIFY(contentOf(file).startsWith("BEGIN:VCALENDAR"));
        QVERIFY(stillADatabase(db));
        // Exactly all.ics and all-2.ics: the forced run neither took a third name nor left a
        // hidden temporary file.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    // Each rule's walk and each zone's list of changes is known before
    // libical starts on it; past a bound the file is refused with the
    // reason. The step counts are the days from the rule's start to
    // 2582-12-31 (libical's last year), worked out by hand.
    void expansionsAreBoundedBeforeTheyStart_data()
    {
        QTest::addColumn<QByteArray>("text");
        // Part of the expected message, not the whole of it. The texts with a number check the
        // step count as well as the refusal.
        QTest::addColumn<QString>("refusal"); // empty: accepted
        // From 1970-01-01 to 2582-12-31, both included, are 223894 days. Times 86400 seconds plus
        // one gives 19344441601.
        QTest::newRow("zone bomb: every second since 1970") << zoneBomb() << QStringLiteral("19344441601 步");
        // The month filter does not shorten the walk: 223894 days times 1440 minutes plus one is
        // 322407361, the count of all minutes and not only those of March.
        QTest::newRow("zone: every minute of March since 1970")
            << calendar(zone("Min", observance("STANDARD", "19700101T000000", "FREQ=MINUTELY;BYMONTH=3"))
                        + vevent("a", "20240101T090000", QByteArray(), "Min"))
            << QStringLiteral("322407361 步");
        // 358668 days from 1601 plus one. Even a daily step is refused in a zone, while a daily
        // rule in an event passes further down.
        QTest::newRow("zone: daily since 1601")
            << calendar(zone("Daily", observance("STANDARD", "16010101T000000", "FREQ=DAILY"))
                        + vevent("a", "20240101T090000", QByteArray(), "Daily"))
            << QStringLiteral("358669 步");
        // A yearly rule takes few steps, so this one is caught by the number of changes it yields:
        // 52 or 53 Sundays a year, some 51 thousand through 2582.
        QTest::newRow("zone: every Sunday of every month since 1601")
            << calendar(zone("Sundays", observance("STANDARD", "16010101T000000",
                                                   "FREQ=YEARLY;BYDAY=SU;BYMONTH=1,2,3,4,5,6,7,8,9,10,11,12"))
                        + vevent("a", "20240101T090000", QByteArray(), "Sundays"))
            << QStringLiteral("时区的变化太多");
        // The counterpart that must pass: it also starts in 1601, but each observance changes only
        // once a year, about 982 times through 2582.
        QTest::newRow("zone as Outlook writes it, from 1601")
            << calendar(zone("Eastern", observance("STANDARD", "16010101T020000", "FREQ=YEARLY;BYDAY=1SU;BYMONTH=11",
                                                   "-0400", "-0500")
                                            + observance("DAYLIGHT", "16010101T020000",
                                                         "FREQ=YEARLY;BYDAY=2SU;BYMONTH=3", "-0500", "-0400"))
                        + vevent("a", "20240101T090000", QByteArray(), "Eastern"))
            << QString();
        QTest::newRow("zone of libical's own database")
            << calendar(builtinZone("America/New_York")
                        + vevent("a", "20240101T090000", QByteArray(), "/freeassociation.sourceforge.net/America/New_York"))
            << QString();
        // 30 February never comes, so no occurrence would ever end the walk early. 204171 days
        // from 2024-01-01 times 86400 plus one is 17640374401.
        QTest::newRow("event: every second of 30 February")
            << calendar(vevent("bomb", "20240101T090000", "RRULE:FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30\r\n"))
            << QStringLiteral("17640374401 步");
        // This rule does match, 60 minutes out of each 1440, and is still refused: 204171 times
        // 1440 plus one is 294006241.
        QTest::newRow("event: every minute of the nine o'clock hour")
            << calendar(vevent("a", "20240101T090000", "RRULE:FREQ=MINUTELY;BYHOUR=9\r\n"))
            << QStringLiteral("294006241 步");
        // Without a BY part every step is an occurrence, so no step is walked in vain. Compare the
        // two refused rows above, which have a filter.
        QTest::newRow("event: every second, no filter") << calendar(vevent("a", "20240101T090000", "RRULE:FREQ=SECONDLY\r\n"))
                                                        << QString();
        QTest::newRow("event: weekdays by a daily rule")
            << calendar(vevent("a", "20240101T090000", "RRULE:FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR\r\n")) << QString();
        // 2024-01-01 is a Monday and every seventh day after it is one too, so BYDAY=TU never
        // matches. Steps of seven days keep even this fruitless walk short, about 29 thousand to
        // the last year.
        QTest::newRow("event: a weekly rule, never matching in its weeks")
            << calendar(vevent("a", "20240101T090000", "RRULE:FREQ=DAILY;INTERVAL=7;BYDAY=TU\r\n")) << QString();
        QTest::newRow("event without a start: nothing to walk from")
            << calendar("BEGIN:VEVENT\r\nUID:n\r\nDTSTAMP:20240101T000000Z\r\nSUMMARY:n\r\n"
                        "RRULE:FREQ=SECONDLY;BYMONTH=1\r\nEND:VEVENT\r\n")
            << QString();
        QTest::newRow("120 weekly events, three days each") << calendar(manyEvents(120, "FREQ=WEEKLY;BYDAY=MO,WE,FR")) << QString();
        // No single rule here is at fault, as a daily event passes alone. The refusal is for the
        // sum over the file, which the 120 weekly events above stay under.
        QTest::newRow("800 daily events") << calendar(manyEvents(800, "FREQ=DAILY")) << QStringLiteral("合起来");
        QByteArray moved;
        for (int i = 0; i < 1001; ++i) {
            const QByteArray day = QDate(2024, 1, 1).addDays(i).toString(QStringLiteral("yyyyMMdd")).toLatin1();
            // Same UID as the series, and RECURRENCE-ID names the nine o'clock occurrence that
            // this one moves to ten. The days run from 2024-01-01 to 2026-09-27, each changed
            // once.
            moved += vevent("s", day + "T100000", "RECURRENCE-ID;TZID=Asia/Shanghai:" + day + "T090000\r\n");
        }
        QTest::newRow("1001 changed occurrences of one series")
            << calendar(vevent("s", "20240101T090000", "RRULE:FREQ=DAILY\r\n") + moved) << QStringLiteral("改过的单次太多");
    }
    void expansionsAreBoundedBeforeTheyStart()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, refusal);
        QVERIFY(!text.isEmpty());
        TestDb db;
        db.insertRow(TestDb::eventTexts(QStringLiteral("kept"), 0, QStringLiteral("20240320")));
        const auto before = snapshot(db);
        // The importer is called directly on the manager's connection, without CIcsFiles, so no
        // thread and no folder rule plays a part in the outcome.
        const CIcsReport r = CIcsImporter::importText(text, QStringLiteral("f.ics"), CEvtManageAccess::connection(*db.manager));
        if (refusal.isEmpty()) {
            // For accepted rows only acceptance is asked. What was written is not compared here.
            QVERIFY2(r.ok, qPrintable(r.message));
            return;
        }
        QVERIFY(!r.ok);
        QVERIFY2(r.message.contains(refusal), qPrintable(r.message));
        QCOMPARE(snapshot(db), before);
    }

    // The pages' import: read and mapped off the GUI thread with its
    // progress, then written at once.
    void importRunsOffTheGuiThread()
    {
        TestDb db;
        CIcsFiles &m = *db.icsFiles;
        // Canonical, so that no link in the temporary path stands between the name given and the
        // file.
        const QString file = QDir(QFileInfo(db.path).canonicalPath()).filePath(QStringLiteral("many.ics"));
        QVERIFY(writeFile(file, calendar(manyEvents(25))));
        // The spies must exist before the start, or signals sent early would be missed and the
        // exact progress list below would not match.
        QSignalSpy progress(&m, &CIcsFiles::icsImportProgress);
        QSignalSpy finished(&m, &CIcsFiles::icsImportFinished);
        QSignalSpy changed(db.manager.get(), &CEvtManage::evtDBChanged);
        QCOMPARE(m.startIcsImport(file), QVariantMap());
        QVERIFY(m.isIcsImportRunning());
        // Asked before QTRY_COMPARE lets the event loop run, so the first import still has to
        // count as running. A second start is refused with a message and must not disturb the
        // first: finished comes once and the events are there once.
        QVERIFY(!m.startIcsImport(file).value(QStringLiteral("message")).toString().isEmpty());
        QTRY_COMPARE(finished.count(), 1);
        QVERIFY(!m.isIcsImportRunning());
        const QVariantMap report = m.getIcsImportReport();
        QVERIFY2(report.value(QStringLiteral("ok")).toBool(), qPrintable(report.value(QStringLiteral("message")).toString()));
        QCOMPARE(report.value(QStringLiteral("added")).toList().size(), 25);
        QCOMPARE(db.count(), 25);
        // One change signal for the whole file, not one for each of the 25 events.
        QCOMPARE(changed.count(), 1);
        // 0 of 25 once the file is read, then every ten events and the last.
        QList<QList<int>> seen;
        // Each signal carries the events read so far and the total. The const view keeps the loop
        // from detaching the spy's list.
        for (const QList<QVariant> &args : qAsConst(progress))
            seen.append({args.at(0).toInt(), args.at(1).toInt()});
        QCOMPARE(seen, (QList<QList<int>>{{0, 25}, {10, 25}, {20, 25}, {25, 25}}));
    }

    // However far it has come, a cancelled import writes nothing.
    void cancelWritesNothing_data()
    {
        // The negative values are markers, told apart from real counts by the cancelAfter >= 0
        // test in the lambda.
        QTest::addColumn<int>("cancelAfter"); // events read; -1: at once; -2: the manager closes
        QTest::newRow("at once") << -1;
        QTest::newRow("after ten events read") << 10;
        // All 200 events have been read by then, so this row covers the gap between the end of
        // reading and the write.
        QTest::newRow("after the last event read") << 200;
        QTest::newRow("the manager closed while it reads") << -2;
    }
    void cancelWritesNothing()
    {
        QFETCH(int, cancelAfter);
        TestDb db;
        db.insertRow(TestDb::eventTexts(QStringLiteral("kept"), 0, QStringLiteral("20240320")));
        const auto before = snapshot(db);
        const QString file = QDir(QFileInfo(db.path).canonicalPath()).filePath(QStringLiteral("many.ics"));
        QVERIFY(writeFile(file, calendar(manyEvents(200))));
        CIcsFiles &m = *db.icsFiles;
        QSignalSpy finished(&m, &CIcsFiles::icsImportFinished);
        // The lambda takes only the first signal argument, the events read. Since m is the context
        // object, it runs in m's thread. The condition stays true past the mark, so
        // cancelIcsImport may be called more than once in a run.
        const QMetaObject::Connection canceller = connect(&m, &CIcsFiles::icsImportProgress, &m, [&m, cancelAfter](int read) {
            if (cancelAfter >= 0 && read >= cancelAfter)
                m.cancelIcsImport();
        });
        QCOMPARE(m.startIcsImport(file), QVariantMap());
        // No event loop has run since the start, so the request is made before any result can be
        // handled.
        if (cancelAfter == -1)
            m.cancelIcsImport();
        // This row ends with the database check. No finished signal or report is waited for once
        // the manager is closed.
        if (cancelAfter == -2) {
            db.closeManager();
            QCOMPARE(snapshot(db), before);
            return;
        }
        QTRY_COMPARE(finished.count(), 1);
        const QVariantMap report = m.getIcsImportReport();
        QVERIFY(!report.value(QStringLiteral("ok")).toBool());
        QVERIFY2(report.value(QStringLiteral("message")).toString().contains(QStringLiteral("取消")),
                 qPrintable(report.value(QStringLiteral("message")).toString()));
        QCOMPARE(snapshot(db), before);
        // and the next import goes through
        disconnect(canceller);
        // The canceller has to be disconnected before this, or it would stop the second import at
        // the same mark. An empty map also shows that the cancelled run no longer counts as
        // running.
        QCOMPARE(m.startIcsImport(file), QVariantMap());
        // The spy keeps counting from the cancelled import, so the second end makes it 2.
        QTRY_COMPARE(finished.count(), 2);
        // The one event kept from before plus the 200 of the file.
        QCOMPARE(db.count(), 201);
    }
};

// Creates a QCoreApplication, which gives the event loop the queued signals need without a
// display. The moc file is included below because the Q_OBJECT class is declared in a source file
// and not in a header.
QTEST_GUILESS_MAIN(TstIcsSafety)
#include "tst_icssafety.moc"
