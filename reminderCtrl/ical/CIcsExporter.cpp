/*
 * Reads the stored events into rows, gives each a UID, maps them through CIcsMapping into one
 * libical calendar and returns its text. exportFile splits a path and hands it to exportInto,
 * which calls exportText and writes the text through CIcsNewFile. The report passes through all of
 * it: exportText sets ok to false first and to true once the text exists, and exportInto writes no
 * file without it.
 */
#include "CIcsExporter.h"

#include "CClock.h"
#include "CDbConnection.h"
#include "CEvent.h"
#include "CEvtRecord.h"
#include "CEvtSeries.h"
#include "CIcsMapping.h"
#include "CIcsTime.h"
#include "CIcsUidTable.h"
#include "CRepeatRule.h"
#include "ReminderLog.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

struct Row {
    int id = 0;
    IcsEvent evt;
};

QString whenOf(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

} // namespace

// On an unknown name *form keeps what the caller put there.
bool CIcsExporter::formNamed(const QString &name, CIcsMapping::Form *form)
{
    if (name == QLatin1String("dates"))
        *form = CIcsMapping::Form::OtherCalendars;
    else if (name == QLatin1String("rule"))
        *form = CIcsMapping::Form::Exact;
    else
        return false;
    return true;
}

QString CIcsExporter::unknownFormText(const QString &name)
{
    return tr("不认识的导出形式“%1”（只有 dates 和 rule），没有导出").arg(name.left(40));
}

QByteArray CIcsExporter::exportText(CDbConnection &db, CIcsReport &report, CIcsMapping::Form form)
{
    report.ok = false;
    report.exported = true;
    if (db.read(QStringLiteral("select * from evtListTable order by id;")) != 0) {
        qCDebug(lcReminder, "%s", "CIcsExporter::exportText()-->>read from db false");
        report.message = tr("读不出提醒，没有导出");
        return QByteArray();
    }
    QList<Row> rows;
    const int columns = db.columns();
    // Cells lie row after row and the first row is skipped: at 10 columns, row 1 starts at cell
    // 10.
    for (int r = 1; r <= db.rows(); ++r) {
        std::unique_ptr<CEvent> e(CEvtRecord::decode(db.result(), r * columns, nullptr));
        Row row;
        row.id = e->getIndexOfEvtInDB();
        row.evt.title = e->getEvtTitle();
        row.evt.content = e->getEvtContent();
        row.evt.start = e->getStartDateTime();
        row.evt.end = e->getEndDateTime();
        row.evt.repeatSet = e->getRepeatSet();
        row.evt.alertMins = e->getAlartMinsBeforeEvt();
        row.evt.eventType = e->getEventType();
        // A row that cannot be exported is listed as refused and the rest go on; one bad row does
        // not fail the export.
        if (!row.evt.start.isValid() || !CRepeatRule::canStartOn(row.evt.repeatSet, row.evt.start.date())) {
            report.refused.append({row.evt.title, whenOf(row.evt.start), tr("存储的开始时间或重复种类无效")});
            continue;
        }
        rows.append(row);
    }

    // Skipped and changed occurrences, ends and all-day marks.
    QHash<int, SeriesChanges> changes;
    if (!CEvtSeries(db).readAll(&changes)) {
        report.message = tr("读不出重复的改动，没有导出");
        return QByteArray();
    }
    for (Row &row : rows)
        row.evt.changes = changes.value(row.id);

    // Each event keeps the UID it was first given; new ones are stored in
    // the same step, so that a failed step leaves no half of them.
    QHash<int, QString> uids;
    // kept holds the first failure: the database calls after it are skipped, yet the loop still
    // gives every row a UID, so the text comes out whole even when nothing could be stored.
    bool kept = db.begin();
    kept = kept && CIcsUidTable::ensure(db) && CIcsUidTable::readAll(db, uids);
    for (Row &row : rows) {
        row.evt.uid = uids.value(row.id);
        if (row.evt.uid.isEmpty()) {
            row.evt.uid = CIcsUidTable::newUid();
            kept = kept && CIcsUidTable::add(db, row.id, row.evt.uid);
        }
    }
    if (kept)
        kept = db.commit();
    if (!kept) {
        db.rollback();
        qCDebug(lcReminder, "%s", "CIcsExporter::exportText()-->>uids not kept");
    }

    icalcomponent *cal = CIcsMapping::newCalendar();
    // One stamp for the whole file, so its components do not differ by the moment each was made.
    const QDateTime stamp = CClock::now();
    for (const Row &row : qAsConst(rows)) {
        icalcomponent_add_component(cal, CIcsMapping::toVEvent(row.evt, stamp, form));
        const QMap<QDate, SeriesOverride> &moved = row.evt.changes.moved;
        // Each changed occurrence is a component of its own, added after its series. The calendar
        // owns what is added to it, so the one icalcomponent_free below releases them all.
        for (auto it = moved.cbegin(); it != moved.cend(); ++it)
            icalcomponent_add_component(cal, CIcsMapping::toOverride(row.evt, it.key(), it.value(), stamp, form));
        report.added.append({row.evt.title, whenOf(row.evt.start), QString()});
    }
    char *text = icalcomponent_as_ical_string_r(cal);
    // The _r call hands over a buffer that the caller frees; QByteArray copies it first.
    QByteArray out(text);
    icalmemory_free_buffer(text);
    if (!out.endsWith("\r\n"))
        out += "\r\n";
    icalcomponent_free(cal);

    report.ok = true;
    report.message = tr("导出了 %n 条提醒", "", report.added.size());
    if (!report.refused.isEmpty())
        report.message += tr("，%n 条无效的没有导出", "", report.refused.size());
    if (!kept)
        report.message += tr("（UID 没能存下，下次导出会换新的 UID）");
    return out;
}

CIcsReport CIcsExporter::exportFile(const QString &path, CDbConnection &db, CIcsNewFile::Mode mode,
                                    CIcsMapping::Form form)
{
    const QFileInfo info(path);
    return exportInto(info.absolutePath(), info.fileName(), db, mode, form);
}

CIcsReport CIcsExporter::exportInto(const QString &folder, const QString &name, CDbConnection &db,
                                    CIcsNewFile::Mode mode, CIcsMapping::Form form)
{
    CIcsReport report;
    report.file = QDir(folder).filePath(name);
    const QByteArray text = exportText(db, report, form);
    if (!report.ok)
        return report;
    const CIcsNewFile::Result written = CIcsNewFile::write(folder, name, text, mode);
    if (!written.ok) {
        qCDebug(lcReminder, "CIcsExporter::exportInto()-->>cannot write %s", qPrintable(report.file));
        // The failure replaces the report, so that no events are listed as exported for a file
        // that was not written.
        return CIcsReport::failure(report.file, written.message);
    }
    // The name may have got a counter, so the report takes the path really written.
    report.file = written.path;
    report.message += QLatin1Char(' ') + written.path;
    qCDebug(lcReminder, "CIcsExporter::exportInto()-->>%d events to %s", report.added.size(),
            qPrintable(written.path));
    return report;
}
