/*
 * Turns the outcome of an import or export into two forms: nested maps for the pages and plain
 * text for the command line. Both read the same three entry lists and keep their order. The
 * exported flag affects only the headings of the text.
 */
#include "CIcsReport.h"

#include <QCoreApplication>
#include <QVariantList>

namespace {

// The keys "title", "when" and "reason" are what readers of the map look up, so renaming one means
// changing them too.
QVariantList entriesOf(const QList<CIcsReport::Entry> &entries)
{
    QVariantList out;
    out.reserve(entries.size());
    for (const CIcsReport::Entry &e : entries) {
        QVariantMap m;
        m.insert(QStringLiteral("title"), e.title);
        m.insert(QStringLiteral("when"), e.when);
        m.insert(QStringLiteral("reason"), e.reason);
        out.append(m);
    }
    return out;
}

// An empty list adds nothing, not even its heading.
void appendEntries(QString &out, const QString &heading, const QList<CIcsReport::Entry> &entries)
{
    if (entries.isEmpty())
        return;
    out += heading + QLatin1Char('\n');
    for (const CIcsReport::Entry &e : entries) {
        // An entry with a reason reads "  when  title: reason"; without one the line ends after
        // the title.
        out += QLatin1String("  ") + e.when + QLatin1String("  ") + e.title;
        if (!e.reason.isEmpty())
            out += QLatin1String(": ") + e.reason;
        out += QLatin1Char('\n');
    }
}

} // namespace

QVariantMap CIcsReport::toVariantMap() const
{
    // exported is not among the keys, so a reader of the map must know the direction itself.
    QVariantMap m;
    m.insert(QStringLiteral("ok"), ok);
    m.insert(QStringLiteral("message"), message);
    m.insert(QStringLiteral("file"), file);
    m.insert(QStringLiteral("added"), entriesOf(added));
    m.insert(QStringLiteral("approximated"), entriesOf(approximated));
    m.insert(QStringLiteral("refused"), entriesOf(refused));
    return m;
}

QString CIcsReport::toText() const
{
    // The message line comes first even when all lists are empty, and is then the whole text.
    QString out = message + QLatin1Char('\n');
    appendEntries(out, exported ? QCoreApplication::translate("CIcsReport", "已导出：")
                                : QCoreApplication::translate("CIcsReport", "已导入："),
                  added);
    appendEntries(out, QCoreApplication::translate("CIcsReport", "有变通："), approximated);
    appendEntries(out, exported ? QCoreApplication::translate("CIcsReport", "没有导出：")
                                : QCoreApplication::translate("CIcsReport", "没有导入："),
                  refused);
    return out;
}

CIcsReport CIcsReport::failure(const QString &file, const QString &message)
{
    // ok keeps its default of false and the lists stay empty, so toText() gives just the message;
    // file shows up only in toVariantMap().
    CIcsReport r;
    r.file = file;
    r.message = message;
    return r;
}
