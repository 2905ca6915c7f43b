#include "WindowShot.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>
#include <QQuickWindow>
#include <QScreen>
#include <QTimer>

namespace WindowShot {

QImage grab(QQuickWindow *window, int timeoutMs)
{
    if (!window)
        return {};
    if (!window->isVisible())
        window->show();

    QEventLoop loop;
    bool swapped = false;
    const auto c = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
        swapped = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    window->requestUpdate();
    if (!swapped)
        loop.exec();
    QObject::disconnect(c);
    // Bindings that run after the first frame (Qt.callLater) need one more.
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
