#ifndef TESTDATA_H
#define TESTDATA_H

// The data files of the tests (tests/data): seed rows as SQL, scripts the
// QML tests run, QML documents.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

#ifndef REMINDER_TEST_DATA
#error "REMINDER_TEST_DATA names the folder of the tests' data files"
#endif

inline QString testDataPath(const QString &name)
{
    return QStringLiteral(REMINDER_TEST_DATA "/") + name;
}

// The file's text; a missing file stops the test program, for every test
// that reads one would fail for the same reason.
inline QString testData(const QString &name)
{
    QFile f(testDataPath(name));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing test data file %s", qPrintable(f.fileName()));
    return QString::fromUtf8(f.readAll());
}

#endif
