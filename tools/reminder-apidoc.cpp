// reminder-apidoc: writes the interface reference of the objects the plug-in
// publishes to QML. The member lists come from the meta-objects and the
// stored columns from a table the event store creates, so neither can drift;
// the prose comes from a notes file, one note per member. Fails when a
// published member has no note or a note names no published member.
//
//   reminder-apidoc --notes docs/api-notes.txt [--output docs/API.md]
//   reminder-apidoc --notes docs/api-notes.txt --check docs/API.md
#include "CCalendar.h"
#include "CDateItem.h"
#include "CEvent.h"
#include "CEvtAlertTimer.h"
#include "CIcsFiles.h"
#include "CRepeatForms.h"
#include "CSeriesEdits.h"
#include "CEvtManage.h"
#include "ReminderCtrl.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

#include <cstdio>

namespace {

// Printed both in the generated text and in the --check failure, so changing it also changes the
// reference and makes the committed copy differ.
const char kRegenerate[] = "bash scripts/apidoc.sh";

// One section of the reference. The class name is not stored here: writeObject() takes it from the
// meta-object, and that name is also the section looked up in the notes file.
struct Published
{
    const char *heading; // how QML reaches it
    const QMetaObject *meta;
};

// In the order a page author meets them.
const Published kPublished[] = {
    {"the controller (context property named by the host, `reminderCtrl` in the demo host)",
     &ReminderCtrl::staticMetaObject},
    {"`mCalendar`", &CCalendar::staticMetaObject},
    {"the day cells (the 42 items of `mCalendar.getDateItemList()`)", &CDateItem::staticMetaObject},
    {"`mEvtManage`", &CEvtManage::staticMetaObject},
    {"`mNewEvt` and the QML type `Event` 1.0 (`import Event 1.0`)", &CEvent::staticMetaObject},
    {"`mEvtAlertTimer`", &CEvtAlertTimer::staticMetaObject},
    {"`mRepeatForms`", &CRepeatForms::staticMetaObject},
    {"`mSeriesEdits`", &CSeriesEdits::staticMetaObject},
    {"`mIcsFiles`", &CIcsFiles::staticMetaObject},
};

// The notes section for the table's columns. It shares one namespace with the class names and with
// "reference", the section that holds the introduction.
const char kTableSection[] = "evtListTable";

// One note per key, grouped by section ("[CEvtManage]"); the section's own
// note has the key "*". A line that starts with white space continues the
// note above it.
struct Notes
{
    QMap<QString, QMap<QString, QString>> text; // section -> key -> note
    QMap<QString, QMap<QString, int>> line;     // where each note starts
    // Problems are collected rather than ending the parse, so one run reports every bad line it
    // meets.
    QStringList errors;

    // Reads the file line by line, with `section` and `key` remembering where a continuation
    // belongs. It returns false only when the file cannot be opened; faulty lines still give true
    // and show up in `errors`.
    bool load(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            errors << QStringLiteral("%1: cannot read").arg(path);
            return false;
        }
        QString section;
        QString key;
        int number = 0;
        QTextStream in(&file);
        in.setCodec("UTF-8");
        while (!in.atEnd()) {
            const QString raw = in.readLine();
            ++number;
            const QString trimmed = raw.trimmed();
            if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
                continue;
            // The first character of the untrimmed line decides. It exists, because a line that
            // trims to nothing was skipped above. Blank and # lines leave `key` alone, so a note
            // may continue after them.
            if (raw.at(0).isSpace()) {
                if (key.isEmpty())
                    errors << QStringLiteral("%1:%2: continuation without a note").arg(path).arg(number);
                else
                    text[section][key] += QLatin1Char(' ') + trimmed;
                continue;
            }
            // "[CEvent]" has 8 characters, so mid(1, 6) gives "CEvent". Clearing the key keeps an
            // indented line right after the heading from being added to the last note of the
            // previous section.
            if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
                section = trimmed.mid(1, trimmed.size() - 2);
                key.clear();
                continue;
            }
            // The first colon splits the line, so the note itself may hold more of them. A result
            // of -1 means no colon and 0 means an empty member name; both are refused.
            const int colon = trimmed.indexOf(QLatin1Char(':'));
            if (section.isEmpty() || colon <= 0) {
                errors << QStringLiteral("%1:%2: expected [Class] or \"member: note\"").arg(path).arg(number);
                continue;
            }
            key = trimmed.left(colon).trimmed();
            // This must be asked before the assignment below, which creates the key. A repeated
            // key is an error, and the later text replaces the earlier one.
            if (text[section].contains(key))
                errors << QStringLiteral("%1:%2: second note for %3::%4").arg(path).arg(number).arg(section, key);
            text[section][key] = trimmed.mid(colon + 1).trimmed();
            line[section][key] = number;
        }
        return true;
    }
};

// Every note asked for is recorded, so that the notes no member asked for
// can be named afterwards.
class NoteSource
{
public:
    // Keeps a reference to the notes, not a copy, so they must outlive this object. The path
    // serves only to prefix messages.
    NoteSource(const Notes &notes, const QString &path) : m_notes(notes), m_path(path) {}

    // Looks up one note and marks its key as used, even when the note is missing. A note left
    // empty counts as missing. Methods are asked for by bare name, so overloads share one note,
    // and if it is missing each of them adds an error. `what` only tells the reader of the message
    // what kind of member it is.
    QString take(const QString &section, const QString &key, const QString &what)
    {
        m_used[section].insert(key);
        const QString note = m_notes.text.value(section).value(key);
        if (note.isEmpty())
            m_errors << QStringLiteral("%1: no note for %2::%3 (%4); add \"%3: ...\" under [%2]")
                            .arg(m_path, section, key, what);
        return note;
    }

    // Returns the missing notes followed by the notes that were never taken. It means something
    // only once all output has been written: called earlier, it would report notes whose members
    // had not had their turn yet.
    QStringList errors() const
    {
        QStringList all = m_errors;
        for (auto s = m_notes.text.cbegin(); s != m_notes.text.cend(); ++s) {
            for (auto k = s.value().cbegin(); k != s.value().cend(); ++k) {
                if (!m_used.value(s.key()).contains(k.key()))
                    all << QStringLiteral("%1:%2: note for %3::%4 names no published member")
                               .arg(m_path)
                               .arg(m_notes.line.value(s.key()).value(k.key()))
                               .arg(s.key(), k.key());
            }
        }
        return all;
    }

private:
    const Notes &m_notes;
    QString m_path;
    // Section to the keys asked for, whether or not a note was found.
    QMap<QString, QSet<QString>> m_used;
    QStringList m_errors;
};

// Escapes the pipe, which would otherwise end the Markdown table cell: "a|b" becomes "a\|b". The
// parameter is a copy because replace() changes the string in place.
QString cell(QString text)
{
    return text.replace(QLatin1Char('|'), QLatin1String("\\|"));
}

QString typeName(const char *name)
{
    const QString type = QString::fromLatin1(name);
    return type.isEmpty() ? QStringLiteral("void") : type;
}

// Rebuilds the signature with parameter names, which methodSignature() leaves out. A parameter
// declared without a name shows its type alone, so f(int year, int) comes out just like that.
QString signature(const QMetaMethod &m)
{
    QStringList args;
    const QList<QByteArray> types = m.parameterTypes();
    const QList<QByteArray> names = m.parameterNames();
    for (int i = 0; i < types.size(); ++i)
        args << QString::fromLatin1(types.at(i) + (names.value(i).isEmpty() ? QByteArray() : " " + names.at(i)));
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(m.name()), args.join(QStringLiteral(", ")));
}

// Writes one object's section: its own note, then properties, signals and methods, leaving out a
// table that would have no rows. Each row takes its note through `notes`, so writing the section
// is also what marks those notes as used.
void writeObject(QTextStream &out, const Published &p, NoteSource &notes)
{
    const QMetaObject *mo = p.meta;
    const QString cls = QString::fromLatin1(mo->className());
    out << "## " << p.heading << ": `" << cls << "`\n\n" << notes.take(cls, QStringLiteral("*"), QStringLiteral("the object")) << "\n\n";

    // Meta-object indexes run from the base class down, so starting at QObject's own count skips
    // objectName and whatever else QObject declares. Properties inherited from a class between
    // QObject and this one are still listed.
    const int firstProperty = QObject::staticMetaObject.propertyCount();
    if (mo->propertyCount() > firstProperty) {
        out << "### Properties\n\n| Property | Type | Access | Notify | Meaning; bad input |\n|---|---|---|---|---|\n";
        for (int i = firstProperty; i < mo->propertyCount(); ++i) {
            const QMetaProperty prop = mo->property(i);
            const QString name = QString::fromLatin1(prop.name());
            const QString notify = prop.hasNotifySignal()
                                       ? QStringLiteral("`%1`").arg(QString::fromLatin1(prop.notifySignal().methodSignature()))
                                       : QStringLiteral("none");
            out << "| `" << name << "` | " << typeName(prop.typeName()) << " | "
                << (prop.isWritable() ? "read, write" : "read only") << " | " << notify << " | "
                << cell(notes.take(cls, name, QStringLiteral("property"))) << " |\n";
        }
        out << '\n';
    }

    QList<QMetaMethod> signalList;
    QList<QMetaMethod> callables;
    // The same offset as for properties, here skipping QObject's own signals and slots such as
    // destroyed() and deleteLater().
    for (int i = QObject::staticMetaObject.methodCount(); i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        // Clones stand for default arguments; private slots are no interface.
        if ((m.attributes() & QMetaMethod::Cloned) || m.access() != QMetaMethod::Public)
            continue;
        (m.methodType() == QMetaMethod::Signal ? signalList : callables) << m;
    }
    if (!signalList.isEmpty()) {
        out << "### Signals\n\n| Signal | Meaning |\n|---|---|\n";
        for (const QMetaMethod &m : qAsConst(signalList))
            out << "| `" << signature(m) << "` | "
                << cell(notes.take(cls, QString::fromLatin1(m.name()), QStringLiteral("signal"))) << " |\n";
        out << '\n';
    }
    if (!callables.isEmpty()) {
        out << "### Methods\n\n| Method | Kind | Result | Meaning; bad input |\n|---|---|---|---|\n";
        for (const QMetaMethod &m : qAsConst(callables)) {
            // Signals went into the other list, so what is not a slot here was declared
            // Q_INVOKABLE.
            const char *kind = m.methodType() == QMetaMethod::Slot ? "slot" : "invokable";
            out << "| `" << signature(m) << "` | " << kind << " | " << typeName(m.typeName()) << " | "
                << cell(notes.take(cls, QString::fromLatin1(m.name()), QString::fromLatin1(kind))) << " |\n";
        }
        out << '\n';
    }
}

// The columns as the store creates them, read back from a scratch database.
bool writeTable(QTextStream &out, NoteSource &notes, QStringList &errors)
{
    // Removed with its contents when the function returns, on the error paths as well.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("reminder.db"));
    // Has to be set before the store is constructed, so that the table is created in the scratch
    // directory and not in the user's database. The variable keeps this value for the rest of the
    // process.
    qputenv("REMINDER_DB_PATH", QFile::encodeName(path));
    {
        // The inner scope destroys the store before the file is opened a second time below.
        CEvtManage store;
        if (!store.creatEvtTableIfNoHave()) {
            errors << QStringLiteral("the event store could not create its table in %1").arg(path);
            return false;
        }
    }
    sqlite3 *db = nullptr;
    sqlite3_stmt *st = nullptr;
    // Opened read-only: this connection just inspects the table the store has made. If the open
    // fails, the prepare is skipped and `st` stays null, so the error path has no statement to
    // finalize.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(db, "PRAGMA table_info(evtListTable);", -1, &st, nullptr) != SQLITE_OK) {
        errors << QStringLiteral("cannot read the columns of %1: %2").arg(path, QString::fromUtf8(sqlite3_errmsg(db)));
        // Closed only after sqlite3_errmsg() has been used, since the message belongs to the
        // handle. A handle has to be closed even when opening it failed.
        sqlite3_close(db);
        return false;
    }
    const QString section = QString::fromLatin1(kTableSection);
    out << "## The stored table `evtListTable`\n\n" << notes.take(section, QStringLiteral("*"), QStringLiteral("the table"))
        << "\n\n| # | Column | SQL type | Text form |\n|---|---|---|---|\n";
    // table_info gives one row per column of the table: field 0 is its position, 1 its name and 2
    // its declared type.
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
        const QString type = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 2)));
        out << "| " << sqlite3_column_int(st, 0) << " | `" << name << "` | " << type << " | "
            << cell(notes.take(section, name, QStringLiteral("column"))) << " |\n";
    }
    out << '\n';
    // The statement goes first, because sqlite3_close() refuses to close a connection that still
    // has one.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return true;
}

// Builds the whole reference in memory and appends each problem to `errors`. The text is usable
// only if `errors` is still empty afterwards; main() checks that before it compares or writes
// anything.
QString generate(const Notes &loaded, const QString &notesPath, QStringList &errors)
{
    NoteSource notes(loaded, notesPath);
    QString text;
    QTextStream out(&text);
    out << "# Interface reference of the published objects\n\n"
        << "Generated by `tools/reminder-apidoc` from the meta-objects of the library and the notes in "
           "`docs/api-notes.txt`; regenerate with `"
        << kRegenerate << "` (a test fails while this file differs from what the tool writes).\n\n"
        << notes.take(QStringLiteral("reference"), QStringLiteral("*"), QStringLiteral("the introduction"))
        << "\n\n";
    for (const Published &p : kPublished)
        writeObject(out, p, notes);
    // The result can be ignored because a failure has already added its message. After such a
    // failure the column notes were not taken, so they are reported as naming no published member
    // as well.
    writeTable(out, notes, errors);
    out.flush();
    // Must follow both writers, as they are what marks notes as used.
    errors << notes.errors();
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The store's debug lines are no part of the reference.
    qputenv("QT_LOGGING_RULES", "reminderCtrl.debug=false");

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption notesOption(QStringLiteral("notes"), QStringLiteral("The notes file."),
                                         QStringLiteral("file"));
    const QCommandLineOption outputOption(QStringLiteral("output"), QStringLiteral("Write here, not to stdout."),
                                          QStringLiteral("file"));
    const QCommandLineOption checkOption(QStringLiteral("check"),
                                         QStringLiteral("Fail unless this file holds what would be written."),
                                         QStringLiteral("file"));
    parser.addOptions({notesOption, outputOption, checkOption});
    parser.process(app);
    if (!parser.isSet(notesOption)) {
        std::fprintf(stderr, "reminder-apidoc: --notes is required\n");
        return 2;
    }

    Notes notes;
    // The return value is not needed: a file that cannot be read has left its message in `errors`,
    // which is copied next.
    notes.load(parser.value(notesOption));
    QStringList errors = notes.errors;
    const QString text = generate(notes, parser.value(notesOption), errors);
    // Any problem with the notes or the table ends the run here with status 1, so an existing
    // output file is left untouched.
    if (!errors.isEmpty()) {
        for (const QString &e : qAsConst(errors))
            std::fprintf(stderr, "reminder-apidoc: %s\n", qPrintable(e));
        return 1;
    }
    const QByteArray bytes = text.toUtf8();

    // --check is tested before --output, so with both given nothing is written.
    if (parser.isSet(checkOption)) {
        const QString path = parser.value(checkOption);
        QFile file(path);
        // A file that cannot be opened is treated as empty. The generated text has at least its
        // title, so that counts as a difference and fails the check.
        const QByteArray committed = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        // Compared byte for byte, line endings included; the file is opened without text
        // translation for that reason.
        if (committed == bytes) {
            std::printf("reminder-apidoc: %s is up to date\n", qPrintable(path));
            return 0;
        }
        const QList<QByteArray> a = committed.split('\n');
        const QList<QByteArray> b = bytes.split('\n');
        int i = 0;
        while (i < a.size() && i < b.size() && a.at(i) == b.at(i))
            ++i;
        std::fprintf(stderr,
                     "reminder-apidoc: %s differs from the generated reference from line %d on:\n"
                     "  committed: %s\n  generated: %s\nregenerate it with: %s\n",
                     qPrintable(path), i + 1, a.value(i).constData(), b.value(i).constData(), kRegenerate);
        return 1;
    }
    if (parser.isSet(outputOption)) {
        QFile file(parser.value(outputOption));
        // A short write counts as a failure too. The bytes go out untranslated, so the file
        // matches what --check will compare.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "reminder-apidoc: cannot write %s\n", qPrintable(parser.value(outputOption)));
            return 1;
        }
        return 0;
    }
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    return 0;
}
