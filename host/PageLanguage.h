#ifndef PAGELANGUAGE_H
#define PAGELANGUAGE_H

#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTranslator>

class QQmlEngine;

// The one language the pages show, Chinese ("zh_CN") or English ("en"):
// the system locale's unless the month page's switch chose one, which is
// remembered in the settings; a fixed one (--lang) overrides both and is
// not remembered. The catalogs are compiled into the host (:/i18n).
class PageLanguage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString language READ language NOTIFY languageChanged)

public:
    explicit PageLanguage(QQmlEngine *engine, QObject *parent = nullptr);
    ~PageLanguage() override;

    static QStringList languages();
    // "zh_CN" for a Chinese locale, else "en".
    static QString ofLocale(const QLocale &locale);
    // The catalog of a language, ":/i18n/reminder_<language>.qm".
    static QString catalog(const QString &language);

    QString language() const { return m_language; }

    // The language at start: `fixed` when given, else the remembered
    // choice, else the system locale's. False for an unknown `fixed`.
    bool start(const QString &fixed = QString());

public slots:
    // The month page's switch: shown at once and remembered.
    bool choose(const QString &language);

signals:
    void languageChanged();

private:
    bool show(const QString &language);

    QQmlEngine *m_engine;
    QTranslator m_translator;
    QString m_language;
};

#endif
