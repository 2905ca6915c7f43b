/*
 * Moves animation time forward in whole 16 ms frames, so pass(20) adds 32 ms unless nothing runs.
 */
#include "ShotClock.h"

#include <QCoreApplication>

namespace {
constexpr int kFrameMs = 16;
}

void ShotClock::pass(int ms)
{
    for (int spent = 0; spent < ms; spent += kFrameMs) {
        QCoreApplication::processEvents();
        if (!isRunning())
            break;
        m_elapsed += kFrameMs;
        advance();
    }
    QCoreApplication::processEvents();
}
