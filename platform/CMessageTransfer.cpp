/*
 * Creates the shared transfer object on first use and never deletes it.
 */
#include "CMessageTransfer.h"

CMessageTransfer *CMessageTransfer::instance()
{
    static CMessageTransfer *transfer = new CMessageTransfer;
    return transfer;
}

void CMessageTransfer::connectionReminderCtrl()
{
    ++m_reminderCtrlConnections;
}
