#ifndef CEVENT_H
#define CEVENT_H

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <QSharedPointer>

struct SeriesChanges;

// One reminder event: a row of the event table plus the occurrence date a
// repeating event is being shown or alerted for.
class CEvent : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString evtTitle READ getEvtTitle WRITE setEvtTitle NOTIFY evtChanged)
    Q_PROPERTY(QString evtContent READ getEvtContent WRITE setEvtContent NOTIFY evtChanged)
    Q_PROPERTY(QDateTime remindDateTime READ getRemindDateTime WRITE setRemindDateTime NOTIFY evtChanged)
    Q_PROPERTY(QDateTime startDateTime READ getStartDateTime WRITE setStartDateTime NOTIFY evtChanged)
    Q_PROPERTY(QDateTime remindAgainDateTime READ getRemindAgainDateTime NOTIFY evtChanged)
    Q_PROPERTY(bool isTriggered READ getIsTriggered WRITE setIsTriggered NOTIFY evtChanged)
    Q_PROPERTY(bool isOverdue READ getIsOverdue WRITE setIsOverdue NOTIFY evtChanged)
    Q_PROPERTY(int alartMinsBeforeEvt READ getAlartMinsBeforeEvt WRITE setAlartMinsBeforeEvt NOTIFY evtChanged)
    Q_PROPERTY(int repeatSet READ getRepeatSet WRITE setRepeatSet NOTIFY evtChanged)
    Q_PROPERTY(QDateTime endDateTime READ getEndDateTime WRITE setEndDateTime NOTIFY evtChanged)

public:
    enum RepeatKind {
        EVERY_NEVER = 0,
        EVERY_DAY = 1,
        EVERY_WEEK = 2,
        EVERY_MONTH = 3,
        EVERY_YEAR = 4,
        // By the lunar date of the start.
        EVERY_LUNAR_MONTH = 5,
        EVERY_LUNAR_YEAR = 6,
    };

    // Alert minutes beyond the leads before the start: 0 alerts at the
    // start itself, NO_ALERT never alerts (the event is only shown).
    enum AlertLead {
        ALERT_AT_START = 0,
        NO_ALERT = -1,
    };
    Q_ENUM(AlertLead)

    explicit CEvent(QObject *parent = nullptr);
    ~CEvent() override;

    Q_INVOKABLE void setEvtTitle(QString evtTitle);
    Q_INVOKABLE int getEventType() const;
    Q_INVOKABLE void setEventType(int eventType);
    Q_INVOKABLE void setRemindAgainDateTime(QDateTime dateTime);
    Q_INVOKABLE QDate getStartDateOfRepeatEvt();
    Q_INVOKABLE void setStartDateOfRepeatEvt(QDate remindDateOfRepeatEvt);
    Q_INVOKABLE void setStartDateOfRepeatEvtBy(QDate reallyStartDateOfRepeatEvt);
    Q_INVOKABLE QDateTime getReallyStartDateTimeOfEvt();
    Q_INVOKABLE void saveEvent(QString evtDate, int alartMins, QString evtTitle, QString evtContent);
    // All day: stored as 00:00..23:59 with a mark beside the row, so that
    // an earlier version reads a plain event of the whole day.
    Q_INVOKABLE void setAllDay(bool allDay);
    Q_INVOKABLE bool getIsAllDay() const { return isAllDay(); }
    // Where a series ends: after the day until (null: no such end) or
    // after count occurrences (0: no such end), skipped ones counted.
    Q_INVOKABLE void setRepeatEnd(QDate until, int count);
    Q_INVOKABLE QDate getRepeatUntil() const;
    Q_INVOKABLE int getRepeatCount() const;
    // The day the rule gives the occurrence this object stands for (its
    // own day unless the occurrence was moved); null when it stands for none.
    Q_INVOKABLE QDate getOriginalOccurrence() const;
    void setOriginalOccurrence(const QDate &day) { m_originalOccurrence = day; }

    QString getEvtTitle() const { return evtTitle; }
    QString getEvtContent() const { return evtContent; }
    QDateTime getRemindDateTime() const { return built(remindDateTime, m_remind); }
    QDateTime getStartDateTime() const { return built(startDateTime, m_start); }
    QDateTime getRemindAgainDateTime() const { return built(remindAgainDateTime, m_again); }
    QDateTime getEndDateTime() const { return built(endDateTime, m_end); }
    bool getIsTriggered() const { return isTriggered; }
    bool getIsOverdue() const { return isOverdue; }
    int getAlartMinsBeforeEvt() const { return alartMinsBeforeEvt; }
    int getRepeatSet() const { return repeatSet; }

    void setEvtContent(QString evtContent);
    void setRemindDateTime(QDateTime dateTime);
    void setStartDateTime(QDateTime dateTime);
    void setEndDateTime(QDateTime dateTime);
    void setIsTriggered(bool triggered);
    void setIsOverdue(bool overdue);
    void setAlartMinsBeforeEvt(int mins);
    void setRepeatSet(int repeat);

    int getIndexOfEvtInDB() const { return indexOfEvtInDB; }
    void setIndexOfEvtInDB(int index) { indexOfEvtInDB = index; }
    QDate getTriggeredDateOfRepeatEvt() const { return triggeredDateOfRepeatEvt; }
    void setTriggeredDateOfRepeatEvt(QDate date)
    {
        triggeredDateOfRepeatEvt = date;
        m_servedTime = QTime();
        m_servedUpToStore = false;
    }
    // Of the served day, the alerts up to this time of day are served; null:
    // the whole day is.
    QTime servedTimeOfRepeatEvt() const { return m_servedTime; }
    void setServedUpTo(const QDate &day, const QTime &time)
    {
        triggeredDateOfRepeatEvt = day;
        m_servedTime = time;
        m_servedUpToStore = false;
    }
    // Nothing from before the event existed is owed: the alerts up to the
    // moment the store writes it count as served, to the day the store
    // decides (CEvtEditor::settleServed). saveEvent sets it; setting the
    // served marks by hand clears it.
    bool isServedUpToStore() const { return m_servedUpToStore; }
    void setServedUpToStore(bool served) { m_servedUpToStore = served; }
    // The repeat's form beyond its kind (SeriesChanges): stored beside the
    // row with its end.
    void setRepeatForm(int interval, int weekdays, int monthWeek, bool monthLastDay);
    int repeatInterval() const;
    int repeatWeekdays() const;
    int repeatMonthWeek() const;
    bool repeatMonthLastDay() const;
    // The original occurrence as set, null when none was.
    QDate originalOccurrenceSet() const { return m_originalOccurrence; }

    // Reads a two-character number at pos; a leading "0" is skipped.
    int GetStringToInt(QString text, int pos);

    // The series' skipped and changed occurrences and its end, as stored
    // beside the row; null for a plain event.
    const QSharedPointer<const SeriesChanges> &seriesChanges() const { return m_seriesChanges; }
    void setSeriesChanges(QSharedPointer<const SeriesChanges> changes) { m_seriesChanges = std::move(changes); }
    bool isAllDay() const;
    // The end or all-day mark was set here and is to be stored.
    bool isSeriesEdited() const { return m_seriesEdited; }

    // The date and time of day of each moment as stored, without building
    // the local date-time: the same as the date() and time() of the getter,
    // both null when the moment is. A stored time that does not exist in
    // the local zone (in the gap of a change to summer time) is still
    // valid here, where the getter's date-time is not.
    QDate remindDate() const { return m_remind.date; }
    QTime remindTime() const { return m_remind.time; }
    QDate startDate() const { return m_start.date; }
    QTime startTime() const { return m_start.time; }
    QDate endDate() const { return m_end.date; }
    QTime endTime() const { return m_end.time; }
    QDate againDate() const { return m_again.date; }
    QTime againTime() const { return m_again.time; }
    // The stored moments of a row; the local date-time is built when first
    // asked for. Both parts must be valid, or the moment is null.
    void setRemindMoment(const QDate &date, const QTime &time);
    void setStartMoment(const QDate &date, const QTime &time);
    void setEndMoment(const QDate &date, const QTime &time);
    void setRemindAgainMoment(const QDate &date, const QTime &time);
    // The again-remind moment back at the remind moment, as it stands
    // (built or not).
    void resetRemindAgain();

signals:
    void evtChanged();

private:
    // Persisted, one column each (the date-times two columns each). The
    // date-times are built from their stored moment below on first request.
    QString evtTitle;
    QString evtContent;
    mutable QDateTime remindDateTime;
    mutable QDateTime startDateTime;
    mutable QDateTime endDateTime;
    bool isTriggered = false;
    bool isOverdue = false;
    int alartMinsBeforeEvt = 5;
    int repeatSet = EVERY_NEVER;
    int eventType = 0;
    int indexOfEvtInDB = 0;
    QDate triggeredDateOfRepeatEvt;
    mutable QDateTime remindAgainDateTime;
    // In memory only: the occurrence this object stands for.
    QDate startDateOfRepeatEvt;
    QSharedPointer<const SeriesChanges> m_seriesChanges;
    bool m_seriesEdited = false;
    QDate m_originalOccurrence;
    QTime m_servedTime;
    bool m_servedUpToStore = false;

    // A moment as the row stores it. Building the local date-time costs the
    // C library's time zone arithmetic, and most rows read are judged by
    // their dates and times of day alone.
    struct Moment {
        QDate date;
        QTime time;
        bool pending = false; // the date-time is still to be built from these
    };
    static const QDateTime &built(QDateTime &dateTime, Moment &moment);
    static bool assign(QDateTime &dateTime, Moment &moment, const QDateTime &given);
    static bool assign(QDateTime &dateTime, Moment &moment, const QDate &date, const QTime &time);
    mutable Moment m_remind;
    mutable Moment m_start;
    mutable Moment m_end;
    mutable Moment m_again;
};

Q_DECLARE_METATYPE(CEvent *)

#endif
