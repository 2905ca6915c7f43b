#ifndef PAGESTATES_H
#define PAGESTATES_H

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

class QQmlContext;
class QQuickWindow;

// The states --screenshot can render: each page as a user would see it,
// made by the pages' own functions on sample events in a scratch store.
namespace PageStates {

// "month" first: the month page as the store holds it, no sample events.
QStringList names();
bool isKnown(const QString &state);
// Every state but "month" adds sample events, so it gets a store of its own.
bool wantsSampleStore(const QString &state);
// The library clock's start for a state shown on `day`.
QDateTime clockStart(const QString &state, const QDate &day);

// Puts the loaded pages into `state`; false, with a reason, when a page or
// a call it needs is missing.
bool apply(const QString &state, QQmlContext *context, QQuickWindow *window, QString *error);

} // namespace PageStates

#endif
