// Where QA records are kept: an SQLite database on the station (always), and a
// shared PostgreSQL server when one is configured. Both get the same schema on
// first use. Records the server has not taken yet stay marked pending locally.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

class QSqlDatabase;

class RecordStore
{
public:
    struct Stored {
        QJsonObject record;
        bool pending = false; // not on a server yet (local reads only)
    };
    enum Source { Local, Server };

    // QL_RECORDS_DIR (else defaultDirectory()) and QL_RECORDS_SERVER.
    RecordStore();
    RecordStore(const QString &directory, const QString &server);

    static QString defaultDirectory();
    static QString fileName();

    QString directory() const { return m_directory; }
    QString databasePath() const;
    bool hasServer() const { return !m_server.isEmpty(); }

    // One transaction, durable on disk before it returns true; the record stays
    // pending until a server has it.
    bool saveLocal(const QJsonObject &record, QString *error) const;
    // One transaction on the server; a record it already has is not added again.
    bool saveOnServer(const QJsonObject &record, QString *error) const;
    // Clears the pending mark of records the server has taken.
    bool markSent(const QStringList &uids, QString *error) const;
    // Sends the pending records, oldest first, and clears their marks. Stops at
    // the first failure; *sent counts what got through.
    bool sendPending(QString *error, int *sent = nullptr) const;

    // Records, oldest first; all of them, or one serial number's. A missing
    // local database holds no records (and is not created by reading).
    bool read(Source source, const QString &serialNumber, QList<Stored> *records, QString *error) const;
    bool pendingCount(int *count, QString *error) const;

    // Adds records in one transaction, skipping any whose uid is already there;
    // *added counts the new ones. Into the station's database they are not
    // marked pending: they came from elsewhere (an export, a drive).
    bool addRecords(Source target, const QList<QJsonObject> &records, int *added, QString *error) const;
    // Runs work on an open connection to the store (a missing station database
    // reads as an empty one); work sets *error when it fails.
    bool withDatabase(Source source, const std::function<bool(QSqlDatabase &, QString *)> &work,
                      QString *error) const;

private:
    bool openLocal(QSqlDatabase &db, bool create, QString *error) const;
    bool openServer(QSqlDatabase &db, QString *error) const;

    QString m_directory;
    QString m_server;
};
