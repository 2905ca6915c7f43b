#ifndef HOSTDATE_H
#define HOSTDATE_H

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

// Today's date as the host knows it, reported to the controller through its
// SetDateAndTime at start and again whenever the day changes. A date given
// on the command line shifts the host's day; the time of day stays real.
class HostDate : public QObject
{
    Q_OBJECT
public:
    using Source = std::function<QDate()>;

    explicit HostDate(QObject *controller, QObject *parent = nullptr);

    // The system date unless a test gives another source.
    void setSource(Source source);
    // From now on today is `day`, and moves on with the source from there.
    void pinTo(const QDate &day);
    bool isPinned() const { return m_pinned; }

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
    qint64 m_offsetDays = 0;
    bool m_pinned = false;
    QDate m_reported;
    // Catches midnight, and a clock set by hand, within half a minute.
    QTimer m_watch;
};

#endif
