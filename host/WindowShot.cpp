#include "WindowShot.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>
#include <QQuickWindow>
#include <QScreen>

namespace WindowShot {

QImage grab(QQuickWindow *window, int timeoutMs)
{
    if (!window)
        return {};
    if (!window->isVisible())
        window->show();

    // No waiting for a frame: a window whose scene is already drawn may
    // never swap another. Once it is exposed, grabWindow() renders the
    // scene as it stands, synchronously.
    QElapsedTimer waited;
    waited.start();
    while (!window->isExposed() && waited.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!window->isExposed())
        return {};
    QCoreApplication::processEvents();
    // Bindings that run after the first frame (Qt.callLater) need one more.
    window->grabWindow();
    QCoreApplication::processEvents();

    QImage image = window->grabWindow();
    if (image.isNull() || isOneColour(image)) {
        // The screen holds the software renderer's backing store.
        if (QScreen *screen = window->screen())
            image = screen->grabWindow(window->winId()).toImage();
    }
    return image;
}

bool isOneColour(const QImage &image)
{
    if (image.isNull())
        return true;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first)
                return false;
    return true;
}

} // namespace WindowShot
