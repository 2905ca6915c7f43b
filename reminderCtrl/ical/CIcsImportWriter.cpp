/*
 * Stores an import plan inside one transaction. write first collects the UIDs and the
 * title-and-start keys the store has, then decides item by item what goes into toAdd and into
 * which list of the report, and at last inserts the chosen events with their UIDs and series
 * changes. A failure after begin goes through fail, which rolls back and drops the report built so
 * far. The plan must hold changed occurrences after their series, because added is looked up at
 * the series' index.
 */
#include "CIcsImportWriter.h"

#include "CClock.h"
#include "CDbConnection.h"
#include "CEvent.h"
#include "CEvtEditor.h"
#include "CEvtRecord.h"
#include "CEvtSeries.h"
#include "CEvtText.h"
#include "CIcsUidTable.h"
#include "ReminderLog.h"

#include <QHash>
#include <QSet>
#include <QVector>

namespace {

// Title, newline, date text, time text: the shape in which write builds keys from the stored
// cells, so a change to one needs the same in the other.
QString keyOf(const QString &title, const QDateTime &start)
{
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
    // Changed occurrences carry texts of their own, held to the same limits as the series'.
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
    const QString form = QStringLiteral("yyyy-MM-dd hh:mm");
    // saveEvent gets one line of six words: start date and time, end date and time, repeat, type,
    // as in "2024-05-01 09:00 2024-05-01 10:00 0 1".
    evt.saveEvent(e.start.toString(form) + QLatin1Char(' ') + e.end.toString(form) + QLatin1Char(' ')
                      + QString::number(e.repeatSet) + QLatin1Char(' ') + QString::number(e.eventType),
                  e.alertMins, e.title, e.content);
}

} // namespace

CIcsReport CIcsImportWriter::write(const CIcsImporter::Plan &p, const QString &name, CDbConnection &db)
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
        const CIcsImporter::Item &item = p.items.at(index);
        CIcsReport::Entry entry{item.title, item.when, item.mapped.reasons.join(tr("；", "between two reasons"))};
        // A carried item has its change inside its series' events already, so it adds nothing to
        // toAdd and is just reported.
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
            // fitToStore stands first in the ||, so it runs for each part even after an earlier
            // one was cut.
            cut = fitToStore(&e) || cut;
            // The key is taken from the cut title, as the store holds it, so a long title imported
            // twice is recognised the second time.
            const QString key = keyOf(e.title, e.start);
            if ((!e.uid.isEmpty() && knownUids.contains(e.uid)) || knownKeys.contains(key))
                continue;
            // Kept events join the known ones, so a repeat later in the same file is skipped too.
            // Parts of one item that shared a UID would lose all but the first.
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
        // Looked up later by the changed occurrences of this item.
        added[index] = kept > 0;
        if (kept == 0) {
            entry.reason = tr("已经有这个提醒（同一 UID，或同样的标题和开始时间）");
            report.refused.append(entry);
        } else if (kept < item.mapped.events.size()) {
            // Of three parts with one already stored, kept is 2 and the entry says that 1 was
            // there.
            entry.reason += (entry.reason.isEmpty() ? QString() : tr("；", "between two reasons"))
                            + tr("其中 %n 个已经有了", "", item.mapped.events.size() - kept);
            report.approximated.append(entry);
        } else if (cut || item.mapped.verdict == CIcsMapping::Mapped::Approximated) {
            report.approximated.append(entry);
        } else {
            report.added.append(entry);
        }
    }
    // Tested before the first event is inserted. Parts count here, not items: at a limit of 500
    // with 498 stored, 2 to add pass and 3 do not.
    if (stored + toAdd.size() > CIcsImporter::kStoreLimit) {
        return fail("over the 500 limit",
                    tr("导入后会超过 %1 条提醒（已有 %2 条，要加 %3 条），没有导入任何提醒")
                        .arg(CIcsImporter::kStoreLimit)
                        .arg(stored)
                        .arg(toAdd.size()));
    }
    for (const IcsEvent &e : qAsConst(toAdd)) {
        CEvent evt;
        fill(evt, e);
        CEvtEditor::settleServed(evt, CClock::now());
        if (db.write(CEvtRecord::insertStatement(evt)) != 0)
            return fail("write to db false", tr("写入数据库失败，没有导入任何提醒"));
        // The id has to be read before the next insert on this connection, which would change
        // last_insert_rowid.
        if (db.read(QStringLiteral("select last_insert_rowid();")) != 0 || db.rows() < 1)
            return fail("read the new id false", tr("写入数据库失败，没有导入任何提醒"));
        const int id = QByteArray(db.cell(1, 0)).toInt();
        // An event without a UID gets a new one, so that a later export finds one for it.
        QString uid = e.uid.isEmpty() ? CIcsUidTable::newUid() : e.uid;
        if (!CIcsUidTable::add(db, id, uid))
            return fail("write uid false", tr("写入数据库失败，没有导入任何提醒"));
        if (!e.changes.isEmpty() && !CEvtSeries(db).setChanges(id, e.changes))
            return fail("write series changes false", tr("写入数据库失败，没有导入任何提醒"));
    }
    if (!db.commit())
        return fail("commit false", tr("写入数据库失败，没有导入任何提醒"));
    report.ok = true;
    // The first number counts items of the file, the last one stored events: a series split into
    // parts adds several.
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
