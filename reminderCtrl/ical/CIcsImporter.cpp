/*
 * Turns the text of a calendar file into a plan of events and stores such a plan. importFile reads
 * the file with readFile and goes through importText to plan and importPlan. plan needs no
 * database: scanText checks and unfolds the raw text, libical parses the result, CIcsBounds looks
 * at the rules before anything is mapped, and CIcsMapping makes the items, with changed
 * occurrences after their series. importPlan then adds the items in one transaction, relying on
 * that order; CIcsImportWriter::write takes a plan through the same steps.
 */
#include "CIcsImporter.h"

#include "CClock.h"
#include "CDbConnection.h"
#include "CEvent.h"
#include "CEvtEditor.h"
#include "CEvtRecord.h"
#include "CEvtSeries.h"
#include "CIcsBounds.h"
#include "CEvtText.h"
#include "CIcsUidTable.h"
#include "CRepeatRule.h"
#include "ReminderLog.h"

#include <QFile>
#include <QVector>
#include <QHash>
#include <QSet>
#include <QTextCodec>
#include <QVector>

#include <memory>

namespace {

// Frees the parsed tree on each return from plan. The icalcomponent pointers that plan keeps in
// its lists point into this tree and end with it.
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
        // An error without text comes back as an empty string, not a null one, so a caller's
        // isNull still tells it from no error.
        return QString::fromUtf8(text ? text : "");
    }
    // libical keeps the position of a walk in the component itself; the recursion walks k, so the
    // walk of c goes on where it was.
    for (icalcomponent *k = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); k;
         k = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT)) {
        const QString e = firstParseError(k);
        if (!e.isNull())
            return e;
    }
    return QString();
}

QString keyOf(const QString &title, const QDateTime &start)
{
    // The newline keeps title and date apart. importPlan builds the same shape from the stored
    // cells, and the two have to agree for a stored event to be recognised.
    return title + QLatin1Char('\n') + CEvtRecord::dateText(start.date()) + CEvtRecord::timeText(start.time());
}

// Cut to what the store keeps, so that an export of a full store still
// reads back; true when anything was cut.
bool fitToStore(IcsEvent *e)
{
    bool cut = false;
    auto fit = [&cut](QString *text, int max) {
        if (text->size() > max) {
            *text = CEvtText::cut(*text, max);
            cut = true;
        }
    };
    fit(&e->title, CEvtText::kMaxTitleLength);
    fit(&e->content, CEvtText::kMaxContentLength);
    for (auto it = e->changes.moved.begin(); it != e->changes.moved.end(); ++it) {
        fit(&it.value().title, CEvtText::kMaxTitleLength);
        fit(&it.value().content, CEvtText::kMaxContentLength);
    }
    return cut;
}

// Through the event page's own path, so that an imported event is stored
// exactly as one entered by hand: its remind moment, served marks and all.
void fill(CEvent &evt, const IcsEvent &e)
{
    // Seconds are dropped here. A weekly or other repeat goes in as its number after the two
    // times, and the type comes last: "2024-05-01 09:00 2024-05-01 10:00 0 1" has repeat 0 and
    // type 1.
    const QString form = QStringLiteral("yyyy-MM-dd hh:mm");
    evt.saveEvent(e.start.toString(form) + QLatin1Char(' ') + e.end.toString(form) + QLatin1Char(' ')
                      + QString::number(e.repeatSet) + QLatin1Char(' ') + QString::number(e.eventType),
                  e.alertMins, e.title, e.content);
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
    // A missing or impossible start, such as 30 February, gives no text instead of an odd one.
    if (icaltime_is_null_time(t) || !QDate::isValid(t.year, t.month, t.day))
        return QString();
    const QDate d(t.year, t.month, t.day);
    if (t.is_date)
        return d.toString(Qt::ISODate);
    // The bounds keep QTime valid: hour 24 is shown as 23. No zone is applied, as the text just
    // names the event in the report.
    return whenOf(QDateTime(d, QTime(qBound(0, t.hour, 23), qBound(0, t.minute, 59))));
}

} // namespace

namespace {

// The colon that ends a content line's name and parameters: the first one
// outside a quoted parameter value; -1 when none.
int valueColon(const QByteArray &line)
{
    bool quoted = false;
    // In DTSTART;TZID="A:B":20240501T090000 the colon inside the quotes is passed over and the one
    // after them is found. A quote left open hides the rest of the line, which gives -1.
    for (int i = 0; i < line.size(); ++i) {
        const char c = line.at(i);
        if (c == '"')
            quoted = !quoted;
        else if (c == ':' && !quoted)
            return i;
    }
    return -1;
}

// A value with "\x" for an x that RFC 5545 does not escape read as x, as
// other readers do (libical makes a space of it).
QByteArray plainEscapes(const QByteArray &value)
{
    if (!value.contains('\\'))
        return value;
    QByteArray out;
    out.reserve(value.size());
    for (int i = 0; i < value.size(); ++i) {
        const char c = value.at(i);
        if (c == '\\' && i + 1 < value.size()) {
            const char next = value.at(i + 1);
            if (next != '\\' && next != ';' && next != ',' && next != 'n' && next != 'N') {
                out += next;
                ++i;
                continue;
            }
            // Both characters are copied together, so the second backslash of a pair is not read
            // as the start of another escape: "\\d" stays "\\d", while "\d" has become "d" above.
            out += c;
            out += next;
            ++i;
            continue;
        }
        out += c;
    }
    return out;
}

// A UTC offset as RFC 5545 writes it: +hhmm or +hhmmss, hours below 24.
bool isOffset(const QByteArray &value)
{
    const QByteArray v = value.trimmed();
    if ((v.size() != 5 && v.size() != 7) || (v.at(0) != '+' && v.at(0) != '-'))
        return false;
    for (int i = 1; i < v.size(); ++i)
        if (v.at(i) < '0' || v.at(i) > '9')
            return false;
    // The characters are known to be digits by now, so toInt cannot fail. +0530 has 05 and 30 and
    // passes; +2400 and +0560 do not.
    return v.mid(1, 2).toInt() < 24 && v.mid(3, 2).toInt() < 60 && (v.size() == 5 || v.mid(5, 2).toInt() < 60);
}

} // namespace

// Works in two passes: the physical lines are joined into content lines, then these are walked
// with a stack of open components. A fault of the file as a whole sets error and ends the scan; a
// line without a colon or a bad zone offset is noted at its event or zone and the scan goes on.
// scan.text receives the unfolded lines with CRLF ends, and that is what plan parses.
CIcsImporter::Scan CIcsImporter::scanText(const QByteArray &text)
{
    Scan scan;
    QString &error = scan.error;
    if (text.trimmed().isEmpty()) {
        error = tr("文件是空的");
        return scan;
    }
    // plan hands the text to libical as a C string, which would end at a NUL and lose the rest
    // unnoticed.
    if (text.contains('\0')) {
        error = tr("不是文本文件，不是 iCalendar");
        return scan;
    }
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(text.constData(), text.size(), &state);
    if (state.invalidChars > 0) {
        error = tr("不是 UTF-8 文本，不是 iCalendar");
        return scan;
    }

    // A file cut short ends anywhere but after its calendar.
    QByteArray tail = text.right(64).trimmed().toUpper();
    // The tail was trimmed, so blank lines after the end do not make a file look cut short.
    if (!tail.endsWith("END:VCALENDAR")) {
        error = text.trimmed().toUpper().startsWith("BEGIN:VCALENDAR")
                    ? tr("文件不完整（没有以 END:VCALENDAR 结尾），可能被截断了")
                    : tr("不是 iCalendar 文件（没有以 BEGIN:VCALENDAR 开头）");
        return scan;
    }

    // The physical lines unfolded into content lines first: a line may be
    // folded at any octet, also in its name or before its colon.
    struct Logical {
        QByteArray line;
        int lineNo;
    };
    QList<Logical> lines;
    int lineNo = 0;
    // A byte order mark is skipped, as it would otherwise become part of the first line's name and
    // hide its BEGIN.
    int from = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (from < text.size()) {
        int to = text.indexOf('\n', from);
        if (to < 0)
            to = text.size();
        ++lineNo;
        if (to - from > kMaxLineBytes) {
            error = tr("第 %1 行太长（%2 字节），不像 iCalendar").arg(lineNo).arg(to - from);
            return scan;
        }
        QByteArray line = text.mid(from, to - from);
        from = to + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        // Tested before blank lines are skipped, since a line of one blank is a fold that adds
        // nothing.
        if (line.startsWith(' ') || line.startsWith('\t')) {
            if (lines.isEmpty()) {
                error = tr("第 %1 行在日历之外").arg(lineNo);
                return scan;
            }
            QByteArray &last = lines.last().line;
            // Many short folds could build one huge line, so the joined length has a limit of its
            // own. The fold's blank is counted too, though it is dropped below.
            if (last.size() + line.size() > kMaxLogicalBytes) {
                error = tr("第 %1 行所在的属性太长，不像 iCalendar").arg(lineNo);
                return scan;
            }
            // One blank marks the fold and goes; further ones are text. "SUMM" followed by "
            // ARY:x" gives "SUMMARY:x".
            last += line.mid(1);
            continue;
        }
        if (line.trimmed().isEmpty())
            continue;
        // A folded line keeps the number of its first physical line, which the messages below
        // quote.
        lines.append({line, lineNo});
    }

    QList<QByteArray> stack;
    int components = 0;
    bool seenCalendar = false;
    QByteArray zoneId;    // the TZID of the VTIMEZONE being read
    QString zoneProblem;  // why it cannot be used
    QByteArray &out = scan.text;
    out.reserve(text.size());
    for (const Logical &l : qAsConst(lines)) {
        const QByteArray &line = l.line;
        const int colon = valueColon(line);
        // A semicolon ends the name when it stands before the value's colon: in DTSTART;TZID=X:1
        // the name ends at 7. In SUMMARY:a;b the semicolon lies in the value, so the colon at 7
        // ends the name.
        const int nameEnd = [&] {
            const int semi = line.indexOf(';');
            return semi >= 0 && (colon < 0 || semi < colon) ? semi : colon;
        }();
        const QByteArray name = (nameEnd < 0 ? line : line.left(nameEnd)).trimmed().toUpper();
        const QByteArray value = colon < 0 ? QByteArray() : line.mid(colon + 1);
        const QByteArray component = value.trimmed().toUpper();
        if (!seenCalendar && !(name == "BEGIN" && component == "VCALENDAR")) {
            error = tr("不是 iCalendar 文件（没有以 BEGIN:VCALENDAR 开头）");
            return scan;
        }
        seenCalendar = true;
        if (name == "BEGIN") {
            if (colon < 0) {
                error = tr("第 %1 行的 BEGIN 没有名字").arg(l.lineNo);
                return scan;
            }
            // The limit also bounds the recursion of firstParseError over the parsed tree.
            if (stack.size() >= kMaxDepth) {
                error = tr("第 %1 行：组件嵌套太深").arg(l.lineNo);
                return scan;
            }
            if (++components > kMaxComponents) {
                error = tr("组件太多（超过 %1 个）").arg(kMaxComponents);
                return scan;
            }
            if (stack.isEmpty() && component != "VCALENDAR") {
                error = tr("第 %1 行：%2 在日历之外").arg(l.lineNo).arg(QString::fromUtf8(component.left(40)));
                return scan;
            }
            stack.append(component);
            // One entry for each VEVENT at the second level, in file order. plan pairs these with
            // libical's events by counting, so the condition here has to match what its walk
            // visits.
            if (component == "VEVENT" && stack.size() == 2)
                scan.events.append(Scan::EventScan());
            if (component == "VTIMEZONE") {
                zoneId.clear();
                zoneProblem.clear();
            }
        } else if (name == "END") {
            if (stack.isEmpty() || stack.last() != component) {
                error = tr("第 %1 行：END:%2 与前面的 BEGIN 不配对").arg(l.lineNo).arg(QString::fromUtf8(component.left(40)));
                return scan;
            }
            stack.removeLast();
            // Noted at the end of the zone because TZID may follow the offsets. A zone without a
            // TZID has no name to be listed under.
            if (component == "VTIMEZONE" && !zoneId.isEmpty() && !zoneProblem.isEmpty())
                scan.badZones.insert(QString::fromUtf8(zoneId), zoneProblem);
        } else if (stack.isEmpty()) {
            error = tr("第 %1 行在日历之外").arg(l.lineNo);
            return scan;
        } else if (colon < 0) {
            // Not the file's fault as a whole: the event (or zone) it is in
            // is refused, a line of anything else the store does not read.
            const QString problem = tr("第 %1 行不是“名字:值”的形式").arg(l.lineNo);
            // The first problem is the one kept for the message. A line in a part of an event,
            // such as an alarm, counts against the event, because stack.at(1) is looked at and not
            // the innermost name.
            if (stack.contains("VTIMEZONE") && zoneProblem.isEmpty())
                zoneProblem = problem;
            else if (stack.size() >= 2 && stack.at(1) == "VEVENT" && scan.events.last().problem.isEmpty())
                scan.events.last().problem = problem;
            // The broken line is not copied to scan.text, so libical does not get to parse it.
            continue;
        } else if (stack.size() == 2 && stack.last() == "VEVENT" && (name == "SUMMARY" || name == "DESCRIPTION")) {
            // The blanks around the value are kept aside for plan. A value of blanks alone goes
            // wholly into pad[0], since trail stops at lead: two blanks give lead 2, trail 2 and
            // an empty pad[1].
            QByteArray *pad = name == "SUMMARY" ? scan.events.last().summary : scan.events.last().description;
            int lead = 0;
            while (lead < value.size() && (value.at(lead) == ' ' || value.at(lead) == '\t'))
                ++lead;
            int trail = value.size();
            while (trail > lead && (value.at(trail - 1) == ' ' || value.at(trail - 1) == '\t'))
                --trail;
            pad[0] = value.left(lead);
            pad[1] = value.mid(trail);
        } else if (stack.contains("VTIMEZONE")) {
            if (name == "TZID" && stack.last() == "VTIMEZONE")
                zoneId = value.trimmed();
            else if ((name == "TZOFFSETFROM" || name == "TZOFFSETTO") && !isOffset(value) && zoneProblem.isEmpty())
                zoneProblem = tr("时区定义里的 %1 “%2”不是有效的时差")
                                  .arg(QString::fromLatin1(name), QString::fromUtf8(value.trimmed().left(20)));
        }
        if (colon >= 0 && name != "BEGIN" && name != "END") {
            out += line.left(colon + 1);
            out += plainEscapes(value);
        } else {
            out += line;
        }
        out += "\r\n";
    }
    // A file can end with END:VCALENDAR and still be open here: when one calendar is nested in
    // another, that line may close just the inner one.
    if (!stack.isEmpty()) {
        error = tr("文件不完整（缺 END:%1），可能被截断了").arg(QString::fromUtf8(stack.last().left(40)));
        return scan;
    }
    return scan;
}

// A file refused as a whole returns early with message set. An event that cannot be used becomes
// an item with its reasons and no events, and the plan goes on with the next.
CIcsImporter::Plan CIcsImporter::plan(const QByteArray &text, const Watch &watch)
{
    Plan p;
    Scan scan = scanText(text);
    if (!scan.error.isEmpty()) {
        p.message = scan.error;
        return p;
    }

    icalerror_set_errors_are_fatal(0);
    Component root(icalparser_parse_string(scan.text.constData()));
    // A malformed value leaves an error code behind, which is cleared so that it is not taken for
    // that of a later call.
    icalerror_clear_errno();
    if (!root) {
        p.message = tr("libical 读不出这个文件");
        return p;
    }
    p.message = CIcsBounds::check(root.get());
    if (!p.message.isEmpty())
        return p;
    QList<icalcomponent *> calendars;
    // libical returns a single calendar as the root itself and puts several under a root of
    // another kind.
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
            // The contains test keeps the reason scanText gave for a zone, which names the offset
            // at fault, from being replaced by this general one.
            if (!tzid.isEmpty() && !badZones.contains(tzid) && !firstParseError(z).isNull())
                badZones.insert(tzid, tr("时区“%1”的定义有读不出的部分").arg(tzid));
        }
    }

    // The spaces libical trimmed, put back; the events with a broken line.
    QHash<icalcomponent *, QString> problems;
    // Counts on across the calendars, since scan.events is one list for the whole file.
    int eventNo = 0;
    for (icalcomponent *cal : qAsConst(calendars)) {
        for (icalcomponent *ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); ev;
             ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT), ++eventNo) {
            if (eventNo >= scan.events.size())
                break;
            const Scan::EventScan &pads = scan.events.at(eventNo);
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
    // Asks watch whether to stop. With counts false the number stays as it was, so a cancel is
    // still noticed among the overrides, which were counted in the first pass. Without a watch
    // nothing stops the plan.
    const auto stopped = [&](bool counts) {
        if (!watch || watch(counts ? ++read : read))
            return false;
        // The items read so far are dropped, so that a cancelled plan cannot be stored in part.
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
                // Set aside because an override may stand before its series in the file, and the
                // item of the series has to exist first.
                overrides.append(ev);
                continue;
            }
            Item item;
            item.title = titleOf(ev);
            item.when = startTextOf(ev);
            // The item's events stay empty, which importPlan reports as refused. The UID is not
            // entered in masterOf, so a later event with the same one can still be taken.
            if (problems.contains(ev)) {
                item.mapped.reasons << problems.value(ev);
                p.items.append(item);
                continue;
            }
            const char *uid = icalcomponent_get_uid(ev);
            const QString uidText = QString::fromUtf8(uid ? uid : "");
            // The first event with a UID wins. Events without one are not compared, so two of them
            // are no duplicates here.
            if (!uidText.isEmpty() && masterOf.contains(uidText)) {
                const Item &first = p.items.at(masterOf.value(uidText));
                item.mapped.reasons << tr("UID 与文件里前面的“%1”（%2）相同，同一个 UID 只导入一次")
                                           .arg(first.title.left(80), first.when);
                p.items.append(item);
                continue;
            }
            // size() is the index the item gets when it is appended below. Overrides find their
            // series by this index, so items must not be removed or reordered afterwards.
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
        // An override without a UID looks up the empty text, which is never entered, and gets -1.
        const int master = masterOf.value(QString::fromUtf8(uid ? uid : ""), -1);
        IcsEvent *part = nullptr;
        int partIndex = -1;
        if (master >= 0) {
            QList<IcsEvent> &events = p.items[master].mapped.events;
            for (int i = 0; i < events.size() && !part; ++i) {
                const IcsEvent &e = events[i];
                // A series can be mapped to several parts; the first one whose rule falls on the
                // original day takes the change. A one-time part has just its start date to
                // compare.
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
            // Without a series in the file the changed occurrence stands as an event of its own. A
            // cancelled one has nothing to add and falls to the next branch, as part is null.
            item.mapped = CIcsMapping::fromDetached(ev, original, &badZones);
            item.mapped.reasons += notes;
            item.when = item.mapped.events.isEmpty() ? item.when : whenOf(item.mapped.events.first().start);
            item.master = -1;
        } else if (!part) {
            item.mapped.reasons << tr("改过的这一次找不到它所属的重复（同一 UID、那一天）");
        } else if (part->repeatSet == 0 && cancelled) {
            item.mapped.reasons << tr("取消的这一次就是整个事件，没有导入");
            // part points into this list, so it must not be used after the removal. If no part is
            // left, importPlan lists the series' item as refused.
            p.items[master].mapped.events.removeAt(partIndex);
        } else if (part->repeatSet == 0) {
            // A one-time event changed is that event as changed.
            part->start = change.start;
            part->end = change.end;
            part->title = change.title;
            part->content = change.content;
            part->alertMins = change.alertMins;
            // carried tells importPlan that the change already sits in the series' item, so that
            // this item is reported and not added again.
            item.carried = true;
            item.master = master;
        } else {
            // The rule of the series stays as it is; the day is either skipped or replaced, with
            // its original date as the key.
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
    // One byte more than allowed is asked for, so that a file that grew after size() or whose size
    // is reported too low still shows as too large.
    QByteArray text = file.read(kMaxFileBytes + 1);
    if (text.size() > kMaxFileBytes) {
        *why = tr("文件太大，没有导入");
        return QByteArray();
    }
    // An empty file is no error here: why stays empty and scanText gives the message.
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
    return importPlan(plan(text), name, db);
}

// Decides first and writes after: the item loop fills toAdd and the report without touching the
// store, then the limit is tested, then the events are inserted. Once begin has succeeded, a
// failure leaves through fail, which rolls back, so the store gets the whole plan or nothing.
CIcsReport CIcsImporter::importPlan(const Plan &p, const QString &name, CDbConnection &db)
{
    if (!p.ok) {
        qCDebug(lcReminder, "CIcsImporter::importText()-->>refused %s: %s", qPrintable(name), qPrintable(p.message));
        return CIcsReport::failure(name, tr("%1，没有导入任何提醒", "why the file is refused").arg(p.message));
    }
    CIcsReport report;
    report.file = name;
    if (!db.begin()) {
        qCDebug(lcReminder, "%s", "CIcsImporter::importText()-->>begin transaction false");
        return CIcsReport::failure(name, tr("数据库忙或不能写，没有导入"));
    }
    auto fail = [&](const char *line, const QString &message) {
        qCDebug(lcReminder, "CIcsImporter::importText()-->>%s", line);
        db.rollback();
        return CIcsReport::failure(name, message);
    };
    QHash<int, QString> uids;
    if (!CIcsUidTable::ensure(db) || !CIcsUidTable::readAll(db, uids))
        return fail("uid table false", tr("数据库不能写，没有导入"));
    QSet<QString> knownUids;
    for (const QString &u : qAsConst(uids))
        knownUids.insert(u);
    if (db.read(QStringLiteral("select title, startDate, startTime from evtListTable;")) != 0)
        return fail("read evt from db false", tr("读不出已有的提醒，没有导入"));
    QSet<QString> knownKeys;
    for (int r = 1; r <= db.rows(); ++r)
        knownKeys.insert(CEvtText::fromCell(db.cell(r, 0)) + QLatin1Char('\n') + QString::fromLatin1(db.cell(r, 1))
                         + QString::fromLatin1(db.cell(r, 2)));
    const int stored = db.rows();

    // Which events are added: an event already stored (by its UID, or by the
    // store's own rule of the same title and start) is not added again.
    QList<IcsEvent> toAdd;
    QVector<bool> added(p.items.size(), false);
    for (int index = 0; index < p.items.size(); ++index) {
        const Item &item = p.items.at(index);
        CIcsReport::Entry entry{item.title, item.when, item.mapped.reasons.join(tr("；", "between two reasons"))};
        if (item.carried) {
            // Overrides come after their series: whether it is added is known.
            if (item.master < 0 || !added.at(item.master)) {
                entry.reason = tr("它所属的重复没有添加（已经有了或没有导入），这一次的改动也没有添加");
                report.refused.append(entry);
            } else if (item.mapped.verdict == CIcsMapping::Mapped::Approximated) {
                report.approximated.append(entry);
            } else {
                report.added.append(entry);
            }
            continue;
        }
        if (item.mapped.verdict == CIcsMapping::Mapped::Refused || item.mapped.events.isEmpty()) {
            report.refused.append(entry);
            continue;
        }
        int kept = 0;
        bool cut = false;
        for (IcsEvent e : item.mapped.events) {
            // The call stands before the || so that it is not skipped once cut is true; a later
            // part would else go in uncut.
            cut = fitToStore(&e) || cut;
            const QString key = keyOf(e.title, e.start);
            // An empty UID is not looked up and leaves the key to decide. Events kept earlier in
            // this loop are among the known ones, so doubles within the file are caught too.
            if ((!e.uid.isEmpty() && knownUids.contains(e.uid)) || knownKeys.contains(key))
                continue;
            knownKeys.insert(key);
            if (!e.uid.isEmpty())
                knownUids.insert(e.uid);
            toAdd.append(e);
            ++kept;
        }
        if (cut && kept > 0)
            entry.reason += (entry.reason.isEmpty() ? QString() : tr("；", "between two reasons"))
                            + tr("标题超过 %1 个字或备注超过 %2 个字，多出的部分没有导入")
                                  .arg(CEvtText::kMaxTitleLength)
                                  .arg(CEvtText::kMaxContentLength);
        added[index] = kept > 0;
        if (kept == 0) {
            entry.reason = tr("已经有这个提醒（同一 UID，或同样的标题和开始时间）");
            report.refused.append(entry);
        } else if (kept < item.mapped.events.size()) {
            entry.reason += (entry.reason.isEmpty() ? QString() : tr("；", "between two reasons"))
                            + tr("其中 %n 个已经有了", "", item.mapped.events.size() - kept);
            report.approximated.append(entry);
        } else if (cut || item.mapped.verdict == CIcsMapping::Mapped::Approximated) {
            report.approximated.append(entry);
        } else {
            report.added.append(entry);
        }
    }
    // The import is refused as a whole rather than filled up to the limit: with 499 stored of 500,
    // a file with 2 new events adds neither.
    if (stored + toAdd.size() > kStoreLimit) {
        return fail("over the 500 limit",
                    tr("导入后会超过 %1 条提醒（已有 %2 条，要加 %3 条），没有导入任何提醒")
                        .arg(kStoreLimit)
                        .arg(stored)
                        .arg(toAdd.size()));
    }
    for (const IcsEvent &e : qAsConst(toAdd)) {
        CEvent evt;
        fill(evt, e);
        CEvtEditor::settleServed(evt, CClock::now());
        if (db.write(CEvtRecord::insertStatement(evt)) != 0)
            return fail("write to db false", tr("写入数据库失败，没有导入任何提醒"));
        // Read before the next insert, which would change last_insert_rowid; the UID and the
        // series changes are filed under this id.
        if (db.read(QStringLiteral("select last_insert_rowid();")) != 0 || db.rows() < 1)
            return fail("read the new id false", tr("写入数据库失败，没有导入任何提醒"));
        const int id = QByteArray(db.cell(1, 0)).toInt();
        QString uid = e.uid.isEmpty() ? CIcsUidTable::newUid() : e.uid;
        if (!CIcsUidTable::add(db, id, uid))
            return fail("write uid false", tr("写入数据库失败，没有导入任何提醒"));
        if (!e.changes.isEmpty() && !CEvtSeries(db).setChanges(id, e.changes))
            return fail("write series changes false", tr("写入数据库失败，没有导入任何提醒"));
    }
    if (!db.commit())
        return fail("commit false", tr("写入数据库失败，没有导入任何提醒"));
    report.ok = true;
    // Each item went into exactly one of the three lists, so their sizes add up to the item count.
    // The events added can be more, as one item may bring several.
    report.message = tr("文件里有 %n 个事件", "", p.items.size())
                     + tr("：%1 个照原样，%2 个有变通，%3 个没有导入；")
                           .arg(report.added.size())
                           .arg(report.approximated.size())
                           .arg(report.refused.size())
                     + tr("添加了 %n 条提醒", "", toAdd.size());
    qCDebug(lcReminder, "CIcsImporter::importText()-->>%s: %d added, %d approximated, %d refused",
            qPrintable(name), report.added.size(), report.approximated.size(), report.refused.size());
    return report;
}
