/*
 * Passes the pages' calls on to CIcsTransfer for work done at once and to CIcsImportJob for an
 * import on a thread, and turns the outcome into reports and signals. Both ways of importing emit
 * evtDBChanged when the report's ok is true. The threaded one keeps its report in mImportReport,
 * where getIcsImportReport finds it after icsImportFinished.
 */
#include "CIcsFiles.h"

#include "CIcsImportJob.h"
#include "CIcsReport.h"
#include "CIcsTransfer.h"
#include "ReminderLog.h"

CIcsFiles::CIcsFiles(CDbConnection &db, QObject *parent)
    : QObject(parent)
    , mDb(db)
    , mImport(new CIcsImportJob(db))
{
    connect(mImport.get(), &CIcsImportJob::progress, this, &CIcsFiles::icsImportProgress);
    connect(mImport.get(), &CIcsImportJob::finished, this, [this](const QVariantMap &report) {
        // Stored before the signals go out, so that a slot asking for the report gets this one and
        // not the last.
        mImportReport = report;
        if (report.value(QStringLiteral("ok")).toBool())
            emit evtDBChanged();
        emit icsImportFinished();
    });
}

CIcsFiles::~CIcsFiles() = default;

QStringList CIcsFiles::getIcsFolders() { return CIcsTransfer::folders(); }
QStringList CIcsFiles::getIcsFilesIn(QString folder) { return CIcsTransfer::filesIn(folder); }
QVariantMap CIcsFiles::exportEvtsToIcs(QString folder) { return CIcsTransfer::exportTo(folder, mDb); }

QVariantMap CIcsFiles::exportEvtsToIcsAs(QString folder, QString form)
{
    CIcsMapping::Form f = CIcsExporter::kDefaultForm;
    if (!CIcsExporter::formNamed(form, &f)) {
        qCDebug(lcReminder, "%s", "CIcsFiles::exportEvtsToIcsAs()-->>unknown form");
        // The folder is echoed in the report, so it is cut to 200 characters.
        return CIcsReport::failure(folder.left(200), CIcsExporter::unknownFormText(form)).toVariantMap();
    }
    return CIcsTransfer::exportTo(folder, mDb, f);
}

QVariantMap CIcsFiles::importEvtsFromIcs(QString file)
{
    const QVariantMap report = CIcsTransfer::importFrom(file, mDb);
    if (report.value(QStringLiteral("ok")).toBool())
        emit evtDBChanged();
    return report;
}

QVariantMap CIcsFiles::startIcsImport(QString file)
{
    const QString path = CIcsTransfer::offeredIcsFile(file);
    if (path.isEmpty())
        return CIcsTransfer::notOffered(file);
    // start answers false while a job runs; the running one goes on untouched.
    if (!mImport->start(path)) {
        qCDebug(lcReminder, "%s", "CIcsFiles::startIcsImport()-->>an import is running");
        return CIcsImportJob::busy(path);
    }
    return QVariantMap();
}

void CIcsFiles::cancelIcsImport() { mImport->cancel(); }
bool CIcsFiles::isIcsImportRunning() { return mImport->isRunning(); }
QVariantMap CIcsFiles::getIcsImportReport() { return mImportReport; }
