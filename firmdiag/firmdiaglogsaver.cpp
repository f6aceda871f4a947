// Saving the firmware log as a text file.
#include "firmdiaglogsaver.h"

#include "firmdiagcontroller.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSysInfo>

FIRMDiagLogSaver::FIRMDiagLogSaver(QObject *parent)
    : QObject(parent)
{
}

QObject *FIRMDiagLogSaver::controller() const
{
    return m_controller;
}

void FIRMDiagLogSaver::setController(QObject *object)
{
    FIRMDiagController *controller = qobject_cast<FIRMDiagController *>(object);
    // A wrong object still clears the controller after the warning, and save() then writes an
    // empty log.
    if (object && !controller)
        qWarning() << "FIRMDiagLogSaver: not a FIRMDiagController:" << object;
    if (m_controller == controller)
        return;
    m_controller = controller;
    emit controllerChanged();
}

// The match on "*VEVE" is case-sensitive and sorted by name, so "AVEVE" is tried before "BVEVE",
// and the first with a QA folder wins.
QString FIRMDiagLogSaver::driveFolder(const QString &mediaFolder)
{
    // As the station finds its drives: "/media/*VEVE" with a QA folder, by name.
    const QDir media(mediaFolder);
    const QStringList drives = media.entryList({QStringLiteral("*VEVE")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::CaseSensitive,
                                               QDir::Name);
    for (const QString &drive : drives) {
        const QString qa = media.filePath(drive + QStringLiteral("/QA"));
        if (QFileInfo(qa).isDir())
            return qa;
    }
    return QString();
}

QString FIRMDiagLogSaver::localFolder()
{
    const QString chosen = qEnvironmentVariable("QL_FIRMDIAG_LOG_DIR");
    return chosen.isEmpty() ? QDir::homePath() + QStringLiteral("/firmdiag") : chosen;
}

QString FIRMDiagLogSaver::fileName(const QString &host, const QDateTime &time)
{
    // A host name is letters, digits, dots and dashes; anything else must not shape a path.
    QString safeHost;
    // A character outside ASCII letters, digits, '-' and '.' becomes '_': "lab pc:1" gives
    // "lab_pc_1". An empty or dot-led host gets "host" in front, so "" gives "host" and ".x" gives
    // "host.x".
    for (const QChar c : host)
        safeHost += (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('-') || c == QLatin1Char('.') ? c : QLatin1Char('_');
    if (safeHost.isEmpty() || safeHost.startsWith(QLatin1Char('.')))
        safeHost.prepend(QStringLiteral("host"));
    // No colons: FAT drives refuse them.
    return QStringLiteral("firmdiag_%1_%2.log").arg(safeHost, time.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")));
}

// The drive is tried first and the local folder after it. A drive failure's text is put in front
// of the local result's message, so both show.
bool FIRMDiagLogSaver::save()
{
    // With no controller, an empty file is still written, reported as zero lines.
    const QStringList log = m_controller ? m_controller->devOutput() : QStringList();
    QByteArray text;
    for (const QString &entry : log) {
        text += entry.toUtf8();
        text += '\n';
    }
    const QString name = fileName(QSysInfo::machineHostName(), QDateTime::currentDateTimeUtc());
    const QString lines = tr("%n line(s)", "", log.size());
    QString path;
    QString error;

    const QString drive = driveFolder();
    QString driveProblem;
    if (!drive.isEmpty()) {
        if (write(drive, name, text, &path, &error)) {
            finish(path, tr("Log saved to the USB drive: %1 (%2)").arg(path, lines));
            return true;
        }
        driveProblem = tr("Could not write to the USB drive (%1: %2). ").arg(path, error);
    }
    const QString local = localFolder();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(local)) {
        finish(QString(), driveProblem + tr("Log not saved: cannot make the folder %1").arg(local));
        return false;
    }
    if (!write(local, name, text, &path, &error)) {
        finish(QString(), driveProblem + tr("Log not saved: %1: %2").arg(path, error));
        return false;
    }
    finish(path, driveProblem + (drive.isEmpty() ? tr("Log saved to %1 (%2); no VEVE drive with a QA folder").arg(path, lines)
                                                 : tr("Log saved to %1 (%2)").arg(path, lines)));
    return true;
}

// The path is set even when writing fails, so the caller's message can name it.
bool FIRMDiagLogSaver::write(const QString &folder, const QString &name, const QByteArray &text, QString *path,
                             QString *error)
{
    // Two saves within a second keep both files.
    const QDir dir(folder);
    *path = dir.filePath(name);
    // chopped(4) drops ".log": "x.log" is tried, then "x_2.log", "x_3.log" and so on until a free
    // name is found.
    for (int n = 2; QFileInfo::exists(*path); ++n)
        *path = dir.filePath(name.chopped(4) + QStringLiteral("_%1.log").arg(n));
    // Written aside and renamed when complete (and synced): a drive pulled out early
    // never holds half a log under the final name.
    QSaveFile file(*path);
    // A short write counts as failure; commit() renames the finished file into place.
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit())
        return true;
    *error = file.errorString();
    return false;
}

// A failed save passes an empty file. messageChanged is always emitted, so the same text twice
// still signals; savedFileChanged is emitted only when the path differs.
void FIRMDiagLogSaver::finish(const QString &savedFile, const QString &message)
{
    const bool fileChanged = savedFile != m_savedFile;
    m_savedFile = savedFile;
    m_message = message;
    if (fileChanged)
        emit savedFileChanged();
    emit messageChanged();
}
