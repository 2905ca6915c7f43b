/*
 * Default hooks that do nothing; this startApp() reports no status to its callback.
 */
#include "CAppControl.h"

CAppControl::CAppControl()
    : QObject(nullptr)
    , m_reserved(nullptr)
{
}

CAppControl::~CAppControl() = default;

void CAppControl::doAction(int)
{
}

void CAppControl::startApp(CALLBACK_APP_STATUS)
{
}
