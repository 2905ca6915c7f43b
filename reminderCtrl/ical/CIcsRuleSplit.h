#ifndef CICSRULESPLIT_H
#define CICSRULESPLIT_H

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QVector>

#include <libical/ical.h>

// A Gregorian rule of a file as repeats the store has: its instances, as
// libical expands them, split by the key of a repeat kind into store
// events whose repeats give exactly those instances (several weekdays into
// several weekly events, an hourly rule into daily ones, a zone's summer
// and winter times into parts with their ends), or not at all.
class CIcsRuleSplit
{
    Q_DECLARE_TR_FUNCTIONS(CIcsRuleSplit)

public:
    // One store event a rule is split into: its kind and first occurrence,
    // and, when ownEnd, the end of its own (a part of a split rule).
    struct Part {
        Part(int k = 0, const QDateTime &s = QDateTime()) : kind(k), start(s) {}
        int kind = 0;
        QDateTime start;
        bool ownEnd = false;
        QDate until;
        int count = 0;
    };
    struct Result {
        bool exact = true;
        QStringList reasons;
        QList<Part> parts;
    };
    // A moment as the device's clock shows it: Julian day * 86400 plus the
    // seconds of the day; compared and sorted without a time zone.
    using Wall = qint64;
    struct Expansion {
        QVector<Wall> walls;   // the instances on the device, in order
        QVector<int> shifts;   // seconds the device's clock is ahead of the source's at each
        bool complete = false; // the rule ends within the window
        Wall limit = 0;        // the window's last moment
    };
    // The rule's end as the store holds it.
    struct End {
        QDate until;
        int count = 0;
    };

    // Instances of a rule compared with the store's repeats; four years show
    // a leap day and every weekday of every date. The cap keeps an hourly
    // rule cheap. A rule split into more events than kMaxParts is not worth
    // a person's list; one split at a zone's clock changes may take up to
    // kMaxZoneParts.
    static constexpr int kCheckYears = 4;
    static constexpr int kMaxInstances = 3000;
    static constexpr int kMaxParts = 24;
    static constexpr int kMaxZoneParts = 48;

    // A rule that is one of the store's kinds as it stands (FREQ alone, or
    // with the BY parts its start implies) from a source whose clock keeps
    // one offset to the device's through the window: the store's repeat is
    // libical's expansion, and none is needed. False for any other rule.
    // Whether the source zone keeps one offset to the device's clock over
    // the window from dtstart: a rule's instances then keep their wall time.
    static bool steadyOffset(icaltimetype dtstart, icaltimezone *zone);
    static bool splitPlain(icalrecurrencetype rule, icaltimetype dtstart, icaltimezone *zone,
                           const QDateTime &start, const End &end, Result &out);
    // The instances of rule from dtstart within the check window on the
    // device's clock; zone null: floating or dates.
    static Expansion expand(icalrecurrencetype rule, icaltimetype dtstart, icaltimezone *zone);
    // The parts whose repeats give the instances; false when none do.
    static bool split(const Expansion &x, const End &end, Result &out);
    // The store's occurrences of the parts (with their own ends) within
    // first..last, in order.
    static QList<QDateTime> storeOccurrences(const QList<Part> &parts, const QDateTime &first, const QDateTime &last);
    // What the parts are, for the report: "3 个每周重复".
    static QString kindsOf(const QList<Part> &parts);

    static Wall wallOf(const QDate &d, const QTime &t) { return d.toJulianDay() * 86400 + t.msecsSinceStartOfDay() / 1000; }
    static QDate dateOf(Wall w) { return QDate::fromJulianDay(w / 86400); }
    static QTime timeOf(Wall w) { return QTime::fromMSecsSinceStartOfDay(int(w % 86400) * 1000); }
};

#endif
