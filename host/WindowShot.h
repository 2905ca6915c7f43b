#ifndef WINDOWSHOT_H
#define WINDOWSHOT_H

#include <QImage>

class QQuickWindow;

namespace WindowShot {

// Shows the window, renders its scene once it is exposed and returns what
// it shows; a null image when it was not exposed within timeoutMs.
QImage grab(QQuickWindow *window, int timeoutMs = 5000);

// True when every pixel has the colour of the first one.
bool isOneColour(const QImage &image);

} // namespace WindowShot

#endif
