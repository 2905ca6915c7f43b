#include "CMissedPack.h"

#include "CEvtRecord.h"

#include <cstring>

namespace {

void putDigits(QByteArray *out, qint64 value, int width)
{
    char digits[20];
    for (int i = width - 1; i >= 0; --i, value /= 10)
        digits[i] = char('0' + value % 10);
    out->append(digits, width);
}

const char *readNumber(const char *at, const char *end, qint64 *value)
{
    qint64 n = 0;
    const char *start = at;
    while (at < end && *at >= '0' && *at <= '9' && at - start < 18)
        n = n * 10 + (*at++ - '0');
    if (at == start || at >= end || *at != ' ')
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

void CMissedPack::append(QByteArray *pack, int eventId, int alsoMissed, const QVector<QPair<QDate, QTime>> &due,
                         const QString &title, const QString &line)
{
    const QByteArray titleBytes = title.toUtf8(), lineBytes = line.toUtf8();
    pack->append(QByteArray::number(eventId)).append(' ').append(QByteArray::number(qMax(0, alsoMissed))).append(' ');
    if (due.isEmpty())
        pack->append('-');
    for (int i = 0; i < due.size(); ++i) {
        if (i)
            pack->append(',');
        putDigits(pack, alertNumber(due.at(i).first, due.at(i).second), 14);
    }
    pack->append(' ').append(QByteArray::number(titleBytes.size())).append(' ');
    pack->append(QByteArray::number(lineBytes.size())).append(' ');
    pack->append(titleBytes).append(lineBytes);
}

QVector<CMissedPack::Group> CMissedPack::read(const char *pack)
{
    QVector<Group> groups;
    if (!pack)
        return groups;
    const char *at = pack;
    const char *end = pack + std::strlen(pack);
    while (at < end) {
        qint64 id = 0, also = 0, titleBytes = 0, lineBytes = 0;
        if (!(at = readNumber(at, end, &id)) || !(at = readNumber(at, end, &also)))
            break;
        const char *alerts = at;
        while (at < end && *at != ' ')
            ++at;
        const char *alertsEnd = at;
        if (at >= end || !(at = readNumber(at + 1, end, &titleBytes)) || !(at = readNumber(at, end, &lineBytes))
            || titleBytes > end - at || lineBytes > end - at - titleBytes)
            break;
        Group g;
        g.eventId = int(id);
        g.alsoMissed = int(also);
        if (!(alertsEnd - alerts == 1 && *alerts == '-')) {
            for (const char *a = alerts; a < alertsEnd;) {
                const char *comma = static_cast<const char *>(std::memchr(a, ',', size_t(alertsEnd - a)));
                const char *stop = comma ? comma : alertsEnd;
                g.alerts.append(alertNumber(a, int(stop - a)));
                a = stop + 1;
            }
        }
        g.title = QString::fromUtf8(at, int(titleBytes));
        g.line = QString::fromUtf8(at + titleBytes, int(lineBytes));
        at += titleBytes + lineBytes;
        groups.append(std::move(g));
    }
    return groups;
}

qint64 CMissedPack::alertNumber(const QDate &day, const QTime &time)
{
    int y = 0, m = 0, d = 0;
    day.getDate(&y, &m, &d);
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
    QByteArray digits;
    putDigits(&digits, number, 14);
    return CEvtRecord::parseDateTime(digits.left(8).constData(), digits.mid(8).constData());
}
