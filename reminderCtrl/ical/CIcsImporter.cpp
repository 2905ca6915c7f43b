#include "CIcsImporter.h"

#include "CIcsBounds.h"
#include "CIcsImportWriter.h"
#include "CIcsScan.h"
#include "CRepeatRule.h"
#include "ReminderLog.h"

#include <QFile>
#include <QHash>

#include <memory>

namespace {

struct ComponentDeleter {
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

// The first X-LIC-ERROR libical left in the tree: its note of what it could
// not parse.
QString firstParseError(icalcomponent *c)
{
    for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_XLICERROR_PROPERTY); p;
         p = icalcomponent_get_next_property(c, ICAL_XLICERROR_PROPERTY)) {
        const char *text = icalproperty_get_xlicerror(p);
        return QString::fromUtf8(text ? text : "");
    }
    for (icalcomponent *k = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); k;
         k = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT)) {
        const QString e = firstParseError(k);
        if (!e.isNull())
            return e;
    }
    return QString();
}

QString whenOf(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

QString titleOf(icalcomponent *c)
{
    const char *summary = icalcomponent_get_summary(c);
    return QString::fromUtf8(summary ? summary : "");
}

// The start as the file writes it, for naming an event that is not added.
QString startTextOf(icalcomponent *c)
{
    icalproperty *p = icalcomponent_get_first_property(c, ICAL_DTSTART_PROPERTY);
    if (!p)
        return QString();
    const icaltimetype t = icalproperty_get_dtstart(p);
    if (icaltime_is_null_time(t) || !QDate::isValid(t.year, t.month, t.day))
        return QString();
    const QDate d(t.year, t.month, t.day);
    if (t.is_date)
        return d.toString(Qt::ISODate);
    return whenOf(QDateTime(d, QTime(qBound(0, t.hour, 23), qBound(0, t.minute, 59))));
}

} // namespace

CIcsImporter::Plan CIcsImporter::plan(const QByteArray &text, const Watch &watch)
{
    Plan p;
    CIcsScan scan = CIcsScan::of(text);
    if (!scan.error.isEmpty()) {
        p.message = scan.error;
        return p;
    }

    icalerror_set_errors_are_fatal(0);
    Component root(icalparser_parse_string(scan.text.constData()));
    icalerror_clear_errno();
    if (!root) {
        p.message = tr("libical 读不出这个文件");
        return p;
    }
    p.message = CIcsBounds::check(root.get());
    if (!p.message.isEmpty())
        return p;
    QList<icalcomponent *> calendars;
    if (icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) {
        calendars.append(root.get());
    } else {
        for (icalcomponent *c = icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT); c;
             c = icalcomponent_get_next_component(root.get(), ICAL_VCALENDAR_COMPONENT))
            calendars.append(c);
    }
    if (calendars.isEmpty()) {
        p.message = tr("不是 iCalendar 文件（没有以 BEGIN:VCALENDAR 开头）");
        return p;
    }
    // A zone definition libical could not read in full is no zone to
    // convert times with.
    CIcsTime::BadZones &badZones = scan.badZones;
    for (icalcomponent *cal : qAsConst(calendars)) {
        for (icalcomponent *z = icalcomponent_get_first_component(cal, ICAL_VTIMEZONE_COMPONENT); z;
             z = icalcomponent_get_next_component(cal, ICAL_VTIMEZONE_COMPONENT)) {
            icalproperty *id = icalcomponent_get_first_property(z, ICAL_TZID_PROPERTY);
            const QString tzid = QString::fromUtf8(id && icalproperty_get_tzid(id) ? icalproperty_get_tzid(id) : "");
            if (!tzid.isEmpty() && !badZones.contains(tzid) && !firstParseError(z).isNull())
                badZones.insert(tzid, tr("时区“%1”的定义有读不出的部分").arg(tzid));
        }
    }

    // The spaces libical trimmed, put back; the events with a broken line.
    QHash<icalcomponent *, QString> problems;
    int eventNo = 0;
    for (icalcomponent *cal : qAsConst(calendars)) {
        for (icalcomponent *ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); ev;
             ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT), ++eventNo) {
            if (eventNo >= scan.events.size())
                break;
            const CIcsScan::EventScan &pads = scan.events.at(eventNo);
            if (!pads.problem.isEmpty())
                problems.insert(ev, pads.problem);
            if (!pads.summary[0].isEmpty() || !pads.summary[1].isEmpty()) {
                if (icalproperty *p = icalcomponent_get_first_property(ev, ICAL_SUMMARY_PROPERTY))
                    icalproperty_set_summary(
                        p, QByteArray(pads.summary[0] + icalproperty_get_summary(p) + pads.summary[1]).constData());
            }
            if (!pads.description[0].isEmpty() || !pads.description[1].isEmpty()) {
                if (icalproperty *p = icalcomponent_get_first_property(ev, ICAL_DESCRIPTION_PROPERTY))
                    icalproperty_set_description(
                        p, QByteArray(pads.description[0] + icalproperty_get_description(p) + pads.description[1])
                               .constData());
            }
        }
    }

    QList<icalcomponent *> overrides;
    QHash<QString, int> masterOf; // UID -> index of its series' item
    int read = 0;
    const auto stopped = [&](bool counts) {
        if (!watch || watch(counts ? ++read : read))
            return false;
        p = Plan();
        p.cancelled = true;
        p.message = tr("导入已取消");
        return true;
    };
    for (icalcomponent *cal : qAsConst(calendars)) {
        for (icalcomponent *ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); ev;
             ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
            if (stopped(true))
                return p;
            if (icalcomponent_get_first_property(ev, ICAL_RECURRENCEID_PROPERTY)) {
                overrides.append(ev);
                continue;
            }
            Item item;
            item.title = titleOf(ev);
            item.when = startTextOf(ev);
            if (problems.contains(ev)) {
                item.mapped.reasons << problems.value(ev);
                p.items.append(item);
                continue;
            }
            const char *uid = icalcomponent_get_uid(ev);
            const QString uidText = QString::fromUtf8(uid ? uid : "");
            if (!uidText.isEmpty() && masterOf.contains(uidText)) {
                const Item &first = p.items.at(masterOf.value(uidText));
                item.mapped.reasons << tr("UID 与文件里前面的“%1”（%2）相同，同一个 UID 只导入一次")
                                           .arg(first.title.left(80), first.when);
                p.items.append(item);
                continue;
            }
            if (!uidText.isEmpty())
                masterOf.insert(uidText, p.items.size());
            item.mapped = CIcsMapping::fromVEvent(ev, &badZones);
            if (!item.mapped.events.isEmpty())
                item.when = whenOf(item.mapped.events.first().start);
            p.items.append(item);
        }
        // Nothing is passed over unsaid: to-dos, journal entries and the like
        // are listed as what the store does not hold.
        for (icalcomponent *k = icalcomponent_get_first_component(cal, ICAL_ANY_COMPONENT); k;
             k = icalcomponent_get_next_component(cal, ICAL_ANY_COMPONENT)) {
            const icalcomponent_kind kind = icalcomponent_isa(k);
            if (kind == ICAL_VEVENT_COMPONENT || kind == ICAL_VTIMEZONE_COMPONENT)
                continue;
            Item item;
            item.title = titleOf(k);
            item.mapped.reasons << tr("不是事件（%1），本机只保存事件")
                                       .arg(QString::fromLatin1(icalcomponent_kind_to_string(kind)));
            p.items.append(item);
        }
    }
    // Changed occurrences go into the part of their series that has them.
    for (icalcomponent *ev : qAsConst(overrides)) {
        if (stopped(false))
            return p;
        Item item;
        item.title = titleOf(ev);
        item.when = startTextOf(ev);
        if (problems.contains(ev)) {
            item.mapped.reasons << problems.value(ev);
            p.items.append(item);
            continue;
        }
        QDate original;
        SeriesOverride change;
        bool cancelled = false;
        QString why;
        QStringList notes;
        if (!CIcsMapping::overrideOf(ev, &original, &change, &cancelled, &why, &notes, &badZones)) {
            item.mapped.reasons << why;
            p.items.append(item);
            continue;
        }
        item.when = original.toString(Qt::ISODate);
        const char *uid = icalcomponent_get_uid(ev);
        const int master = masterOf.value(QString::fromUtf8(uid ? uid : ""), -1);
        IcsEvent *part = nullptr;
        int partIndex = -1;
        if (master >= 0) {
            QList<IcsEvent> &events = p.items[master].mapped.events;
            for (int i = 0; i < events.size() && !part; ++i) {
                const IcsEvent &e = events[i];
                const bool has = e.repeatSet == 0 ? e.start.date() == original
                                                  : CRepeatRule(e.repeatSet, e.start.date(), e.start.time())
                                                        .baseOccursOn(original);
                if (has) {
                    part = &events[i];
                    partIndex = i;
                }
            }
        }
        item.master = master;
        if (master < 0 && !cancelled) {
            item.mapped = CIcsMapping::fromDetached(ev, original, &badZones);
            item.mapped.reasons += notes;
            item.when = item.mapped.events.isEmpty() ? item.when : whenOf(item.mapped.events.first().start);
            item.master = -1;
        } else if (!part) {
            item.mapped.reasons << tr("改过的这一次找不到它所属的重复（同一 UID、那一天）");
        } else if (part->repeatSet == 0 && cancelled) {
            item.mapped.reasons << tr("取消的这一次就是整个事件，没有导入");
            p.items[master].mapped.events.removeAt(partIndex);
        } else if (part->repeatSet == 0) {
            // A one-time event changed is that event as changed.
            part->start = change.start;
            part->end = change.end;
            part->title = change.title;
            part->content = change.content;
            part->alertMins = change.alertMins;
            item.carried = true;
            item.master = master;
        } else {
            if (cancelled)
                part->changes.addSkipped(original);
            else
                part->changes.moved.insert(original, change);
            item.carried = true;
            item.master = master;
        }
        if (item.carried) {
            item.mapped.reasons = notes;
            item.mapped.verdict = notes.isEmpty() ? CIcsMapping::Mapped::Exact : CIcsMapping::Mapped::Approximated;
        }
        p.items.append(item);
    }
    p.ok = true;
    return p;
}

QByteArray CIcsImporter::readFile(const QString &path, QString *why)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcReminder, "CIcsImporter::importFile()-->>cannot open %s", qPrintable(path));
        *why = tr("打不开文件 %1").arg(path);
        return QByteArray();
    }
    if (file.size() > kMaxFileBytes) {
        qCDebug(lcReminder, "CIcsImporter::importFile()-->>%s is too large", qPrintable(path));
        *why = tr("文件太大（%1 字节，最多 %2），没有导入").arg(file.size()).arg(kMaxFileBytes);
        return QByteArray();
    }
    QByteArray text = file.read(kMaxFileBytes + 1);
    if (text.size() > kMaxFileBytes) {
        *why = tr("文件太大，没有导入");
        return QByteArray();
    }
    return text.isNull() ? QByteArray("") : text;
}

CIcsReport CIcsImporter::importFile(const QString &path, CDbConnection &db)
{
    QString why;
    const QByteArray text = readFile(path, &why);
    if (!why.isEmpty())
        return CIcsReport::failure(path, why);
    return importText(text, path, db);
}

CIcsReport CIcsImporter::importText(const QByteArray &text, const QString &name, CDbConnection &db)
{
    return CIcsImportWriter::write(plan(text), name, db);
}

