/*
 * Turns reports of a missing sound device, from whichever thread, into a single availableChanged
 * on the object's own thread.
 */
#include "SoundDevice.h"

#include <QThread>

void SoundDevice::noteMissing()
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, "noteMissing", Qt::QueuedConnection);
        return;
    }
    if (!m_available)
        return;
    m_available = false;
    emit availableChanged();
}
