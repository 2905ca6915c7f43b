/*
 * Answers views from copied rows, so that reading a text or date role never calls into an event.
 * reset() fills the rows and connects to each event's evtChanged; onEvtChanged() then copies the
 * fields again and emits dataChanged. data() and get() both read through roleValue(). Row changes
 * stand between Qt's begin and end calls, and countChanged comes after the end call, when count()
 * already gives the new size. A row number out of range is logged and changes nothing.
 */
#include "CEvtListModel.h"

#include "CEvent.h"
#include "ReminderLog.h"

#include <algorithm>

CEvtListModel::CEvtListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

CEvtListModel::~CEvtListModel() = default;

int CEvtListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : mRows.size();
}

QVariant CEvtListModel::data(const QModelIndex &index, int role) const
{
    // Views ask with invalid indexes on purpose; only a stale one is news.
    if (!index.isValid() || index.model() != this || index.column() != 0)
        return {};
    if (index.row() < 0 || index.row() >= mRows.size()) {
        qCDebug(lcReminder, "CEvtListModel::data()-->>no row %d", index.row());
        return {};
    }
    return roleValue(mRows.at(index.row()), role);
}

QHash<int, QByteArray> CEvtListModel::roleNames() const
{
    return {
        {TitleRole, QByteArrayLiteral("title")},
        {ContentRole, QByteArrayLiteral("content")},
        {StartDateTimeRole, QByteArrayLiteral("startDateTime")},
        {EndDateTimeRole, QByteArrayLiteral("endDateTime")},
        {RepeatSetRole, QByteArrayLiteral("repeatSet")},
        {AlertMinsRole, QByteArrayLiteral("alertMins")},
        {EventTypeRole, QByteArrayLiteral("eventType")},
        {OccurrenceRole, QByteArrayLiteral("occurrence")},
        {EventRole, QByteArrayLiteral("event")},
        {DueMomentRole, QByteArrayLiteral("dueMoment")},
        {IsLateRole, QByteArrayLiteral("isLate")},
        {MissedRole, QByteArrayLiteral("missed")},
    };
}

QVariantMap CEvtListModel::get(int row) const
{
    QVariantMap values;
    if (row < 0 || row >= mRows.size()) {
        qCDebug(lcReminder, "CEvtListModel::get()-->>no row %d", row);
        return values;
    }
    const Row &r = mRows.at(row);
    const QHash<int, QByteArray> names = roleNames();
    // The keys come from roleNames(), so a new role needs an entry there and a case in roleValue()
    // to appear here with a value.
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        values.insert(QString::fromLatin1(it.value()), roleValue(r, it.key()));
    return values;
}

void CEvtListModel::reset(const QList<QObject *> &events, const QVector<CEvtListExtra> &extras)
{
    // A size mismatch is logged but not refused: with 3 events and 1 extra, row 0 takes the extra
    // and rows 1 and 2 keep the defaults; surplus extras are ignored.
    if (!extras.isEmpty() && extras.size() != events.size())
        qCDebug(lcReminder, "CEvtListModel::reset()-->>%d extras for %d events", int(extras.size()),
                int(events.size()));
    const int before = mRows.size();
    beginResetModel();
    // Must run before mRows is cleared, because the rows hold the model's only pointers to the
    // events it is connected to.
    unfollowAll();
    mRows.clear();
    mRows.reserve(events.size());
    for (int i = 0; i < events.size(); ++i) {
        Row row;
        auto *evt = qobject_cast<CEvent *>(events.at(i));
        if (evt) {
            copyFields(row, evt);
            follow(evt);
        } else {
            qCDebug(lcReminder, "CEvtListModel::reset()-->>entry %d is no event", i);
        }
        if (i < extras.size())
            row.extra = extras.at(i);
        mRows.append(row);
    }
    endResetModel();
    // Going from 3 rows to 3 others emits no countChanged; views learn of the new content from the
    // model reset.
    if (mRows.size() != before)
        emit countChanged();
}

void CEvtListModel::clear()
{
    reset({});
}

void CEvtListModel::removeEntryAt(int row)
{
    if (row < 0 || row >= mRows.size()) {
        qCDebug(lcReminder, "CEvtListModel::removeEntryAt()-->>no row %d", row);
        return;
    }
    beginRemoveRows(QModelIndex(), row, row);
    // The row is taken out first so that the search below sees the remaining rows only; the
    // pointer is copied because the row itself is gone after this line.
    const QPointer<CEvent> evt = mRows.takeAt(row).event;
    endRemoveRows();
    // The same event may stand in another row too (never in the store's lists).
    const bool stillShown = std::any_of(mRows.cbegin(), mRows.cend(), [&](const Row &r) { return r.event == evt; });
    // One connection serves all rows of an event, so it is cut only with the last of them; cutting
    // it earlier would leave the other row with old fields.
    if (evt && !stillShown)
        disconnect(evt, nullptr, this, nullptr);
    emit countChanged();
}

void CEvtListModel::setExtra(int row, const CEvtListExtra &extra)
{
    if (row < 0 || row >= mRows.size()) {
        qCDebug(lcReminder, "CEvtListModel::setExtra()-->>no row %d", row);
        return;
    }
    mRows[row].extra = extra;
    const QModelIndex at = index(row);
    emit dataChanged(at, at, {DueMomentRole, IsLateRole});
}

// Leaves row.extra alone, so an edited event keeps the due moment and late mark its row was given.
void CEvtListModel::copyFields(Row &row, CEvent *evt)
{
    row.title = evt->getEvtTitle();
    row.content = evt->getEvtContent();
    row.startDateTime = evt->getStartDateTime();
    row.endDateTime = evt->getEndDateTime();
    row.repeatSet = evt->getRepeatSet();
    row.alertMins = evt->getAlartMinsBeforeEvt();
    row.eventType = evt->getEventType();
    row.occurrence = evt->getStartDateOfRepeatEvt();
    row.event = evt;
}

QVariant CEvtListModel::roleValue(const Row &row, int role) const
{
    switch (role) {
    // The title also answers Qt::DisplayRole, which a view asks for when it names no role of its
    // own.
    case Qt::DisplayRole:
    case TitleRole:
        return row.title;
    case ContentRole:
        return row.content;
    case StartDateTimeRole:
        return row.startDateTime;
    case EndDateTimeRole:
        return row.endDateTime;
    case RepeatSetRole:
        return row.repeatSet;
    case AlertMinsRole:
        return row.alertMins;
    case EventTypeRole:
        return row.eventType;
    case OccurrenceRole:
        return row.occurrence;
    case EventRole:
        return QVariant::fromValue<QObject *>(row.event.data());
    case DueMomentRole:
        return row.extra.dueMoment;
    case IsLateRole:
        return row.extra.isLate;
    case MissedRole:
        return row.extra.missed;
    default:
        return {};
    }
}

// Qt::UniqueConnection keeps an event listed twice at one connection, so one edit calls
// onEvtChanged() once.
void CEvtListModel::follow(CEvent *evt)
{
    // A page may edit a listed event in place before the store saves it.
    // The occurrence date and the event type change without a signal; the
    // store sets them before it lists an event.
    connect(evt, &CEvent::evtChanged, this, &CEvtListModel::onEvtChanged, Qt::UniqueConnection);
}

void CEvtListModel::unfollowAll()
{
    for (const Row &row : qAsConst(mRows)) {
        if (row.event)
            disconnect(row.event, nullptr, this, nullptr);
    }
}

void CEvtListModel::onEvtChanged()
{
    auto *evt = qobject_cast<CEvent *>(sender());
    if (!evt)
        return;
    // The loop does not stop at the first match, since the same event may fill several rows.
    for (int i = 0; i < mRows.size(); ++i) {
        if (mRows.at(i).event != evt)
            continue;
        copyFields(mRows[i], evt);
        const QModelIndex at = index(i);
        // Names only the roles copyFields() can have changed; the event pointer and the extras are
        // the same as before.
        emit dataChanged(at, at,
                         {Qt::DisplayRole, TitleRole, ContentRole, StartDateTimeRole, EndDateTimeRole, RepeatSetRole,
                          AlertMinsRole, EventTypeRole, OccurrenceRole});
    }
}
