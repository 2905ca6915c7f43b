#ifndef CEVTLISTMODEL_H
#define CEVTLISTMODEL_H

#include "CEvtListExtra.h"

#include <QAbstractListModel>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QVector>

class CEvent;

// One of the store's event lists (the selected day, the alert list) as a
// model the pages can bind to.
//
// The store deletes its events whenever it refills a list, and a page may
// read a delegate at any moment, so every row keeps a copy of the fields
// its roles show (taken at reset() and refreshed on the event's
// evtChanged) and only a guarded pointer to the event itself: the text and
// date roles never touch a deleted object, and the event role reads null
// once the object is gone instead of dangling. The store calls reset()
// after each refill; row i is always entry i of its list, so the indexes
// the store's invokables take keep naming the same entries.
class CEvtListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        ContentRole,
        StartDateTimeRole,
        EndDateTimeRole,
        RepeatSetRole,
        AlertMinsRole,
        EventTypeRole,
        OccurrenceRole,
        EventRole,
        DueMomentRole,
        IsLateRole,
        MissedRole,
    };
    Q_ENUM(Role)

    explicit CEvtListModel(QObject *parent = nullptr);
    ~CEvtListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return mRows.size(); }
    // Every role of the row by its role name; empty for a row that is not there.
    Q_INVOKABLE QVariantMap get(int row) const;

    // Shows events, entry for entry; extras[i] belongs to events[i], rows
    // without one get the defaults. A null or foreign entry keeps its row
    // (empty fields, null event) so that the rows stay aligned with the list.
    void reset(const QList<QObject *> &events, const QVector<CEvtListExtra> &extras = {});
    void clear();
    // Takes out one row, as the store does when one alert is answered.
    void removeEntryAt(int row);
    void setExtra(int row, const CEvtListExtra &extra);

signals:
    void countChanged();

private slots:
    void onEvtChanged();

private:
    struct Row
    {
        QString title;
        QString content;
        QDateTime startDateTime;
        QDateTime endDateTime;
        int repeatSet = 0;
        int alertMins = 0;
        int eventType = 0;
        QDate occurrence;
        QPointer<CEvent> event;
        CEvtListExtra extra;
    };

    static void copyFields(Row &row, CEvent *evt);
    QVariant roleValue(const Row &row, int role) const;
    void follow(CEvent *evt);
    void unfollowAll();

    QVector<Row> mRows;
};

#endif
