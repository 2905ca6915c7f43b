// The pages' catalogs (host/i18n): every text the pages show is in them and
// translated, none is left over, and the compiled catalogs the host carries
// translate. The source texts are Chinese.

#include <QtTest>

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

// The root under which the tests find catalogs, pages and sources. REMINDER_SOURCE_DIR has to be
// defined by the build as a string literal, since QStringLiteral works on literals only.
const QString kSource = QStringLiteral(REMINDER_SOURCE_DIR);

struct Message
{
    QString context, source, comment;
    bool numerus = false;
    QString type; // "unfinished", "obsolete", "vanished" or empty
    QStringList translations;
};

// Walks the XML of a .ts file once and returns its entries in file order. On failure it sets
// *error and leaves it alone otherwise, so callers start with an empty string and check it
// afterwards.
QList<Message> readCatalog(const QString &path, QString *error)
{
    QList<Message> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open ") + path;
        return out;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message m;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const QStringRef name = xml.name();
        if (name == QLatin1String("name")) {
            // The context name comes before its messages, so it is kept outside the loop and
            // stamped on each message until the next name replaces it.
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            // Start from a blank entry, or a message without a comment would inherit the one of
            // the message before it.
            m = Message();
            m.context = context;
            m.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (name == QLatin1String("source")) {
            m.source = xml.readElementText();
        } else if (name == QLatin1String("comment")) {
            m.comment = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            m.type = xml.attributes().value(QLatin1String("type")).toString();
            if (m.numerus) {
                // A plural entry holds one child element per form. readNextStartElement returns
                // false at the closing translation tag, which ends the loop.
                while (xml.readNextStartElement())
                    m.translations << xml.readElementText();
            } else {
                m.translations << xml.readElementText();
            }
            // An entry is complete at its translation, so this relies on source and comment
            // standing before it in the message.
            out << m;
        }
    }
    // atEnd is also true after a parse error, so broken XML leaves the loop quietly and must be
    // asked for here. The entries read up to then are still returned.
    if (xml.hasError())
        *error = path + QStringLiteral(": ") + xml.errorString();
    return out;
}

QString keyOf(const Message &m)
{
    // The comment belongs to the key because the same source may have different translations under
    // different comments. Without one the key ends in a bar: MonthHeader|今天|
    return m.context + QLatin1Char('|') + m.source + QLatin1Char('|') + m.comment;
}

// Tries the PATH first, the name with the Qt 5 suffix before the plain one, then the Qt 5
// directory. Returns an empty string when none has it.
QString lupdate()
{
    for (const QString &name : {QStringLiteral("lupdate-qt5"), QStringLiteral("lupdate")}) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return QStandardPaths::findExecutable(QStringLiteral("lupdate"), {QStringLiteral("/usr/lib/qt5/bin")});
}

// A string literal with Chinese in it, on a line of QML or JavaScript with
// its // comment cut off.
const QRegularExpression kChineseLiteral(QStringLiteral("\"[^\"]*[\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}"
                                                        "\\x{ff00}-\\x{ffef}\\x{201c}\\x{201d}][^\"]*\""));

// Follows the quotes from the start of the line, so that slashes within a string do not count as a
// comment: "a//b" // c is cut before the second pair only. Each line starts outside a string.
QString codeOf(const QString &line)
{
    bool inString = false;
    for (int i = 0; i < line.size(); ++i) {
        if (line.at(i) == QLatin1Char('\\')) {
            // Skip the escaped character too, so that \" does not close the string.
            ++i;
        } else if (line.at(i) == QLatin1Char('"')) {
            inString = !inString;
        } else if (!inString && line.midRef(i, 2) == QLatin1String("//")) {
            return line.left(i);
        }
    }
    return line;
}

} // namespace

// A failed QVERIFY or QCOMPARE returns from its slot, so the first bad entry ends that test or
// data row. The slots share no state and can run alone or in any order.
class TestCatalogs : public QObject
{
    Q_OBJECT

private slots:
    void catalogsAreFinished_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("zh_CN") << "zh_CN";
        QTest::newRow("en") << "en";
    }

    // No entry unfinished, obsolete or vanished; every form translated; the
    // Chinese catalog says its source texts.
    void catalogsAreFinished()
    {
        QFETCH(QString, language);
        QString error;
        const QList<Message> messages = readCatalog(kSource + "/host/i18n/reminder_" + language + ".ts", &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // A catalog with hardly any entries would pass the loop below without proving much.
        QVERIFY(messages.size() > 50);
        for (const Message &m : messages) {
            QVERIFY2(m.type.isEmpty(), qPrintable(m.type + ": " + keyOf(m)));
            QVERIFY2(!m.translations.isEmpty(), qPrintable(keyOf(m)));
            // English has two plural forms, one reminder and several, while Chinese has one. An
            // entry without a count has a single translation in both.
            QCOMPARE(m.translations.size(), m.numerus && language == QLatin1String("en") ? 2 : 1);
            for (const QString &t : m.translations) {
                QVERIFY2(!t.isEmpty(), qPrintable(keyOf(m)));
                if (language == QLatin1String("zh_CN"))
                    QCOMPARE(t, m.source);
            }
        }
    }

    // lupdate finds in the pages (and the library texts they show) exactly the
    // texts the catalogs hold.
    void catalogsHoldEveryPageText()
    {
        const QString tool = lupdate();
        QVERIFY2(!tool.isEmpty(), "no lupdate (qttools5-dev-tools, installed by scripts/setup.sh)");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString fresh = dir.filePath("fresh.ts");
        QProcess p;
        // The relative arguments below, pages and those starting with ../, are resolved from here.
        p.setWorkingDirectory(kSource + "/host");
        QStringList args{"-silent", "-no-obsolete", "-locations", "none", "pages"};
        for (const QString &cpp : QDir(kSource + "/host").entryList({"*.cpp"}, QDir::Files))
            args << cpp;
        // The library's iCalendar reports, which the pages show.
        for (const QString &cpp : QDir(kSource + "/reminderCtrl/ical").entryList({"*.cpp"}, QDir::Files))
            args << "../reminderCtrl/ical/" + cpp;
        // The command-line tools, which speak through the same catalogs.
        for (const QString &cpp : QDir(kSource + "/tools").entryList({"ToolLanguage.cpp", "reminder-dump.cpp",
                                                                        "reminder-ics.cpp"}, QDir::Files))
            args << "../tools/" + cpp;
        args << "-ts" << fresh;
        p.start(tool, args);
        // Also false when the tool could not be started. The exit code and the output file mean
        // something only after this.
        QVERIFY(p.waitForFinished(60000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());

        QString error;
        QSet<QString> found, held;
        for (const Message &m : readCatalog(fresh, &error))
            found << keyOf(m);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        for (const Message &m : readCatalog(kSource + "/host/i18n/reminder_en.ts", &error))
            held << keyOf(m);
        // subtract changes the set it is called on, so it works on a copy; found is needed whole
        // for the opposite difference on the next line.
        const QStringList missing = QStringList(QSet<QString>(found).subtract(held).values());
        const QStringList extra = QStringList(QSet<QString>(held).subtract(found).values());
        QVERIFY2(missing.isEmpty(), qPrintable("not in the catalogs (bash scripts/translations.sh): "
                                               + missing.join(QLatin1String(", "))));
        QVERIFY2(extra.isEmpty(), qPrintable("no page shows any more: " + extra.join(QLatin1String(", "))));
    }

    // A Chinese text the pages show goes through qsTr, so that it is in the
    // catalogs; data the pages only compare with says so (untranslated:).
    void noPageTextOutsideTheCatalogs()
    {
        QStringList outside;
        QDirIterator it(kSource + "/host/pages", {"*.qml", "*.js"}, QDir::Files, QDirIterator::Subdirectories);
        int files = 0;
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
            ++files;
            const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
            for (int n = 0; n < lines.size(); ++n) {
                // Looked for in the whole line, before codeOf cuts off the comment the mark may
                // stand in. It excuses every literal on that line.
                if (lines.at(n).contains(QLatin1String("untranslated:")))
                    continue;
                const QString code = codeOf(lines.at(n));
                auto match = kChineseLiteral.globalMatch(code);
                while (match.hasNext()) {
                    const auto m = match.next();
                    // The match begins at the opening quote. In text: qsTr("今天") that is position
                    // 11, and what stands before it ends with qsTr( as required. The call and its
                    // literal must therefore share a line.
                    const QString before = code.left(m.capturedStart()).trimmed();
                    // Collected rather than failed at once, so that one run lists every place,
                    // with line numbers counted from 1.
                    if (!before.endsWith(QLatin1String("qsTr(")))
                        outside << QStringLiteral("%1:%2: %3").arg(QFileInfo(f).fileName()).arg(n + 1).arg(m.captured());
                }
            }
        }
        QVERIFY(files > 20);
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QLatin1Char('\n'))));
    }

    // What the host carries, compiled: the English of a few texts, plurals
    // included, the late line and the library's iCalendar reports among them.
    void compiledCatalogsTranslate_data()
    {
        // The column names and types must match the QFETCH calls of the test. An n of -1 marks a
        // text without a count.
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("english");
        QTest::newRow("button") << "MonthHeader" << "今天" << -1 << "Today";
        QTest::newRow("late line") << "AlertList" << "错过 — 应在 %1 提醒" << -1 << "missed — due %1";
        QTest::newRow("one missed") << "MissedBanner" << "%n 条提醒在关机期间错过" << 1
                                    << "1 reminder was missed while the device was off";
        QTest::newRow("three missed") << "MissedBanner" << "%n 条提醒在关机期间错过" << 3
                                      << "3 reminders were missed while the device was off";
        QTest::newRow("snooze") << "AlertAnswers" << "稍后提醒 %n 分钟" << 5 << "Snooze 5 minutes";
        QTest::newRow("import report") << "CIcsImporter" << "文件里有 %n 个事件" << 3 << "The file has 3 events";
        QTest::newRow("export report") << "CIcsExporter" << "导出了 %n 条提醒" << 1 << "Exported 1 reminder";
    }

    void compiledCatalogsTranslate()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(int, n);
        QFETCH(QString, english);
        const QByteArray c = context.toUtf8(), s = source.toUtf8();
        QTranslator en, zh;
        // The translators are asked directly and never installed, so the result does not depend on
        // the system's language.
        QVERIFY(en.load(QStringLiteral(":/i18n/reminder_en.qm")));
        QVERIFY(zh.load(QStringLiteral(":/i18n/reminder_zh_CN.qm")));
        QString shown = en.translate(c.constData(), s.constData(), nullptr, n);
        // QTranslator picks the plural form by n but leaves %n in the text;
        // QCoreApplication::translate would fill it in. For n = 3 the %n becomes 3 here, while
        // with -1 the text is compared as it is, %1 included.
        QCOMPARE(n >= 0 ? shown.replace(QLatin1String("%n"), QString::number(n)) : shown, english);
        QString chinese = zh.translate(c.constData(), s.constData(), nullptr, n);
        // No number is put in here, since the source holds the same bare %n.
        QCOMPARE(chinese, source);
    }
};

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestCatalogs)
#include "tst_catalogs.moc"
