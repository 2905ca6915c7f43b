#ifndef CMONTHMARKS_H
#define CMONTHMARKS_H

#include <QDate>
#include <QVector>

#include <string>

// Which days of a run of days have an event, and how many, decided in
// memory from one read of the table. Rows of the five Gregorian kinds are decided with
// exactly the rules of the five has-event statements of
// CEvtManage::isDateHasEvt ("yyyyMMdd" texts compared as texts, and the
// modulo of the numbers they start with, which CRepeatRule::ofStoredRow
// follows); a row or a day whose texts are not of that plain form makes the
// marks refuse, and the caller asks isDateHasEvt day by day instead, so that
// odd rows get the database's own answer. Lunar rows have no statement: they
// are decided from their start date as the record decoder reads it, here and
// in isDateHasEvt (kLunarRead, lunarRowOccursOn).
class CMonthMarks
{
public:
    // Every row a statement could match (the repeat kinds "0" to "4" with a
    // start date), and every lunar row ("5", "6"), with its kind, start date,
    // weekday when it is one character of text (no other text equals a
    // weekday), whether the start date is eight bytes of text (whether they
    // are digits is asked of the cell: plainStartCell), its id, and whether
    // it lasts into a later day.
    static const char kRead[];

    // The lunar rows alone, for a test of one day: kind and start date.
    static const char kLunarRead[];
    // Whether the lunar row of kLunarRead occurs on day, decided as addRow
    // decides it.
    static bool lunarRowOccursOn(const char *repeatSet, const char *startDate, const QDate &day);

    CMonthMarks(const QDate &first, int days);

    // One row of kRead as kept between reads: the texts of its kind and
    // start date, the byte of a one-character weekday text (0: none), and
    // the statement's two tests.
    struct Row {
        int id = 0;
        std::string repeatSet;
        std::string startDate;
        int weekdayByte = 0;
        bool plainStart = false;
        bool spanning = false; // lasts into a later day
    };
    // Whether a start date cell is exactly eight digits of text, given
    // whether the statement found eight bytes of text.
    static bool plainStartCell(const char *startDate, bool eightBytesOfText);
    // The row of kRead in the cells of row r of the last read.
    static Row rowOfRead(const class CDbConnection &db, int r);
    void addRow(const Row &row);
    void refuse() { m_plain = false; }
    // The days an event's occurrences start on or last over, with its
    // series' changes: for events the row rules cannot judge.
    void addEvent(const class CEvent &evt);

    bool isPlain() const { return m_plain; }
    bool marked(int day) const { return m_counts.at(day) > 0; }
    // The events with an occurrence on the day (starting or lasting over
    // it), each once: what the day's list holds.
    int count(int day) const { return m_counts.at(day); }
    int days() const { return m_counts.size(); }

private:
    void markDaysOf(const class CRepeatRule &rule);

    QDate m_first;
    QVector<int> m_counts;
    bool m_plain = true;
};

#endif
