// A ship, military ship or unship that was sent to the printer and that the printer
// has not confirmed yet, kept on disk beside the records so that a station killed
// while it waits still writes the record once the printer reports the new state.
#pragma once

#include <QJsonObject>
#include <QString>

class PendingShip
{
public:
    // The file in the records folder (QL_RECORDS_DIR).
    static QString filePath(const QString &recordsDirectory);

    // The entry written durably (on disk before it returns true), or why not.
    static bool save(const QString &recordsDirectory, const QJsonObject &entry, QString *error);
    // The entry kept there, or an empty object when there is none (or it is unreadable,
    // which *error then says).
    static QJsonObject load(const QString &recordsDirectory, QString *error);
    static void remove(const QString &recordsDirectory);
};
