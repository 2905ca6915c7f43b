#ifndef CCALENDAR_H
#define CCALENDAR_H

#include "CDateItem.h"
#include "ReminderDomain.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// View model of the month page: the month shown, today and the selected
// day, and six whole weeks of day cells starting on a Sunday.
class CCalendar : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QDate showingMonFriDay READ getShowingMonFriDay NOTIFY showingMonChanged)
    Q_PROPERTY(QDate currentDate READ getCurDate WRITE setCurDate NOTIFY curDateIsChanged)
    Q_PROPERTY(QDate selectedDate READ getSelDate WRITE setSelDate NOTIFY selDateChanged)
    Q_PROPERTY(bool closelistyearandmonth READ getcloselistyearandmonth WRITE setCloselistyearandmonth
                   NOTIFY closelistyearandmonthChanged)
    // The navigable years and the alert leads the pages offer.
    Q_PROPERTY(int firstYear READ firstYear CONSTANT)
    Q_PROPERTY(int lastYear READ lastYear CONSTANT)
    Q_PROPERTY(QVariantList alertMinutes READ alertMinutes CONSTANT)
    // The lunar years the lunar date wheels offer: those with days in the
    // navigable years.
    Q_PROPERTY(int lunarFirstYear READ lunarFirstYear CONSTANT)
    Q_PROPERTY(int lunarLastYear READ lunarLastYear CONSTANT)

signals:
    void showingMonChanged();
    void selDateChanged();
    void curDateIsChanged();
    // Emitted by the pages only, to ask for the event marks of the month.
    void toRefreshEvtMonthView();
    void closelistyearandmonthChanged();

public slots:
    void setCurDate(QDate date);

public:
    Q_INVOKABLE void setSelDate(QDate date);
    Q_INVOKABLE void goToPreMon();
    Q_INVOKABLE void goToNxtMon();
    Q_INVOKABLE void goToCurMon();
    Q_INVOKABLE QDateTime getCurDateTime();
    Q_INVOKABLE QList<QObject *> getDateItemList();
    Q_INVOKABLE void SetYear(int nYearIndex);
    Q_INVOKABLE void SetMonth(int nMonthIndex);
    Q_INVOKABLE QString GetSelectedDateLunar(QDate selDate);
    Q_INVOKABLE void closeYearandmonthlist();
    // The day panel's solar term of selDate (CDateItem::GetSelectedDateSolarTerm).
    Q_INVOKABLE QString GetSelectedDateSolarTerm(QDate selDate);
    // The lunar month and day of date, "八月十五" or "闰二月初一", never a
    // festival: what a lunar repeat keeps.
    Q_INVOKABLE QString GetLunarDateText(QDate date);
    // The day panel's line: "农历正月初二 · 甲辰年 龙年", on a festival
    // "中秋节 · 八月十五" (CLunarText::dayLine).
    Q_INVOKABLE QString GetSelectedDateLunarLine(QDate selDate);
    // The months of a lunar year that have days in the navigable years, in
    // order: {month, leap, name, firstDay, dayNames}, the days from
    // firstDay on (1 but at the ends of the range), as many as it has.
    Q_INVOKABLE QVariantList GetLunarMonthsOfYear(int lunarYear);
    // The Gregorian day of a lunar date (month 1..12, leap for the leap
    // month); invalid when there is no such day in the navigable years.
    Q_INVOKABLE QDate GetDateOfLunar(int lunarYear, int month, bool leap, int day);
    // {year, month, leap, day} of date; empty without a lunar counterpart.
    Q_INVOKABLE QVariantMap GetLunarOfDate(QDate date);
    // The solar term of date by the name the day cells give it ("清明"),
    // in the pages' language; empty on other days.
    Q_INVOKABLE QString GetSolarTermText(QDate date);

public:
    static constexpr int kCellCount = 42;
    // Navigation and the year and month pickers keep to these years.
    static constexpr int kFirstYear = ReminderDomain::kFirstYear;
    static constexpr int kLastYear = ReminderDomain::kLastYear;

    explicit CCalendar(QObject *parent = nullptr);

    void InitCurDate(int year, int month, int day);
    void setmCurDate(int year, int month, int day);
    QDate getCurDate() const { return m_currentDate; }
    QDate getShowingMonFriDay() const { return m_showingMonFirstDay; }
    QDate getSelDate() const { return m_selectedDate; }
    bool getcloselistyearandmonth() const { return m_closeList; }
    void setCloselistyearandmonth(bool close) { m_closeList = close; }
    static int firstYear() { return kFirstYear; }
    static int lastYear() { return kLastYear; }
    static QVariantList alertMinutes();
    static int lunarFirstYear();
    static int lunarLastYear();

private:
    void refreshDateItemList();
    static int checkdays(int day, int month, int year);
    void showMonthKeepingDay(int year, int month);
    void showMonth(const QDate &firstDay, const QDate &selected);

    QList<QObject *> m_dateItems;
    QDate m_showingMonFirstDay;
    // Composes descriptions only; never shown, so it has no parent.
    CDateItem m_descriptionItem;
    QDate m_currentDate;
    QDate m_selectedDate;
    // The host reports its date often; the grid is redrawn only on a change.
    QDate m_lastHostDate;
    bool m_closeList = false;
};

#endif
