#ifndef ROWBUILDERS_H
#define ROWBUILDERS_H

// Events and stored rows as the pages save them.

#include "CEvent.h"
#include "CEvtRecord.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

// An event saved while its first alert is still ahead: not triggered,
// served up to the day before its remind date, due again at its remind
// moment; it lasts an hour unless an end is given.
inline std::unique_ptr<CEvent> freshEvent(const QString &title, int repeatSet, const QDateTime &start, int alertMins,
                                          const QDateTime &end = QDateTime(),
                                          const QString &content = QStringLiteral("c"))
{
    auto e = std::make_unique<CEvent>();
    // No alert keeps the remind moment at the start, as saveEvent does.
    const QDateTime remind = alertMins == CEvent::NO_ALERT ? start : start.addSecs(-qint64(alertMins) * 60);
    e->setEvtTitle(title);
    e->setEvtContent(content);
    e->setStartDateTime(start);
    e->setRemindDateTime(remind);
    e->setEndDateTime(end.isNull() ? start.addSecs(3600) : end);
    e->setAlartMinsBeforeEvt(alertMins);
    e->setRepeatSet(repeatSet);
    e->setTriggeredDateOfRepeatEvt(remind.date().addDays(-1));
    e->setRemindAgainDateTime(remind);
    return e;
}

// The 17 stored texts (title .. endTime) of such an event.
inline QStringList freshRow(const QString &title, int repeatSet, const QDateTime &start, int alertMins,
                            const QDateTime &end = QDateTime(), const QString &content = QStringLiteral("c"))
{
    return CEvtRecord::columnTexts(*freshEvent(title, repeatSet, start, alertMins, end, content));
}

#endif
