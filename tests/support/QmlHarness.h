#ifndef QMLHARNESS_H
#define QMLHARNESS_H

// Runs JavaScript the way a page does: inside a QML component of an engine
// whose context holds the published objects.

#include <QJSValue>
#include <QMetaObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <memory>

// An object made from QML text; null, with the errors in *errors, when the
// text does not make one.
inline std::unique_ptr<QObject> createFromQml(QQmlEngine &engine, const QString &qml, const QUrl &url = QUrl(),
                                              QString *errors = nullptr)
{
    QQmlComponent c(&engine);
    c.setData(qml.toUtf8(), url);
    std::unique_ptr<QObject> o(c.create());
    if (!o && errors)
        *errors = c.errorString();
    return o;
}

// The result of body run as a function of a QtObject that imports QtQml and
// the library's Event type and declares members (properties, functions)
// beside it; a JavaScript object or array comes back as a variant map or
// list. An invalid variant, with the reason in *errors, when it did not run.
inline QVariant evaluateInQml(QQmlEngine &engine, const QString &body, const QString &members = QString(),
                              const QUrl &url = QUrl(), QString *errors = nullptr)
{
    const QString qml = QStringLiteral("import QtQml 2.15\nimport Event 1.0\nQtObject {\n") + members
        + QStringLiteral("\nfunction run() {\n") + body + QStringLiteral("\n}\n}\n");
    QString why;
    std::unique_ptr<QObject> o = createFromQml(engine, qml, url, &why);
    QVariant result;
    if (!o)
        why = QStringLiteral("component: ") + why;
    else if (!QMetaObject::invokeMethod(o.get(), "run", Q_RETURN_ARG(QVariant, result)))
        why = QStringLiteral("the script did not run");
    if (!why.isEmpty()) {
        if (errors)
            *errors = why;
        else
            qWarning("%s", qPrintable(why));
        return QVariant();
    }
    if (result.userType() == qMetaTypeId<QJSValue>())
        return result.value<QJSValue>().toVariant();
    return result;
}

#endif
