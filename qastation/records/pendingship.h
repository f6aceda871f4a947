// A ship, military ship or unship that is about to go, or has gone, to the printer and
// that the printer has not confirmed yet, kept on disk beside the records before the
// request is sent, so that a station killed at any moment still writes the record once
// the printer reports the new state, and writes it once.
#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

class PendingShip
{
    Q_DECLARE_TR_FUNCTIONS(PendingShip)

public:
    // Larger files are not read: the entry holds a checklist and a run's tests, a few
    // kilobytes.
    static constexpr qint64 maxBytes = 4 * 1024 * 1024;
    // A request older than this is not taken: whatever the printer reports by then
    // answers a later question, or another unit's.
    static constexpr qint64 maxAgeSeconds = 3600;
    // A request time this far ahead of the clock is not one this station made.
    static constexpr qint64 futureSlackSeconds = 60;

    // The file in the records folder (QL_RECORDS_DIR).
    static QString filePath(const QString &recordsDirectory);

    // The entry written durably (file and folder synced before it returns true), or why not.
    static bool save(const QString &recordsDirectory, const QJsonObject &entry, QString *error);

    enum Outcome { None, Taken, Unusable };
    // Reads the file without ever blocking or following a symlink: only a regular file of
    // at most maxBytes that holds a well-formed entry is Taken. Unusable: *problem says
    // why in words and *tag in one word for a file name.
    static Outcome load(const QString &recordsDirectory, const QDateTime &now, QJsonObject *entry,
                        QString *problem, QString *tag);
    // Why an entry cannot be taken at `now` (kind, mark, times, identity), or a null string.
    static QString contentProblem(const QJsonObject &entry, const QDateTime &now, QString *tag);

    // Renames whatever is there (file, folder, symlink, FIFO) beside the records under a
    // name that says when and why; the new path, or empty with *error.
    static QString setAside(const QString &recordsDirectory, const QString &tag, QString *error);
    static bool remove(const QString &recordsDirectory, QString *error);

    // The ship mark a kind of record asks the printer for.
    static int markOf(const QString &kind);
};
