#ifndef CDATEITEM_H
#define CDATEITEM_H

#include <QDate>
#include <QObject>
#include <QString>

struct LunarDay;

// One day of the month grid: its day number, one or two labels (lunar day
// name, festival, 清明 or 除夕) and the flags the month page draws.
// Lunar festivals belong to the regular month of their number: a leap month
// shows its day names.
class CDateItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString solarText READ getSolarText NOTIFY showingDateChanged)
    Q_PROPERTY(QString lunarText READ getLunarText NOTIFY showingDateChanged)
    Q_PROPERTY(QString lunarText2 READ getLunarText2 NOTIFY showingDateChanged)
    Q_PROPERTY(int lunarTextCount READ getLunarTextCount NOTIFY showingDateChanged)
    Q_PROPERTY(bool isDateInShowingMon READ getIsDateInShowingMon NOTIFY showingDateChanged)
    Q_PROPERTY(bool isToday READ getIsToday NOTIFY isTodayChanged)
    Q_PROPERTY(bool isFestival READ getIsFestival NOTIFY showingDateChanged)
    Q_PROPERTY(bool isSelected READ getIsSelected NOTIFY isSelectedChanged)
    Q_PROPERTY(bool isDateHasEvt READ getIsDateHasEvt NOTIFY isDateHasEvtChanged)
    // The small text as phone calendars draw it (CLunarText::cellText): a
    // festival, else the solar term, else the month's name on its first
    // day, else the lunar day; the kind says which (CLunarText::Kind).
    Q_PROPERTY(QString cellText READ getCellText NOTIFY showingDateChanged)
    // The second festival of a day that has two, else empty.
    Q_PROPERTY(QString cellText2 READ getCellText2 NOTIFY showingDateChanged)
    Q_PROPERTY(int cellTextKind READ getCellTextKind NOTIFY showingDateChanged)
    // How many events the day's list holds, from the marks' read.
    Q_PROPERTY(int evtCount READ getEvtCount NOTIFY isDateHasEvtChanged)

signals:
    void showingDateChanged();
    void isTodayChanged();
    void isSelectedChanged();
    void isDateHasEvtChanged();

public:
    Q_INVOKABLE void setShowingDate(QDate date, int showingMon);
    Q_INVOKABLE void setSelected(bool isSelected);
    Q_INVOKABLE QDate getShowingDate() const;
    Q_INVOKABLE QString GetSelectedDateLunar(QDate selDate) const;
    // The name of the solar term that falls on selDate, any of the 24, or
    // an empty text; the cells show 清明 alone.
    Q_INVOKABLE QString GetSelectedDateSolarTerm(QDate selDate) const;

public:
    explicit CDateItem(QObject *parent = nullptr);

    QString getSolarText() const { return m_solarText; }
    QString getLunarText() const { return m_lunarText; }
    QString getLunarText2() const { return m_lunarText2; }
    int getLunarTextCount() const { return m_lunarTextCount; }
    bool getIsDateInShowingMon() const { return m_isDateInShowingMon; }
    bool getIsToday() const { return m_isToday; }
    bool getIsFestival() const { return m_isFestival; }
    bool getIsSelected() const { return m_isSelected; }
    bool getIsDateHasEvt() const { return m_isDateHasEvt; }
    QString getCellText() const { return m_cellText; }
    QString getCellText2() const { return m_cellText2; }
    int getCellTextKind() const { return m_cellTextKind; }
    int getEvtCount() const { return m_evtCount; }

    // Always emits: the grid rewrites every mark on each refresh.
    void setIsToday(bool isToday);
    void setIsDateHasEvt(bool isDateHasEvt);
    // A new count is a change of the day's events: isDateHasEvtChanged.
    void setEvtCount(int count);

    static const QString lunarShowTextAry[30];
    static const QString ArrayMonthsText[12];
    static const QString festivalShowTextAry[41];
    // Index into festivalShowTextAry by Gregorian month - 1 and day - 1:
    // fixed-date festivals and the window of days each solar term can fall on.
    static const int solarFestivalOrTermAry[12][31];
    // Index into festivalShowTextAry by lunar display month - 1 and day - 1.
    static const int lunarFestivalAry[12][31];

private:
    struct Labels;
    static bool composeLabels(const QDate &date, Labels &labels, LunarDay &lunar);

    QDate m_showingDate;
    QString m_solarText;
    QString m_lunarText;
    // Read only while m_lunarTextCount is 2; a later single label leaves it.
    QString m_lunarText2;
    bool m_isDateInShowingMon = false;
    bool m_isToday = false;
    bool m_isFestival = false;
    bool m_isSelected = false;
    bool m_isDateHasEvt = false;
    int m_lunarTextCount = 0;
    QString m_cellText;
    QString m_cellText2;
    int m_cellTextKind = 0;
    int m_evtCount = 0;
};

#endif
