#include "recordimport.h"

#include "recordfields.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

QString parsed(const QByteArray &json, QJsonObject *record)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("not JSON (%1 at byte %2)").arg(error.errorString()).arg(error.offset + 1);
    if (!document.isObject())
        return QStringLiteral("not a record (JSON, but not an object)");
    *record = document.object();
    return QString();
}

// A UTC time as ISO 8601 with "Z" or "+00:00"; null when it is anything else.
QDateTime utcTime(const QString &text)
{
    static const QRegularExpression form(QStringLiteral(
        "^(\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2})(?:\\.(\\d{1,9}))?(?:Z|\\+00:?00)$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return QDateTime();
    QDateTime time = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!time.isValid())
        return QDateTime();
    time.setTimeSpec(Qt::UTC);
    return time.addMSecs(match.captured(2).leftJustified(3, QLatin1Char('0')).left(3).toInt());
}

} // namespace

RecordImport::RecordImport(const RecordStore &store, RecordStore::Source target, RefusalHandler refused)
    : m_store(store)
    , m_target(target)
    , m_refusal(std::move(refused))
{
}

QString RecordImport::check(QJsonObject &record)
{
    const QJsonValue uid = record.value(QStringLiteral("uid"));
    if (!uid.isString() || uid.toString().trimmed().isEmpty())
        return QStringLiteral("no uid");
    const QJsonValue kind = record.value(QStringLiteral("kind"));
    if (!kind.isString())
        return QStringLiteral("no kind");
    if (!RecordFields::kinds.contains(kind.toString()))
        return QStringLiteral("unknown kind \"%1\"").arg(kind.toString());
    const QJsonValue at = record.value(QStringLiteral("recordedAt"));
    if (!at.isString())
        return QStringLiteral("no time (recordedAt)");
    const QDateTime time = utcTime(at.toString());
    if (!time.isValid())
        return QStringLiteral("the time \"%1\" is not a UTC time").arg(at.toString());
    const QJsonValue printer = record.value(QStringLiteral("printer"));
    if (!printer.isObject())
        return QStringLiteral("no printer");
    const QJsonValue serial = printer.toObject().value(QStringLiteral("serialNumber"));
    if (!serial.isString() || serial.toString().trimmed().isEmpty())
        return QStringLiteral("no serial number");
    // Stored times compare as text: one form for all of them.
    record.insert(QStringLiteral("recordedAt"), time.toString(Qt::ISODateWithMs));
    return QString();
}

bool RecordImport::importPath(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return importFolder(path);
    return importFile(path);
}

bool RecordImport::importFolder(const QString &path)
{
    const QDir folder(path);
    const QStringList names = folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        const QString place = folder.filePath(name);
        QFile file(place);
        if (!file.open(QIODevice::ReadOnly)) {
            refuse(place, QStringLiteral("cannot be read: %1").arg(file.errorString()));
            continue;
        }
        if (file.size() > maxRecordBytes) {
            refuse(place, QStringLiteral("longer than any record (%1 bytes)").arg(file.size()));
            continue;
        }
        if (!importOne(file.readAll(), place))
            return false;
    }
    return true;
}

bool RecordImport::importFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        refuse(path, QStringLiteral("cannot be read: %1").arg(file.errorString()));
        return true;
    }
    int lineNumber = 0;
    bool first = true;
    while (!file.atEnd()) {
        QByteArray line = file.readLine(maxRecordBytes + 2);
        ++lineNumber;
        const QString place = QStringLiteral("%1:%2").arg(path).arg(lineNumber);
        if (!line.endsWith('\n') && !file.atEnd()) {
            // Skip the rest of an overlong line without holding it.
            while (!file.atEnd() && !file.readLine(1 << 20).endsWith('\n')) {
            }
            refuse(place, QStringLiteral("longer than any record (over %1 bytes)").arg(maxRecordBytes));
            first = false;
            continue;
        }
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (first && trimmed == "{") {
            // One indented record, as the station writes its USB copy.
            if (file.size() > maxRecordBytes) {
                refuse(path, QStringLiteral("longer than any record (%1 bytes)").arg(file.size()));
                return true;
            }
            return importOne(line + file.readAll(), path);
        }
        first = false;
        if (!importOne(trimmed, place))
            return false;
    }
    if (file.error() != QFileDevice::NoError)
        refuse(QStringLiteral("%1:%2").arg(path).arg(lineNumber + 1),
               QStringLiteral("cannot be read: %1").arg(file.errorString()));
    return true;
}

bool RecordImport::importOne(const QByteArray &json, const QString &place)
{
    QJsonObject record;
    QString why = parsed(json, &record);
    if (why.isEmpty())
        why = check(record);
    if (!why.isEmpty()) {
        refuse(place, why);
        return true;
    }
    return add(record);
}

bool RecordImport::add(QJsonObject record)
{
    m_batch.append(record);
    return m_batch.size() < batchSize || flush();
}

bool RecordImport::flush()
{
    int added = 0;
    if (!m_store.addRecords(m_target, m_batch, &added, &m_error))
        return false;
    m_added += added;
    m_skipped += m_batch.size() - added;
    m_batch.clear();
    return true;
}

bool RecordImport::finish()
{
    return flush();
}

void RecordImport::refuse(const QString &place, const QString &why)
{
    ++m_refused;
    if (m_refusal)
        m_refusal(place, why);
}
