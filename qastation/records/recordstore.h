// Where QA records are kept: an SQLite database on the station (always), and a
// shared PostgreSQL server when one is configured. Both get the same schema on
// first use. Records the server has not taken yet stay marked pending locally.
#pragma once

#include "recordcolumns.h"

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

    // Told what a long step is doing (bringing a store of an earlier release up to
    // date), and an empty text when it is over.
    using Progress = std::function<void(const QString &step)>;
    void setProgress(const Progress &progress) { m_progress = progress; }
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
    // The same a record at a time, as it is read: memory stays flat however many
    // there are. `each` returns false to stop (the reading still succeeds).
    bool readEach(Source source, const QString &serialNumber, const std::function<bool(const Stored &)> &each,
                  QString *error) const;
    // What `qarecords list` shows, oldest first, from the columns alone.
    struct Listed {
        QString recordedAt, kind, serialNumber, printerType, softwareVersion, station;
        QString operatorBadge, operatorName; // empty: nobody signed in, no name
        bool pending = false;
    };
    bool list(Source source, const std::function<bool(const Listed &)> &each, QString *error) const;
    bool pendingCount(int *count, QString *error) const;

    // A record as the store keeps it: the columns it is found by, and its JSON text.
    struct Row {
        QString uid, recordedAt, kind, serialNumber, printerType, station, stationVersion, softwareVersion;
        QString text;
        RecordColumns::Columns columns; // what the report reads
    };
    static Row rowOf(const QJsonObject &record);

    // Adds records in one transaction, skipping any whose uid is already there;
    // *added counts the new ones. Into the station's database they are not
    // marked pending: they came from elsewhere (an export, a drive).
    // A record whose uid is there with other content is not added: its index
    // goes into *conflicts. Into the station's database, a batch of a longer
    // import may leave its sync to the disk for later (durable: false): a
    // crash can lose it, never the database; syncLocal() makes it durable.
    bool addRecords(Source target, const QList<Row> &records, int *added, QList<int> *conflicts,
                    QString *error, bool durable = true) const;
    // Every batch written so far on disk (a checkpoint of the write-ahead log).
    bool syncLocal(QString *error) const;
    // Keeps one connection open for the batches that follow (an import): the
    // station's log is then checkpointed once, not at every batch's close.
    bool beginWrites(Source target, QString *error) const;
    void endWrites() const;
    // A frozen baseline of one offset of one printer type, pooled over the
    // stations (station empty) or of one station.
    struct FrozenLimits {
        QString printerType, offset, station;
        double centre = 0;
        double sigma = 0;
        qint64 n = 0;
        QString since, until; // the baseline's days; empty: open
        QString frozenAt;
    };
    // The tolerance of one offset; an open side is NaN.
    struct Tolerance {
        QString printerType, offset;
        double lsl = 0;
        double usl = 0;
    };
    // Replaces the frozen limits of one printer type (all types when empty).
    bool saveLimits(Source target, const QString &printerType, const QList<FrozenLimits> &limits,
                    QString *error) const;
    // Adds or replaces the tolerances of the offsets named.
    bool saveTolerances(Source target, const QList<Tolerance> &tolerances, QString *error) const;
    // Sorted by type, offset and station.
    bool readLimits(Source source, QList<FrozenLimits> *limits, QList<Tolerance> *tolerances,
                    QString *error) const;
    // Removes the frozen limits, or the tolerances; *removed counts them.
    bool clearLimits(Source target, bool tolerances, int *removed, QString *error) const;

    // Runs work on an open connection to the store (a missing station database
    // reads as an empty one); work sets *error when it fails.
    bool withDatabase(Source source, const std::function<bool(QSqlDatabase &, QString *)> &work,
                      QString *error) const;

private:
    bool openLocal(QSqlDatabase &db, bool create, QString *error) const;
    bool openServer(QSqlDatabase &db, QString *error) const;
    bool openForWriting(Source target, QSqlDatabase &db, QString *error) const;
    // Adds the columns an earlier release did not have and fills them, in one transaction.
    bool upgrade(QSqlDatabase &db, QString *error) const;

    QString m_directory;
    QString m_server;
    mutable QString m_writer; // the connection beginWrites() opened, by name
    mutable Source m_writerTarget = Local;
    Progress m_progress;
};
