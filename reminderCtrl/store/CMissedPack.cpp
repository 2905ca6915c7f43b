/*
 * Writes runs of missed-alert groups into one text and parses them back. append closes each number
 * with a space and puts title and line after their lengths, so these texts may hold spaces, commas
 * or digits without escaping. read takes the fields in that same order, which forEachHead in the
 * header also relies on. An alert travels as a single integer, made by either alertNumber and
 * split again by momentOf.
 */
#include "CMissedPack.h"

#include "CEvtRecord.h"
#include "ReminderLog.h"

#include <cstring>

namespace {

// Fills from the right, so a short value gets leading zeros: the year 987 is stored as 0987.
void putDigits(QChar *out, qint64 value, int width)
{
    for (int i = width - 1; i >= 0; --i, value /= 10)
        out[i] = QLatin1Char(char('0' + value % 10));
}

void putNumber(QString *out, qint64 value)
{
    QChar digits[20];
    int n = 0;
    // Digits come out lowest first and fill the buffer from its end: 507 takes places 17 to 19.
    // The body runs once even for 0, since readNumber refuses a field without digits.
    do {
        digits[19 - n++] = QLatin1Char(char('0' + value % 10));
        value /= 10;
    } while (value > 0 && n < 20);
    out->append(digits + 20 - n, n);
    out->append(QLatin1Char(' '));
}

// Returns the place after the closing space, or null when there is no digit or no space follows.
// The limit of 18 digits keeps n within qint64.
const QChar *readNumber(const QChar *at, const QChar *end, qint64 *value)
{
    qint64 n = 0;
    const QChar *start = at;
    while (at < end && at->unicode() >= '0' && at->unicode() <= '9' && at - start < 18)
        n = n * 10 + (at++->unicode() - '0');
    if (at == start || at >= end || *at != QLatin1Char(' '))
        return nullptr;
    *value = n;
    return at + 1;
}

} // namespace

bool CMissedPack::canHold(const QVector<QPair<QDate, QTime>> &due)
{
    for (const auto &d : due) {
        if (!d.first.isValid() || !d.second.isValid() || d.first.year() < 1 || d.first.year() > 9999)
            return false;
    }
    return true;
}

void CMissedPack::append(QString *pack, int eventId, int alsoMissed, const QVector<QPair<QDate, QTime>> &due,
                         const QString &title, const QString &line)
{
    putNumber(pack, eventId);
    putNumber(pack, qMax(0, alsoMissed));
    if (due.isEmpty()) {
        pack->append(QLatin1Char('-'));
    } else {
        const int at = pack->size();
        // An alert takes 14 digits and a comma, less the last comma: two take 29 units. data() is
        // called after the resize, which may move the buffer.
        pack->resize(at + due.size() * 15 - 1);
        QChar *out = pack->data() + at;
        for (int i = 0; i < due.size(); ++i, out += 15) {
            if (i)
                out[-1] = QLatin1Char(',');
            putDigits(out, alertNumber(due.at(i).first, due.at(i).second), 14);
        }
    }
    pack->append(QLatin1Char(' '));
    putNumber(pack, title.size());
    putNumber(pack, line.size());
    pack->append(title).append(line);
}

QVector<CMissedPack::Group> CMissedPack::read(const char *cell)
{
    QVector<Group> groups;
    // Decoded before parsing, because the stored lengths count UTF-16 units, not bytes.
    const QString pack = QString::fromUtf8(cell);
    const QChar *at = pack.constData();
    const QChar *end = at + pack.size();
    while (at < end) {
        qint64 id = 0, also = 0, titleSize = 0, lineSize = 0;
        if (!(at = readNumber(at, end, &id)) || !(at = readNumber(at, end, &also))) {
            qCDebug(lcReminder, "%s", "CEvtManage::getMissedReminders()-->>missed reminder row not read to its end");
            break;
        }
        const QChar *alerts = at;
        while (at < end && *at != QLatin1Char(' '))
            ++at;
        const QChar *alertsEnd = at;
        if (at >= end || !(at = readNumber(at + 1, end, &titleSize)) || !(at = readNumber(at, end, &lineSize))
            || titleSize > end - at || lineSize > end - at - titleSize) {
            qCDebug(lcReminder, "%s", "CEvtManage::getMissedReminders()-->>missed reminder row not read to its end");
            break;
        }
        Group g;
        g.eventId = int(id);
        g.alsoMissed = int(also);
        if (!(alertsEnd - alerts == 1 && *alerts == QLatin1Char('-'))) {
            for (const QChar *a = alerts; a < alertsEnd;) {
                const QChar *stop = a;
                while (stop < alertsEnd && *stop != QLatin1Char(','))
                    ++stop;
                // A malformed alert stays in the list as -1, so the first entry is still the
                // group's head.
                qint64 n = stop - a == 14 ? 0 : -1;
                for (const QChar *c = a; n >= 0 && c < stop; ++c)
                    n = c->unicode() >= '0' && c->unicode() <= '9' ? n * 10 + (c->unicode() - '0') : -1;
                g.alerts.append(n);
                a = stop + 1;
            }
        }
        g.title = QString(at, int(titleSize));
        g.line = QString(at + titleSize, int(lineSize));
        at += titleSize + lineSize;
        groups.append(std::move(g));
    }
    return groups;
}

qint64 CMissedPack::alertNumber(const QDate &day, const QTime &time)
{
    int y = 0, m = 0, d = 0;
    day.getDate(&y, &m, &d);
    // 2024-03-05 07:08:09 gives 20240305 * 1000000 + 70809 = 20240305070809. dropKept compares
    // these numbers with those parsed from stored text, so both overloads must agree.
    return ((qint64(y) * 100 + m) * 100 + d) * 1000000 + time.hour() * 10000 + time.minute() * 100 + time.second();
}

qint64 CMissedPack::alertNumber(const char *text, int length)
{
    if (length != 14)
        return -1;
    qint64 n = 0;
    for (int i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        n = n * 10 + (text[i] - '0');
    }
    return n;
}

QDateTime CMissedPack::momentOf(qint64 number)
{
    if (number < 0)
        return QDateTime();
    // The spare zeroed byte in each array ends its string.
    char date[9] = {}, time[7] = {};
    for (int i = 13; i >= 0; --i, number /= 10)
        (i < 8 ? date[i] : time[i - 8]) = char('0' + number % 10);
    return CEvtRecord::parseDateTime(date, time);
}
