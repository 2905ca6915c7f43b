#ifndef SOUNDDEVICE_H
#define SOUNDDEVICE_H

#include <QObject>

// Whether the host has a sound device for the alert chime, as the pages see
// it (hostSound.available): true until Qt Multimedia says it reached none.
class SoundDevice : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool available READ isAvailable NOTIFY availableChanged)

public:
    using QObject::QObject;

    bool isAvailable() const { return m_available; }

public slots:
    // Safe from any thread: the sound system reports from its own.
    void noteMissing();

signals:
    void availableChanged();

private:
    bool m_available = true;
};

#endif
