#include "qarecorder.h"

#include "recordfields.h"
#include "runjournal.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QJSValue>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSysInfo>
#include <QUuid>

namespace {

const QString mediaFolder = QStringLiteral("/media");

// "passed", "failed" or "untouched" for a verdict text or a checklist box.
QString verdictOf(const QVariant &value)
{
    if (QObject *box = value.value<QObject *>()) {
        const QVariant checked = box->property("checked");
        const QVariant checkedOnce = box->property("checkedOnce");
        if (!checked.isValid() || !checkedOnce.isValid())
            return QString();
        if (checked.toBool())
            return QStringLiteral("passed");
        return checkedOnce.toBool() ? QStringLiteral("failed") : QStringLiteral("untouched");
    }
    const QString text = value.toString();
    return RecordFields::verdicts.contains(text) ? text : QString();
}

QString kindNoun(const QString &kind)
{
    return kind == QLatin1String("unship") ? QStringLiteral("unship")
         : kind == QLatin1String("military ship") ? QStringLiteral("military ship")
                                                  : QStringLiteral("ship");
}

// A serial number as part of a file name: nothing that leaves the folder or
// upsets a FAT drive.
QString fileSafe(const QString &text)
{
    QString safe = text;
    safe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    return safe.isEmpty() ? QStringLiteral("unknown") : safe;
}

// An object for the record, or null for anything else (unset, null, a stray value).
QJsonValue objectOrNull(const QVariant &value)
{
    // An object bound from QML arrives as a script value.
    const QJsonValue json = QJsonValue::fromVariant(value.userType() == qMetaTypeId<QJSValue>()
                                                        ? value.value<QJSValue>().toVariant() : value);
    return json.isObject() ? json : QJsonValue(QJsonValue::Null);
}

// Records are read back in time order: two in the same millisecond (a held one
// and the next) keep the order they were made in.
QDateTime recordTime()
{
    static QDateTime last;
    QDateTime now = QDateTime::currentDateTimeUtc();
    if (last.isValid() && now <= last)
        now = last.addMSecs(1);
    last = now;
    return now;
}

} // namespace

QARecorder::QARecorder(QObject *parent)
    : QObject(parent)
{
}

void QARecorder::setLink(QObject *link)
{
    if (m_link == link)
        return;
    m_link = link;
    emit linkChanged();
}

void QARecorder::setError(const QString &error)
{
    m_error = error;
    emit errorChanged();
}

QJsonObject QARecorder::buildRecord(const QString &kind, const QJsonObject &checklist) const
{
    auto linkValue = [this](const QString &property) {
        return m_link ? m_link->property(property.toLatin1().constData()).toString() : QString();
    };

    QJsonObject printer;
    for (const auto &field : RecordFields::identity()) {
        if (!field.second.isEmpty())
            printer.insert(field.first, linkValue(field.second));
    }
    printer.insert(QStringLiteral("printerType"),
                   RecordFields::printerTypeFromSerial(printer.value(QStringLiteral("serialNumber")).toString()));

    QJsonObject offsets;
    for (const QString &field : RecordFields::offsets())
        offsets.insert(field, linkValue(field));

    return QJsonObject{
        {QStringLiteral("uid"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
        {QStringLiteral("recordedAt"), recordTime().toString(Qt::ISODateWithMs)},
        {QStringLiteral("kind"), kind},
        {QStringLiteral("station"), QJsonObject{{QStringLiteral("host"), QSysInfo::machineHostName()},
                                                {QStringLiteral("version"), QCoreApplication::applicationVersion()}}},
        {QStringLiteral("operator"), objectOrNull(m_operator)},
        {QStringLiteral("printer"), printer},
        {QStringLiteral("labelScan"), objectOrNull(m_labelScan)},
        {QStringLiteral("offsets"), offsets},
        {QStringLiteral("checklist"), checklist},
        {QStringLiteral("tests"), RunJournal::instance().toJson()},
    };
}

bool QARecorder::record(const QString &kind, const QVariantMap &checklist)
{
    if (!RecordFields::kinds.contains(kind)) {
        setError(QStringLiteral("No QA record was written: \"%1\" is not a kind of record.").arg(kind));
        return false;
    }
    QJsonObject verdicts;
    for (auto entry = checklist.constBegin(); entry != checklist.constEnd(); ++entry) {
        const QString verdict = verdictOf(entry.value());
        if (verdict.isEmpty()) {
            setError(QStringLiteral("No QA record was written: the checklist entry \"%1\" is not untouched, "
                                    "passed or failed.").arg(entry.key()));
            return false;
        }
        verdicts.insert(entry.key(), verdict);
    }

    const QJsonObject record = buildRecord(kind, verdicts);
    m_lastRecordId = record.value(QStringLiteral("uid")).toString();
    emit lastRecordIdChanged();

    QStringList problems;
    store(record, &problems);
    copyToDrives(record, &problems);
    if (problems.isEmpty()) {
        qDebug().noquote() << QStringLiteral("QA record written: %1 %2").arg(kind, m_lastRecordId);
        return true;
    }
    problems << QStringLiteral("The %1 was still sent to the printer.").arg(kindNoun(kind));
    const QString message = problems.join(QLatin1Char('\n'));
    qDebug().noquote() << message;
    setError(message);
    return false;
}

bool QARecorder::store(const QJsonObject &record, QStringList *problems)
{
    const RecordStore records;
    const QString serial = record.value(QStringLiteral("printer")).toObject()
                               .value(QStringLiteral("serialNumber")).toString();
    const QString unit = serial.isEmpty() ? QStringLiteral("this unit") : QStringLiteral("unit ") + serial;

    // Earlier records that were not saved anywhere come first, in order.
    QList<QJsonObject> queue = m_unsaved;
    queue.append(record);
    m_unsaved.clear();

    QList<QJsonObject> onlyInMemory;
    QString localError;
    for (const QJsonObject &each : queue) {
        QString error;
        if (!records.saveLocal(each, &error)) {
            localError = error;
            onlyInMemory.append(each);
        }
    }
    if (!localError.isEmpty())
        problems->append(QStringLiteral("The QA record of %1 could not be saved on this station (%2): %3.")
                             .arg(unit, records.databasePath(), localError));

    if (records.hasServer()) {
        QString serverError;
        if (localError.isEmpty()) {
            records.sendPending(&serverError);
        } else {
            // The station's database is out of order: what it could not take goes
            // to the server directly.
            QList<QJsonObject> stillUnsaved;
            for (const QJsonObject &each : onlyInMemory) {
                if (!records.saveOnServer(each, &serverError))
                    stillUnsaved.append(each);
            }
            if (stillUnsaved.isEmpty())
                problems->append(QStringLiteral("It was sent to the records server."));
            onlyInMemory = stillUnsaved;
        }
        if (!serverError.isEmpty()) {
            problems->append(localError.isEmpty()
                ? QStringLiteral("The QA record of %1 could not be sent to the records server: %2. "
                                 "It is kept on this station and sent with the next record.").arg(unit, serverError)
                : QStringLiteral("It could not be sent to the records server either: %1.").arg(serverError));
        }
    }
    if (!onlyInMemory.isEmpty()) {
        problems->append(QStringLiteral("The record is held in memory and tried again with the next one; "
                                        "it is lost if the station is closed first."));
        m_unsaved = onlyInMemory;
    }
    return problems->isEmpty();
}

QStringList QARecorder::driveFolders()
{
    QStringList folders;
    const QDir media(mediaFolder);
    const QStringList drives = media.entryList({QStringLiteral("*VEVE")}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::CaseSensitive,
                                               QDir::Name);
    for (const QString &drive : drives) {
        const QString qa = media.filePath(drive + QStringLiteral("/QA"));
        if (QFileInfo(qa).isDir())
            folders << qa;
    }
    return folders;
}

void QARecorder::copyToDrives(const QJsonObject &record, QStringList *problems) const
{
    const QString serial = record.value(QStringLiteral("printer")).toObject()
                               .value(QStringLiteral("serialNumber")).toString();
    const QDateTime time = QDateTime::fromString(record.value(QStringLiteral("recordedAt")).toString(),
                                                 Qt::ISODateWithMs);
    const QString name = fileSafe(serial) + QLatin1Char('_')
        + time.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")) + QStringLiteral(".json");
    const QByteArray json = QJsonDocument(record).toJson(QJsonDocument::Indented);
    for (const QString &folder : driveFolders()) {
        // Written aside and renamed when complete (and synced), so a pulled
        // drive never holds half a record.
        QSaveFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit()) {
            problems->append(QStringLiteral("The copy of the QA record on the USB drive (%1) could not be "
                                            "written: %2.").arg(file.fileName(), file.errorString()));
        }
    }
}
