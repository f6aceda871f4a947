// The pending ship file: one JSON object, replaced whole, never half written, and read
// only when it is a plain file of a sane size.
#include "pendingship.h"

#include "recordfields.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QUuid>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString fileName = QStringLiteral("pending-ship.json");

// The C library's message for an errno value, decoded from the local 8-bit encoding.
QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A renamed or removed file is durable only once the folder that names it is synced.
bool syncDirectory(const QString &path, QString *error)
{
    // An open failure and an fsync failure are reported the same way. errno is saved first because
    // close() could overwrite it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        const int saved = errno;
        if (fd >= 0)
            ::close(fd);
        // `error` may be null when the caller ignores a failed sync.
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, systemError(saved));
        return false;
    }
    ::close(fd);
    return true;
}

// Only called for documents that parsed but are not objects: arrays get their own wording,
// anything else a generic one.
QString jsonKindName(const QJsonDocument &document)
{
    if (document.isArray())
        return PendingShip::tr("a JSON array");
    return PendingShip::tr("JSON that is not an object");
}

} // namespace

QString PendingShip::filePath(const QString &recordsDirectory)
{
    return QDir(recordsDirectory).filePath(fileName);
}

// unship gives 0, military ship gives 2, and any other kind, "ship" included, gives 1.
// contentProblem requires the stored mark to equal this.
int PendingShip::markOf(const QString &kind)
{
    return kind == QLatin1String("unship") ? 0 : kind == QLatin1String("military ship") ? 2 : 1;
}

bool PendingShip::save(const QString &recordsDirectory, const QJsonObject &entry, QString *error)
{
    if (!QDir().mkpath(recordsDirectory)) {
        *error = tr("cannot create the folder %1").arg(recordsDirectory);
        return false;
    }
    const QByteArray json = QJsonDocument(entry).toJson(QJsonDocument::Indented);
    // load() rejects anything larger than maxBytes, so saving it would only produce a file that is
    // later set aside.
    if (json.size() > maxBytes) {
        // It would not be read back.
        *error = tr("%1 would be %2 bytes, more than the %3 kept").arg(filePath(recordsDirectory)).arg(json.size()).arg(maxBytes);
        return false;
    }
    // Written aside, synced and renamed over the old one, then the folder synced. By hand:
    // every write's error counts (a full disk must not leave an empty file that "saved").
    const QString target = filePath(recordsDirectory);
    // The fixed ".new" name is unlinked first so that O_EXCL with O_NOFOLLOW always creates a
    // fresh file. A leftover file or a planted link there is never written through.
    const QString temporary = target + QStringLiteral(".new");
    const QByteArray temporaryName = QFile::encodeName(temporary);
    ::unlink(temporaryName.constData());
    const int fd = ::open(temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = QStringLiteral("%1: %2").arg(target, systemError(errno));
        return false;
    }
    // Only the first failure is kept. close() still runs after a failed fsync, and its own error
    // counts only if nothing failed before.
    qint64 written = 0;
    int failure = 0;
    // Partial writes continue from where they stopped and EINTR is retried. A write that returns 0
    // is recorded as ENOSPC, so a full disk cannot pass as saved.
    while (written < json.size()) {
        const ssize_t n = ::write(fd, json.constData() + written, size_t(json.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failure = n < 0 ? errno : ENOSPC;
            break;
        }
        written += n;
    }
    if (!failure && ::fsync(fd) != 0)
        failure = errno;
    if (::close(fd) != 0 && !failure)
        failure = errno;
    if (!failure && ::rename(temporaryName.constData(), QFile::encodeName(target).constData()) != 0)
        failure = errno;
    // On any failure the temporary is removed and the previous pending file stays untouched.
    if (failure) {
        ::unlink(temporaryName.constData());
        *error = QStringLiteral("%1: %2").arg(target, systemError(failure));
        return false;
    }
    // A failed folder sync returns false even though the new file is already in place under its
    // name.
    return syncDirectory(recordsDirectory, error);
}

// Returns None when there is no file, Taken with *entry filled, or Unusable with a translated
// *problem and a short *tag that setAside() can use in a name.
PendingShip::Outcome PendingShip::load(const QString &recordsDirectory, const QDateTime &now, QJsonObject *entry,
                                       QString *problem, QString *tag)
{
    const QByteArray path = QFile::encodeName(filePath(recordsDirectory));
    struct stat info;
    // lstat does not follow links, so a link is reported as one rather than as whatever it points
    // to.
    if (::lstat(path.constData(), &info) != 0) {
        if (errno == ENOENT)
            return None;
        *problem = tr("it cannot be examined (%1)").arg(systemError(errno));
        *tag = QStringLiteral("unreadable");
        return Unusable;
    }
    // Nothing but a plain file is opened: a FIFO would block, a device or a link to one
    // would never end.
    if (!S_ISREG(info.st_mode)) {
        *problem = S_ISLNK(info.st_mode) ? tr("it is a symbolic link, not a file")
                 : S_ISDIR(info.st_mode) ? tr("it is a folder, not a file")
                                         : tr("it is not a regular file");
        *tag = QStringLiteral("not-a-file");
        return Unusable;
    }
    // Swapped between the look and the open: still neither followed nor waited on.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *problem = tr("it cannot be opened (%1)").arg(systemError(errno));
        *tag = errno == ELOOP ? QStringLiteral("not-a-file") : QStringLiteral("unreadable");
        return Unusable;
    }
    QByteArray content;
    bool tooLarge = false;
    int readError = 0;
    // fstat on the open descriptor checks the file actually opened. If it succeeded but the file
    // is not regular, errno may hold nothing useful, so EINVAL stands in.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        readError = errno ? errno : EINVAL;
    } else if (info.st_size > maxBytes) {
        tooLarge = true;
    } else {
        // Read to the end, but never past the bound (the file may grow meanwhile).
        content.resize(int(maxBytes) + 1);
        qint64 got = 0;
        while (got < content.size()) {
            const ssize_t n = ::read(fd, content.data() + got, size_t(content.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                readError = errno;
                break;
            }
            if (n == 0)
                break;
            got += n;
        }
        tooLarge = got > maxBytes;
        content.truncate(int(got));
    }
    ::close(fd);
    if (readError) {
        *problem = tr("it cannot be read (%1)").arg(systemError(readError));
        *tag = QStringLiteral("unreadable");
        return Unusable;
    }
    if (tooLarge) {
        *problem = tr("it is larger than %1 bytes").arg(maxBytes);
        *tag = QStringLiteral("too-large");
        return Unusable;
    }

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(content, &parseError);
    // The parser's message and byte offset go into the problem text.
    if (parseError.error != QJsonParseError::NoError) {
        *problem = tr("it is not JSON (%1 at byte %2)").arg(parseError.errorString()).arg(parseError.offset);
        *tag = QStringLiteral("not-json");
        return Unusable;
    }
    if (!document.isObject()) {
        *problem = tr("it holds %1, not a pending ship").arg(jsonKindName(document));
        *tag = QStringLiteral("not-a-ship");
        return Unusable;
    }
    *problem = contentProblem(document.object(), now, tag);
    if (!problem->isNull())
        return Unusable;
    *entry = document.object();
    return Taken;
}

// Checks run in order and the first failure is returned with its message. *tag is not-a-ship
// unless the age checks set too-old or in-the-future, and it is emptied on success.
QString PendingShip::contentProblem(const QJsonObject &entry, const QDateTime &now, QString *tag)
{
    *tag = QStringLiteral("not-a-ship");
    const QJsonValue kind = entry.value(QStringLiteral("kind"));
    if (!kind.isString() || !RecordFields::kinds.contains(kind.toString()))
        return tr("its kind is not ship, military ship or unship");
    const QJsonValue mark = entry.value(QStringLiteral("mark"));
    if (!mark.isDouble() || mark.toDouble() != markOf(kind.toString()))
        return tr("its ship mark does not match its kind");
    // A missing, malformed or all-zero uid parses to a null QUuid and is rejected.
    if (QUuid(entry.value(QStringLiteral("uid")).toString()).isNull())
        return tr("it has no record id");
    if (!entry.value(QStringLiteral("serialNumberAtRequest")).isString())
        return tr("it does not say which unit it was for");
    for (const char *object : {"checklist", "tests"}) {
        if (!entry.value(QLatin1String(object)).isObject())
            return tr("its %1 is not an object").arg(QLatin1String(object));
    }
    // operator and labelScan may be absent or null, but any other non-object value is rejected.
    for (const char *objectOrNull : {"operator", "labelScan"}) {
        const QJsonValue value = entry.value(QLatin1String(objectOrNull));
        if (!value.isObject() && !value.isNull() && !value.isUndefined())
            return tr("its %1 is not an object").arg(QLatin1String(objectOrNull));
    }
    const QString requestedText = entry.value(QStringLiteral("requestedAt")).toString();
    // requestedAt must be ISO 8601 text; a missing or non-string value gives an invalid time.
    const QDateTime requestedAt = QDateTime::fromString(requestedText, Qt::ISODateWithMs);
    if (!requestedAt.isValid())
        return tr("it does not say when it was requested");
    // Time since the request is compared with maxAgeSeconds, and time until it with
    // futureSlackSeconds, so small clock differences between stations are tolerated.
    if (requestedAt.secsTo(now) > maxAgeSeconds) {
        *tag = QStringLiteral("too-old");
        return tr("it was requested at %1, more than an hour ago").arg(requestedText);
    }
    if (now.secsTo(requestedAt) > futureSlackSeconds) {
        *tag = QStringLiteral("in-the-future");
        return tr("it was requested at %1, later than now").arg(requestedText);
    }
    tag->clear();
    return QString();
}

QString PendingShip::setAside(const QString &recordsDirectory, const QString &tag, QString *error)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmsszzz'Z'"));
    // The name carries the current UTC time to the millisecond and the tag.
    const QString base = QDir(recordsDirectory).filePath(QStringLiteral("pending-ship.set-aside.%1.%2").arg(stamp, tag));
    QString target = base;
    // exists() follows links, so a dangling link would look free; isSymLink catches it. Taken
    // names get .2, .3 and so on appended until one is free.
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = base + QLatin1Char('.') + QString::number(n);
    // rename() moves the name: a link, a FIFO or a folder goes as it is, unopened.
    if (::rename(QFile::encodeName(filePath(recordsDirectory)).constData(), QFile::encodeName(target).constData()) != 0) {
        *error = QStringLiteral("%1: %2").arg(filePath(recordsDirectory), systemError(errno));
        // An empty return means nothing was moved; *error says why.
        return QString();
    }
    // A failed folder sync is ignored here: the file has already been moved.
    syncDirectory(recordsDirectory, nullptr);
    return target;
}

bool PendingShip::remove(const QString &recordsDirectory, QString *error)
{
    // A file that is already gone counts as removed. The folder is then synced so the removal
    // lasts.
    if (::unlink(QFile::encodeName(filePath(recordsDirectory)).constData()) != 0 && errno != ENOENT) {
        *error = QStringLiteral("%1: %2").arg(filePath(recordsDirectory), systemError(errno));
        return false;
    }
    return syncDirectory(recordsDirectory, error);
}
