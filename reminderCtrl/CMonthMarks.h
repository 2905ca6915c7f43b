#ifndef CMONTHMARKS_H
#define CMONTHMARKS_H

#include <QDate>
#include <QVector>

// Which days of a run of days have an event, decided in memory from one
// read of the table with exactly the rules of the five has-event statements
// of CEvtManage::isDateHasEvt: "yyyyMMdd" texts compared as texts, and the
// modulo of the numbers they start with. A row or a day whose texts are not
// of that plain form makes the marks refuse, and the caller asks the
// statements instead, so that odd rows get the database's own answer.
class CMonthMarks
{
public:
    // Every row a statement could match (the repeat kinds "0" to "4" with a
    // start date), with its kind, start date, weekday when it is one
    // character of text (no other text equals a weekday), and whether the
    // start date is exactly eight digits of text.
    static const char kRead[];

    CMonthMarks(const QDate &first, int days);

    // The cells of one row of kRead.
    void addRow(const char *repeatSet, const char *startDate, const char *weekNum, const char *plainStart);
    void refuse() { m_plain = false; }

    bool isPlain() const { return m_plain; }
    bool marked(int day) const { return m_marked.at(day); }
    int days() const { return m_marked.size(); }

private:
    QVector<int> m_dates;     // yyyyMMdd as a number
    QVector<char> m_weekdays; // '1' (Monday) .. '7'
    QVector<bool> m_marked;
    bool m_plain = true;
};

#endif
