// The stand-in's source of printers, network and update data: a JSON file, named by
// QL_MAINTENANCE_STATE, read at start and again whenever it changes (also when an
// editor replaces it), so a test or a person can change what the window sees while
// it runs. A file that cannot be read or parsed leaves the last good state.
#pragma once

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
    // Reads the file now; true when it gave a new state.
    bool reload();

signals:
    void stateChanged();

private:
    void watch();

    QString m_path;
    QJsonObject m_state;
    QFileSystemWatcher m_watcher;
    // A writer may truncate and then write: read once the changes have settled.
    QTimer m_settle;
};
