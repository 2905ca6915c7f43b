/*
 * Ties a control's start, its status callback and its publication to QML together, with startApp()
 * as the step a subclass fills in.
 */
#ifndef CAPPCONTROL_H
#define CAPPCONTROL_H

#include <QObject>
#include <QQmlContext>
#include <QString>

typedef void (*CALLBACK_APP_STATUS)(void *data, int status);

// Base of every application control that the host shell loads.
class Q_DECL_EXPORT CAppControl : public QObject
{
    Q_OBJECT
public:
    CAppControl();
    ~CAppControl() override;

    virtual void doAction(int action);
    virtual void startApp(CALLBACK_APP_STATUS callback);

    void registerAppControl(void *context, QString name)
    {
        // Must really be a QQmlContext, as the cast checks nothing; null publishes nothing,
        // silently.
        if (auto *ctx = static_cast<QQmlContext *>(context))
            ctx->setContextProperty(name, this);
    }

    void createAppControl(void *context, QString name, CALLBACK_APP_STATUS callback)
    {
        // Started first, so the override has run before QML can find the control.
        startApp(callback);
        registerAppControl(context, name);
    }

private:
    void *m_reserved; // host-private; plug-ins never touch it
};

#endif
