#ifndef CMESSAGETRANSFER_H
#define CMESSAGETRANSFER_H

#include <QObject>

// The host's message transfer object. Off the device it only counts the
// application controls that asked to be connected.
class Q_DECL_EXPORT CMessageTransfer : public QObject
{
    Q_OBJECT
public:
    static CMessageTransfer *instance();

    void connectionReminderCtrl();
    int reminderCtrlConnections() const { return m_reminderCtrlConnections; }

private:
    CMessageTransfer() = default;
    int m_reminderCtrlConnections = 0;
};

#endif
