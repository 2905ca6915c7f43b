// The alert read aloud: the sentence the pages build (host/pages/Spoken.js)
// in both languages, libespeak-ng's audio of it off the GUI thread, and the
// queue of the alert page (AlertSpeech.qml): said after the chime, stopped
// when answered, said again after two minutes of the library clock.

#include "HostSpeech.h"
#include "PageLanguage.h"
#include "SoundDevice.h"
#include "SpeechEngine.h"

#include <QtTest>

#include <QFile>
#include <QJSValue>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

namespace {

// Base row that the other two builders start from. It fills in every key, so late() and allDay()
// only change what differs and no case passes an undefined field to the script.
QVariantMap row(const QString &title, const QString &date, const QString &start)
{
    return {{"title", title}, {"date", date}, {"start", start}, {"late", false}, {"allDay", false},
            {"lunarDate", QString()}, {"dueMoment", QDateTime()}};
}

// Date and start are both derived from due, so the three values cannot disagree: 15 March 07:55
// gives "2024-03-15" and "07:55".
QVariantMap late(const QString &title, const QDateTime &due)
{
    QVariantMap r = row(title, due.date().toString(Qt::ISODate), due.time().toString("hh:mm"));
    r["late"] = true;
    r["dueMoment"] = due;
    return r;
}

// The start stays at "00:00" as a placeholder. The expected all-day sentences name no hour, so the
// allDay flag has to win over it.
QVariantMap allDay(const QString &title, const QString &date, const QString &lunarDate = QString())
{
    QVariantMap r = row(title, date, "00:00");
    r["allDay"] = true;
    r["lunarDate"] = lunarDate;
    return r;
}

// The RIFF header's sample rate, channels, bits and data bytes.
struct WavInfo
{
    int rate = 0, channels = 0, bits = 0;
    // A dataBytes of -1 marks a header that was not recognised. An empty but valid file would give
    // 0 instead.
    qint64 dataBytes = -1, fileBytes = 0;
};

WavInfo readWav(const QString &path)
{
    WavInfo info;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return info;
    // 44 bytes is the size of a plain PCM header: RIFF and WAVE, a 16-byte format block, then the
    // data tag and its length. The size on the next line is that of the whole file.
    const QByteArray h = f.read(44);
    info.fileBytes = f.size();
    // The data tag must sit at byte 36, straight after the format block. A file with another chunk
    // in between is reported as unrecognised, with dataBytes left at -1.
    if (h.size() < 44 || !h.startsWith("RIFF") || h.mid(8, 8) != "WAVEfmt " || h.mid(36, 4) != "data")
        return info;
    // WAV numbers are little-endian whatever the host is. The highest read, four bytes at offset
    // 40, ends exactly at the 44 bytes checked above.
    auto u32 = [&h](int at) { return qFromLittleEndian<quint32>(h.constData() + at); };
    auto u16 = [&h](int at) { return qFromLittleEndian<quint16>(h.constData() + at); };
    info.channels = u16(22);
    info.rate = int(u32(24));
    info.bits = u16(34);
    info.dataBytes = u32(40);
    return info;
}

// Five reminders and a closing count, long enough to keep the synthesiser at work. The thread and
// stop tests repeat it two or three times to stretch that further.
const QString kLong = QStringLiteral(
    "提醒：外婆生日，明天上午九点开始。提醒：吃药，今天晚上八点开始。提醒：交水电费，三月十七号星期日全天。"
    "提醒：接孩子，今天下午四点半开始。提醒：游泳课，今天晚上六点半开始。还有两条提醒");

} // namespace

// The engine, language, sound and speech objects are made once and shared by all the tests, so a
// test that changes the language or a context property puts it back before it ends.
class TestSpeech : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // These four are children of the test object, which deletes them.
    QQmlEngine *m_engine = nullptr;
    PageLanguage *m_language = nullptr;
    SoundDevice *m_sound = nullptr;
    HostSpeech *m_speech = nullptr;

    // Runs the script through a throwaway QML object and returns its text. A missing catalog or a
    // QML error comes back as the text too, so the caller's comparison fails with the cause in its
    // message.
    QString sentence(const QVariantList &rows, const QString &language)
    {
        if (!m_language->choose(language))
            return QStringLiteral("<no catalog %1>").arg(language);
        QQmlComponent c(m_engine);
        c.setData("import QtQml 2.15\nimport \"qrc:/pages/Spoken.js\" as Spoken\n"
                  "QtObject { function run(rows, today, language) { return Spoken.sentences(rows, today, language) } }",
                  QUrl("qrc:/pages/SpokenProbe.qml"));
        std::unique_ptr<QObject> o(c.create());
        if (!o)
            return c.errorString();
        QVariant out;
        // Untyped QML functions take and return QVariant, hence the wrapping of each argument.
        // Today is passed in as a fixed date, so words such as "tomorrow" do not depend on the day
        // the test runs.
        QMetaObject::invokeMethod(o.get(), "run", Q_RETURN_ARG(QVariant, out), Q_ARG(QVariant, rows),
                                  Q_ARG(QVariant, QStringLiteral("2024-03-15")), Q_ARG(QVariant, language));
        return out.toString();
    }

    // Makes a fresh alert queue in the shared root context, where it can see hostSound and
    // hostSpeech. The wait after the chime is set to 0 so tests need not sit through it. Null is
    // returned, with a warning, if the QML does not load; otherwise the caller owns the object.
    std::unique_ptr<QObject> queue()
    {
        QQmlComponent c(m_engine, QUrl("qrc:/pages/AlertSpeech.qml"));
        std::unique_ptr<QObject> q(c.create());
        if (!q)
            qWarning("%s", qPrintable(c.errorString()));
        else
            q->setProperty("afterChimeMs", 0);
        return q;
    }

    // The result only says that the QML method was found and called. What it did has to be read
    // from the properties afterwards.
    static bool start(QObject *q, const QVariantList &rows, const QDateTime &now)
    {
        return QMetaObject::invokeMethod(q, "start", Q_ARG(QVariant, rows), Q_ARG(QVariant, QStringLiteral("2024-03-15")),
                                         Q_ARG(QVariant, now));
    }

    // Hands the queue a moment of the test's choosing, so minutes can pass without waiting.
    static bool check(QObject *q, const QDateTime &now)
    {
        return QMetaObject::invokeMethod(q, "check", Q_ARG(QVariant, now));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Set before the objects below are made, so that settings which follow this variable land
        // in the temporary folder and not in the user's own.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath("config")));
        QCoreApplication::setOrganizationName("reminderCtrl");
        QCoreApplication::setApplicationName("reminderCtrl");
        m_engine = new QQmlEngine(this);
        m_language = new PageLanguage(m_engine, this);
        QVERIFY(m_language->start(QStringLiteral("zh_CN")));
        m_sound = new SoundDevice(this);
        m_speech = new HostSpeech(m_sound, this);
        m_engine->rootContext()->setContextProperty("hostSound", m_sound);
        m_engine->rootContext()->setContextProperty("hostSpeech", m_speech);
        // Availability may arrive only after the event loop has turned, so this polls. If it never
        // comes, QtTest skips the remaining tests and shows the reason.
        QTRY_VERIFY2(m_speech->isAvailable(), qPrintable(m_speech->unavailableReason()));
    }

    // Today is Friday 15 March 2024.
    void sentences_data()
    {
        QTest::addColumn<QVariantList>("rows");
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("english");

        QTest::newRow("tomorrow morning on the hour")
            << QVariantList{row("外婆生日", "2024-03-16", "09:00")}
            << QStringLiteral("提醒：外婆生日，明天上午九点开始")
            << QStringLiteral("Reminder: 外婆生日, tomorrow at 9 am");
        // A late row changes the opening words and drops 开始, since the start has passed. 7:55 is
        // 早上, while 9:00 above is 上午.
        QTest::newRow("late, early morning")
            << QVariantList{late("吃药", QDateTime(QDate(2024, 3, 15), QTime(7, 55)))}
            << QStringLiteral("错过的提醒：吃药，今天早上七点五十五分")
            << QStringLiteral("Missed reminder: 吃药, today at 7:55 am");
        // Minutes below ten take a 零 in Chinese: 21:05 becomes 九点零五分.
        QTest::newRow("late from yesterday")
            << QVariantList{late("pills", QDateTime(QDate(2024, 3, 14), QTime(21, 5)))}
            << QStringLiteral("错过的提醒：pills，昨天晚上九点零五分")
            << QStringLiteral("Missed reminder: pills, yesterday at 9:05 pm");
        // Two o'clock is 两点, not 二点, and 30 minutes is read as 半.
        QTest::newRow("afternoon, half past two")
            << QVariantList{row("接孩子", "2024-03-15", "14:30")}
            << QStringLiteral("提醒：接孩子，今天下午两点半开始")
            << QStringLiteral("Reminder: 接孩子, today at 2:30 pm");
        QTest::newRow("noon and a quarter")
            << QVariantList{row("Lunch", "2024-03-15", "12:15")}
            << QStringLiteral("提醒：Lunch，今天中午十二点十五分开始")
            << QStringLiteral("Reminder: Lunch, today at 12:15 pm");
        // Hour 0 is 零点 in Chinese but 12 am in English, and the day is that of the row's date, so
        // ten past midnight is already tomorrow.
        QTest::newRow("after midnight")
            << QVariantList{row("航班", "2024-03-16", "00:10")}
            << QStringLiteral("提醒：航班，明天凌晨零点十分开始")
            << QStringLiteral("Reminder: 航班, tomorrow at 12:10 am");
        // Five days ahead is outside yesterday, today and tomorrow, so month, day and weekday are
        // named. The year is left out because it is the current one.
        QTest::newRow("evening, another day of the year")
            << QVariantList{row("Dentist 2", "2024-03-20", "18:00")}
            << QStringLiteral("提醒：Dentist 2，三月二十号星期三晚上六点开始")
            << QStringLiteral("Reminder: Dentist 2, on Wednesday, 20 March at 6 pm");
        // A different year is spoken, digit by digit in Chinese.
        QTest::newRow("next year, all day")
            << QVariantList{allDay("扫墓", "2025-04-04")}
            << QStringLiteral("提醒：扫墓，二〇二五年四月四号星期五全天")
            << QStringLiteral("Reminder: 扫墓, all day on Friday, 4 April 2025");
        // The lunar date is added to the Chinese sentence only.
        QTest::newRow("lunar birthday, all day")
            << QVariantList{allDay("外婆生日", "2024-03-16", QStringLiteral("二月初七"))}
            << QStringLiteral("提醒：外婆生日，明天全天，农历二月初七")
            << QStringLiteral("Reminder: 外婆生日, all day tomorrow");
        QTest::newRow("two at once")
            << QVariantList{row("A", "2024-03-15", "10:00"), row("B", "2024-03-15", "10:00")}
            << QStringLiteral("提醒：A，今天上午十点开始。提醒：B，今天上午十点开始")
            << QStringLiteral("Reminder: A, today at 10 am. Reminder: B, today at 10 am");
        // Five rows give three sentences and a count of 5 - 3 = 2.
        QTest::newRow("five at once: three, then how many more")
            << QVariantList{row("A", "2024-03-15", "10:00"), row("B", "2024-03-15", "10:02"),
                            row("C", "2024-03-15", "10:10"), row("D", "2024-03-15", "10:20"),
                            row("E", "2024-03-15", "10:30")}
            << QStringLiteral("提醒：A，今天上午十点开始。提醒：B，今天上午十点零二分开始。"
                              "提醒：C，今天上午十点十分开始。还有两条提醒")
            << QStringLiteral("Reminder: A, today at 10 am. Reminder: B, today at 10:02 am. "
                              "Reminder: C, today at 10:10 am. and 2 more");
        QTest::newRow("none") << QVariantList{} << QString() << QString();
    }

    void sentences()
    {
        QFETCH(QVariantList, rows);
        QFETCH(QString, chinese);
        QFETCH(QString, english);
        QCOMPARE(sentence(rows, "zh_CN"), chinese);
        QCOMPARE(sentence(rows, "en"), english);
        // sentence() has switched the shared language to English. Later tests compare Chinese text
        // from the queue, so Chinese is put back.
        QVERIFY(m_language->choose("zh_CN"));
    }

    // The Mandarin voice reads a Chinese sentence with its tones and never
    // falls back to English for a character; audio grows with the sentence.
    void voicesAndLengths_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shortText");
        QTest::addColumn<QString>("longText");
        QTest::newRow("Mandarin") << "zh_CN" << QStringLiteral("提醒：吃药") << kLong;
        QTest::newRow("English") << "en" << QStringLiteral("Reminder: pills")
                                 << QStringLiteral("Reminder: Grandma's birthday, tomorrow at 9 am. Missed reminder: "
                                                   "pills, today at 7:55 am. Reminder: swimming, today at 6:30 pm");
    }

    void voicesAndLengths()
    {
        QFETCH(QString, language);
        QFETCH(QString, shortText);
        QFETCH(QString, longText);
        const SpeechEngine::Audio brief = SpeechEngine::synthesize(shortText, language);
        const SpeechEngine::Audio full = SpeechEngine::synthesize(longText, language);
        QVERIFY2(brief.error.isEmpty(), qPrintable(brief.error));
        QCOMPARE(brief.sampleRate, 22050);
        // One second is 22050 samples of 2 bytes, so dividing by 2 leaves 22050 bytes, half a
        // second.
        QVERIFY(brief.pcm.size() > brief.sampleRate * 2 / 2); // over half a second
        QVERIFY2(full.pcm.size() > 3 * brief.pcm.size(),
                 qPrintable(QStringLiteral("%1 / %2 bytes").arg(full.pcm.size()).arg(brief.pcm.size())));
        const QString phonemes = SpeechEngine::phonemes(longText, language);
        if (language == "zh_CN") {
            // Tone contours such as 55, 35, 214, 51 after each syllable.
            QVERIFY2(phonemes.count(QRegularExpression("[a-zA-Z@'.;:]+(55|35|214|21|51)")) >= 40, qPrintable(phonemes));
            // espeak-ng writes "(en)" where a voice switches to English. The next test shows that
            // the mark does appear for a Latin title, so its absence here means something.
            QVERIFY2(!phonemes.contains("(en)"), qPrintable(phonemes));
        } else {
            QVERIFY2(!phonemes.contains(QRegularExpression("(55|35|214|51)")), qPrintable(phonemes));
        }
    }

    // A Latin title in a Chinese sentence is read as English by the Mandarin voice.
    void latinTitleOnTheMandarinVoice()
    {
        const QString phonemes = SpeechEngine::phonemes(QStringLiteral("提醒：Pills，今天"), "zh_CN");
        QVERIFY2(phonemes.contains("(en)"), qPrintable(phonemes));
    }

    void wavFile()
    {
        const QString path = m_dir.filePath("alert.wav");
        QString why;
        QVERIFY2(HostSpeech::writeWav(path, QStringLiteral("提醒：外婆生日，明天上午九点开始"), "zh_CN", &why),
                 qPrintable(why));
        const WavInfo info = readWav(path);
        QCOMPARE(info.rate, 22050);
        QCOMPARE(info.channels, 1);
        QCOMPARE(info.bits, 16);
        // The length in the header must cover all that follows the 44 header bytes. An
        // unrecognised header gives -1 and fails here.
        QCOMPARE(info.dataBytes, info.fileBytes - 44);
        QVERIFY(info.dataBytes > 2 * 22050 * 2); // over two seconds
        // The folder does not exist, so the write has to return false and name the path in the
        // message.
        QVERIFY(!HostSpeech::writeWav(m_dir.filePath("no/such/folder/a.wav"), QStringLiteral("提醒"), "zh_CN", &why));
        QVERIFY(why.contains("no/such/folder"));
    }

    // The page keeps answering while a long sentence is made: its event
    // loop turns all along, and the sound comes as a file to play.
    void synthesisLeavesTheGuiThreadFree()
    {
        // The spy is attached before say(), so the signal cannot be missed.
        QSignalSpy ready(m_speech, &HostSpeech::ready);
        int turns = 0;
        QTimer tick;
        tick.setInterval(1);
        // turns is declared before tick and so outlives it, which keeps the captured reference
        // valid.
        connect(&tick, &QTimer::timeout, [&turns] { ++turns; });
        tick.start();
        m_speech->say(kLong + kLong, "zh_CN");
        QVERIFY(m_speech->isBusy());
        QVERIFY(ready.wait(60000));
        tick.stop();
        // The timer can only fire while this thread's event loop runs, so its count shows the loop
        // was turning during the wait. The limit is low so that a slow or loaded machine still
        // passes.
        QVERIFY2(turns >= 3, qPrintable(QString::number(turns)));
        QVERIFY(!m_speech->isBusy());
        const WavInfo info = readWav(ready.first().first().toUrl().toLocalFile());
        QCOMPARE(info.rate, 22050);
        // 20 × 22050 × 2 = 882000 bytes, or twenty seconds of sound.
        QVERIFY(info.dataBytes > 20 * 22050 * 2);
    }

    // A stop drops the sentence being made: only what is said after it arrives.
    void stopDropsWhatIsBeingMade()
    {
        QSignalSpy ready(m_speech, &HostSpeech::ready);
        m_speech->say(kLong + kLong + kLong, "zh_CN");
        m_speech->stop();
        // Checked without turning the event loop: stop() must clear the busy state itself, not
        // when the worker finishes.
        QVERIFY(!m_speech->isBusy());
        m_speech->say(QStringLiteral("Reminder: pills"), "en");
        QVERIFY(ready.wait(60000));
        // Gives a result of the dropped sentence one more chance to be delivered before the
        // signals are counted.
        QCoreApplication::processEvents();
        QCOMPARE(ready.count(), 1);
        const WavInfo info = readWav(ready.first().first().toUrl().toLocalFile());
        // Under four seconds (176400 bytes) can only be the short English sentence, not the
        // tripled Chinese one.
        QVERIFY(info.dataBytes > 0 && info.dataBytes < 4 * 22050 * 2);
    }

    // Said once after the chime; again after two minutes of the library
    // clock while unanswered, three times in all; answering stops it.
    void saidAgainUntilAnswered()
    {
        std::unique_ptr<QObject> q = queue();
        QVERIFY(q);
        const QDateTime opened(QDate(2024, 3, 15), QTime(9, 0));
        QVERIFY(start(q.get(), {row("外婆生日", "2024-03-16", "09:00")}, opened));
        QCOMPARE(q->property("text").toString(), QStringLiteral("提醒：外婆生日，明天上午九点开始"));
        // Even with a wait of 0 the first saying may need the event loop, so this polls.
        QTRY_COMPARE(q->property("said").toInt(), 1);
        // Seconds since opening against the number of sayings so far: 119 is still one, 120 makes
        // two, 239 is still two, 240 makes three. At 360 and 480 it stays at three, the limit.
        const int seconds[] = {60, 119, 120, 200, 239, 240, 360, 480};
        const int expected[] = {1, 1, 2, 2, 2, 3, 3, 3};
        for (int i = 0; i < 8; ++i) {
            QVERIFY(check(q.get(), opened.addSecs(seconds[i])));
            QVERIFY2(q->property("said").toInt() == expected[i], qPrintable(QString::number(seconds[i])));
        }
        QVERIFY(QMetaObject::invokeMethod(q.get(), "stop"));
        QCOMPARE(q->property("text").toString(), QString());
        QVERIFY(!q->property("speaking").toBool());
        QVERIFY(!m_speech->isBusy());
    }

    // 知道了 or a snooze during the speech: it stops at once.
    void answeringStopsAtOnce()
    {
        std::unique_ptr<QObject> q = queue();
        QVERIFY(start(q.get(), {row("吃药", "2024-03-15", "08:00")}, QDateTime(QDate(2024, 3, 15), QTime(7, 55))));
        // Waits until synthesis is under way, so the stop below interrupts real work. The checks
        // after it run with no event loop turn in between.
        QTRY_VERIFY(m_speech->isBusy());
        QVERIFY(q->property("speaking").toBool());
        QVERIFY(QMetaObject::invokeMethod(q.get(), "stop"));
        QVERIFY(!q->property("speaking").toBool());
        QVERIFY(!m_speech->isBusy());
    }

    // Nothing is said with the switch off, muted, or without a sound device.
    void silentWhen_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("switch off") << "wanted";
        QTest::newRow("muted") << "muted";
        QTest::newRow("no sound device") << "sound";
    }

    void silentWhen()
    {
        QFETCH(QString, what);
        std::unique_ptr<QObject> q = queue();
        // A device and speech object of the test's own, so that marking the device missing does
        // not silence the shared ones. speech is declared second and is destroyed first, while the
        // device it points to still exists.
        SoundDevice silent;
        HostSpeech speech(&silent);
        if (what == "wanted")
            q->setProperty("wanted", false);
        else if (what == "muted")
            q->setProperty("muted", true);
        else {
            // The queue already exists at this point. Replacing a context property makes QML
            // evaluate the bindings that use it again, so possible follows the new object.
            m_engine->rootContext()->setContextProperty("hostSpeech", &speech);
            silent.noteMissing();
            QTRY_COMPARE(speech.unavailableReason(), QStringLiteral("no-sound"));
        }
        QVERIFY(!q->property("possible").toBool());
        QVERIFY(start(q.get(), {row("吃药", "2024-03-15", "08:00")}, QDateTime(QDate(2024, 3, 15), QTime(7, 55))));
        // Lets a zero-delay timer fire, so that a count of 0 means silence and not merely that it
        // is too early.
        QCoreApplication::processEvents();
        QCOMPARE(q->property("said").toInt(), 0);
        QVERIFY(!q->property("speaking").toBool());
        // speech is destroyed when this function returns, so the root context must point to the
        // shared object again before the next queue is made.
        m_engine->rootContext()->setContextProperty("hostSpeech", m_speech);
    }
};

// Creates the application object that the QML engine, timers and event loop need, then runs the
// private slots. The .moc include is required because a Q_OBJECT class is defined in this source
// file.
QTEST_MAIN(TestSpeech)
#include "tst_speech.moc"
