#ifndef CMISSEDLIST_H
#define CMISSEDLIST_H

#include <QDate>
#include <QDateTime>
#include <QPair>
#include <QTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

class CDbConnection;

// The reminders that passed unseen (marked served by a catch-up, or stood
// for by a later alert that was shown), kept in a table of their own in the
// event database until the user has opened the list. The same file keeps
// them as it keeps the served marks, and they are written in the same
// transaction, so no power cut leaves a reminder served but not listed.
class CMissedList
{
public:
    struct Entry {
        int eventId = 0;
        QString title;
        QDateTime due;
    };

    explicit CMissedList(CDbConnection &db);

    static const char kTable[];

    // Creates the table when it is missing; harmless when it is there.
    bool create(bool newFile = false);

    // The missed alerts of one event found in one pass, the latest first
    // (day and time of day: no time zone arithmetic for a list); line is
    // what getMissedWhileOffList shows for them, alsoMissed counts older
    // ones not kept one by one.
    struct Group {
        int eventId = 0;
        QString title;
        bool oneTime = false;
        QString line;
        QVector<QPair<QDate, QTime>> due;
        int alsoMissed = 0;
    };

    // Takes out the groups kept already (seen or not): an alert shown late
    // and left unanswered stands for the same older ones at each boot; then,
    // of the groups left, the single alerts kept already, as when an
    // unanswered alert stood for some of the same older ones at an earlier
    // boot. One read. How many alerts it took out; -1 when the table cannot
    // be read.
    int dropKept(QVector<Group> *groups);
    // Adds them inside the caller's transaction: a run of repeating events'
    // groups shares one row (CMissedPack), a one-time event's group has a
    // row of its own (its day list reads it there once the list is opened).
    bool add(const QVector<Group> &groups);
    // The alerts groups stand for.
    static int countOf(const QVector<Group> &groups);

    // Every kept alert and those counted beside them; 0 when unreadable.
    int count();
    // In the order they were kept.
    QVector<Entry> entries();
    QStringList lines();
    // The user has opened the list.
    bool clear();

    // A one-time event marked served because it was missed, told by its
    // id, title and again-remind date as stored (keyOf): an id that a later
    // event takes over does not carry the mark.
    QSet<QString> missedOneTimeKeys();
    static QString keyOf(int eventId, const QString &title, const QString &dueDate);

    // count and missedOneTimeKeys in one read. The first call after a
    // create that found the table as it should be answers with what that
    // create read, without a statement.
    struct Summary {
        bool ok = false;
        int count = 0;
        QSet<QString> oneTimeKeys;
    };
    Summary summary();

private:
    bool readSummary(Summary *into);
    // Whether, by the list dropKept just read, each group is kept whole.
    bool allKeptWhole(const QVector<Group> &groups, const QSet<int> &wanted);

    CDbConnection &m_db;
    Summary m_created; // read by create, for the summary() after it
    bool m_hasCreated = false;
};

#endif
