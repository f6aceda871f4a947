// The stand-in's source of printers, network and update data: a JSON file, named by
// QL_MAINTENANCE_STATE, read at start and again whenever it changes (also when an
// editor replaces it), so a test or a person can change what the window sees while
// it runs. A file that cannot be read or parsed leaves the last good state. Every write
// counts, even of the content last read: the stand-in's own state (update progress, the
// network report) has moved on since, and the file is how a person puts it back.
#pragma once

#include <QDateTime>
#include <QFileSystemWatcher>
#include <QJsonObject>
#include <QObject>
#include <QTimer>

class QLMaintenanceStateFile : public QObject
{
    Q_OBJECT
public:
    explicit QLMaintenanceStateFile(QObject *parent = nullptr);

    QString path() const { return m_path; }
    QJsonObject state() const { return m_state; }
    // Reads the file now; true when it was written since the last read.
    bool reload();

signals:
    void stateChanged();

private:
    void watch();

    QString m_path;
    QJsonObject m_state;
    // When the file last read was written: folder events for other files find it unchanged.
    QDateTime m_stateWritten;
    QFileSystemWatcher m_watcher;
    // A writer may truncate and then write: read once the changes have settled.
    QTimer m_settle;
};
