#ifndef HOSTDATE_H
#define HOSTDATE_H

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

// Today's date as the host knows it, reported to the controller through its
// SetDateAndTime at start and again whenever the day changes.
class HostDate : public QObject
{
    Q_OBJECT
public:
    using Source = std::function<QDate()>;

    explicit HostDate(QObject *controller, QObject *parent = nullptr);

    // The system date unless another source is given.
    void setSource(Source source);
    // The day of the library's clock, read through the calendar's
    // getCurDateTime(): the host's day then agrees with the alerts however
    // the clock was set (REMINDER_NOW, --date, a test's pin). The system
    // date when the calendar cannot tell.
    static Source libraryClock(QObject *calendar);

    QDate today() const;
    QDate lastReported() const { return m_reported; }

    // Reports today and starts watching for the next day.
    void start();

public slots:
    // Reports today when it differs from the last report.
    void check();

signals:
    void reported(const QDate &day);

private:
    QPointer<QObject> m_controller;
    Source m_source;
    QDate m_reported;
    // Catches midnight, and a clock set by hand, within half a minute.
    QTimer m_watch;
};

#endif
