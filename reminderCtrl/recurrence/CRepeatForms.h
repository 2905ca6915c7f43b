#ifndef CREPEATFORMS_H
#define CREPEATFORMS_H

#include <QDate>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>

class CEvent;

// What the event page needs for the repeat forms beyond a kind (every n
// days, weeks, months or years; weekdays of a week; the n-th or last
// weekday or the last day of a month): setting and reading an event's form,
// the monthly choices a start day offers, and the days a form gives.
// Published to QML as mRepeatForms. Weekdays are ISO numbers, 1 Monday ..
// 7 Sunday.
class CRepeatForms : public QObject
{
    Q_OBJECT

public:
    explicit CRepeatForms(QObject *parent = nullptr);

    // Sets evt's form, stored with it by addEvtInToDB, editEvtInDB or
    // changeSeries: interval 1..999; weekdays of a weekly repeat (empty: the
    // start's), or for monthWeek the one weekday; monthWeek 1..5 or -1 (the
    // last), 0 none; lastDay the last day of each month. False, evt
    // unchanged, for anything else (both monthWeek and lastDay included).
    Q_INVOKABLE bool setForm(CEvent *evt, int interval, QVariantList weekdays, int monthWeek, bool lastDay);
    // {interval, weekdays, monthWeek, lastDay}; the plain kind's for null.
    Q_INVOKABLE QVariantMap formOf(CEvent *evt);
    // What a monthly repeat from day may be: {day, weekday, week (1..5),
    // lastWeek (its weekday's last in the month), lastDay}; empty for an
    // invalid day.
    Q_INVOKABLE QVariantMap monthlyChoicesOf(QDate day);
    // The first max days (at most 100) on or after from that evt occurs on,
    // with its kind, start, form, end and skipped days.
    Q_INVOKABLE QVariantList daysOf(CEvent *evt, QDate from, int max);
};

#endif
