/*
 * Swaps a single translator between compiled-in catalogs and has the QML engine re-evaluate its
 * translated strings. start() and choose() each settle on a language code and end in show(), the
 * one place that changes m_language. Only choose() writes the settings, so a language fixed at
 * start leaves the remembered one alone.
 */
#include "PageLanguage.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QSettings>

namespace {
const char kSettingsKey[] = "language/chosen";
}

PageLanguage::PageLanguage(QQmlEngine *engine, QObject *parent) : QObject(parent), m_engine(engine) {}

PageLanguage::~PageLanguage()
{
    QCoreApplication::removeTranslator(&m_translator);
}

QStringList PageLanguage::languages()
{
    return {QStringLiteral("zh_CN"), QStringLiteral("en")};
}

QString PageLanguage::ofLocale(const QLocale &locale)
{
    return locale.language() == QLocale::Chinese ? QStringLiteral("zh_CN") : QStringLiteral("en");
}

QString PageLanguage::catalog(const QString &language)
{
    return QStringLiteral(":/i18n/reminder_%1.qm").arg(language);
}

bool PageLanguage::start(const QString &fixed)
{
    if (!fixed.isEmpty())
        return languages().contains(fixed) && show(fixed);
    // With nothing stored, or a value that languages() does not list, the system locale decides.
    const QString remembered = QSettings().value(QLatin1String(kSettingsKey)).toString();
    return show(languages().contains(remembered) ? remembered : ofLocale(QLocale::system()));
}

bool PageLanguage::choose(const QString &language)
{
    if (!languages().contains(language)) {
        qDebug("reminder-host: no language \"%s\"; the pages stay in %s", qPrintable(language),
               qPrintable(m_language));
        return false;
    }
    QSettings settings;
    settings.setValue(QLatin1String(kSettingsKey), language);
    // Writes the choice out now instead of leaving it to a later event loop turn.
    settings.sync();
    return show(language);
}

bool PageLanguage::show(const QString &language)
{
    // m_language starts empty, so the first call gets past this test and loads a catalog.
    if (language == m_language)
        return true;
    QCoreApplication::removeTranslator(&m_translator);
    if (!m_translator.load(catalog(language))) {
        qWarning("reminder-host: no catalog %s", qPrintable(catalog(language)));
        return false;
    }
    QCoreApplication::installTranslator(&m_translator);
    // Set before the retranslation and the signal, so bindings that read language then get the new
    // value.
    m_language = language;
    if (m_engine)
        m_engine->retranslate();
    emit languageChanged();
    return true;
}
