#include "PageStates.h"

#include "ShotClock.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <iterator>

namespace PageStates {

namespace {

struct Sample
{
    int dayOffset;
    const char *start;
    const char *end;
    int repeat; // the repeat digit of CEvent::saveEvent
    int alertMinutes;
    const char *title;
    const char *content;
    // A lunar repeat that started a lunar year before the day shown, so that
    // the day is a later occurrence.
    bool fromLastLunarYear = false;
};

// A week as it might be: one day with more events than dots, a repeating
// series that started before the shown day, a birthday and one kept by the
// lunar calendar.
const Sample kMonthSamples[] = {
    {-14, "18:30", "19:30", 2, 60, "游泳课", "带泳镜"},
    {0, "10:00", "11:00", 0, 15, "看牙医", "带上医保卡"},
    {0, "16:30", "17:00", 0, 5, "接孩子", "东门"},
    {1, "09:00", "09:10", 0, 1440, "交水电费", ""},
    {1, "14:00", "15:30", 0, 30, "项目评审", "三楼会议室"},
    {4, "09:00", "09:30", 0, 5, "晨会", ""},
    {4, "10:30", "11:00", 0, 15, "客户电话", ""},
    {4, "12:00", "13:00", 0, 30, "午餐", "老地方"},
    {4, "15:00", "16:00", 0, 60, "写周报", ""},
    {4, "19:00", "20:00", 0, 15, "健身", ""},
    {9, "19:00", "21:00", 4, 1440, "妈妈生日", "订蛋糕"},
    {12, "12:00", "14:00", 6, 1440, "奶奶生日", "订寿面", true},
};

// Due together by 10:02, one of them long before. Saved at 08:00, before
// their alerts: an alert already past when saving counts as served.
const Sample kAlertSamples[] = {
    {0, "08:30", "08:35", 0, 5, "吃降压药", "饭后一片"},
    {0, "10:05", "11:00", 0, 5, "看牙医", "带上医保卡"},
    {0, "10:15", "11:00", 0, 15, "部门例会", "三楼会议室"},
    {0, "10:30", "10:45", 0, 30, "给王老师回电话", "问家长会的时间"},
    {0, "11:00", "11:30", 0, 60, "去银行", "带身份证"},
    {1, "09:30", "11:30", 6, 1440, "外婆生日", "买寿桃", true},
};

// The event page as a lunar birthday is entered: lunar yearly, its start's
// lunar date beside the start.
const Sample kLunarEntry = {12, "12:00", "14:00", 6, 1440, "奶奶生日", "", false};
const QTime kAlertMoment(10, 2);
const char kLateTitle[] = "吃降压药";
const char kLateDue[] = "08:25";

const char kMonth[] = "month";
const char kMonthEvents[] = "month-events";
const char kYearPicker[] = "year-picker";
const char kEventPickers[] = "event-pickers";
const char kEventLunar[] = "event-lunar";
// The lunar event's start picked on the lunar date wheels.
const char kEventLunarPicker[] = "event-lunar-picker";
const char kEventSeries[] = "event-series";
const char kEventDelete[] = "event-delete";
const char kEventRepeatEnd[] = "event-repeat-end";
// A new fortnightly event on Monday and Wednesday, its repeat's form open.
const char kEventRepeatForm[] = "event-repeat-form";
// A new event every 3 months on the last day, from the month's last day.
const char kEventRepeatMonth[] = "event-repeat-month";
// A new event of the whole day, three days long, with its leads.
const char kEventAllDay[] = "event-all-day";
const char kAlerts[] = "alerts";
const char kIcsReport[] = "ics-report";
// The import page while an import runs: its progress and its cancel.
const char kIcsImport[] = "ics-import";

// A file as another calendar program writes it: a rule the store splits, a
// lunar birthday, an all-day day, a calendar the store does not have.
const char kSampleIcs[] =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//sample//EN\r\n"
    "BEGIN:VEVENT\r\nUID:s1\r\nSUMMARY:健身\r\nDTSTART;TZID=Asia/Shanghai:20240304T183000\r\n"
    "RRULE:FREQ=WEEKLY;BYDAY=MO,WE,FR\r\nBEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\n"
    "END:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:s2\r\nSUMMARY:爷爷生日\r\nDTSTART;TZID=Asia/Shanghai:20240917T090000\r\n"
    "RRULE:RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=8;BYMONTHDAY=15;SKIP=BACKWARD\r\n"
    "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-P1D\r\nEND:VALARM\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:s3\r\nSUMMARY:植树\r\nDTSTART;VALUE=DATE:20240312\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:s4\r\nSUMMARY:逾越节\r\nDTSTART;TZID=Asia/Shanghai:20240422T090000\r\n"
    "RRULE:RSCALE=HEBREW;FREQ=YEARLY\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";

// The sync page: an account set up and its calendars found; synced; and a
// server whose certificate the device does not know.
const char kSyncSettings[] = "sync-settings";
const char kSyncStatus[] = "sync-status";
const char kSyncError[] = "sync-error";
const char kSyncAccount[] = "serverText = \"https://dav.example.com/\"; userText = \"family\"; savedPassword = true;"
                            " calendars = [\"/family/home/\", \"/family/kids/\"];";

const char kAlertSingle[] = "alert-single";
const char kKeyboard[] = "keyboard";
const char kMissedBanner[] = "missed-banner";
const char kMissedList[] = "missed-list";

// What the missed-while-off states show: the reminders as the store would
// list them after a few days off, the day before and earlier.
struct Missed
{
    int dayOffset;
    const char *due;
    const char *title;
};
const Missed kMissed[] = {
    {-1, "08:00", "吃降压药"},
    {-1, "09:30", "给王老师回电话"},
    {-4, "19:00", "交水电费"},
};

QString quoted(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

class Driver
{
public:
    Driver(QQmlContext *context, QQuickWindow *window, QString *error)
        : m_context(context), m_window(window), m_error(error)
    {
        if (m_window) {
            m_clock = m_window->findChild<ShotClock *>(QString(), Qt::FindDirectChildrenOnly);
            if (!m_clock) {
                m_clock = new ShotClock(m_window);
                m_clock->install();
            }
        }
    }

    QObject *page(const char *name)
    {
        QObject *found = m_window ? m_window->findChild<QObject *>(QString::fromLatin1(name)) : nullptr;
        // A page not on screen at the start is made when first wanted.
        if (!found && m_window) {
            QVariant made;
            QMetaObject::invokeMethod(m_window, "loadPage", Q_RETURN_ARG(QVariant, made),
                                      Q_ARG(QVariant, QString::fromLatin1(name)));
            found = m_window->findChild<QObject *>(QString::fromLatin1(name));
        }
        if (!found && m_error->isEmpty())
            *m_error = QStringLiteral("no %1 in the pages").arg(QLatin1String(name));
        return found;
    }

    // Runs `js` with `scope`'s properties and functions in reach, as the
    // pages' own bindings would.
    QVariant run(QObject *scope, const QString &js)
    {
        if (!m_error->isEmpty())
            return {};
        QQmlContext *context = scope ? qmlContext(scope) : m_context;
        QQmlExpression expression(context ? context : m_context, scope, js);
        bool undefined = false;
        const QVariant result = expression.evaluate(&undefined);
        if (expression.hasError())
            *m_error = expression.error().toString();
        settle();
        return result;
    }

    void settle()
    {
        // Deferred refreshes (Qt.callLater) run on the next turns.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // The day a lunar year before `day` with the same lunar month and day
    // (mCalendar.GetLunarDateText); `day` itself when there is none, as
    // after a leap month or a day 30 the year before has not.
    QDate lunarYearBefore(const QDate &day)
    {
        QStringList candidates;
        for (int back = 340; back <= 400; ++back)
            candidates << quoted(day.addDays(-back).toString(Qt::ISODate));
        const QString found = run(nullptr, QStringLiteral("(function() {"
                                                          " var want = mCalendar.GetLunarDateText(%1);"
                                                          " var days = [%2];"
                                                          " for (var i = 0; i < days.length; ++i)"
                                                          "   if (mCalendar.GetLunarDateText(days[i]) === want)"
                                                          "     return days[i];"
                                                          " return \"\"; })()")
                                                 .arg(quoted(day.toString(Qt::ISODate)), candidates.join(QLatin1Char(','))))
                                  .toString();
        const QDate date = QDate::fromString(found, Qt::ISODate);
        return date.isValid() ? date : day;
    }

    void add(const QDate &today, const Sample &s)
    {
        QDate date = today.addDays(s.dayOffset);
        if (s.fromLastLunarYear)
            date = lunarYearBefore(date);
        const QString day = date.toString(Qt::ISODate);
        const QString text = QStringLiteral("%1 %2 %1 %3 %4 0").arg(day, QLatin1String(s.start),
                                                                    QLatin1String(s.end)).arg(s.repeat);
        const QVariant ok = run(nullptr, QStringLiteral("mNewEvt.saveEvent(%1, %2, %3, %4); "
                                                        "mEvtManage.addEvtInToDB(mNewEvt)")
                                             .arg(quoted(text))
                                             .arg(s.alertMinutes)
                                             .arg(quoted(QString::fromUtf8(s.title)),
                                                  quoted(QString::fromUtf8(s.content))));
        if (m_error->isEmpty() && !ok.toBool())
            *m_error = QStringLiteral("the store refused the sample event %1").arg(QString::fromUtf8(s.title));
    }

    template <size_t N>
    void addAll(const QDate &today, const Sample (&samples)[N])
    {
        for (const Sample &s : samples)
            add(today, s);
    }

    // Wheels turn and popups fade in: let them come to rest before the shot.
    bool rest(int ms = 700)
    {
        if (m_clock)
            m_clock->pass(ms);
        return ok();
    }

    // Work of another thread (an import) takes real time, not the clock's.
    bool waitReal(int ms)
    {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
        return ok();
    }

    bool ok() const { return m_error->isEmpty(); }

private:
    QQmlContext *m_context;
    QQuickWindow *m_window;
    QString *m_error;
    ShotClock *m_clock = nullptr;
};

} // namespace

QStringList names()
{
    return {QLatin1String(kMonth),        QLatin1String(kMonthEvents), QLatin1String(kYearPicker),
            QLatin1String(kEventPickers), QLatin1String(kEventLunar),  QLatin1String(kEventSeries),
            QLatin1String(kEventDelete),  QLatin1String(kAlerts),      QLatin1String(kEventLunarPicker),
            QLatin1String(kEventRepeatEnd), QLatin1String(kIcsReport),  QLatin1String(kAlertSingle),
            QLatin1String(kKeyboard),     QLatin1String(kMissedBanner), QLatin1String(kMissedList),
            QLatin1String(kIcsImport),   QLatin1String(kEventAllDay),  QLatin1String(kSyncSettings),
            QLatin1String(kSyncStatus),  QLatin1String(kSyncError),    QLatin1String(kEventRepeatForm),
            QLatin1String(kEventRepeatMonth)};
}

bool isKnown(const QString &state)
{
    return names().contains(state);
}

bool wantsSampleStore(const QString &state)
{
    return isKnown(state) && state != QLatin1String(kMonth);
}

QDateTime clockStart(const QString &, const QDate &day)
{
    // Before the sample events' alerts.
    return QDateTime(day, QTime(8, 0));
}

bool apply(const QString &state, QQmlContext *context, QQuickWindow *window, QString *error)
{
    error->clear();
    if (!isKnown(state)) {
        *error = QStringLiteral("no such state");
        return false;
    }
    Driver d(context, window, error);
    if (state == QLatin1String(kMonth))
        return d.rest();

    const QDate today = d.run(nullptr, QStringLiteral("mCalendar.getCurDateTime()")).toDateTime().date();
    if (!today.isValid()) {
        *error = QStringLiteral("the calendar tells no date");
        return false;
    }
    QObject *month = d.page("monthPage");
    QObject *event = d.page("eventPage");
    QObject *alerts = d.page("alertPage");
    if (!d.ok())
        return false;

    // The alert list as the timer would give it at the samples' moment.
    const QString takeAlerts = QStringLiteral("mEvtManage.getEvtListShowingInListAlertFromDBWhenAlert("
                                              "%1, new Date(%2, %3, %4, %5, %6))")
                                   .arg(quoted(today.toString(Qt::ISODate)))
                                   .arg(today.year())
                                   .arg(today.month() - 1)
                                   .arg(today.day())
                                   .arg(kAlertMoment.hour())
                                   .arg(kAlertMoment.minute());
    if (state == QLatin1String(kAlerts)) {
        d.addAll(today, kAlertSamples);
        d.run(nullptr, takeAlerts);
        d.run(alerts, QStringLiteral("alert()"));
        // The late mark through the entry's fields the page draws.
        d.run(alerts, QStringLiteral("(function() { var rows = entries.slice();"
                                     " for (var i = 0; i < rows.length; ++i)"
                                     "   if (rows[i].title === %1) { rows[i].late = true; rows[i].due = %2; }"
                                     " entries = rows; })()")
                          .arg(quoted(QString::fromUtf8(kLateTitle)), quoted(QLatin1String(kLateDue))));
        return d.rest();
    }
    if (state == QLatin1String(kAlertSingle)) {
        d.add(today, kAlertSamples[1]);
        d.run(nullptr, takeAlerts);
        d.run(alerts, QStringLiteral("alert(); now = new Date(%1, %2, %3, %4, %5)")
                          .arg(today.year())
                          .arg(today.month() - 1)
                          .arg(today.day())
                          .arg(kAlertMoment.hour())
                          .arg(kAlertMoment.minute()));
        return d.rest();
    }

    d.addAll(today, kMonthSamples);
    d.run(month, QStringLiteral("refresh()"));
    if (state == QLatin1String(kYearPicker)) {
        d.run(month, QStringLiteral("openPicker()"));
    } else if (state == QLatin1String(kEventPickers)) {
        d.run(month, QStringLiteral("newEventRequested(%1)").arg(quoted(today.toString(Qt::ISODate))));
        d.run(event, QStringLiteral("titleText = %1").arg(quoted(QStringLiteral("买菜"))));
        d.run(event, QStringLiteral("pickStart()"));
    } else if (state == QLatin1String(kEventLunar) || state == QLatin1String(kEventLunarPicker)) {
        const Sample &s = kLunarEntry;
        const QString day = quoted(today.addDays(s.dayOffset).toString(Qt::ISODate));
        d.run(month, QStringLiteral("newEventRequested(%1)").arg(quoted(today.toString(Qt::ISODate))));
        d.run(event, QStringLiteral("titleText = %1").arg(quoted(QString::fromUtf8(s.title))));
        d.run(event, QStringLiteral("setStart(%1, %2); setEnd(%1, %3)")
                         .arg(day, quoted(QLatin1String(s.start)), quoted(QLatin1String(s.end))));
        d.run(event, QStringLiteral("alertIndex = alertIndexOf(%1); repeatIndex = %2").arg(s.alertMinutes).arg(s.repeat));
        if (state == QLatin1String(kEventLunarPicker))
            d.run(event, QStringLiteral("pickStart()"));
    } else if (state == QLatin1String(kEventSeries) || state == QLatin1String(kEventDelete)
               || state == QLatin1String(kEventRepeatEnd)) {
        // The weekly series, opened from today's occurrence, two weeks after its start.
        const int index = d.run(month, QStringLiteral("indexOfTitle(%1)").arg(quoted(QStringLiteral("游泳课"))))
                              .toInt();
        d.run(month, QStringLiteral("openEvent(%1)").arg(index));
        if (state == QLatin1String(kEventDelete))
            d.run(event, QStringLiteral("askRemove()"));
        if (state == QLatin1String(kEventRepeatEnd))
            d.run(event, QStringLiteral("openRepeatEnd(2, 10)"));
    } else if (state == QLatin1String(kEventRepeatForm)) {
        const QString monday = quoted(today.addDays(1 - today.dayOfWeek()).toString(Qt::ISODate));
        d.run(month, QStringLiteral("newEventRequested(%1)").arg(quoted(today.toString(Qt::ISODate))));
        d.run(event, QStringLiteral("titleText = %1").arg(quoted(QStringLiteral("倒垃圾"))));
        d.run(event, QStringLiteral("setStart(%1, \"19:00\"); setEnd(%1, \"19:15\"); repeatIndex = 2").arg(monday));
        d.run(event, QStringLiteral("openRepeatForm(2, [1, 3])"));
    } else if (state == QLatin1String(kEventRepeatMonth)) {
        const QString last = quoted(QDate(today.year(), today.month(), today.daysInMonth()).toString(Qt::ISODate));
        d.run(month, QStringLiteral("newEventRequested(%1)").arg(quoted(today.toString(Qt::ISODate))));
        d.run(event, QStringLiteral("titleText = %1").arg(quoted(QStringLiteral("交房租"))));
        d.run(event, QStringLiteral("setStart(%1, \"09:00\"); setEnd(%1, \"09:30\"); repeatIndex = 3").arg(last));
        d.run(event, QStringLiteral("openRepeatForm(3, [], 2)"));
    } else if (state == QLatin1String(kEventAllDay)) {
        const QString first = quoted(today.addDays(2).toString(Qt::ISODate));
        const QString last = quoted(today.addDays(4).toString(Qt::ISODate));
        d.run(month, QStringLiteral("newEventRequested(%1)").arg(quoted(today.toString(Qt::ISODate))));
        d.run(event, QStringLiteral("titleText = %1").arg(quoted(QStringLiteral("春游"))));
        d.run(event, QStringLiteral("setStart(%1, \"09:00\"); setEnd(%2, \"17:00\"); allDay = true").arg(first, last));
    } else if (state == QLatin1String(kIcsReport) || state == QLatin1String(kIcsImport)) {
        // An import from the data folder, which is the scratch store's.
        const QString folder = d.run(nullptr, QStringLiteral("mIcsFiles.getIcsFolders()[0]")).toString();
        QFile file(QDir(folder).filePath(QStringLiteral("calendar.ics")));
        if (folder.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(kSampleIcs) < 0) {
            *error = QStringLiteral("cannot write the sample calendar file");
            return false;
        }
        file.close();
        QObject *transfer = d.page("icsTransfer");
        if (state == QLatin1String(kIcsImport)) {
            // Part way through a long file: the count as the reading left it.
            d.run(transfer, QStringLiteral("openTransfer(); showProgress(\"calendar.ics\", 137, 412)"));
        } else {
            d.run(transfer, QStringLiteral("openTransfer(); importFile(\"calendar.ics\")"));
            // The import reads on a thread of its own: its report comes back later.
            for (int i = 0; i < 200 && d.ok() && d.run(transfer, QStringLiteral("importing")).toBool(); ++i)
                d.waitReal(50);
            d.rest();
        }
    } else if (state == QLatin1String(kKeyboard)) {
        // The keyboard over the event page, "chiyao" typed in pinyin.
        // The keyboard is loaded once the field takes the focus.
        d.run(month, QStringLiteral("newEventRequested(%1)").arg(quoted(today.toString(Qt::ISODate))));
        QObject *title = d.page("titleField");
        if (!d.ok())
            return false;
        d.run(title, QStringLiteral("forceActiveFocus()"));
        d.run(nullptr, QStringLiteral("Qt.inputMethod.show()"));
        d.rest();
        QObject *panel = d.page("keyboardPanel");
        if (!d.ok())
            return false;
        d.run(panel, QStringLiteral("typeKeys(\"zh_CN\", \"chiyao\")"));
    } else if (state == QLatin1String(kSyncSettings) || state == QLatin1String(kSyncStatus)
               || state == QLatin1String(kSyncError)) {
        QObject *sync = d.page("syncPage");
        if (!d.ok())
            return false;
        d.run(month, QStringLiteral("syncRequested()"));
        d.run(sync, QString::fromUtf8(kSyncAccount));
        if (state == QLatin1String(kSyncSettings))
            d.run(sync, QStringLiteral("chosen = \"\"; status = {kind: \"found\"}"));
        else if (state == QLatin1String(kSyncStatus))
            d.run(sync, QStringLiteral("chosen = \"/family/home/\";"
                                       " status = {kind: \"synced\", when: \"10:32\", added: 3}"));
        else
            d.run(sync, QStringLiteral("chosen = \"/family/home/\"; status = {kind: \"failed\", when: \"10:47\","
                                       " lastSynced: \"10:32\", failure: \"untrusted\", fingerprint:"
                                       " \"3A:9F:C2:17:0B:E4:55:81:6D:2E:A0:F3:94:1C:7B:68:"
                                       "D5:02:BE:49:E1:73:0C:A6:58:3D:F0:29:8B:C4:16:E7\"}"));
    } else if (state == QLatin1String(kMissedBanner) || state == QLatin1String(kMissedList)) {
        // The store's count and list as a few days off would leave them.
        QStringList rows;
        for (const Missed &m : kMissed) {
            const QDate day = today.addDays(m.dayOffset);
            const QTime due = QTime::fromString(QLatin1String(m.due), QStringLiteral("hh:mm"));
            rows << QStringLiteral("{title: %1, due: new Date(%2, %3, %4, %5, %6)}")
                        .arg(quoted(QString::fromUtf8(m.title)))
                        .arg(day.year())
                        .arg(day.month() - 1)
                        .arg(day.day())
                        .arg(due.hour())
                        .arg(due.minute());
        }
        QObject *banner = d.page("missedBanner");
        QObject *list = d.page("missedList");
        if (!d.ok())
            return false;
        d.run(banner, QStringLiteral("count = %1").arg(int(std::size(kMissed))));
        if (state == QLatin1String(kMissedList)) {
            // Opened, the list has been seen: the banner goes.
            d.run(list, QStringLiteral("rows = [%1]; open()").arg(rows.join(QLatin1Char(','))));
            d.run(banner, QStringLiteral("count = 0"));
        }
    }
    return d.rest();
}

} // namespace PageStates
