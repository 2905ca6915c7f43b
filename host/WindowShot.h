#ifndef WINDOWSHOT_H
#define WINDOWSHOT_H

#include <QImage>

class QQuickWindow;

namespace WindowShot {

// Waits for the window's first frame and returns what it shows; a null
// image when nothing was rendered within timeoutMs.
QImage grab(QQuickWindow *window, int timeoutMs = 5000);

// True when every pixel has the colour of the first one.
bool isOneColour(const QImage &image);

} // namespace WindowShot

#endif
