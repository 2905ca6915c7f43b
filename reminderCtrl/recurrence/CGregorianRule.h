#ifndef CGREGORIANRULE_H
#define CGREGORIANRULE_H

#include <QDate>

// The Gregorian kinds of CRepeatRule without a form, as the store's day
// statements read a row: the start read as its "yyyyMMdd" number (which
// need not be a valid date, for a row written by hand), a monthly event on
// each later month that has the start's day of the month (months without
// it are skipped, not clamped), a yearly one on each year that has its
// month and day. Only days with a four-digit stored text occur.
class CGregorianRule
{
public:
    // The days that have a four-digit stored text: 0001-01-01 .. 9999-12-31.
    static constexpr QDate kFirstTextDay = QDate::fromJulianDay(1721426);
    static constexpr QDate kLastTextDay = QDate::fromJulianDay(5373484);

    // A stored row's start text as its yyyyMMdd number and its weekNum.
    struct StoredRow {
        int startKey;
        int weekday;
    };

    // A rule that never occurs.
    CGregorianRule() = default;
    // Never occurs for a kind that is not Gregorian or a start outside years
    // 1..9999.
    CGregorianRule(int kind, const QDate &start);
    // See CRepeatRule::ofStoredRow; kind is one of the Gregorian kinds.
    CGregorianRule(int kind, StoredRow row);

    bool isValid() const { return m_kind >= 0; }
    // The start, null when the start text is no date.
    QDate start() const { return m_start; }

    bool occursOn(const QDate &day) const;
    QDate firstDayFrom(const QDate &day) const;
    QDate lastDayUntil(const QDate &day) const;

private:
    bool occursOnKey(int dayKey, int weekday) const;

    int m_kind = -1;
    int m_startKey = 0;   // yyyyMMdd of the start text
    QDate m_start;        // the start, null when the text is no date
    QDate m_firstDay;     // the first day whose number is at or after m_startKey
    int m_weekday = 0;
};

#endif
