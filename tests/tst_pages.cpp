// The reminder pages against the library in this process, driven by taps as
// a user would: they load without a QML warning; dates and times come from
// the wheels; the month moves once per tap and stays within its years; a
// delete asks first; an alert rings until it is answered and can be snoozed
// and acknowledged.

#include "CClock.h"
#include "HostKeyboard.h"
#include "HostSpeech.h"
#include "PageLanguage.h"
#include "SoundDevice.h"
#include "CDateItem.h"
#include "LogCapture.h"
#include "PageItems.h"
#include "RawRows.h"
#include "Ticks.h"

#include <CAppControl.h>

#include <QtTest>

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QJSValue>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

#include <cmath>

extern "C" void CreateAppControl(void *context, QString name, CALLBACK_APP_STATUS callback, void *data);

namespace {

// WCAG 2 relative luminance and contrast ratio, for the readability checks.
double luminance(const QColor &c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

class TestPages : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QQmlApplicationEngine *m_engine = nullptr;
    std::unique_ptr<LogCapture> m_log; // every warning but the database stand-in's and the sound server's
    QQuickWindow *m_window = nullptr;
    QObject *m_controller = nullptr;
    QObject *m_timer = nullptr;
    QObject *m_store = nullptr;
    PageLanguage *m_language = nullptr;
    SoundDevice *m_sound = nullptr;

    QQuickItem *item(const QString &name) const
    {
        return findIn(m_window->contentItem(), name);
    }

    QQuickItem *cellOf(const QString &isoDate) const
    {
        const QQuickItem *grid = item("monthGrid");
        if (!grid)
            return nullptr;
        for (QQuickItem *c : grid->childItems())
            if (c->property("isoDate").toString() == isoDate)
                return c;
        return nullptr;
    }

    QString textOf(const QString &name) const
    {
        const QQuickItem *i = item(name);
        return i ? i->property("text").toString() : QStringLiteral("<no %1>").arg(name);
    }

    bool isShown(const QString &name) const
    {
        const QQuickItem *i = item(name);
        return i && i->isVisible();
    }

    // A click where a user would put the finger: the middle of the item.
    bool click(QQuickItem *target)
    {
        if (!target || !target->isVisible())
            return false;
        // A user clicks on what is drawn: lay out and draw a frame first, or
        // a button placed by a pending polish is hit at its old place.
        m_window->grabWindow();
        const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
        return true;
    }
    bool click(const QString &name) { return click(item(name)); }

    void type(const QString &field, const QString &text)
    {
        QQuickItem *f = item(field);
        QVERIFY2(f, qPrintable(field));
        f->setProperty("text", text);
    }

    // A wheel of the date-time picker turned to a row, as a flick would.
    void turn(const QString &wheel, int index)
    {
        QQuickItem *w = item(wheel);
        QVERIFY2(w, qPrintable(wheel));
        QVERIFY(w->isVisible());
        w->setProperty("currentIndex", index);
        QCoreApplication::processEvents();
    }

    // The texts of a wheel's rows.
    QStringList wheelRows(const QString &wheel) const
    {
        QQuickItem *w = item(wheel);
        if (!w)
            return {};
        QStringList rows = w->property("labels").toStringList();
        if (rows.isEmpty()) {
            for (int i = 0; i < w->property("count").toInt(); ++i)
                rows << QString::number(w->property("base").toInt() + i) + w->property("suffix").toString();
        }
        return rows.mid(0, w->property("count").toInt());
    }

    QString wheelText(const QString &wheel) const
    {
        const QStringList rows = wheelRows(wheel);
        const int i = item(wheel) ? item(wheel)->property("currentIndex").toInt() : -1;
        return i >= 0 && i < rows.size() ? rows.at(i) : QStringLiteral("<none>");
    }

    // A wheel turned to the row that shows `text`.
    void turnTo(const QString &wheel, const QString &text)
    {
        const int i = wheelRows(wheel).indexOf(text);
        QVERIFY2(i >= 0, qPrintable(wheel + QLatin1Char(' ') + text + QLatin1String(": ") + wheelRows(wheel).join(' ')));
        turn(wheel, i);
    }

    // A tap on a row of a wheel that shows `text`.
    bool tapRow(const QString &wheel, const QString &text)
    {
        QQuickItem *w = item(wheel);
        if (!w)
            return false;
        QList<QQuickItem *> todo = w->childItems();
        while (!todo.isEmpty()) {
            QQuickItem *row = todo.takeFirst();
            if (row->property("text").toString() == text && row->isVisible() && row->opacity() > 0.2)
                return click(row);
            todo << row->childItems();
        }
        return false;
    }

    // Through the picker of the start or end: "2024-03-20", "10:00", on the
    // Gregorian wheels.
    void pick(const QString &which, const QString &isoDate, const QString &time)
    {
        QVERIFY(click(which + "TimeButton"));
        QTRY_VERIFY(isShown("dateTimePicker") || isShown("pickerHour"));
        if (item("calendarChoice1")->property("chosen").toBool()) {
            QVERIFY(click("calendarChoice0"));
            QTRY_VERIFY(isShown("pickerDay"));
        }
        const QDate d = QDate::fromString(isoDate, Qt::ISODate);
        const QTime t = QTime::fromString(time, "hh:mm");
        turn("pickerYear", d.year() - 2015);
        turn("pickerMonth", d.month() - 1);
        turn("pickerDay", d.day() - 1);
        turn("pickerHour", t.hour());
        // Every fifth minute on the wheel; any other after 每分钟.
        if (t.minute() % 5 != 0) {
            QVERIFY(click("minuteStep1"));
            QTRY_COMPARE(item("pickerMinute")->property("count").toInt(), 60);
            turn("pickerMinute", t.minute());
        } else {
            turn("pickerMinute", t.minute() / 5);
        }
        QVERIFY(click("dateTimeOkButton"));
        QTRY_VERIFY(!isShown("pickerHour"));
    }

    void reportDate(const QDate &day)
    {
        QVERIFY(QMetaObject::invokeMethod(m_controller, "SetDateAndTime", Q_ARG(int, day.year()),
                                          Q_ARG(int, day.month()), Q_ARG(int, day.day())));
        QCoreApplication::processEvents();
    }

    // One tick of the alert timer, as its periodic Qt timer would give it.
    void tick()
    {
        deliverTick(m_timer);
        QCoreApplication::processEvents();
    }

    // Title, second line and lunar line of each row of the day list.
    QStringList dayRows() const
    {
        QStringList rows;
        for (int i = 0; i < dayListCount(); ++i) {
            const QQuickItem *row = item(QStringLiteral("dayEvent%1").arg(i));
            rows << (row ? QStringList({row->property("title").toString(), row->property("detailText").toString(),
                                        row->property("lunarText").toString()})
                               .join(" | ")
                         : QStringLiteral("<no row %1>").arg(i));
        }
        return rows;
    }

    // The first column of the first row a statement reads from the store's file.
    QString stored(const char *sql) const
    {
        sqlite3 *db = nullptr;
        QString value;
        if (sqlite3_open(QFile::encodeName(m_dir.filePath("reminder.db")).constData(), &db) == SQLITE_OK) {
            sqlite3_stmt *statement = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK
                && sqlite3_step(statement) == SQLITE_ROW)
                value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return value;
    }

    // The labels of the rows of the iCalendar report.
    QStringList reportLabels() const
    {
        QStringList labels;
        const QQuickItem *list = item("icsReportList");
        if (!list)
            return labels;
        QVariant model = list->property("model");
        if (model.userType() == qMetaTypeId<QJSValue>())
            model = model.value<QJSValue>().toVariant();
        for (const QVariant &row : model.toList())
            labels << row.toMap().value(QStringLiteral("label")).toString();
        return labels;
    }

    // The rows of the day list whose title is 周会.
    QList<QQuickItem *> meetingRows() const
    {
        QList<QQuickItem *> rows;
        for (int i = 0; i < dayListCount(); ++i) {
            QQuickItem *row = item(QStringLiteral("dayEvent%1").arg(i));
            if (row && row->property("title").toString().startsWith(QStringLiteral("周会")))
                rows << row;
        }
        return rows;
    }

    // The day panel's heading of a day: "2024年3月15日 星期五".
    static QString longDay(const QString &isoDate)
    {
        const QDate d = QDate::fromString(isoDate, Qt::ISODate);
        return QStringLiteral("%1年%2月%3日 星期").arg(d.year()).arg(d.month()).arg(d.day())
               + QStringLiteral("日一二三四五六").at(d.dayOfWeek() % 7);
    }

    int dayListCount() const
    {
        const QQuickItem *list = item("dayEventList");
        return list ? list->property("count").toInt() : -1;
    }

    int alertCount() const
    {
        int n = -1;
        QMetaObject::invokeMethod(m_store, "getCntOfEvtListShowingInListAlert", Q_RETURN_ARG(int, n));
        return n;
    }

    QObject *chime() const
    {
        const QQuickItem *page = item("alertPage");
        return page ? page->property("chime").value<QObject *>() : nullptr;
    }

    bool ringing() const { return chime() && chime()->property("playing").toBool(); }

    // A month by the year and month grids of the picker.
    void showMonth(int year, int month)
    {
        QVERIFY(click("monthButton"));
        QTRY_VERIFY(isShown("yearMonthPicker"));
        QVERIFY(click(QStringLiteral("year%1").arg(year)));
        QVERIFY(click(QStringLiteral("month%1").arg(month)));
        QVERIFY(click("pickerOkButton"));
        QTRY_COMPARE(textOf("monthButton"), QStringLiteral("%1年%2月").arg(year).arg(month));
    }

    // leadIndex counts the leads before the start: 5, 15, 30 minutes, 1 hour, 1 day.
    void addEvent(const QString &isoDate, const QString &title, const QString &start, const QString &end,
                  int leadIndex, int repeatIndex = 0)
    {
        QVERIFY(click(cellOf(isoDate)));
        QVERIFY(click("newEventButton"));
        QTRY_VERIFY(isShown("eventPage"));
        QCOMPARE(item("eventPage")->property("startDate").toString(), isoDate);
        type("titleField", title);
        type("contentField", QStringLiteral("带上医保卡"));
        pick("start", isoDate, start);
        pick("end", isoDate, end);
        QVERIFY(click(QStringLiteral("alertChoice%1").arg(leadIndex + 1)));
        QVERIFY(click(QStringLiteral("repeatChoice%1").arg(repeatIndex)));
        QVERIFY(click("saveButton"));
    }

    // The items under `root` that are shown and whose property has the value.
    QList<QQuickItem *> shownWith(QQuickItem *root, const char *property, const QVariant &value) const
    {
        QList<QQuickItem *> found;
        if (!root)
            return found;
        QList<QQuickItem *> todo{root};
        while (!todo.isEmpty()) {
            QQuickItem *i = todo.takeFirst();
            if (i->isVisible() && i->property(property) == value)
                found << i;
            todo << i->childItems();
        }
        return found;
    }

    // A finger on the on-screen keyboard's key for a letter a–z: a touch,
    // as the device's screen gives it.
    bool tapKey(QChar letter)
    {
        // The keyboard's layout comes with the keyboard, which loads once a
        // field first takes the focus: its keys may still be on their way.
        QList<QQuickItem *> keys;
        if (!QTest::qWaitFor([&] {
                keys = shownWith(item("inputPanel"), "key", int(Qt::Key_A) + letter.unicode() - 'a');
                return keys.size() == 1;
            }))
            return false;
        static QTouchDevice *screen = QTest::createTouchDevice();
        m_window->grabWindow();
        QQuickItem *key = keys.first();
        const QPoint at = key->mapToScene(QPointF(key->width() / 2, key->height() / 2)).toPoint();
        QTest::touchEvent(m_window, screen).press(0, at, m_window);
        QTest::touchEvent(m_window, screen).release(0, at, m_window);
        QCoreApplication::processEvents();
        return true;
    }

    // The shown item of a candidate of the keyboard's candidate bar, once
    // the bar has come to rest; null before.
    QQuickItem *candidate(const QString &text) const
    {
        // The candidates of the letters before go with the next turn of the
        // event loop; until then their items lie over the new ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A tap on a list still scrolling to its first candidate only stops it.
        QQuickItem *view = item("wordCandidateView");
        if (!view || view->property("moving").toBool())
            return nullptr;
        const QList<QQuickItem *> labels = shownWith(view, "text", text);
        return labels.isEmpty() ? nullptr : labels.first()->parentItem();
    }

    // A tap as a finger gives it: there, a moment down, then up. The
    // candidates take no tap without the move and the moment.
    void tap(QQuickItem *target)
    {
        QVERIFY(target);
        m_window->grabWindow();
        const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseMove(m_window, at);
        QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, at, 20);
        QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, at, 80);
        QCoreApplication::processEvents();
    }

    // Where the keyboard's top is, in the window; the window's foot when it is closed.
    qreal keyboardTop() const
    {
        const QRectF r = qApp->inputMethod()->keyboardRectangle();
        return qApp->inputMethod()->isVisible() && r.height() > 0 ? r.top() : m_window->height();
    }

    qreal bottomOf(const QString &name) const
    {
        const QQuickItem *i = item(name);
        return i ? i->mapToScene(QPointF(0, i->height())).y() : 1e9;
    }

    // JavaScript in the alert page's scope, where Dates.js is at hand; `value` as `arg`.
    QVariant pageJs(const QString &code, const QVariant &value = QVariant())
    {
        // The chime is declared in the page's file: its context has the page's imports.
        QQmlExpression e(qmlContext(chime()), item("alertPage"),
                         QStringLiteral("(function(arg) { return %1; })").arg(code));
        QJSValue f = e.evaluate().value<QJSValue>();
        const QJSValue result = f.call({m_engine->toScriptValue(value)});
        if (result.isError())
            qWarning("%s", qPrintable(result.toString()));
        return result.toVariant();
    }

    // Each function starts where a user starts: the month page of the
    // reported day with nothing open over it, so that one that failed
    // halfway leaves nothing in the way of the next. Alerts still shown are
    // answered as the page does.
    void startFresh()
    {
        QQuickItem *alerts = item("alertPage");
        for (int guard = 0; alerts && alerts->isVisible() && guard < 100; ++guard)
            QMetaObject::invokeMethod(alerts, "acknowledge", Q_ARG(QVariant, 0));
        QQuickItem *event = item("eventPage");
        if (event && event->isVisible())
            QMetaObject::invokeMethod(event, "close", Q_ARG(QVariant, event->property("startDate")));
        for (QObject *o : m_window->findChildren<QObject *>())
            if (o->inherits("QQuickPopup") && o->property("opened").toBool())
                QMetaObject::invokeMethod(o, "close");
        qApp->inputMethod()->hide();
        QCoreApplication::processEvents();
        if (QQuickItem *month = item("monthPage"))
            QMetaObject::invokeMethod(month, "showDate", Q_ARG(QVariant, QStringLiteral("2024-03-15")));
        QCoreApplication::processEvents();
    }

public:
    // The offscreen platform has no OpenGL; the keyboard is the host's, as
    // the host asks for it before its application.
    static void initMain()
    {
        qputenv("QT_QUICK_BACKEND", "software");
        qunsetenv("QT_IM_MODULE");
        HostKeyboard::prepare();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("REMINDER_DB_PATH", QFile::encodeName(m_dir.filePath("reminder.db")));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.path()));
        // The mute switch's setting, away from the user's own.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath("config")));
        QCoreApplication::setOrganizationName("reminderCtrl");
        QCoreApplication::setApplicationName("reminderCtrl");
        m_log = std::make_unique<LogCapture>(LogCapture::PassLibraryLines);
        // The database stand-in's diagnosis of a failure a test provokes is
        // not a warning of the pages; nor is the missing sound server, which
        // Qt Multimedia reports on each chime.
        m_log->ignoreWarningsOf("olk.db");
        m_log->ignoreWarningsStartingWith(QStringLiteral("PulseAudioService:"));
        // Qt's keyboard calls a QML input method's reselect() with typed
        // arguments no QML function has, and says so; it means no reselection.
        m_log->ignoreWarningsStartingWith(QStringLiteral("QMetaObject::invokeMethod: No such method PinyinInputMethod_QMLTYPE_"));
        CClock::setNow(QDateTime(QDate(2024, 3, 15), QTime(8, 0)));

        m_engine = new QQmlApplicationEngine(this);
        int status = 0;
        CreateAppControl(m_engine->rootContext(), QStringLiteral("reminderCtrl"), onStatus, &status);
        QCOMPARE(status, 1);
        QQmlContext *ctx = m_engine->rootContext();
        m_controller = ctx->contextProperty("reminderCtrl").value<QObject *>();
        m_timer = ctx->contextProperty("mEvtAlertTimer").value<QObject *>();
        m_store = ctx->contextProperty("mEvtManage").value<QObject *>();
        QVERIFY(m_controller && m_timer && m_store);
        reportDate(QDate(2024, 3, 15));
        // Chinese, whatever the locale of the test: the checks read the Chinese texts.
        m_language = new PageLanguage(m_engine, this);
        QVERIFY(m_language->start(QStringLiteral("zh_CN")));
        ctx->setContextProperty("pageLanguage", m_language);
        HostKeyboard::publish(m_engine);
        m_sound = new SoundDevice(this);
        ctx->setContextProperty("hostSound", m_sound);
        ctx->setContextProperty("hostSpeech", new HostSpeech(m_sound, this));

        m_engine->load(QUrl(QStringLiteral("qrc:/pages/main.qml")));
        QCOMPARE(m_engine->rootObjects().size(), 1);
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
        QVERIFY(m_window);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QCoreApplication::processEvents();
        QVERIFY2(m_log->warnings().isEmpty(), qPrintable(m_log->warnings().join('\n')));
    }

    void init()
    {
        startFresh();
        m_log->clear();
    }

    void cleanup()
    {
        QCoreApplication::processEvents();
        QVERIFY2(m_log->warnings().isEmpty(), qPrintable(m_log->warnings().join('\n')));
    }

    void cleanupTestCase()
    {
        m_log.reset();
        CClock::reset();
    }

    void everyPageLoadsWithoutWarnings_data()
    {
        QTest::addColumn<QString>("page");
        for (const char *page : {"MonthPage", "DayCell", "StepButton", "YearMonthPicker", "EventPage",
                                 "ChoiceRow", "DateTimePicker", "Wheel", "AccentButton", "PlainButton",
                                 "AlertPage", "AlertSpeech", "Chime", "AlertCycle", "MissedBanner", "MissedList", "TitleChips",
                                 "LanguageSwitch", "KeyboardPanel", "keyboard/PinyinInputMethod", "SyncPage",
                                 "MonthHeader", "MonthGrid", "DayHeading", "DayEventList", "EventHeading",
                                 "EventTextFields", "EventTimeFields", "LeadChoices", "RepeatSection", "SeriesNote",
                                 "EventActions", "SingleAlert", "AlertList", "AlertAnswers",
                                 "IcsFolderPanel", "IcsImportProgress"})
            QTest::newRow(page) << QString::fromLatin1(page);
    }

    void everyPageLoadsWithoutWarnings()
    {
        QFETCH(QString, page);
        QQmlComponent component(m_engine, QUrl(QStringLiteral("qrc:/pages/%1.qml").arg(page)));
        QScopedPointer<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        if (auto *visual = qobject_cast<QQuickItem *>(object.data()))
            visual->setParentItem(m_window->contentItem());
        QCoreApplication::processEvents();
        QVERIFY2(m_log->warnings().isEmpty(), qPrintable(m_log->warnings().join('\n')));
        object.reset();
        // The separate copy left the pages' state alone; the window's pages take over again.
        QCoreApplication::processEvents();
    }

    void monthShowsTheReportedDay()
    {
        QCOMPARE(textOf("monthButton"), QStringLiteral("2024年3月"));
        QCOMPARE(textOf("selectedDateText"), QStringLiteral("2024年3月15日 星期五"));
        QCOMPARE(textOf("lunarDescription"), QStringLiteral("农历二月初六 · 甲辰年 龙年"));

        // 1 March 2024 is a Friday: the grid starts on Sunday 25 February.
        QCOMPARE(item("dayCell0")->property("isoDate").toString(), QStringLiteral("2024-02-25"));
        QCOMPARE(item("dayCell5")->property("isoDate").toString(), QStringLiteral("2024-03-01"));
        QCOMPARE(item("dayCell41")->property("isoDate").toString(), QStringLiteral("2024-04-06"));

        QQuickItem *today = cellOf("2024-03-15");
        QVERIFY(today);
        QVERIFY(today->property("today").toBool());
        QVERIFY(today->property("selected").toBool());
        QCOMPARE(findIn(today, "solarText")->property("text").toString(), QStringLiteral("15"));

        QQuickItem *womensDay = findIn(cellOf("2024-03-08"), "lunarText");
        QQuickItem *plainDay = findIn(cellOf("2024-03-12"), "lunarText");
        QCOMPARE(womensDay->property("text").toString(), QStringLiteral("妇女节"));
        QCOMPARE(plainDay->property("text").toString(), QStringLiteral("初三"));
        QVERIFY(womensDay->property("color") != plainDay->property("color"));
    }

    // Sizes and colours a 7-inch panel needs, computed here from what the
    // cells draw: lunar labels of at least 14 px, informative text at 4.5:1
    // against what is behind it, neighbouring months' day numbers at 3:1.
    void cellsAreReadable()
    {
        const QColor page = item("monthPage")->property("color").value<QColor>();
        int neighbours = 0;
        for (int i = 0; i < 42; ++i) {
            QQuickItem *c = item(QStringLiteral("dayCell%1").arg(i));
            QVERIFY(c);
            QVERIFY2(c->height() >= 48 && c->width() >= 48, "a cell is a touch target");
            const QColor fill = c->property("color").value<QColor>();
            const QColor behind = fill.alpha() == 0 ? page : fill;
            const bool inMonth = c->property("inMonth").toBool();
            neighbours += inMonth ? 0 : 1;
            const QColor solar = findIn(c, "solarText")->property("color").value<QColor>();
            QVERIFY2(contrast(solar, behind) >= (inMonth ? 4.5 : 3.0), qPrintable(QString::number(i)));
            for (const char *name : {"lunarText", "lunarText2"}) {
                QQuickItem *t = findIn(c, name);
                QVERIFY(t->property("font").value<QFont>().pixelSize() >= 14);
                QVERIFY2(contrast(t->property("color").value<QColor>(), behind) >= 4.5,
                         qPrintable(QStringLiteral("%1 of cell %2").arg(name).arg(i)));
            }
        }
        QVERIFY(neighbours > 0);
        for (const char *name : {"prevMonthButton", "nextMonthButton", "monthButton", "todayButton",
                                 "newEventButton", "muteSwitch"})
            QVERIFY2(item(name)->height() >= 48 && item(name)->width() >= 48, name);
        const QColor panel("#ffffff");
        QVERIFY(contrast(findIn(item("monthPage"), "lunarDescription")->property("color").value<QColor>(), panel)
                >= 4.5);
    }

    void navigationAndPicker()
    {
        QVERIFY(click("nextMonthButton"));
        QTRY_COMPARE(textOf("monthButton"), QStringLiteral("2024年4月"));
        QCOMPARE(textOf("selectedDateText"), QStringLiteral("2024年4月1日 星期一"));
        // April's grid, 31 March to 11 May, has no cell of today and no today mark.
        QVERIFY(cellOf("2024-03-31") && cellOf("2024-05-11"));
        QVERIFY(!cellOf("2024-03-15"));
        for (QQuickItem *c : item("monthGrid")->childItems())
            QVERIFY2(!c->property("today").toBool(), qPrintable(c->property("isoDate").toString()));

        QVERIFY(click("prevMonthButton"));
        QVERIFY(click("prevMonthButton"));
        QTRY_COMPARE(textOf("monthButton"), QStringLiteral("2024年2月"));

        QVERIFY(click("monthButton"));
        QTRY_VERIFY(isShown("yearMonthPicker"));
        QVERIFY(item("year2024")->property("chosen").toBool());
        QVERIFY(item("month2")->property("chosen").toBool());
        // Every year is in sight: the last one as well as the first.
        QVERIFY(item("year2015")->isVisible() && item("year2077")->isVisible());
        QVERIFY(click("year2020"));
        QVERIFY(click("month10"));
        QVERIFY(item("year2020")->property("chosen").toBool());
        QVERIFY(!item("year2024")->property("chosen").toBool());
        QVERIFY(click("pickerOkButton"));
        QTRY_COMPARE(textOf("monthButton"), QStringLiteral("2020年10月"));
        QVERIFY(!isShown("yearMonthPicker"));
        // National Day on the Mid-Autumn Festival: two labels, the traditional one first.
        QQuickItem *both = cellOf("2020-10-01");
        QCOMPARE(findIn(both, "lunarText")->property("text").toString(), QStringLiteral("中秋节"));
        QCOMPARE(findIn(both, "lunarText2")->property("text").toString(), QStringLiteral("国庆节"));
        QVERIFY(findIn(both, "lunarText2")->isVisible());

        QVERIFY(click(cellOf("2020-10-01")));
        QTRY_COMPARE(textOf("selectedDateText"), QStringLiteral("2020年10月1日 星期四"));
        QCOMPARE(textOf("lunarDescription"), QStringLiteral("中秋节 · 国庆节 · 八月十五"));

        // A cancelled choice changes nothing.
        QVERIFY(click("monthButton"));
        QVERIFY(click("year2030"));
        QVERIFY(click("pickerCancelButton"));
        QTRY_VERIFY(!isShown("yearMonthPicker"));
        QCOMPARE(textOf("monthButton"), QStringLiteral("2020年10月"));

        QVERIFY(click("todayButton"));
        QTRY_COMPARE(textOf("monthButton"), QStringLiteral("2024年3月"));
        QCOMPARE(textOf("selectedDateText"), QStringLiteral("2024年3月15日 星期五"));
    }

    // The host's next day: today's ring moves, also onto a neighbouring
    // month's cell.
    void todayMovesWithTheDayAndShowsOnGreyCells()
    {
        CClock::setNow(QDateTime(QDate(2024, 3, 31), QTime(0, 0, 5)));
        reportDate(QDate(2024, 3, 31));
        QTRY_VERIFY(cellOf("2024-03-31")->property("today").toBool());
        QVERIFY(!cellOf("2024-03-15")->property("today").toBool());
        QVERIFY(click("nextMonthButton"));
        QTRY_COMPARE(textOf("monthButton"), QStringLiteral("2024年4月"));
        QQuickItem *grey = cellOf("2024-03-31");
        QVERIFY(grey && !grey->property("inMonth").toBool());
        QVERIFY(grey->property("today").toBool());
        QVERIFY(findIn(grey, "todayRing")->isVisible());

        CClock::setNow(QDateTime(QDate(2024, 3, 15), QTime(8, 0)));
        reportDate(QDate(2024, 3, 15));
        QVERIFY(click("todayButton"));
        QTRY_COMPARE(textOf("selectedDateText"), QStringLiteral("2024年3月15日 星期五"));
        QTRY_VERIFY(cellOf("2024-03-15")->property("today").toBool());
    }

    // Taps closer together than a double-click each move one month.
    void everyQuickTapCounts()
    {
        QCOMPARE(textOf("monthButton"), QStringLiteral("2024年3月"));
        m_window->grabWindow();
        QQuickItem *prev = item("prevMonthButton");
        const QPoint at = prev->mapToScene(QPointF(prev->width() / 2, prev->height() / 2)).toPoint();
        // The events of quick taps as the window gets them: every second
        // press comes with a double-click (QTest's clicks never make one).
        int taps = 0;
        auto tap = [this, &taps](const QPoint &p) {
            auto send = [this, p](QEvent::Type type, Qt::MouseButtons buttons) {
                QMouseEvent e(type, p, m_window->mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
                QCoreApplication::sendEvent(m_window, &e);
            };
            send(QEvent::MouseButtonPress, Qt::LeftButton);
            if (taps++ % 2 == 1)
                send(QEvent::MouseButtonDblClick, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, Qt::NoButton);
            QCoreApplication::processEvents();
        };
        for (int i = 0; i < 24; ++i)
            tap(at);
        QTRY_COMPARE(textOf("monthButton"), QStringLiteral("2022年3月"));
        QCOMPARE(textOf("selectedDateText"), QStringLiteral("2022年3月1日 星期二"));

        QQuickItem *next = item("nextMonthButton");
        const QPoint nextAt = next->mapToScene(QPointF(next->width() / 2, next->height() / 2)).toPoint();
        taps = 0;
        for (int i = 0; i < 25; ++i)
            tap(nextAt);
        QTRY_COMPARE(textOf("monthButton"), QStringLiteral("2024年4月"));
        QVERIFY(click("todayButton"));
        QTRY_COMPARE(textOf("monthButton"), QStringLiteral("2024年3月"));
    }

    // At the first and the last navigable month the arrow is off, and the
    // neighbouring days beyond the range take no tap: grid and panel stay
    // on the same day and no event page opens.
    void endsOfTheRange_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("arrow");
        QTest::addColumn<QString>("outside");
        QTest::addColumn<QString>("inside");
        QTest::newRow("January 2015") << 2015 << 1 << "prevMonthButton" << "2014-12-28" << "2015-01-01";
        QTest::newRow("December 2077") << 2077 << 12 << "nextMonthButton" << "2078-01-01" << "2077-12-31";
    }

    void endsOfTheRange()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(QString, arrow);
        QFETCH(QString, outside);
        QFETCH(QString, inside);
        showMonth(year, month);
        const QString monthText = textOf("monthButton");
        QVERIFY(!item(arrow)->isEnabled());
        QVERIFY(item(arrow)->opacity() < 1);
        click(arrow);
        QCoreApplication::processEvents();
        QCOMPARE(textOf("monthButton"), monthText);

        QVERIFY(click(cellOf(inside)));
        QTRY_VERIFY(cellOf(inside)->property("selected").toBool());
        const QString selected = textOf("selectedDateText");
        QQuickItem *grey = cellOf(outside);
        QVERIFY(grey);
        QVERIFY(!grey->property("inRange").toBool());
        click(grey);
        QCoreApplication::processEvents();
        QCOMPARE(textOf("monthButton"), monthText);
        QCOMPARE(textOf("selectedDateText"), selected);
        QVERIFY(click("newEventButton"));
        QTRY_VERIFY(isShown("eventPage"));
        QCOMPARE(item("eventPage")->property("startDate").toString(), inside);
        QVERIFY(click("cancelButton"));
        QTRY_VERIFY(!isShown("eventPage"));
        QCOMPARE(textOf("monthButton"), monthText);
        QCOMPARE(textOf("selectedDateText"), selected);

        QVERIFY(click("todayButton"));
        QTRY_COMPARE(textOf("monthButton"), QStringLiteral("2024年3月"));
    }

    // Only the title and the order of start and end can be wrong; each has
    // its own message, shown until it is put right.
    void eachFieldSaysWhatIsWrong()
    {
        QVERIFY(click(cellOf("2024-03-18")));
        QVERIFY(click("newEventButton"));
        QTRY_VERIFY(isShown("eventPage"));
        QCOMPARE(textOf("titleError"), QString());
        QVERIFY(click("saveButton"));
        QCOMPARE(textOf("titleError"), QStringLiteral("请输入标题"));
        QCOMPARE(textOf("timeError"), QString());
        QVERIFY(isShown("eventPage"));
        type("titleField", QStringLiteral("复查"));
        QCOMPARE(textOf("titleError"), QString());

        // An end before the start is said at once and blocks saving.
        pick("end", "2024-03-18", "08:30");
        QCOMPARE(textOf("timeError"), QStringLiteral("结束时间早于开始时间"));
        QVERIFY(click("saveButton"));
        QVERIFY(isShown("eventPage"));
        QCOMPARE(dayListCount(), 0);
        pick("end", "2024-03-18", "11:00");
        QCOMPARE(textOf("timeError"), QString());

        QVERIFY(click("cancelButton"));
        QTRY_VERIFY(!isShown("eventPage"));
        QCOMPARE(dayListCount(), 0);
        QVERIFY(!cellOf("2024-03-18")->property("marked").toBool());
    }

    // A pasted title or note longer than the store keeps is cut by its
    // field, which says so beside it; the event is saved as shown.
    void overlongTextsAreCutWhereTheyArePasted()
    {
        QVERIFY(click(cellOf("2024-03-19")));
        QVERIFY(click("newEventButton"));
        QTRY_VERIFY(isShown("eventPage"));
        QCOMPARE(textOf("contentError"), QString());
        type("titleField", QString(300, QChar(0x957F)));
        type("contentField", QString(1200, QLatin1Char('n')));
        QCOMPARE(textOf("titleField").size(), 200);
        QCOMPARE(textOf("contentField").size(), 1000);
        QCOMPARE(textOf("titleError"), QStringLiteral("标题最多 200 个字"));
        QCOMPARE(textOf("contentError"), QStringLiteral("备注最多 1000 个字"));
        QVERIFY(click("saveButton"));
        QTRY_VERIFY(!isShown("eventPage"));
        QCOMPARE(rawRows(m_dir.filePath("reminder.db"),
                         QStringLiteral("select length(title), length(content) from evtListTable where startDate = '20240319';")),
                 (QList<QStringList>{{"200", "1000"}}));
        // The day is left as the other tests expect it.
        QQmlExpression gone(m_engine->rootContext(), nullptr,
                            QStringLiteral("var l = mEvtManage.GetEvtListOfSelectedDateFromDB(new Date(2024, 2, 19));"
                                           " for (var i = 0; i < l.length; ++i) mEvtManage.delEvtFromDB(l[i]); l.length"));
        QCOMPARE(gone.evaluate().toInt(), 1);
        QTRY_VERIFY(!cellOf("2024-03-19")->property("marked").toBool());
    }

    // The wheels offer only real days of the navigable years; a tap on a
    // row next to the chosen one turns to it; a later start takes the end
    // along; what was picked is what is stored.
    void savingThroughThePickers()
    {
        QVERIFY(click(cellOf("2024-03-18")));
        QVERIFY(click("newEventButton"));
        QTRY_VERIFY(isShown("eventPage"));
        type("titleField", QStringLiteral("交年报"));
        QVERIFY(click("startDateButton"));
        QTRY_VERIFY(isShown("pickerDay"));
        QCOMPARE(item("pickerYear")->property("count").toInt(), 2077 - 2015 + 1);
        struct { int year, month, days; } months[] = {{2023, 2, 28}, {2024, 2, 29}, {2024, 4, 30}, {2024, 12, 31}};
        for (const auto &m : months) {
            turn("pickerYear", m.year - 2015);
            turn("pickerMonth", m.month - 1);
            QCOMPARE(item("pickerDay")->property("count").toInt(), m.days);
        }
        // From the 31st of December to February: the day follows to the month's last.
        turn("pickerDay", 30);
        turn("pickerMonth", 1);
        QCOMPARE(item("pickerDay")->property("currentIndex").toInt(), 28);
        QVERIFY(tapRow("pickerHour", "11"));
        QTRY_COMPARE(item("pickerHour")->property("currentIndex").toInt(), 11);
        QVERIFY(click("dateTimeOkButton"));
        QTRY_VERIFY(!isShown("pickerDay"));
        QCOMPARE(textOf("startDateButton"), QStringLiteral("2024年2月29日 星期四"));
        QCOMPARE(textOf("startTimeButton"), QStringLiteral("11:00"));
        // The hour the event lasted moved along.
        QCOMPARE(textOf("endDateButton"), QStringLiteral("2024年2月29日 星期四"));
        QCOMPARE(textOf("endTimeButton"), QStringLiteral("12:00"));
        // A cancelled pick leaves the start alone.
        QVERIFY(click("startTimeButton"));
        QTRY_VERIFY(isShown("pickerHour"));
        turn("pickerHour", 3);
        QVERIFY(click("dateTimeCancelButton"));
        QTRY_VERIFY(!isShown("pickerHour"));
        QCOMPARE(textOf("startTimeButton"), QStringLiteral("11:00"));

        QVERIFY(click("alertChoice5"));
        QVERIFY(item("alertChoice5")->property("chosen").toBool());
        QVERIFY(!item("alertChoice2")->property("chosen").toBool());
        QVERIFY(click("saveButton"));
        QTRY_VERIFY(!isShown("eventPage"));
        QTRY_COMPARE(textOf("selectedDateText"), QStringLiteral("2024年2月29日 星期四"));
        QTRY_COMPARE(dayListCount(), 1);
        QCOMPARE(item("dayEvent0")->property("title").toString(), QStringLiteral("交年报"));
        QCOMPARE(item("dayEvent0")->property("detailText").toString(), QStringLiteral("11:00–12:00 · 提前1天"));

        QVERIFY(click("dayEvent0"));
        QTRY_VERIFY(isShown("eventPage"));
        QCOMPARE(textOf("startTimeButton"), QStringLiteral("11:00"));
        QVERIFY(item("alertChoice5")->property("chosen").toBool());
        QVERIFY(click("deleteButton"));
        QTRY_VERIFY(isShown("confirmDeleteButton"));
        QVERIFY(click("confirmDeleteButton"));
        QTRY_VERIFY(!isShown("eventPage"));
        QTRY_COMPARE(dayListCount(), 0);
        QVERIFY(click("todayButton"));
        QTRY_COMPARE(textOf("monthButton"), QStringLiteral("2024年3月"));
    }

    void addSnoozeAndAcknowledgeAsAUser()
    {
        addEvent("2024-03-20", QStringLiteral("看牙医"), "10:00", "11:00", 0);
        QTRY_VERIFY(!isShown("eventPage"));
        QTRY_COMPARE(dayListCount(), 1);
        QCOMPARE(textOf("selectedDateText"), QStringLiteral("2024年3月20日 星期三"));
        QCOMPARE(item("dayEvent0")->property("title").toString(), QStringLiteral("看牙医"));
        QCOMPARE(item("dayEvent0")->property("timeText").toString(), QStringLiteral("10:00"));
        QTRY_VERIFY(cellOf("2024-03-20")->property("marked").toBool());
        QVERIFY(findIn(cellOf("2024-03-20"), "eventDots")->isVisible());
        QVERIFY(!cellOf("2024-03-19")->property("marked").toBool());

        // The same title at the same start is refused, and the user is told.
        addEvent("2024-03-20", QStringLiteral("看牙医"), "10:00", "10:30", 1);
        QTRY_VERIFY(isShown("formError"));
        QCOMPARE(textOf("formError"), QStringLiteral("已有同一标题、同一开始时间的事件"));
        // Put right, the message goes.
        type("titleField", QStringLiteral("看牙医 复诊"));
        QVERIFY(!isShown("formError"));
        QVERIFY(click("cancelButton"));
        QTRY_VERIFY(!isShown("eventPage"));
        QTRY_COMPARE(dayListCount(), 1);

        // The morning of the 20th: the alert is armed for 09:55 and has not come.
        QSignalSpy alerts(m_timer, SIGNAL(toevtAlertSingal()));
        CClock::setNow(QDateTime(QDate(2024, 3, 20), QTime(9, 50)));
        reportDate(QDate(2024, 3, 20));
        tick();
        QCOMPARE(alerts.count(), 0);
        QVERIFY(!isShown("alertPage"));
        QVERIFY(!ringing());

        CClock::setNow(QDateTime(QDate(2024, 3, 20), QTime(9, 55, 1)));
        tick();
        QCOMPARE(alerts.count(), 1);
        QTRY_VERIFY(isShown("alertPage"));
        QCOMPARE(item("alertList")->property("count").toInt(), 1);
        QCOMPARE(item("alertEntry0")->property("title").toString(), QStringLiteral("看牙医"));
        // The page's own line: the day, then start and end in 24-hour form.
        QCOMPARE(item("alertEntry0")->property("whenText").toString(), QStringLiteral("3月20日 星期三  10:00–11:00"));
        QVERIFY(!isShown("alertLate0"));
        QVERIFY(ringing());

        // Taken: no second alert on the next tick.
        tick();
        QCOMPARE(alerts.count(), 1);

        QVERIFY(click("snooze5Button0"));
        QTRY_VERIFY(!isShown("alertPage"));
        QVERIFY(!ringing());
        QCOMPARE(alertCount(), 0);

        CClock::setNow(QDateTime(QDate(2024, 3, 20), QTime(9, 59, 30)));
        tick();
        QCOMPARE(alerts.count(), 1);
        CClock::setNow(QDateTime(QDate(2024, 3, 20), QTime(10, 0, 2)));
        tick();
        QCOMPARE(alerts.count(), 2);
        QTRY_VERIFY(isShown("alertPage"));
        QCOMPARE(item("alertEntry0")->property("title").toString(), QStringLiteral("看牙医"));
        QVERIFY(ringing());

        QVERIFY(click("ackButton0"));
        QTRY_VERIFY(!isShown("alertPage"));
        QVERIFY(!ringing());
        QCOMPARE(alertCount(), 0);
        QVERIFY(item("alertPage")->property("entries").toList().isEmpty());

        CClock::setNow(QDateTime(QDate(2024, 3, 20), QTime(10, 30)));
        tick();
        tick();
        QCOMPARE(alerts.count(), 2);
        QVERIFY(!isShown("alertPage"));
    }

    // The chime gives up after its minute and stays silent while muted; the
    // switch is written to the settings at once.
    void chimeGivesUpAndMuteIsRemembered()
    {
        QObject *c = chime();
        QVERIFY(c);
        c->setProperty("giveUpMs", 30);
        QVERIFY(QMetaObject::invokeMethod(c, "start"));
        QVERIFY(ringing());
        QTRY_VERIFY_WITH_TIMEOUT(!ringing(), 2000);
        c->setProperty("giveUpMs", 60000);

        QSettings settings;
        QVERIFY(item("muteSwitch")->property("checked").toBool());
        QVERIFY(click("muteSwitch"));
        QTRY_VERIFY(c->property("muted").toBool());
        QVERIFY(!item("muteSwitch")->property("checked").toBool());
        QCOMPARE(settings.value("chime/muted").toString(), QStringLiteral("true"));
        QVERIFY(QMetaObject::invokeMethod(c, "start"));
        QVERIFY(!ringing());
        QVERIFY(QMetaObject::invokeMethod(c, "stop"));
        QVERIFY(click("muteSwitch"));
        QTRY_VERIFY(!c->property("muted").toBool());
        QCOMPARE(settings.value("chime/muted").toString(), QStringLiteral("false"));
    }

    // After the chime the alert is read aloud; 知道了 stops it at once, and
    // the switch beside the chime's keeps it quiet and is remembered.
    void alertReadAloudUntilAnswered()
    {
        QObject *speech = item("alertPage")->property("speech").value<QObject *>();
        QVERIFY(speech);
        speech->setProperty("afterChimeMs", 0);
        addEvent("2024-03-29", QStringLiteral("取快递"), "18:30", "18:40", 0);
        QTRY_VERIFY(!isShown("eventPage"));
        CClock::setNow(QDateTime(QDate(2024, 3, 29), QTime(18, 25, 1)));
        reportDate(QDate(2024, 3, 29));
        tick();
        QTRY_VERIFY(isShown("alertPage"));
        QCOMPARE(speech->property("text").toString(), QStringLiteral("提醒：取快递，今天晚上六点半开始"));
        QTRY_COMPARE(speech->property("said").toInt(), 1);
        QVERIFY(click("ackButton0"));
        QTRY_VERIFY(!isShown("alertPage"));
        QVERIFY(!speech->property("speaking").toBool());
        QCOMPARE(speech->property("text").toString(), QString());

        QVERIFY(item("speechSwitch")->property("checked").toBool());
        QVERIFY(click("speechSwitch"));
        QTRY_VERIFY(!item("alertPage")->property("speechWanted").toBool());
        QCOMPARE(QSettings().value("speech/readAloud").toString(), QStringLiteral("false"));
        QVERIFY(click("speechSwitch"));
        QTRY_VERIFY(item("alertPage")->property("speechWanted").toBool());
        QCOMPARE(QSettings().value("speech/readAloud").toString(), QStringLiteral("true"));

        CClock::setNow(QDateTime(QDate(2024, 3, 15), QTime(8, 0)));
        reportDate(QDate(2024, 3, 15));
        QVERIFY(click("todayButton"));
    }

    // "♪ 提醒音" is said only while a sound device takes the chime.
    void chimeNoteOnlyWithASoundDevice()
    {
        QObject *c = chime();
        QVERIFY(c->property("audible").toBool());
        m_sound->noteMissing();
        QTRY_VERIFY(!c->property("audible").toBool());
        QVERIFY(QMetaObject::invokeMethod(c, "start"));
        QVERIFY(ringing());
        QVERIFY(!c->property("audible").toBool());
        QVERIFY(QMetaObject::invokeMethod(c, "stop"));
    }

    void actionsForAllEntries()
    {
        CClock::setNow(QDateTime(QDate(2024, 3, 21), QTime(7, 0)));
        reportDate(QDate(2024, 3, 21));
        addEvent("2024-03-21", QStringLiteral("晨会"), "08:00", "08:30", 0);
        QTRY_VERIFY(!isShown("eventPage"));
        addEvent("2024-03-21", QStringLiteral("交报告"), "08:02", "08:10", 0);
        QTRY_VERIFY(!isShown("eventPage"));
        QTRY_COMPARE(dayListCount(), 2);
        QTRY_COMPARE(cellOf("2024-03-21")->property("dots").toInt(), 2);

        CClock::setNow(QDateTime(QDate(2024, 3, 21), QTime(7, 58)));
        tick();
        QTRY_VERIFY(isShown("alertPage"));
        QCOMPARE(item("alertList")->property("count").toInt(), 2);

        // Snoozed at 07:58 by 10 minutes: both come back at 08:08.
        QVERIFY(click("snoozeAll10Button"));
        QTRY_VERIFY(!isShown("alertPage"));
        CClock::setNow(QDateTime(QDate(2024, 3, 21), QTime(8, 7, 30)));
        tick();
        QVERIFY(!isShown("alertPage"));
        CClock::setNow(QDateTime(QDate(2024, 3, 21), QTime(8, 8, 1)));
        tick();
        QTRY_VERIFY(isShown("alertPage"));
        QCOMPARE(item("alertList")->property("count").toInt(), 2);

        QVERIFY(click("ackAllButton"));
        QTRY_VERIFY(!isShown("alertPage"));
        QCOMPARE(alertCount(), 0);
        CClock::setNow(QDateTime(QDate(2024, 3, 21), QTime(9, 0)));
        tick();
        QVERIFY(!isShown("alertPage"));
    }

    // More alerts than the page shows at once: the list scrolls, its bar is
    // shown, and the last entry can be answered.
    void alertListScrolls()
    {
        CClock::setNow(QDateTime(QDate(2024, 3, 22), QTime(6, 0)));
        reportDate(QDate(2024, 3, 22));
        const QStringList titles = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"),
                                    QStringLiteral("四"), QStringLiteral("五"), QStringLiteral("六")};
        for (int i = 0; i < titles.size(); ++i) {
            addEvent("2024-03-22", titles.at(i), QStringLiteral("08:%1").arg(i * 5, 2, 10, QLatin1Char('0')),
                     "09:00", 3);
            QTRY_VERIFY(!isShown("eventPage"));
        }
        QTRY_COMPARE(dayListCount(), 6);
        QTRY_COMPARE(cellOf("2024-03-22")->property("dots").toInt(), 6);
        QVERIFY(findIn(cellOf("2024-03-22"), "eventCountBadge")->isVisible());

        CClock::setNow(QDateTime(QDate(2024, 3, 22), QTime(8, 0, 1)));
        tick();
        QTRY_VERIFY(isShown("alertPage"));
        QQuickItem *list = item("alertList");
        QCOMPARE(list->property("count").toInt(), 6);
        QQuickItem *bar = item("alertScrollBar");
        QVERIFY(bar && bar->isVisible());
        QVERIFY(bar->property("size").toDouble() < 1.0);
        QVERIFY(list->property("contentHeight").toDouble() > list->height());

        // A swipe up brings the last entries in.
        QVERIFY(!list->property("atYEnd").toBool());
        m_window->grabWindow();
        const QPointF from = list->mapToScene(QPointF(list->width() / 3, list->height() - 10));
        QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, from.toPoint());
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(m_window, (from - QPointF(0, step * 20)).toPoint(), 10);
        QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, (from - QPointF(0, 400)).toPoint(), 300);
        QTRY_VERIFY(list->property("atYEnd").toBool());
        QQuickItem *last = item("ackButton5");
        QVERIFY(last);
        const QPointF lastAt = last->mapToItem(list, QPointF(last->width() / 2, last->height() / 2));
        QVERIFY(lastAt.y() > 0 && lastAt.y() < list->height());
        QVERIFY(click(last));
        QTRY_COMPARE(list->property("count").toInt(), 5);
        QVERIFY(click("ackAllButton"));
        QTRY_VERIFY(!isShown("alertPage"));
    }

    // A repeating event opened from a later day: the page says which day
    // was opened and where the series starts; the day list tells the kind
    // and the lead; a delete asks what it reaches.
    void seriesOpenedFromALaterDay()
    {
        addEvent("2024-03-04", QStringLiteral("游泳课"), "18:30", "19:30", 3, 2);
        QTRY_VERIFY(!isShown("eventPage"));
        QVERIFY(click(cellOf("2024-03-18")));
        QTRY_COMPARE(dayListCount(), 1);
        QCOMPARE(item("dayEvent0")->property("detailText").toString(), QStringLiteral("18:30–19:30 · 每周 · 提前1小时"));
        QVERIFY(click("dayEvent0"));
        QTRY_VERIFY(isShown("eventPage"));
        QVERIFY(isShown("seriesNote"));
        const QString note = item("seriesNote")->property("text").toString();
        QVERIFY2(note.contains(QStringLiteral("2024年3月18日")) && note.contains(QStringLiteral("2024年3月4日")),
                 qPrintable(note));
        // The form shows the opened occurrence, not the series' first day.
        QCOMPARE(textOf("startDateButton"), QStringLiteral("2024年3月18日 星期一"));
        QCOMPARE(textOf("startTimeButton"), QStringLiteral("18:30"));
        QVERIFY(click("deleteButton"));
        QTRY_VERIFY(isShown("scopeCancel"));
        QVERIFY(click("scopeCancel"));
        QTRY_VERIFY(!isShown("scopeCancel"));
        QVERIFY(isShown("eventPage"));
        QVERIFY(click("cancelButton"));
        QTRY_VERIFY(!isShown("eventPage"));
        QTRY_COMPARE(dayListCount(), 1);
        QVERIFY(cellOf("2024-03-25")->property("marked").toBool());

        // A new event starts with no series note.
        QVERIFY(click("newEventButton"));
        QTRY_VERIFY(isShown("eventPage"));
        QVERIFY(!isShown("seriesNote"));
        QVERIFY(click("cancelButton"));
        QTRY_VERIFY(!isShown("eventPage"));

        QVERIFY(click("dayEvent0"));
        QTRY_VERIFY(isShown("eventPage"));
        QVERIFY(click("deleteButton"));
        QTRY_VERIFY(isShown("scopeAll"));
        QVERIFY(click("scopeAll"));
        QTRY_VERIFY(!isShown("eventPage"));
        QTRY_COMPARE(dayListCount(), 0);
        QTRY_VERIFY(!cellOf("2024-03-25")->property("marked").toBool());
    }

    // A change of the whole series made from one of its occurrences: the
    // form shows that occurrence's own day and time, the series keeps its
    // first day and time, and no day shows the meeting twice or loses it.
    // 15 March and 5 April 2030 are Fridays.
    void wholeSeriesFromAnOccurrence_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("changed");
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QString>("wholeFrom");
        QTest::addColumn<QStringList>("days");
        QTest::addColumn<QStringList>("details");

        QTest::newRow("one moved to 10:00, then the series from it")
            << "2030-03-15" << "2030-03-22" << "scopeOne" << "2030-03-22"
            << QStringList{"2030-03-15", "2030-03-22", "2030-03-29"}
            << QStringList{"09:00–10:00 · 每周 · 提前5分钟", "10:00–11:00 · 每周 · 提前5分钟",
                           "09:00–10:00 · 每周 · 提前5分钟"};
        QTest::newRow("split at the second, then the series from the first")
            << "2030-04-05" << "2030-04-12" << "scopeFollowing" << "2030-04-05"
            << QStringList{"2030-04-05", "2030-04-12", "2030-04-19"}
            << QStringList{"09:00–10:00 · 每周 · 提前5分钟", "10:00–11:00 · 每周 · 提前5分钟",
                           "10:00–11:00 · 每周 · 提前5分钟"};
    }

    void wholeSeriesFromAnOccurrence()
    {
        QFETCH(QString, first);
        QFETCH(QString, changed);
        QFETCH(QString, scope);
        QFETCH(QString, wholeFrom);
        QFETCH(QStringList, days);
        QFETCH(QStringList, details);
        const QDate firstDay = QDate::fromString(first, Qt::ISODate);
        showMonth(firstDay.year(), firstDay.month());
        addEvent(first, QStringLiteral("周会"), "09:00", "10:00", 0, 2);
        QTRY_VERIFY(!isShown("eventPage"));

        QVERIFY(click(cellOf(changed)));
        QTRY_COMPARE(meetingRows().size(), 1);
        QVERIFY(click(meetingRows().first()));
        QTRY_VERIFY(isShown("eventPage"));
        QCOMPARE(item("eventPage")->property("startDate").toString(), changed);
        pick("start", changed, "10:00");
        QVERIFY(click("saveButton"));
        QTRY_VERIFY(isShown(scope));
        QVERIFY(click(scope));
        QTRY_VERIFY(!isShown("eventPage"));
        QTRY_COMPARE(textOf("selectedDateText"), longDay(changed));

        QVERIFY(click(cellOf(wholeFrom)));
        QTRY_COMPARE(meetingRows().size(), 1);
        QVERIFY(click(meetingRows().first()));
        QTRY_VERIFY(isShown("eventPage"));
        QCOMPARE(item("eventPage")->property("startDate").toString(), wholeFrom);
        QCOMPARE(textOf("startTimeButton"), wholeFrom == changed ? QStringLiteral("10:00") : QStringLiteral("09:00"));
        const QString note = item("seriesNote")->property("text").toString();
        QVERIFY2(note.contains(QStringLiteral("系列始于%1年%2月%3日").arg(firstDay.year()).arg(firstDay.month())
                                   .arg(firstDay.day())), qPrintable(note));
        type("contentField", QStringLiteral("三楼会议室"));
        QVERIFY(click("saveButton"));
        QTRY_VERIFY(isShown("scopeAll"));
        QVERIFY(click("scopeAll"));
        QTRY_VERIFY(!isShown("eventPage"));
        QTRY_COMPARE(textOf("selectedDateText"), longDay(wholeFrom));

        for (int i = 0; i < days.size(); ++i) {
            QVERIFY(click(cellOf(days.at(i))));
            QTRY_VERIFY(!meetingRows().isEmpty());
            QStringList shown;
            for (QQuickItem *row : meetingRows())
                shown << days.at(i) + ' ' + row->property("detailText").toString();
            QCOMPARE(shown, QStringList{days.at(i) + ' ' + details.at(i)});
        }

        // Gone again, so that the days stay as the other tests expect them.
        for (const QString &day : {first, changed}) {
            QVERIFY(click(cellOf(day)));
            if (meetingRows().isEmpty())
                continue;
            QVERIFY(click(meetingRows().first()));
            QTRY_VERIFY(isShown("eventPage"));
            QVERIFY(click("deleteButton"));
            QTRY_VERIFY(isShown("scopeAll"));
            QVERIFY(click("scopeAll"));
            QTRY_VERIFY(!isShown("eventPage"));
        }
        QVERIFY(click(cellOf(changed)));
        QTRY_VERIFY(meetingRows().isEmpty());
        QVERIFY(click("todayButton"));
    }

    // One meeting of a weekly series changed, one skipped, the rest from a
    // day on deleted; a daily series ended after 10 times; a three-day
    // event on each of its days; an all-day event first: by taps alone.
    void seriesByTaps()
    {
        showMonth(2024, 5);
        addEvent("2024-05-07", QStringLiteral("例会"), "10:00", "11:00", 0, 2);
        QTRY_VERIFY(!isShown("eventPage"));
        QVERIFY(click(cellOf("2024-05-14")));
        QTRY_COMPARE(dayListCount(), 1);
        QVERIFY(click("dayEvent0"));
        QTRY_VERIFY(isShown("eventPage"));
        type("titleField", QStringLiteral("例会（改在下午）"));
        // The form shows the occurrence; only the time is turned.
        QCOMPARE(textOf("startDateButton"), QStringLiteral("2024年5月14日 星期二"));
        pick("start", "2024-05-14", "15:00");
        QVERIFY(click("saveButton"));
        QTRY_VERIFY(isShown("scopeOne"));
        QVERIFY(click("scopeOne"));
        QTRY_VERIFY(!isShown("eventPage"));
        QTRY_COMPARE(dayRows(), QStringList{QStringLiteral("例会（改在下午） | 15:00–16:00 · 每周 · 提前5分钟 | ")});
        QVERIFY(click(cellOf("2024-05-21")));
        QTRY_COMPARE(dayRows(), QStringList{QStringLiteral("例会 | 10:00–11:00 · 每周 · 提前5分钟 | ")});

        // Skip the 19th alone.
        QVERIFY(click("dayEvent0"));
        QTRY_VERIFY(isShown("eventPage"));
        QVERIFY(click("deleteButton"));
        QTRY_VERIFY(isShown("scopeOne"));
        QVERIFY(click("scopeOne"));
        QTRY_VERIFY(!isShown("eventPage"));
        QTRY_COMPARE(dayListCount(), 0);
        QTRY_VERIFY(!cellOf("2024-05-21")->property("marked").toBool());
        QVERIFY(cellOf("2024-05-28")->property("marked").toBool());
        QVERIFY(cellOf("2024-05-14")->property("marked").toBool());

        // From the 26th on: gone; before it: kept.
        QVERIFY(click(cellOf("2024-05-28")));
        QTRY_COMPARE(dayListCount(), 1);
        QVERIFY(click("dayEvent0"));
        QTRY_VERIFY(isShown("eventPage"));
        QVERIFY(click("deleteButton"));
        QTRY_VERIFY(isShown("scopeFollowing"));
        QVERIFY(click("scopeFollowing"));
        QTRY_VERIFY(!isShown("eventPage"));
        QTRY_COMPARE(dayListCount(), 0);
        QVERIFY(!cellOf("2024-06-04")->property("marked").toBool());
        QVERIFY(cellOf("2024-05-07")->property("marked").toBool());

        // A daily pill, ten times.
        QVERIFY(click(cellOf("2024-05-15")));
        QVERIFY(click("newEventButton"));
        QTRY_VERIFY(isShown("eventPage"));
        type("titleField", QStringLiteral("吃药"));
        pick("start", "2024-05-15", "08:00");
        pick("end", "2024-05-15", "08:10");
        QVERIFY(click("repeatChoice1"));
        QTRY_VERIFY(isShown("repeatEndButton"));
        QCOMPARE(textOf("repeatEndButton"), QStringLiteral("永不结束"));
        QVERIFY(click("repeatEndButton"));
        QTRY_VERIFY(isShown("repeatEndChoice2"));
        QVERIFY(click("repeatEndChoice2"));
        QTRY_VERIFY(isShown("countUp"));
        QVERIFY(click("countUp"));
        QVERIFY(click("countDown"));
        QCOMPARE(textOf("countText"), QStringLiteral("共10次"));
        QVERIFY(click("repeatEndDone"));
        QTRY_VERIFY(!isShown("repeatEndDone"));
        QCOMPARE(textOf("repeatEndButton"), QStringLiteral("共10次"));
        QVERIFY(click("saveButton"));
        QTRY_VERIFY(!isShown("eventPage"));
        QVERIFY(cellOf("2024-05-24")->property("marked").toBool());
        QVERIFY(!cellOf("2024-05-25")->property("marked").toBool());

        // Three days, from the 6th to the 8th of March.
        QVERIFY(click(cellOf("2024-05-08")));
        QVERIFY(click("newEventButton"));
        QTRY_VERIFY(isShown("eventPage"));
        type("titleField", QStringLiteral("出差"));
        pick("start", "2024-05-08", "09:00");
        pick("end", "2024-05-10", "17:00");
        QVERIFY(click("saveButton"));
        QTRY_VERIFY(!isShown("eventPage"));
        QVERIFY(cellOf("2024-05-09")->property("marked").toBool());
        QVERIFY(cellOf("2024-05-10")->property("marked").toBool());
        QVERIFY(click(cellOf("2024-05-09")));
        QTRY_COMPARE(dayRows(), QStringList{QStringLiteral("出差 | 09:00–17:00 · 持续 · 至5月10日 · 提前15分钟 | ")});
        // At the size of every other line, whole.
        const QList<QQuickItem *> line = shownWith(item("dayEvent0"), "text",
                                                   QStringLiteral("09:00–17:00 · 持续 · 至5月10日 · 提前15分钟"));
        QCOMPARE(line.size(), 1);
        QVERIFY(!line.first()->property("truncated").toBool());
        QCOMPARE(line.first()->property("font").value<QFont>().pixelSize(), 14);

        // All day on the 8th: first, without times.
        QVERIFY(click(cellOf("2024-05-10")));
        QVERIFY(click("newEventButton"));
        QTRY_VERIFY(isShown("eventPage"));
        type("titleField", QStringLiteral("妇女节"));
        QVERIFY(click("allDaySwitch"));
        QTRY_VERIFY(!isShown("startTimeButton"));
        QVERIFY(click("alertChoice1"));
        QVERIFY(click("saveButton"));
        QTRY_VERIFY(!isShown("eventPage"));
        QTRY_COMPARE(dayRows(), (QStringList{QStringLiteral("妇女节 | 全天 · 前一天 09:00 | "),
                                             QStringLiteral("出差 | 09:00–17:00 · 持续 · 至5月10日 · 提前15分钟 | ")}));
        QCOMPARE(stored("select remindDate || remindTime || startTime || endTime from evtListTable where title = '妇女节';"),
                 QStringLiteral("20240509090000000000235900"));
        showMonth(2024, 3);
    }

    // An all-day event keeps the lead its chips show: after the 全天 switch
    // the first chip (当天 09:00) is chosen, 不提醒 is offered, and the switch
    // stays where it was, so a second tap undoes the first. 10 May 2030 is
    // a Friday; 09:00 on the day is 540 minutes after its 00:00.
    void allDayLeadAsShown_data()
    {
        QTest::addColumn<int>("chip");
        QTest::addColumn<QString>("storedRemind");
        QTest::addColumn<QString>("detail");
        QTest::newRow("default: on the day") << -1 << "20300510 090000 -1" << QStringLiteral("全天 · 当天 09:00");
        QTest::newRow("the day before") << 1 << "20300509 090000 -1" << QStringLiteral("全天 · 前一天 09:00");
        QTest::newRow("no alert") << 2 << "20300510 000000 -2" << QStringLiteral("全天 · 不提醒");
    }

    void allDayLeadAsShown()
    {
        QFETCH(int, chip);
        QFETCH(QString, storedRemind);
        QFETCH(QString, detail);
        showMonth(2030, 5);
        QVERIFY(click(cellOf("2030-05-10")));
        QVERIFY(click("newEventButton"));
        QTRY_VERIFY(isShown("eventPage"));
        type("titleField", QStringLiteral("全天事件"));
        QQuickItem *allDay = item("allDaySwitch");
        m_window->grabWindow();
        const QPointF at = allDay->mapToScene(QPointF(0, 0));
        for (bool on : {true, false, true}) {
            QVERIFY(click(allDay));
            QTRY_COMPARE(allDay->property("checked").toBool(), on);
            m_window->grabWindow();
            QCOMPARE(allDay->mapToScene(QPointF(0, 0)), at);
            // Back to times: the page's default lead again, 15 minutes.
            if (!on)
                QVERIFY(item("alertChoice2")->property("chosen").toBool());
        }
        QCOMPARE(item("alertChoices")->property("choices").toStringList(),
                 (QStringList{QStringLiteral("当天 09:00"), QStringLiteral("前一天 09:00"), QStringLiteral("不提醒")}));
        QVERIFY(item("alertChoice0")->property("chosen").toBool());
        if (chip >= 0)
            QVERIFY(click(QStringLiteral("alertChoice%1").arg(chip)));
        QVERIFY(click("saveButton"));
        QTRY_VERIFY(!isShown("eventPage"));
        QCOMPARE(stored("select remindDate || ' ' || remindTime || ' ' || remindMins from evtListTable "
                        "where title = '全天事件';"),
                 storedRemind);
        QTRY_COMPARE(dayRows(), QStringList{QStringLiteral("全天事件 | ") + detail + QStringLiteral(" | ")});

        // Opened again, the same chip is chosen.
        QVERIFY(click("dayEvent0"));
        QTRY_VERIFY(isShown("eventPage"));
        QVERIFY(item(QStringLiteral("alertChoice%1").arg(qMax(chip, 0)))->property("chosen").toBool());
        QVERIFY(click("deleteButton"));
        QTRY_VERIFY(isShown("confirmDeleteButton"));
        QVERIFY(click("confirmDeleteButton"));
        QTRY_VERIFY(!isShown("eventPage"));
        QTRY_COMPARE(dayListCount(), 0);
        QVERIFY(click("todayButton"));
    }

    // With the missed-reminders strip above the month page, its dialogs
    // still lie wholly in the 800 x 480 window.
    void dialogsBesideTheMissedStrip_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("controls");
        QTest::newRow("year and month") << "monthButton" << "yearMonthPicker"
                                        << QStringList{"pickerOkButton", "year2077", "month12"};
        QTest::newRow("iCalendar") << "icsButton" << "icsReport" << QStringList{"icsCloseButton", "icsExportButton"};
    }

    void dialogsBesideTheMissedStrip()
    {
        QFETCH(QString, opener);
        QFETCH(QString, dialog);
        QFETCH(QStringList, controls);
        QQuickItem *strip = item("missedBanner");
        QVERIFY(strip);
        strip->setProperty("count", 3);
        QTRY_VERIFY(strip->isVisible() && strip->height() >= 44);
        QVERIFY(click(opener));
        QTRY_VERIFY(isShown(dialog));
        m_window->grabWindow();
        const QRectF window(0, 0, m_window->width(), m_window->height());
        for (const QString &name : controls) {
            QQuickItem *c = item(name);
            QVERIFY2(c && c->isVisible(), qPrintable(name));
            const QRectF at = c->mapRectToScene(QRectF(0, 0, c->width(), c->height()));
            QVERIFY2(window.contains(at), qPrintable(name));
        }
        if (isShown("pickerCancelButton"))
            QVERIFY(click("pickerCancelButton"));
        else
            QVERIFY(click("icsCloseButton"));
        QTRY_VERIFY(!isShown(dialog));
        // The strip follows the store again.
        QQmlExpression follow(qmlContext(strip), strip,
                              QStringLiteral("count = Qt.binding(function() { return mEvtManage.missedWhileOffCount })"));
        follow.evaluate();
        QVERIFY(!follow.hasError());
        QTRY_VERIFY(!strip->isVisible());
    }

    // A neighbouring month's day shows its marks like any other.
    void neighbourCellsShowTheirMarks()
    {
        QQuickItem *grey = cellOf("2024-04-01");
        QVERIFY(grey && !grey->property("inMonth").toBool());
        auto *day = qobject_cast<CDateItem *>(grey->property("item").value<QObject *>());
        QVERIFY(day);
        day->setIsDateHasEvt(true);
        QTRY_VERIFY(findIn(grey, "eventDots")->isVisible());
        day->setIsDateHasEvt(false);
        QTRY_VERIFY(!findIn(grey, "eventDots")->isVisible());
    }

    // An event of its own, on a day no other function uses.
    void editAndDelete()
    {
        addEvent("2024-03-19", QStringLiteral("看牙医"), "10:00", "11:00", 0);
        QTRY_VERIFY(!isShown("eventPage"));
        QVERIFY(click(cellOf("2024-03-19")));
        QTRY_COMPARE(dayListCount(), 1);
        QVERIFY(click("dayEvent0"));
        QTRY_VERIFY(isShown("eventPage"));
        QCOMPARE(textOf("titleField"), QStringLiteral("看牙医"));
        QCOMPARE(textOf("startDateButton"), QStringLiteral("2024年3月19日 星期二"));
        QCOMPARE(textOf("startTimeButton"), QStringLiteral("10:00"));
        QCOMPARE(textOf("endTimeButton"), QStringLiteral("11:00"));
        QVERIFY(isShown("deleteButton"));
        QVERIFY(!isShown("seriesNote"));

        type("titleField", QStringLiteral("复诊"));
        pick("start", "2024-03-19", "14:00");
        QCOMPARE(textOf("endTimeButton"), QStringLiteral("15:00"));
        QVERIFY(click("saveButton"));
        QTRY_VERIFY(!isShown("eventPage"));
        QTRY_COMPARE(item("dayEvent0") ? item("dayEvent0")->property("title").toString() : QString(),
                     QStringLiteral("复诊"));
        QCOMPARE(item("dayEvent0")->property("timeText").toString(), QStringLiteral("14:00"));
        QCOMPARE(dayListCount(), 1);

        // Cancelled at the question: nothing goes.
        QVERIFY(click("dayEvent0"));
        QTRY_VERIFY(isShown("eventPage"));
        QVERIFY(click("deleteButton"));
        QTRY_VERIFY(isShown("keepButton"));
        QVERIFY(isShown("eventPage"));
        QVERIFY(click("keepButton"));
        QTRY_VERIFY(!isShown("keepButton"));
        QVERIFY(click("cancelButton"));
        QTRY_VERIFY(!isShown("eventPage"));
        QTRY_COMPARE(dayListCount(), 1);
        QVERIFY(cellOf("2024-03-19")->property("marked").toBool());

        QVERIFY(click("dayEvent0"));
        QTRY_VERIFY(isShown("eventPage"));
        QVERIFY(click("deleteButton"));
        QTRY_VERIFY(isShown("confirmDeleteButton"));
        QVERIFY(click("confirmDeleteButton"));
        QTRY_VERIFY(!isShown("eventPage"));
        QTRY_COMPARE(dayListCount(), 0);
        QTRY_VERIFY(!cellOf("2024-03-19")->property("marked").toBool());
        QVERIFY(isShown("noEventsText"));
    }

    // The day panel names the day's solar term beside its lunar date.
    void solarTermInTheDayPanel_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("term");
        QTest::newRow("惊蛰 2024") << QDate(2024, 3, 5) << QStringLiteral("惊蛰");
        QTest::newRow("春分 2024") << QDate(2024, 3, 20) << QStringLiteral("春分");
        QTest::newRow("冬至 2024") << QDate(2024, 12, 21) << QStringLiteral("冬至");
        QTest::newRow("立春 2025") << QDate(2025, 2, 3) << QStringLiteral("立春");
        QTest::newRow("day after 春分") << QDate(2024, 3, 21) << QString();
        // One name in the cell and on the chip.
        QTest::newRow("清明 2024") << QDate(2024, 4, 4) << QStringLiteral("清明");
    }

    void solarTermInTheDayPanel()
    {
        QFETCH(QDate, day);
        QFETCH(QString, term);
        showMonth(day.year(), day.month());
        QVERIFY(click(cellOf(day.toString(Qt::ISODate))));
        QTRY_COMPARE(textOf("selectedDateText"), QStringLiteral("%1年%2月%3日 星期").arg(day.year()).arg(day.month())
                                                     .arg(day.day()) + QStringLiteral("日一二三四五六").at(day.dayOfWeek() % 7));
        QCOMPARE(isShown("solarTerm"), !term.isEmpty());
        if (!term.isEmpty()) {
            QCOMPARE(textOf("solarTermText"), term);
            QCOMPARE(cellOf(day.toString(Qt::ISODate))->property("item").value<QObject *>()->property("cellText")
                         .toString(), term);
        }
        QVERIFY(click("todayButton"));
        QTRY_COMPARE(textOf("monthButton"), QStringLiteral("2024年3月"));
    }

    // A lunar birthday entered through the pickers: the page shows the lunar
    // date that will repeat, the store keeps the lunar-yearly kind, the month
    // marks it on the day of that lunar date each year, and its alert comes
    // the day before with the lunar occurrence in its line. 2024-09-17,
    // 2025-10-06 and 2026-09-25 are the Mid-Autumn days (八月十五).
    void lunarBirthdayThroughThePickers()
    {
        showMonth(2024, 9);
        QVERIFY(click(cellOf("2024-09-17")));
        QVERIFY(click("newEventButton"));
        QTRY_VERIFY(isShown("eventPage"));
        QCOMPARE(textOf("startLunarText"), QStringLiteral("农历八月十五"));
        QVERIFY(!isShown("lunarRepeatHint"));
        type("titleField", QStringLiteral("奶奶生日"));
        QVERIFY(click("repeatChoice6"));
        QCOMPARE(textOf("lunarRepeatHint"), QStringLiteral("将于每年农历八月十五重复"));
        QVERIFY(click("repeatChoice5"));
        QCOMPARE(textOf("lunarRepeatHint"), QStringLiteral("将于每月农历十五重复"));
        // A start in leap month 2 (2023-03-22) says where the years without it repeat.
        pick("start", "2023-03-22", "19:00");
        QCOMPARE(textOf("startLunarText"), QStringLiteral("农历闰二月初一"));
        QVERIFY(click("repeatChoice6"));
        QCOMPARE(textOf("lunarRepeatHint"), QStringLiteral("将于每年农历闰二月初一重复，无闰二月之年在二月初一"));
        QVERIFY(click("repeatChoice3"));
        QVERIFY(!isShown("lunarRepeatHint"));

        pick("start", "2024-09-17", "19:00");
        pick("end", "2024-09-17", "21:00");
        QCOMPARE(textOf("startLunarText"), QStringLiteral("农历八月十五"));
        QVERIFY(click("alertChoice5"));
        QVERIFY(click("repeatChoice6"));
        QVERIFY(click("saveButton"));
        QTRY_VERIFY(!isShown("eventPage"));
        QCOMPARE(stored("select repeatSet from evtListTable where title = '奶奶生日';"), QStringLiteral("6"));
        QTRY_VERIFY(cellOf("2024-09-17")->property("marked").toBool());
        QVERIFY(findIn(cellOf("2024-09-17"), "eventDots")->isVisible());

        showMonth(2025, 10);
        QTRY_VERIFY(cellOf("2025-10-06")->property("marked").toBool());
        QVERIFY(findIn(cellOf("2025-10-06"), "eventDots")->isVisible());
        for (const char *other : {"2025-10-05", "2025-10-07", "2025-09-28"})
            QVERIFY2(!cellOf(other)->property("marked").toBool(), other);
        showMonth(2025, 9);
        QVERIFY(!cellOf("2025-09-17")->property("marked").toBool());
        showMonth(2026, 9);
        QTRY_VERIFY(cellOf("2026-09-25")->property("marked").toBool());
        QVERIFY(!cellOf("2026-09-17")->property("marked").toBool());

        showMonth(2025, 10);
        QVERIFY(click(cellOf("2025-10-06")));
        QTRY_COMPARE(textOf("selectedDateText"), QStringLiteral("2025年10月6日 星期一"));
        QTRY_COMPARE_WITH_TIMEOUT(dayRows(), QStringList({QStringLiteral("奶奶生日 | 19:00–21:00 · 提前1天 | 农历每年 · 八月十五")}), 1000);

        // The evening before: its alert, with the lunar occurrence in the line.
        CClock::setNow(QDateTime(QDate(2025, 10, 5), QTime(18, 50)));
        reportDate(QDate(2025, 10, 5));
        tick();
        QVERIFY(!isShown("alertPage"));
        CClock::setNow(QDateTime(QDate(2025, 10, 5), QTime(19, 0, 1)));
        tick();
        QTRY_VERIFY(isShown("alertPage"));
        QCOMPARE(item("alertEntry0")->property("title").toString(), QStringLiteral("奶奶生日"));
        QCOMPARE(item("alertEntry0")->property("whenText").toString(),
                 QStringLiteral("10月6日 星期一  19:00–21:00  农历每年 · 八月十五"));
        QVERIFY(click("ackButton0"));
        QTRY_VERIFY(!isShown("alertPage"));

        // Off over the next year's alert: listed late the morning after,
        // its lunar occurrence named all the same, though the day's own
        // due list no longer holds it.
        CClock::setNow(QDateTime(QDate(2026, 9, 24), QTime(18, 50)));
        reportDate(QDate(2026, 9, 24));
        tick();
        QVERIFY(!isShown("alertPage"));
        CClock::setNow(QDateTime(QDate(2026, 9, 25), QTime(8, 0)));
        reportDate(QDate(2026, 9, 25));
        tick();
        QTRY_VERIFY(isShown("alertPage"));
        QCOMPARE(item("alertEntry0")->property("title").toString(), QStringLiteral("奶奶生日"));
        QCOMPARE(item("alertEntry0")->property("whenText").toString(),
                 QStringLiteral("9月25日 星期五  19:00–21:00  农历每年 · 八月十五"));
        QVERIFY(click("ackButton0"));
        QTRY_VERIFY(!isShown("alertPage"));

        CClock::setNow(QDateTime(QDate(2024, 3, 15), QTime(8, 0)));
        reportDate(QDate(2024, 3, 15));
        QVERIFY(click("todayButton"));
        QTRY_COMPARE(textOf("monthButton"), QStringLiteral("2024年3月"));
    }

    // A lunar birthday entered by its lunar date: with 农历每年 chosen the
    // date wheels are the lunar year, its months with the leap month and the
    // days the month has; the start stays the Gregorian day they name.
    void lunarDatesOnTheLunarWheels()
    {
        showMonth(2024, 3);
        QVERIFY(click(cellOf("2024-03-20")));
        QVERIFY(click("newEventButton"));
        QTRY_VERIFY(isShown("eventPage"));
        type("titleField", QStringLiteral("外婆生日"));
        QVERIFY(click("repeatChoice6"));
        QVERIFY(click("startDateButton"));
        QTRY_VERIFY(isShown("pickerLunarDay"));
        QVERIFY(!isShown("pickerDay") && !isShown("pickerYear"));
        QVERIFY(item("calendarChoice1")->property("chosen").toBool());
        // Opened on the start's lunar date.
        QCOMPARE(wheelText("pickerLunarYear"), QStringLiteral("2024年"));
        QCOMPARE(wheelText("pickerLunarMonth"), QStringLiteral("二月"));
        QCOMPARE(wheelText("pickerLunarDay"), QStringLiteral("十一"));

        turnTo("pickerLunarYear", QStringLiteral("2023年"));
        QCOMPARE(wheelRows("pickerLunarMonth"),
                 QStringList({QStringLiteral("正月"), QStringLiteral("二月"), QStringLiteral("闰二月"),
                              QStringLiteral("三月"), QStringLiteral("四月"), QStringLiteral("五月"),
                              QStringLiteral("六月"), QStringLiteral("七月"), QStringLiteral("八月"),
                              QStringLiteral("九月"), QStringLiteral("十月"), QStringLiteral("冬月"),
                              QStringLiteral("腊月")}));
        turnTo("pickerLunarMonth", QStringLiteral("闰二月"));
        // The leap month has 29 days: no 三十.
        QCOMPARE(wheelRows("pickerLunarDay").size(), 29);
        QVERIFY(!wheelRows("pickerLunarDay").contains(QStringLiteral("三十")));
        turnTo("pickerLunarDay", QStringLiteral("十五"));
        QTRY_VERIFY(textOf("pickerSummary").startsWith(QStringLiteral("2023年4月5日 星期三 · 农历闰二月十五")));
        QVERIFY(click("dateTimeOkButton"));
        QTRY_VERIFY(!isShown("pickerLunarDay"));
        QCOMPARE(item("eventPage")->property("startDate").toString(), QStringLiteral("2023-04-05"));
        QCOMPARE(textOf("startDateButton"), QStringLiteral("2023年4月5日 星期三"));
        QCOMPARE(textOf("startLunarText"), QStringLiteral("农历闰二月十五"));

        // 腊月三十 of lunar 2023.
        QVERIFY(click("startDateButton"));
        QTRY_VERIFY(isShown("pickerLunarDay"));
        QCOMPARE(wheelText("pickerLunarMonth"), QStringLiteral("闰二月"));
        turnTo("pickerLunarMonth", QStringLiteral("腊月"));
        QCOMPARE(wheelRows("pickerLunarDay").size(), 30);
        turnTo("pickerLunarDay", QStringLiteral("三十"));
        // Lunar 2024's 腊月 has 29 days: the day wheel keeps to 廿九.
        turnTo("pickerLunarYear", QStringLiteral("2024年"));
        QCOMPARE(wheelText("pickerLunarMonth"), QStringLiteral("腊月"));
        QCOMPARE(wheelRows("pickerLunarDay").size(), 29);
        QCOMPARE(wheelText("pickerLunarDay"), QStringLiteral("廿九"));
        QTRY_VERIFY(textOf("pickerSummary").startsWith(QStringLiteral("2025年1月28日 星期二 · 除夕 · 腊月廿九")));
        turnTo("pickerLunarYear", QStringLiteral("2023年"));
        turnTo("pickerLunarDay", QStringLiteral("三十"));
        // The 公历 switch shows the same day on the Gregorian wheels, and back.
        QVERIFY(click("calendarChoice0"));
        QTRY_VERIFY(isShown("pickerDay"));
        QVERIFY(!isShown("pickerLunarDay"));
        QCOMPARE(wheelText("pickerYear"), QStringLiteral("2024年"));
        QCOMPARE(item("pickerMonth")->property("currentIndex").toInt(), 1);
        QCOMPARE(item("pickerDay")->property("currentIndex").toInt(), 8);
        QVERIFY(click("calendarChoice1"));
        QTRY_VERIFY(isShown("pickerLunarDay"));
        QCOMPARE(wheelText("pickerLunarMonth"), QStringLiteral("腊月"));
        QCOMPARE(wheelText("pickerLunarDay"), QStringLiteral("三十"));
        QVERIFY(click("dateTimeOkButton"));
        QTRY_VERIFY(!isShown("pickerLunarDay"));
        QCOMPARE(textOf("startDateButton"), QStringLiteral("2024年2月9日 星期五"));
        QCOMPARE(textOf("startLunarText"), QStringLiteral("农历腊月三十"));

        QVERIFY(click("saveButton"));
        QTRY_VERIFY(!isShown("eventPage"));
        QCOMPARE(stored("select startDate || ' ' || repeatSet from evtListTable where title = '外婆生日';"),
                 QStringLiteral("20240209 6"));
        QVERIFY(rawExec(m_dir.filePath("reminder.db"), QStringLiteral("delete from evtListTable where title = '外婆生日'")));
        QVERIFY(click("todayButton"));
        QTRY_COMPARE(textOf("monthButton"), QStringLiteral("2024年3月"));
    }

    // A Chinese title by taps alone: the field keeps above the keyboard,
    // pinyin letters on the keys, a candidate from libpinyin, and 保存
    // reachable while the keyboard is open. The title is offered again as
    // a chip the next time.
    void chineseTitleByTapsOnTheKeyboard()
    {
        QVERIFY(click(cellOf("2024-03-27")));
        QVERIFY(click("newEventButton"));
        QTRY_VERIFY(isShown("eventPage"));
        QVERIFY(click("titleField"));
        QTRY_VERIFY(qApp->inputMethod()->isVisible());
        QTRY_VERIFY(item("inputPanel")->property("active").toBool());
        QTRY_VERIFY(keyboardTop() < m_window->height());
        QTRY_VERIFY2(bottomOf("titleField") <= keyboardTop(), qPrintable(QString::number(keyboardTop())));
        QVERIFY(bottomOf("saveButton") <= keyboardTop() && bottomOf("cancelButton") <= keyboardTop());

        for (const QChar c : QStringLiteral("chiyao"))
            QVERIFY2(tapKey(c), qPrintable(QString(c)));
        QTRY_VERIFY(candidate(QStringLiteral("吃药")));
        // As a person taps again when the bar was still settling.
        for (int i = 0; i < 10 && textOf("titleField").isEmpty(); ++i) {
            if (QQuickItem *c = candidate(QStringLiteral("吃药")))
                tap(c);
            QTest::qWait(50);
        }
        QCOMPARE(textOf("titleField"), QStringLiteral("吃药"));
        QVERIFY(bottomOf("titleField") <= keyboardTop());

        QVERIFY(click("saveButton"));
        QTRY_VERIFY(!isShown("eventPage"));
        QTRY_VERIFY(!qApp->inputMethod()->isVisible());
        QCOMPARE(stored("select title from evtListTable where startDate = '20240327';"), QStringLiteral("吃药"));

        QVERIFY(click("newEventButton"));
        QTRY_VERIFY(isShown("eventPage"));
        QVERIFY(isShown("titleChips"));
        QCOMPARE(item("titleChip0")->property("title").toString(), QStringLiteral("吃药"));
        QVERIFY(item("titleChip0")->height() >= 44);
        QVERIFY(click("titleChip0"));
        QCOMPARE(textOf("titleField"), QStringLiteral("吃药"));
        QVERIFY(click("cancelButton"));
        QTRY_VERIFY(!isShown("eventPage"));

        QVERIFY(click("dayEvent0"));
        QTRY_VERIFY(isShown("eventPage"));
        QVERIFY(click("deleteButton"));
        QVERIFY(click("confirmDeleteButton"));
        QTRY_VERIFY(!isShown("eventPage"));
        QVERIFY(click("todayButton"));
    }

    // What a finger taps is at least 44 px each way: the month page's
    // buttons and day cells (a cell's event mark is no target of its own),
    // the day list's rows, the event page's chips, buttons and switch.
    void tapTargetsAFingerWide_data()
    {
        QTest::addColumn<bool>("onEventPage");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("opening"); // taps on the event page that bring it
        for (const char *name : {"prevMonthButton", "monthButton", "nextMonthButton", "todayButton", "muteSwitch",
                                 "dayCell0", "dayCell41", "dayEvent0", "icsButton", "newEventButton"})
            QTest::newRow(name) << false << QString::fromLatin1(name) << QStringList();
        for (const char *name : {"titleChip0", "startDateButton", "startTimeButton", "endTimeButton", "allDaySwitch",
                                 "alertChoice0", "alertChoice6", "repeatChoice0", "repeatChoice6", "cancelButton",
                                 "saveButton"})
            QTest::newRow(name) << true << QString::fromLatin1(name) << QStringList();
        QTest::newRow("repeatFormButton") << true << "repeatFormButton" << QStringList{"repeatChoice2"};
        for (const char *name : {"intervalDown", "intervalUp", "weekdayChip1", "weekdayChip7", "workdaysChip",
                                 "repeatFormDone"})
            QTest::newRow(name) << true << QString::fromLatin1(name) << QStringList{"repeatChoice2", "repeatFormButton"};
        for (const char *name : {"monthForm0", "monthForm1"})
            QTest::newRow(name) << true << QString::fromLatin1(name) << QStringList{"repeatChoice3", "repeatFormButton"};
    }

    void tapTargetsAFingerWide()
    {
        QFETCH(bool, onEventPage);
        QFETCH(QString, name);
        QFETCH(QStringList, opening);
        QVERIFY(click(cellOf("2024-03-13")));
        if (dayListCount() == 0) {
            // Without an alert: the other tests' clock passes the day.
            addEvent("2024-03-13", QStringLiteral("量血压"), "08:00", "08:05", 5);
            QTRY_VERIFY(!isShown("eventPage"));
        }
        QTRY_VERIFY(dayListCount() > 0);
        if (onEventPage) {
            QVERIFY(click("newEventButton"));
            QTRY_VERIFY(isShown("eventPage"));
        }
        for (const QString &t : opening) {
            QQuickItem *form = item("eventForm");
            form->setProperty("contentY", std::max(0.0, form->property("contentHeight").toReal() - form->height()));
            QVERIFY2(click(t), qPrintable(t));
        }
        QQuickItem *target = item(name);
        QTRY_VERIFY2(target && target->isVisible(), qPrintable(name));
        QVERIFY2(target->width() >= 44 && target->height() >= 44,
                 qPrintable(QStringLiteral("%1: %2 x %3").arg(name).arg(target->width()).arg(target->height())));
        if (isShown("repeatFormDone")) {
            QVERIFY(click("repeatFormDone"));
            QTRY_VERIFY(!isShown("repeatFormDone"));
        }
        if (onEventPage) {
            QVERIFY(click("cancelButton"));
            QTRY_VERIFY(!isShown("eventPage"));
        }
    }

    // The minute wheel turns by 5 minutes, and by one after 每分钟; a time
    // off the fifth minutes opens on the fine wheel. Back on the coarse one
    // the minute goes to the nearest fifth.
    void minuteWheelSteps_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("coarse");
        QTest::newRow("on the hour") << "09:00" << 12 << "00" << "09:00";
        QTest::newRow("half past") << "09:30" << 12 << "30" << "09:30";
        QTest::newRow("last fifth") << "09:55" << 12 << "55" << "09:55";
        QTest::newRow("33 minutes") << "09:33" << 60 << "33" << "09:35";
        QTest::newRow("59 minutes") << "09:59" << 60 << "59" << "09:55";
        QTest::newRow("2 minutes") << "09:02" << 60 << "02" << "09:00";
    }

    void minuteWheelSteps()
    {
        QFETCH(QString, opened);
        QFETCH(int, rows);
        QFETCH(QString, shown);
        QFETCH(QString, coarse);
        QVERIFY(click(cellOf("2024-03-26")));
        QVERIFY(click("newEventButton"));
        QTRY_VERIFY(isShown("eventPage"));
        item("eventPage")->setProperty("startTime", opened);
        QVERIFY(click("startTimeButton"));
        QTRY_VERIFY(isShown("pickerMinute"));
        QTRY_COMPARE(item("pickerMinute")->property("count").toInt(), rows);
        QCOMPARE(item("pickerMinute")->property("currentItem").value<QQuickItem *>()->property("text").toString(),
                 shown);
        QCOMPARE(item("pickerHour")->property("currentIndex").toInt(), 9);
        QVERIFY(click("minuteStep0"));
        QTRY_COMPARE(item("pickerMinute")->property("count").toInt(), 12);
        QVERIFY(click("dateTimeOkButton"));
        QTRY_VERIFY(!isShown("pickerMinute"));
        QCOMPARE(textOf("startTimeButton"), coarse);
        QVERIFY(click("cancelButton"));
        QTRY_VERIFY(!isShown("eventPage"));
    }

    // The end of a repeat is a day: its picker has no time wheels. 结束重复
    // sits under the repeat choices, and its dialog keeps its place
    // whichever end is chosen.
    void repeatEndIsADay()
    {
        QVERIFY(click(cellOf("2024-03-26")));
        QVERIFY(click("newEventButton"));
        QTRY_VERIFY(isShown("eventPage"));
        QVERIFY(!isShown("repeatEndButton"));
        QVERIFY(click("repeatChoice2"));
        QTRY_VERIFY(isShown("repeatEndButton"));
        m_window->grabWindow();
        QQuickItem *choices = item("repeatChoices");
        QVERIFY(item("repeatEndButton")->mapToScene(QPointF(0, 0)).y()
                >= choices->mapToScene(QPointF(0, choices->height())).y());
        QVERIFY(click("repeatEndButton"));
        QTRY_VERIFY(isShown("repeatEndChoice0"));
        QQuickItem *done = item("repeatEndDone");
        QList<QPointF> places;
        for (const char *choice : {"repeatEndChoice0", "repeatEndChoice1", "repeatEndChoice2"}) {
            QVERIFY(click(choice));
            m_window->grabWindow();
            places << done->mapToScene(QPointF(0, 0));
        }
        QCOMPARE(places.at(1), places.at(0));
        QCOMPARE(places.at(2), places.at(0));
        QVERIFY(click("repeatEndChoice1"));
        QTRY_VERIFY(isShown("repeatUntilButton"));
        QVERIFY(click("repeatUntilButton"));
        QTRY_VERIFY(isShown("pickerDay"));
        QVERIFY(!isShown("pickerHour") && !isShown("pickerMinute") && !isShown("minuteSteps"));
        QVERIFY2(!textOf("pickerSummary").contains(':'), qPrintable(textOf("pickerSummary")));
        QVERIFY(click("dateTimeCancelButton"));
        QTRY_VERIFY(!isShown("pickerDay"));
        // The start's picker keeps its time wheels.
        QVERIFY(click("startTimeButton"));
        QTRY_VERIFY(isShown("pickerHour") && isShown("pickerMinute"));
        QVERIFY(click("dateTimeCancelButton"));
        QTRY_VERIFY(!isShown("pickerHour"));
        QVERIFY(click("cancelButton"));
        QTRY_VERIFY(!isShown("eventPage"));
    }

    // Pinyin letters not yet turned into words when the keyboard is hidden:
    // the best reading goes into the field, never the letters themselves.
    // The readings are libpinyin's.
    void pinyinLeftMidWay_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::addColumn<QString>("title");
        QTest::newRow("chiyao") << "chiyao" << QStringLiteral("吃药");
        QTest::newRow("shuijiao") << "shuijiao" << QStringLiteral("睡觉");
    }

    void pinyinLeftMidWay()
    {
        QFETCH(QString, letters);
        QFETCH(QString, title);
        QVERIFY(click(cellOf("2024-03-27")));
        QVERIFY(click("newEventButton"));
        QTRY_VERIFY(isShown("eventPage"));
        QVERIFY(click("titleField"));
        QTRY_VERIFY(item("inputPanel")->property("active").toBool());
        for (const QChar c : letters)
            QVERIFY2(tapKey(c), qPrintable(QString(c)));
        QTRY_VERIFY(candidate(title));
        // A finger's height, as every target.
        QVERIFY(item("wordCandidateView")->height() >= 44);
        QVERIFY(candidate(title)->height() >= 44);
        // The bar makes its items over a few frames; a person reads them
        // first: until their number holds still.
        QQuickItem *bar = qobject_cast<QQuickItem *>(item("wordCandidateView")->property("contentItem").value<QObject *>());
        QVERIFY(bar);
        for (int made = -1, i = 0; i < 50; ++i) {
            QTest::qWait(200);
            const int now = bar->childItems().size();
            if (now == made)
                break;
            made = now;
        }
        qApp->inputMethod()->hide();
        QTRY_COMPARE(textOf("titleField"), title);
        QVERIFY(click("cancelButton"));
        QTRY_VERIFY(!isShown("eventPage"));
        QTRY_VERIFY(!qApp->inputMethod()->isVisible());
    }

    // 准时 and 不提醒 beside the leads before the start, handed to the store
    // as 0 and -1 minutes.
    void leadsAtTheStartAndNone_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("准时") << 0 << 0 << QStringLiteral("准时");
        QTest::newRow("提前5分钟") << 1 << 5 << QStringLiteral("提前5分钟");
        QTest::newRow("提前1天") << 5 << 1440 << QStringLiteral("提前1天");
        QTest::newRow("不提醒") << 6 << -1 << QStringLiteral("不提醒");
    }

    void leadsAtTheStartAndNone()
    {
        QFETCH(int, choice);
        QFETCH(int, minutes);
        QFETCH(QString, text);
        QVERIFY(click(cellOf("2024-03-28")));
        QVERIFY(click("newEventButton"));
        QTRY_VERIFY(isShown("eventPage"));
        QCOMPARE(item("alertChoices")->property("choices").toStringList().value(choice), text);
        type("titleField", QStringLiteral("复查"));
        QVERIFY(click(QStringLiteral("alertChoice%1").arg(choice)));
        QVERIFY(click("saveButton"));
        QTRY_VERIFY(!isShown("eventPage"));
        QObject *newEvent = m_engine->rootContext()->contextProperty("mNewEvt").value<QObject *>();
        QCOMPARE(newEvent->property("alartMinsBeforeEvt").toInt(), minutes);
        QCOMPARE(pageJs(QStringLiteral("Dates.leadText(arg)"), minutes).toString(), text);
        QTRY_COMPARE(dayListCount(), 1);
        QVERIFY(click("dayEvent0"));
        QTRY_VERIFY(isShown("eventPage"));
        QVERIFY(click("deleteButton"));
        QVERIFY(click("confirmDeleteButton"));
        QTRY_VERIFY(!isShown("eventPage"));
        QVERIFY(click("todayButton"));
    }

    // An alert that comes while the date-time picker is open is drawn above
    // it and takes the taps; the picker keeps its wheels.
    void alertAboveAnOpenPicker()
    {
        CClock::setNow(QDateTime(QDate(2024, 3, 23), QTime(7, 0)));
        reportDate(QDate(2024, 3, 23));
        addEvent("2024-03-23", QStringLiteral("量血压"), "08:00", "08:10", 0);
        QTRY_VERIFY(!isShown("eventPage"));
        QVERIFY(click("newEventButton"));
        QTRY_VERIFY(isShown("eventPage"));
        QVERIFY(click("startTimeButton"));
        QTRY_VERIFY(isShown("pickerHour"));
        turn("pickerHour", 17);

        CClock::setNow(QDateTime(QDate(2024, 3, 23), QTime(7, 55, 1)));
        tick();
        QTRY_VERIFY(isShown("alertPage"));
        QTRY_VERIFY(isShown("snooze5Button0"));
        // One alert: its start large, how far off it is, what a snooze does.
        QCOMPARE(textOf("singleStartTime"), QStringLiteral("08:00"));
        QCOMPARE(textOf("singleStartsText"), QStringLiteral("5 分钟后开始"));
        QCOMPARE(textOf("snooze5Button0"), QStringLiteral("稍后提醒 5 分钟"));
        QVERIFY(click("snooze5Button0"));
        QTRY_VERIFY(!isShown("alertPage"));
        QVERIFY(isShown("pickerHour"));
        QCOMPARE(item("pickerHour")->property("currentIndex").toInt(), 17);
        QVERIFY(click("dateTimeOkButton"));
        QTRY_VERIFY(!isShown("pickerHour"));
        QCOMPARE(textOf("startTimeButton"), QStringLiteral("17:00"));
        QVERIFY(click("cancelButton"));
        QTRY_VERIFY(!isShown("eventPage"));

        CClock::setNow(QDateTime(QDate(2024, 3, 23), QTime(8, 0, 2)));
        tick();
        QTRY_VERIFY(isShown("alertPage"));
        QCOMPARE(textOf("singleStartsText"), QStringLiteral("现在开始"));
        QVERIFY(click("ackButton0"));
        QTRY_VERIFY(!isShown("alertPage"));
        CClock::setNow(QDateTime(QDate(2024, 3, 15), QTime(8, 0)));
        reportDate(QDate(2024, 3, 15));
        QVERIFY(click("todayButton"));
    }

    // How far off the start of a single alert is, as the page says it.
    void startsText_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("in 1 minute") << 1 << QStringLiteral("1 分钟后开始");
        QTest::newRow("in 90 minutes") << 90 << QStringLiteral("90 分钟后开始");
        QTest::newRow("in 3 hours") << 180 << QStringLiteral("3 小时后开始");
        QTest::newRow("in 2 days") << 2880 << QStringLiteral("2 天后开始");
        QTest::newRow("now") << 0 << QStringLiteral("现在开始");
        QTest::newRow("begun 7 minutes ago") << -7 << QStringLiteral("已开始 7 分钟");
    }

    void startsText()
    {
        QFETCH(int, minutes);
        QFETCH(QString, text);
        const QDateTime start(QDate(2024, 3, 15), QTime(12, 0));
        QCOMPARE(pageJs(QStringLiteral("(function() { var keep = now; now = arg;"
                                       " var t = startsText({date: \"2024-03-15\", start: \"12:00\"});"
                                       " now = keep; return t; })()"),
                        start.addSecs(-60 * minutes))
                     .toString(),
                 text);
    }

    // A reminder missed while the device was off: a banner in the layout
    // above the month page, covering nothing; a tap lists what was missed
    // and when it was due, and the list has then been seen.
    void missedWhileOffBannerAndList()
    {
        CClock::setNow(QDateTime(QDate(2024, 3, 10), QTime(7, 0)));
        reportDate(QDate(2024, 3, 10));
        // What the other tests' clock moves left is not this test's.
        QVERIFY(QMetaObject::invokeMethod(m_store, "clearMissedWhileOff"));
        addEvent("2024-03-10", QStringLiteral("交电费"), "09:00", "09:30", 0);
        QTRY_VERIFY(!isShown("eventPage"));
        QVERIFY(!isShown("missedBanner"));

        // Off from before the alert until two days later.
        CClock::setNow(QDateTime(QDate(2024, 3, 12), QTime(10, 0)));
        reportDate(QDate(2024, 3, 12));
        tick();
        QTRY_VERIFY(isShown("missedBanner"));
        QCOMPARE(textOf("missedBannerText"), QStringLiteral("1 条提醒在关机期间错过"));
        QQuickItem *banner = item("missedBanner");
        QQuickItem *month = item("monthPage");
        QVERIFY(banner->mapToScene(QPointF(0, banner->height())).y() <= month->mapToScene(QPointF(0, 0)).y());
        // The month page's controls still take their taps.
        QVERIFY(click("nextMonthButton"));
        QTRY_COMPARE(textOf("monthButton"), QStringLiteral("2024年4月"));
        QVERIFY(click("prevMonthButton"));
        QTRY_COMPARE(textOf("monthButton"), QStringLiteral("2024年3月"));

        QVERIFY(click("missedBanner"));
        QTRY_VERIFY(isShown("missedRow0"));
        QCOMPARE(item("missedRow0")->property("title").toString(), QStringLiteral("交电费"));
        QCOMPARE(item("missedRow0")->property("dueText").toString(), QStringLiteral("3月10日 08:55"));
        QTRY_VERIFY(!isShown("missedBanner"));
        QVERIFY(click("missedListCloseButton"));
        QTRY_VERIFY(!isShown("missedRow0"));

        QVERIFY(click(cellOf("2024-03-10")));
        QTRY_COMPARE(dayListCount(), 1);
        QVERIFY(click("dayEvent0"));
        QTRY_VERIFY(isShown("eventPage"));
        QVERIFY(click("deleteButton"));
        QVERIFY(click("confirmDeleteButton"));
        QTRY_VERIFY(!isShown("eventPage"));
        CClock::setNow(QDateTime(QDate(2024, 3, 15), QTime(8, 0)));
        reportDate(QDate(2024, 3, 15));
        QVERIFY(click("todayButton"));
    }

    // The missed list shows the reminders as they were due, whatever order
    // the store gives them in.
    void missedListInTimeOrder_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("days apart") << "{title: '晚饭', due: new Date(2024, 2, 14, 18, 0)},"
                                       "{title: '早饭', due: new Date(2024, 2, 11, 7, 0)},"
                                       "{title: '午饭', due: new Date(2024, 2, 12, 12, 0)}"
                                    << QStringList{"早饭", "午饭", "晚饭"};
        QTest::newRow("one day, by the minute") << "{title: 'b', due: new Date(2024, 2, 14, 9, 31)},"
                                                   "{title: 'a', due: new Date(2024, 2, 14, 9, 30)},"
                                                   "{title: 'c', due: new Date(2024, 2, 14, 23, 59)}"
                                                << QStringList{"a", "b", "c"};
        QTest::newRow("across a year") << "{title: '新年', due: new Date(2024, 0, 1, 0, 0)},"
                                          "{title: '除夕', due: new Date(2023, 11, 31, 23, 55)}"
                                       << QStringList{"除夕", "新年"};
    }

    void missedListInTimeOrder()
    {
        QFETCH(QString, rows);
        QFETCH(QStringList, shown);
        // Made when first wanted, as the banner's tap makes it.
        QObject *root = m_engine->rootObjects().first();
        QVariant made;
        QVERIFY(QMetaObject::invokeMethod(root, "loadPage", Q_RETURN_ARG(QVariant, made),
                                          Q_ARG(QVariant, QStringLiteral("missedList"))));
        QObject *list = root->findChild<QObject *>("missedList");
        QVERIFY(list);
        QQmlExpression open(qmlContext(list), list, QStringLiteral("rows = [%1]; open()").arg(rows));
        open.evaluate();
        QVERIFY2(!open.hasError(), qPrintable(open.error().toString()));
        QTRY_VERIFY(isShown("missedRow0"));
        QStringList titles;
        for (int i = 0; i < shown.size(); ++i)
            titles << (item(QStringLiteral("missedRow%1").arg(i)) ? item(QStringLiteral("missedRow%1").arg(i))
                                                                        ->property("title").toString()
                                                                  : QString());
        QCOMPARE(titles, shown);
        QVERIFY(click("missedListCloseButton"));
        QTRY_VERIFY(!isShown("missedRow0"));
    }

    // The texts a late entry and the missed list show of a due moment.
    void dueMomentTexts_data()
    {
        QTest::addColumn<QDateTime>("due");
        QTest::addColumn<QString>("text");
        QTest::newRow("today") << QDateTime(QDate(2024, 3, 15), QTime(9, 30)) << QStringLiteral("09:30");
        QTest::newRow("yesterday") << QDateTime(QDate(2024, 3, 14), QTime(9, 30)) << QStringLiteral("昨天 09:30");
        QTest::newRow("this year") << QDateTime(QDate(2024, 3, 9), QTime(9, 30)) << QStringLiteral("3月9日 09:30");
        QTest::newRow("last year") << QDateTime(QDate(2023, 12, 31), QTime(23, 5))
                                   << QStringLiteral("2023年12月31日 23:05");
        QTest::newRow("no moment") << QDateTime() << QString();
    }

    void dueMomentTexts()
    {
        QFETCH(QDateTime, due);
        QFETCH(QString, text);
        QCOMPARE(pageJs(QStringLiteral("Dates.momentText(arg, \"2024-03-15\")"), due).toString(), text);
        QCOMPARE(pageJs(QStringLiteral("lateText({dueMoment: arg, due: \"\"})"), due).toString(),
                 QStringLiteral("错过 — 应在 %1 提醒").arg(text));
    }

    // The month page's switch shows the pages in English at once and is
    // remembered; back in Chinese every text is Chinese again.
    void languageSwitch()
    {
        QCOMPARE(textOf("languageSwitch"), QStringLiteral("EN"));
        QVERIFY(click("languageSwitch"));
        QTRY_COMPARE(m_language->language(), QStringLiteral("en"));
        QTRY_COMPARE(textOf("monthButton"), QStringLiteral("March 2024"));
        QCOMPARE(textOf("selectedDateText"), QStringLiteral("Friday, 15 March 2024"));
        QCOMPARE(textOf("newEventButton"), QStringLiteral("＋ New"));
        QCOMPARE(textOf("languageSwitch"), QStringLiteral("中文"));
        QCOMPARE(QSettings().value("language/chosen").toString(), QStringLiteral("en"));
        // The lunar labels are the calendar's own.
        QCOMPARE(textOf("lunarDescription"), QStringLiteral("农历二月初六 · 甲辰年 龙年"));
        QCOMPARE(pageJs(QStringLiteral("lateText({dueMoment: arg, due: \"\"})"),
                        QDateTime(QDate(2024, 3, 15), QTime(8, 25)))
                     .toString(),
                 QStringLiteral("missed — due 08:25"));
        QVERIFY(click("languageSwitch"));
        QTRY_COMPARE(textOf("monthButton"), QStringLiteral("2024年3月"));
        QCOMPARE(textOf("selectedDateText"), QStringLiteral("2024年3月15日 星期五"));
        QCOMPARE(QSettings().value("language/chosen").toString(), QStringLiteral("zh_CN"));
    }

    // The one line a repeat's form is said in, in both languages.
    void repeatSummaryText_data()
    {
        QTest::addColumn<QString>("form"); // kind, interval, [weekdays], monthWeek, lastDay, monthDay, weekday
        QTest::addColumn<QString>("zh");
        QTest::addColumn<QString>("en");
        QTest::newRow("fortnightly Mon, Wed") << "2, 2, [1, 3], 0, false, 18, 1"
                                              << QStringLiteral("每 2 周的周一、周三")
                                              << "Every 2 weeks on Monday and Wednesday";
        QTest::newRow("Mon, Wed, Fri") << "2, 1, [1, 3, 5], 0, false, 18, 1"
                                       << QStringLiteral("每周的周一、周三、周五")
                                       << "Weekly on Monday, Wednesday and Friday";
        QTest::newRow("weekdays") << "2, 1, [1, 2, 3, 4, 5], 0, false, 18, 1" << QStringLiteral("每个工作日")
                                  << "Every weekday";
        QTest::newRow("weekdays every 3 weeks") << "2, 3, [1, 2, 3, 4, 5], 0, false, 18, 1"
                                                << QStringLiteral("每 3 周的工作日") << "Every 3 weeks on weekdays";
        QTest::newRow("weekly on the start's day") << "2, 1, [], 0, false, 15, 5" << QStringLiteral("每周的周五")
                                                   << "Weekly on Friday";
        QTest::newRow("second Sunday") << "3, 1, [], 2, false, 10, 7" << QStringLiteral("每月第二个周日")
                                       << "Monthly on the second Sunday";
        QTest::newRow("last Friday every other month") << "3, 2, [], -1, false, 29, 5"
                                                       << QStringLiteral("每 2 个月的最后一个周五")
                                                       << "Every 2 months on the last Friday";
        QTest::newRow("last day") << "3, 1, [], 0, true, 31, 4" << QStringLiteral("每月最后一天")
                                  << "Monthly on the last day";
        QTest::newRow("every 3 months") << "3, 3, [], 0, false, 15, 5" << QStringLiteral("每 3 个月的 15 日")
                                        << "Every 3 months on day 15";
        QTest::newRow("monthly") << "3, 1, [], 0, false, 31, 4" << QStringLiteral("每月 31 日") << "Monthly on day 31";
        QTest::newRow("every 3 days") << "1, 3, [], 0, false, 15, 5" << QStringLiteral("每 3 天") << "Every 3 days";
        QTest::newRow("daily") << "1, 1, [], 0, false, 15, 5" << QStringLiteral("每天") << "Daily";
        QTest::newRow("every 2 years") << "4, 2, [], 0, false, 29, 4" << QStringLiteral("每 2 年") << "Every 2 years";
        QTest::newRow("lunar yearly") << "6, 1, [], 0, false, 15, 5" << QStringLiteral("农历每年") << "Lunar yearly";
    }

    void repeatSummaryText()
    {
        QFETCH(QString, form);
        QFETCH(QString, zh);
        QFETCH(QString, en);
        const QString code = QStringLiteral("Dates.repeatSummary(%1)").arg(form);
        QCOMPARE(pageJs(code).toString(), zh);
        QVERIFY(m_language->choose(QStringLiteral("en")));
        const QString english = pageJs(code).toString();
        QVERIFY(m_language->choose(QStringLiteral("zh_CN")));
        QCOMPARE(english, en);
    }

    // The days of a month the month page marks.
    QStringList markedIn(int year, int month)
    {
        showMonth(year, month);
        const QString prefix = QStringLiteral("%1-%2-").arg(year).arg(month, 2, 10, QLatin1Char('0'));
        QStringList days;
        for (int d = 1; d <= QDate(year, month, 1).daysInMonth(); ++d) {
            const QString iso = prefix + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
            const QQuickItem *c = cellOf(iso);
            if (c && c->property("marked").toBool())
                days << QString::number(d);
        }
        return days;
    }

    // The repeats people set, each by taps on the repeat's form: the days
    // the month page then marks, worked out by hand (and as dateutil's
    // rrule expands them), the summary, and the form shown again when the
    // event is opened. 3 March 2031 is a Monday, 9 March the second Sunday,
    // 31 January a Friday.
    void repeatFormsByTaps_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QStringList>("months"); // "yyyy-MM: d d d"

        QTest::newRow("every 2 weeks") << "2031-03-03" << 2 << QStringList{"intervalUp"}
                                       << QStringLiteral("每 2 周的周一")
                                       << QStringList{"2031-03: 3 17 31", "2031-04: 14 28"};
        QTest::newRow("weekdays") << "2031-03-03" << 2 << QStringList{"workdaysChip"} << QStringLiteral("每个工作日")
                                  << QStringList{"2031-03: 3 4 5 6 7 10 11 12 13 14 17 18 19 20 21 24 25 26 27 28 31"};
        QTest::newRow("Mon, Wed, Fri") << "2031-03-03" << 2 << QStringList{"weekdayChip3", "weekdayChip5"}
                                       << QStringLiteral("每周的周一、周三、周五")
                                       << QStringList{"2031-03: 3 5 7 10 12 14 17 19 21 24 26 28 31"};
        QTest::newRow("second Sunday") << "2031-03-09" << 3 << QStringList{"monthForm1"}
                                       << QStringLiteral("每月第二个周日")
                                       << QStringList{"2031-03: 9", "2031-04: 13", "2031-05: 11"};
        QTest::newRow("last day") << "2031-01-31" << 3 << QStringList{"monthForm3"} << QStringLiteral("每月最后一天")
                                  << QStringList{"2031-01: 31", "2031-02: 28", "2031-03: 31", "2031-04: 30"};
        QTest::newRow("every 3 months") << "2031-01-15" << 3 << QStringList{"intervalUp", "intervalUp"}
                                        << QStringLiteral("每 3 个月的 15 日")
                                        << QStringList{"2031-01: 15", "2031-02: ", "2031-03: ", "2031-04: 15",
                                                       "2031-07: 15"};
    }

    void repeatFormsByTaps()
    {
        QFETCH(QString, start);
        QFETCH(int, kind);
        QFETCH(QStringList, taps);
        QFETCH(QString, summary);
        QFETCH(QStringList, months);
        const QDate day = QDate::fromString(start, Qt::ISODate);
        showMonth(day.year(), day.month());
        QVERIFY(click(cellOf(start)));
        QVERIFY(click("newEventButton"));
        QTRY_VERIFY(isShown("eventPage"));
        const QString title = QStringLiteral("倒垃圾 ") + QTest::currentDataTag();
        type("titleField", title);
        QVERIFY(click(QStringLiteral("repeatChoice%1").arg(kind)));
        // With the recent titles above, the form is flicked up to its foot.
        QQuickItem *form = item("eventForm");
        form->setProperty("contentY", std::max(0.0, form->property("contentHeight").toReal() - form->height()));
        QVERIFY(click("repeatFormButton"));
        QTRY_VERIFY(isShown("repeatFormDone"));
        for (const QString &t : taps)
            QVERIFY2(click(t), qPrintable(t));
        QCOMPARE(textOf("repeatFormSummary"), summary);
        QVERIFY(click("repeatFormDone"));
        QTRY_VERIFY(!isShown("repeatFormDone"));
        QCOMPARE(textOf("repeatFormButton"), summary);
        QVERIFY(click("saveButton"));
        QTRY_VERIFY(!isShown("eventPage"));

        for (const QString &m : months) {
            const QDate first = QDate::fromString(m.left(7) + "-01", Qt::ISODate);
            QCOMPARE(m.left(8) + ' ' + markedIn(first.year(), first.month()).join(' '), m);
        }

        // Opened again from its last marked day, the form is the one set;
        // the whole series saved from there keeps it.
        const QString last = months.last();
        const QDate lastMonth = QDate::fromString(last.left(7) + "-01", Qt::ISODate);
        const QString lastDay = last.left(8).replace(':', '-')
                                + QStringLiteral("%1").arg(last.section(' ', -1).toInt(), 2, 10, QLatin1Char('0'));
        QVERIFY(click(cellOf(lastDay)));
        QTRY_COMPARE(dayListCount(), 1);
        QCOMPARE(item("dayEvent0")->property("detailText").toString(),
                 QStringLiteral("09:00–10:00 · %1 · 提前15分钟").arg(summary));
        QVERIFY(click("dayEvent0"));
        QTRY_VERIFY(isShown("eventPage"));
        QCOMPARE(textOf("repeatFormButton"), summary);
        type("contentField", QStringLiteral("门口"));
        QVERIFY(click("saveButton"));
        QTRY_VERIFY(isShown("scopeAll"));
        QVERIFY(click("scopeAll"));
        QTRY_VERIFY(!isShown("eventPage"));
        QCOMPARE(last.left(8) + ' ' + markedIn(lastMonth.year(), lastMonth.month()).join(' '), last);
        QVERIFY(click(cellOf(lastDay)));
        QTRY_COMPARE(dayListCount(), 1);
        QVERIFY(click("dayEvent0"));
        QTRY_VERIFY(isShown("eventPage"));
        QCOMPARE(textOf("repeatFormButton"), summary);
        QVERIFY(click("deleteButton"));
        QTRY_VERIFY(isShown("scopeAll"));
        QVERIFY(click("scopeAll"));
        QTRY_VERIFY(!isShown("eventPage"));
        QTRY_COMPARE(dayListCount(), 0);
        QVERIFY(click("todayButton"));
    }

    // In English the longer summaries are whole on the form's button and
    // in the dialog, and every choice lies inside the 800×480 window.
    // 31 March 2024 is the fifth and last Sunday and the month's last day.
    void repeatFormWholeInEnglish_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("taps");
        QTest::addColumn<QString>("summary");
        QTest::newRow("Mon, Wed, Fri") << "2024-03-15" << 2 << QStringList{"weekdayChip1", "weekdayChip3"}
                                       << "Weekly on Monday, Wednesday and Friday";
        QTest::newRow("every 12 weeks on weekdays") << "2024-03-15" << 2 << QVector<QString>(11, "intervalUp").toList() + QStringList{"workdaysChip"}
                                                    << "Every 12 weeks on weekdays";
        QTest::newRow("fifth Sunday every 2 months") << "2024-03-31" << 3 << QStringList{"intervalUp", "monthForm1"}
                                                     << "Every 2 months on the fifth Sunday";
        QTest::newRow("last Sunday every 10 months") << "2024-03-31" << 3 << QVector<QString>(9, "intervalUp").toList() + QStringList{"monthForm2"}
                                                     << "Every 10 months on the last Sunday";
    }

    void repeatFormWholeInEnglish()
    {
        QFETCH(QString, start);
        QFETCH(int, kind);
        QFETCH(QStringList, taps);
        QFETCH(QString, summary);
        QVERIFY(m_language->choose(QStringLiteral("en")));
        QVERIFY(click(cellOf(start)));
        QVERIFY(click("newEventButton"));
        QTRY_VERIFY(isShown("eventPage"));
        QVERIFY(click(QStringLiteral("repeatChoice%1").arg(kind)));
        QQuickItem *form = item("eventForm");
        form->setProperty("contentY", std::max(0.0, form->property("contentHeight").toReal() - form->height()));
        QVERIFY(click("repeatFormButton"));
        QTRY_VERIFY(isShown("repeatFormDone"));
        for (const QString &t : taps)
            QVERIFY2(click(t), qPrintable(t));
        QCOMPARE(textOf("repeatFormSummary"), summary);
        QStringList outside;
        const QRectF window(0, 0, m_window->width(), m_window->height());
        for (const char *name : {"monthForm0", "monthForm1", "monthForm2", "monthForm3", "weekdayChip1",
                                    "weekdayChip7", "workdaysChip", "repeatFormSummary", "repeatFormDone",
                                    "intervalText"}) {
            QQuickItem *i = item(name);
            if (i && i->isVisible() && !window.contains(i->mapRectToScene(QRectF(0, 0, i->width(), i->height()))))
                outside << QString::fromLatin1(name);
        }
        QVERIFY(click("repeatFormDone"));
        QTRY_VERIFY(!isShown("repeatFormDone"));
        QCOMPARE(textOf("repeatFormButton"), summary);
        QQuickItem *label = item("repeatFormButton")->property("contentItem").value<QQuickItem *>();
        const bool cut = !label || label->property("truncated").toBool();
        QVERIFY(click("cancelButton"));
        QTRY_VERIFY(!isShown("eventPage"));
        QVERIFY(m_language->choose(QStringLiteral("zh_CN")));
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(' ')));
        QVERIFY(!cut);
    }

    void failedSaveIsShown()
    {
        // Another connection takes the table away, so the store's insert fails.
        const QString path = m_dir.filePath("reminder.db");
        QVERIFY(rawExec(path, QStringLiteral("alter table evtListTable rename to parkedTable")));
        addEvent("2024-03-26", QStringLiteral("写周报"), "16:00", "17:00", 1);
        QTRY_VERIFY(isShown("formError"));
        QCOMPARE(textOf("formError"), QStringLiteral("保存失败，事件没有存入"));
        QVERIFY(isShown("eventPage"));
        QVERIFY(rawExec(path, QStringLiteral("alter table parkedTable rename to evtListTable")));

        QVERIFY(click("cancelButton"));
        QTRY_VERIFY(!isShown("eventPage"));
        QCOMPARE(dayListCount(), 0);
        QVERIFY(!cellOf("2024-03-26")->property("marked").toBool());
    }

    // 导出/导入: every event out into a file of the data folder, and back in
    // from that file once they are gone, each with its report.
    void exportAndImportByTaps()
    {
        const QString path = m_dir.filePath("reminder.db");
        addEvent("2024-03-27", QStringLiteral("交水费"), "09:00", "09:30", 2, 3);
        QTRY_VERIFY(!isShown("eventPage"));
        // An unreadable store reads as no count, and fails here rather than crashes.
        const int storedRows = stored("select count(*) from evtListTable;").toInt();
        QVERIFY(storedRows > 0);

        QVERIFY(click("icsButton"));
        QTRY_VERIFY(isShown("icsExportButton"));
        QVERIFY(textOf("icsFolder0").contains(QStringLiteral("本机数据文件夹")));
        QVERIFY(click("icsExportButton"));
        QTRY_VERIFY(textOf("icsReportMessage").contains(QStringLiteral("导出了 %1 条提醒").arg(storedRows)));
        QTRY_VERIFY(isShown("icsFile0"));
        // Each event of an export is exported, none imported.
        QStringList labels = reportLabels();
        QVERIFY(labels.size() >= storedRows);
        QCOMPARE(labels.filter(QStringLiteral("已导出")).size(), labels.size());
        // The same file again at once: nothing is new, nothing said imported.
        QVERIFY(click("icsFile0"));
        QTRY_VERIFY2(textOf("icsReportMessage").contains(QStringLiteral("添加了 0 条提醒")),
                     qPrintable(textOf("icsReportMessage")));
        labels = reportLabels();
        QVERIFY(!labels.isEmpty());
        QCOMPARE(labels.filter(QStringLiteral("没有导入")).size(), labels.size());

        QVERIFY(rawExec(path, QStringLiteral("delete from evtListTable;")));
        QVERIFY(click("icsFile0"));
        QTRY_VERIFY2(textOf("icsReportMessage").contains(QStringLiteral("添加了 %1 条提醒").arg(storedRows)),
                     qPrintable(textOf("icsReportMessage")));
        QCOMPARE(stored("select count(*) from evtListTable;").toInt(), storedRows);

        QVERIFY(click("icsCloseButton"));
        QTRY_VERIFY(!isShown("icsExportButton"));
        QVERIFY(click(cellOf("2024-03-27")));
        QTRY_VERIFY(dayListCount() > 0);
        QVERIFY2(m_log->warnings().isEmpty(), qPrintable(m_log->warnings().join('\n')));
    }

    // A long import shows the count of events read as it goes, the page
    // answers meanwhile, and a tap on its cancel leaves the store as it was.
    void importShowsProgressAndCancels()
    {
        const QString path = m_dir.filePath("reminder.db");
        // Hourly rules: each is read through a few thousand instances.
        QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//test//EN\r\n";
        for (int i = 0; i < 300; ++i)
            text += "BEGIN:VEVENT\r\nUID:slow" + QByteArray::number(i) + "\r\nDTSTAMP:20240101T000000Z\r\nSUMMARY:s"
                    + QByteArray::number(i) + "\r\nDTSTART;TZID=Asia/Shanghai:"
                    + QDate(2024, 4, 1).addDays(i).toString(QStringLiteral("yyyyMMdd")).toLatin1()
                    + "T090000\r\nRRULE:FREQ=HOURLY\r\nEND:VEVENT\r\n";
        text += "END:VCALENDAR\r\n";
        QFile file(m_dir.filePath("a-slow.ics"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
        file.close();
        const auto before = rawRows(path, QStringLiteral("select * from evtListTable order by id;"));

        QVERIFY(click("icsButton"));
        QTRY_VERIFY(isShown("icsFile0"));
        QVERIFY(textOf("icsFile0").contains(QStringLiteral("a-slow.ics")));
        QVERIFY(click("icsFile0"));
        QTRY_VERIFY(isShown("icsCancelButton"));
        QTRY_VERIFY2(textOf("icsProgressCount").contains(QStringLiteral("/ 300")), qPrintable(textOf("icsProgressCount")));
        QVERIFY(!item("icsExportButton")->isEnabled());
        QVERIFY(click("icsCancelButton"));
        QTRY_VERIFY2(textOf("icsReportMessage").contains(QStringLiteral("导入已取消")), qPrintable(textOf("icsReportMessage")));
        QVERIFY(!isShown("icsProgress"));
        QVERIFY(item("icsExportButton")->isEnabled());
        QCOMPARE(rawRows(path, QStringLiteral("select * from evtListTable order by id;")), before);
        QVERIFY(click("icsCloseButton"));
        QTRY_VERIFY(!isShown("icsExportButton"));
        QVERIFY(QFile::remove(m_dir.filePath("a-slow.ics")));
        QVERIFY2(m_log->warnings().isEmpty(), qPrintable(m_log->warnings().join('\n')));
    }
};

QTEST_MAIN(TestPages)
#include "tst_pages.moc"
