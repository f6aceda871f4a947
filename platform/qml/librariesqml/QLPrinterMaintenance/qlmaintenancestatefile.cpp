/*
 * Keeps the last good JSON object read from the file named by QL_MAINTENANCE_STATE. Watcher events
 * only restart a short single-shot timer. When it fires, reload reads and compares the file,
 * stateChanged is emitted only for a real change, and watch adds back any path the watcher has
 * dropped.
 */
#include "qlmaintenancestatefile.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>

QLMaintenanceStateFile::QLMaintenanceStateFile(QObject *parent)
    : QObject(parent)
    , m_path(qEnvironmentVariable("QL_MAINTENANCE_STATE"))
{
    m_settle.setSingleShot(true);
    // Each event restarts the 50 ms wait, so a truncate followed by a write gives one read of the
    // finished file.
    m_settle.setInterval(50);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        if (reload())
            emit stateChanged();
        watch();
    });
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_settle, qOverload<>(&QTimer::start));
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_settle, qOverload<>(&QTimer::start));

    // Without a path nothing is read or watched, and the state stays an empty object.
    if (m_path.isEmpty()) {
        qDebug() << "QLPrinterMaintenance: QL_MAINTENANCE_STATE is not set; no printers, network or updates are known";
        return;
    }
    reload();
    watch();
}

bool QLMaintenanceStateFile::reload()
{
    if (m_path.isEmpty())
        return false;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug().noquote() << "QLPrinterMaintenance: cannot read" << m_path << file.errorString();
        return false;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qDebug().noquote() << "QLPrinterMaintenance:" << m_path << "is not a JSON object:"
                           << (document.isNull() ? error.errorString() : QStringLiteral("top level is not an object"));
        return false;
    }
    const QDateTime written = QFileInfo(file).lastModified();
    // Content and modification time must both match to count as unchanged. A rewrite of identical
    // content gets a new time and counts, while a folder event for another file does not.
    if (document.object() == m_state && written == m_stateWritten)
        return false;
    m_state = document.object();
    m_stateWritten = written;
    return true;
}

void QLMaintenanceStateFile::watch()
{
    // A file replaced by rename drops out of the watch: add it again, and watch the
    // folder so a file that appears later is noticed too.
    if (!m_watcher.files().contains(m_path) && QFileInfo::exists(m_path))
        m_watcher.addPath(m_path);
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!m_watcher.directories().contains(folder) && QFileInfo::exists(folder))
        m_watcher.addPath(folder);
}
