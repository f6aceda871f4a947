// The pending ship file: one JSON object, replaced whole, never half written.
#include "pendingship.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace {

const QString fileName = QStringLiteral("pending-ship.json");

// A renamed file is durable only once the folder that names it is synced.
void syncDirectory(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

QString PendingShip::filePath(const QString &recordsDirectory)
{
    return QDir(recordsDirectory).filePath(fileName);
}

bool PendingShip::save(const QString &recordsDirectory, const QJsonObject &entry, QString *error)
{
    if (!QDir().mkpath(recordsDirectory)) {
        *error = QStringLiteral("cannot create the folder %1").arg(recordsDirectory);
        return false;
    }
    QSaveFile file(filePath(recordsDirectory));
    const QByteArray json = QJsonDocument(entry).toJson(QJsonDocument::Indented);
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit()) {
        *error = QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    syncDirectory(recordsDirectory);
    return true;
}

QJsonObject PendingShip::load(const QString &recordsDirectory, QString *error)
{
    QFile file(filePath(recordsDirectory));
    if (!file.exists())
        return QJsonObject();
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
        return QJsonObject();
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (!document.isObject()) {
        *error = QStringLiteral("%1 is not a pending ship (%2)").arg(file.fileName(), parseError.errorString());
        return QJsonObject();
    }
    return document.object();
}

void PendingShip::remove(const QString &recordsDirectory)
{
    QFile::remove(filePath(recordsDirectory));
    syncDirectory(recordsDirectory);
}
