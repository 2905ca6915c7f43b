#include "CIcsImporter.h"

#include "CDbConnection.h"
#include "CEvent.h"
#include "CEvtRecord.h"
#include "CEvtSeries.h"
#include "CIcsUidTable.h"
#include "CRepeatRule.h"
#include "ReminderLog.h"

#include <QFile>
#include <QVector>
#include <QHash>
#include <QSet>
#include <QTextCodec>

#include <memory>

namespace {

struct ComponentDeleter {
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

QByteArray nameAfter(const QByteArray &line, int colon)
{
    return line.mid(colon + 1).trimmed().toUpper();
}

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

QString keyOf(const QString &title, const QDateTime &start)
{
    return title + QLatin1Char('\n') + CEvtRecord::dateText(start.date()) + CEvtRecord::timeText(start.time());
}

// Through the event page's own path, so that an imported event is stored
// exactly as one entered by hand: its remind moment, served marks and all.
void fill(CEvent &evt, const IcsEvent &e)
{
    const QString form = QStringLiteral("yyyy-MM-dd hh:mm");
    evt.saveEvent(e.start.toString(form) + QLatin1Char(' ') + e.end.toString(form) + QLatin1Char(' ')
                      + QString::number(e.repeatSet) + QLatin1Char(' ') + QString::number(e.eventType),
                  e.alertMins, e.title, e.content);
}

QString whenOf(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

} // namespace

QString CIcsImporter::checkText(const QByteArray &text)
{
    if (text.trimmed().isEmpty())
        return tr("文件是空的");
    if (text.contains('\0'))
        return tr("不是文本文件，不是 iCalendar");
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(text.constData(), text.size(), &state);
    if (state.invalidChars > 0)
        return tr("不是 UTF-8 文本，不是 iCalendar");

    // A file cut short ends anywhere but after its calendar.
    QByteArray tail = text.right(64).trimmed().toUpper();
    if (!tail.endsWith("END:VCALENDAR"))
        return text.trimmed().toUpper().startsWith("BEGIN:VCALENDAR")
                   ? tr("文件不完整（没有以 END:VCALENDAR 结尾），可能被截断了")
                   : tr("不是 iCalendar 文件（没有以 BEGIN:VCALENDAR 开头）");

    QList<QByteArray> stack;
    int components = 0;
    int lineNo = 0;
    int logical = 0;
    bool seenCalendar = false;
    int from = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (from < text.size()) {
        int to = text.indexOf('\n', from);
        if (to < 0)
            to = text.size();
        QByteArray line = text.mid(from, qMin(to - from, kMaxLineBytes + 1));
        ++lineNo;
        if (to - from > kMaxLineBytes)
            return tr("第 %1 行太长（%2 字节），不像 iCalendar").arg(lineNo).arg(to - from);
        from = to + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith(' ') || line.startsWith('\t')) {
            logical += line.size();
            if (logical > kMaxLogicalBytes)
                return tr("第 %1 行所在的属性太长，不像 iCalendar").arg(lineNo);
            if (stack.isEmpty())
                return tr("第 %1 行在日历之外").arg(lineNo);
            continue;
        }
        logical = line.size();
        if (line.trimmed().isEmpty())
            continue;
        const int colon = line.indexOf(':');
        const QByteArray name = (colon < 0 ? line : line.left(colon)).trimmed().toUpper();
        if (!seenCalendar && !(name == "BEGIN" && nameAfter(line, colon) == "VCALENDAR"))
            return tr("不是 iCalendar 文件（没有以 BEGIN:VCALENDAR 开头）");
        seenCalendar = true;
        if (name == "BEGIN") {
            if (colon < 0)
                return tr("第 %1 行的 BEGIN 没有名字").arg(lineNo);
            if (stack.size() >= kMaxDepth)
                return tr("第 %1 行：组件嵌套太深").arg(lineNo);
            if (++components > kMaxComponents)
                return tr("组件太多（超过 %1 个）").arg(kMaxComponents);
            const QByteArray component = nameAfter(line, colon);
            if (stack.isEmpty() && component != "VCALENDAR")
                return tr("第 %1 行：%2 在日历之外").arg(lineNo).arg(QString::fromUtf8(component));
            stack.append(component);
        } else if (name == "END") {
            const QByteArray component = colon < 0 ? QByteArray() : nameAfter(line, colon);
            if (stack.isEmpty() || stack.last() != component)
                return tr("第 %1 行：END:%2 与前面的 BEGIN 不配对")
                    .arg(lineNo)
                    .arg(QString::fromUtf8(component.left(40)));
            stack.removeLast();
        } else if (stack.isEmpty()) {
            return tr("第 %1 行在日历之外").arg(lineNo);
        } else if (colon < 0) {
            return tr("第 %1 行不是“名字:值”的形式").arg(lineNo);
        }
    }
    if (!stack.isEmpty())
        return tr("文件不完整（缺 END:%1），可能被截断了").arg(QString::fromUtf8(stack.last().left(40)));
    return QString();
}

CIcsImporter::Plan CIcsImporter::plan(const QByteArray &text)
{
    Plan p;
    p.message = checkText(text);
    if (!p.message.isEmpty())
        return p;

    icalerror_set_errors_are_fatal(0);
    Component root(icalparser_parse_string(text.constData()));
    icalerror_clear_errno();
    if (!root) {
        p.message = tr("libical 读不出这个文件");
        return p;
    }
    const QString parseError = firstParseError(root.get());
    if (!parseError.isNull()) {
        p.message = tr("文件格式有误：%1").arg(parseError.left(200));
        return p;
    }
    QList<icalcomponent *> calendars;
    if (icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) {
        calendars.append(root.get());
    } else {
        for (icalcomponent *c = icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT); c;
             c = icalcomponent_get_next_component(root.get(), ICAL_VCALENDAR_COMPONENT))
            calendars.append(c);
    }
    QList<icalcomponent *> overrides;
    QHash<QString, int> masterOf; // UID -> index of its series' item
    for (icalcomponent *cal : calendars) {
        for (icalcomponent *ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); ev;
             ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
            if (icalcomponent_get_first_property(ev, ICAL_RECURRENCEID_PROPERTY)) {
                overrides.append(ev);
                continue;
            }
            const char *uid = icalcomponent_get_uid(ev);
            if (uid && !masterOf.contains(QString::fromUtf8(uid)))
                masterOf.insert(QString::fromUtf8(uid), p.items.size());
            Item item;
            item.mapped = CIcsMapping::fromVEvent(ev);
            if (!item.mapped.fatal.isEmpty()) {
                const char *summary = icalcomponent_get_summary(ev);
                p.message = tr("“%1”：%2").arg(QString::fromUtf8(summary ? summary : "").left(80), item.mapped.fatal);
                p.items.clear();
                return p;
            }
            const char *summary = icalcomponent_get_summary(ev);
            item.title = QString::fromUtf8(summary ? summary : "");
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
            const char *summary = icalcomponent_get_summary(k);
            item.title = QString::fromUtf8(summary ? summary : "");
            item.mapped.reasons << tr("不是事件（%1），本机只保存事件")
                                       .arg(QString::fromLatin1(icalcomponent_kind_to_string(kind)));
            p.items.append(item);
        }
    }
    // Changed occurrences go into the part of their series that has them.
    for (icalcomponent *ev : qAsConst(overrides)) {
        Item item;
        const char *summary = icalcomponent_get_summary(ev);
        item.title = QString::fromUtf8(summary ? summary : "");
        QDate original;
        SeriesOverride change;
        bool cancelled = false;
        bool fatal = false;
        QString why;
        if (!CIcsMapping::overrideOf(ev, &original, &change, &cancelled, &why, &fatal)) {
            if (fatal) {
                p.message = tr("“%1”：%2").arg(item.title.left(80), why);
                p.items.clear();
                return p;
            }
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
        if (!part) {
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
        p.items.append(item);
    }
    p.ok = true;
    return p;
}

CIcsReport CIcsImporter::importFile(const QString &path, CDbConnection &db)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcReminder, "CIcsImporter::importFile()-->>cannot open %s", qPrintable(path));
        return CIcsReport::failure(path, tr("打不开文件 %1").arg(path));
    }
    if (file.size() > kMaxFileBytes) {
        qCDebug(lcReminder, "CIcsImporter::importFile()-->>%s is too large", qPrintable(path));
        return CIcsReport::failure(path, tr("文件太大（%1 字节，最多 %2），没有导入").arg(file.size()).arg(kMaxFileBytes));
    }
    const QByteArray text = file.read(kMaxFileBytes + 1);
    if (text.size() > kMaxFileBytes)
        return CIcsReport::failure(path, tr("文件太大，没有导入"));
    return importText(text, path, db);
}

CIcsReport CIcsImporter::importText(const QByteArray &text, const QString &name, CDbConnection &db)
{
    const Plan p = plan(text);
    if (!p.ok) {
        qCDebug(lcReminder, "CIcsImporter::importText()-->>refused %s: %s", qPrintable(name), qPrintable(p.message));
        return CIcsReport::failure(name, p.message + QLatin1Char(' ') + tr("没有导入任何提醒"));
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
        knownKeys.insert(QString::fromUtf8(db.cell(r, 0)) + QLatin1Char('\n') + QString::fromLatin1(db.cell(r, 1))
                         + QString::fromLatin1(db.cell(r, 2)));
    const int stored = db.rows();

    // Which events are added: an event already stored (by its UID, or by the
    // store's own rule of the same title and start) is not added again.
    QList<IcsEvent> toAdd;
    // Per item, how many of its events are added; a carried occurrence
    // comes after its series and shares its fate.
    QVector<int> keptOf(p.items.size(), 0);
    for (int index = 0; index < p.items.size(); ++index) {
        const Item &item = p.items.at(index);
        CIcsReport::Entry entry{item.title, item.when, item.mapped.reasons.join(tr("；", "between two reasons"))};
        if (item.carried) {
            if (item.master >= 0 && item.master < index && keptOf.at(item.master) == 0) {
                entry.reason = tr("已经有这个提醒（同一 UID，或同样的标题和开始时间）");
                report.refused.append(entry);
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
        for (const IcsEvent &e : item.mapped.events) {
            const QString key = keyOf(e.title, e.start);
            if ((!e.uid.isEmpty() && knownUids.contains(e.uid)) || knownKeys.contains(key))
                continue;
            knownKeys.insert(key);
            if (!e.uid.isEmpty())
                knownUids.insert(e.uid);
            toAdd.append(e);
            ++kept;
        }
        keptOf[index] = kept;
        if (kept == 0) {
            entry.reason = tr("已经有这个提醒（同一 UID，或同样的标题和开始时间）");
            report.refused.append(entry);
        } else if (kept < item.mapped.events.size()) {
            entry.reason += (entry.reason.isEmpty() ? QString() : tr("；", "between two reasons"))
                            + tr("其中 %n 个已经有了", "", item.mapped.events.size() - kept);
            report.approximated.append(entry);
        } else if (item.mapped.verdict == CIcsMapping::Mapped::Approximated) {
            report.approximated.append(entry);
        } else {
            report.added.append(entry);
        }
    }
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
        if (db.write(CEvtRecord::insertStatement(evt)) != 0)
            return fail("write to db false", tr("写入数据库失败，没有导入任何提醒"));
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
