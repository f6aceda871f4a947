// The recorder: records written now, or when the printer confirms a ship.
#include "qarecorder.h"

#include "pendingship.h"
#include "recordfields.h"
#include "runjournal.h"
#include "serialcommunicationenums.h"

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

// How long the window waits for the printer to confirm a ship before it says that it
// did not; the record still follows a later confirmation.
constexpr int defaultConfirmWaitMs = 10000;

int shipMarkOf(const QString &kind)
{
    return kind == QLatin1String("unship") ? 0 : kind == QLatin1String("military ship") ? 2 : 1;
}

// Where the pending ship is kept: with the records (QL_RECORDS_DIR, read each time).
QString recordsDirectory()
{
    return RecordStore().directory();
}

QString shipStateText(int mark)
{
    return mark == 2 ? QStringLiteral("military shipped") : mark == 1 ? QStringLiteral("shipped")
                                                                      : QStringLiteral("not shipped");
}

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
    m_confirmTimer.setSingleShot(true);
    m_confirmTimer.setInterval(defaultConfirmWaitMs);
    connect(&m_confirmTimer, &QTimer::timeout, this, [this]() { confirmWaitOver(); });
}

void QARecorder::setLink(QObject *link)
{
    if (m_link == link)
        return;
    if (m_link)
        m_link->disconnect(this);
    m_link = link;
    if (m_link) {
        // Every SHIP line sets both ship flags, the military one first.
        connect(m_link, SIGNAL(isShippedChanged(bool)), this, SLOT(shipReported()));
        connect(m_link, SIGNAL(errorChanged(QString)), this, SLOT(linkRefused()));
    }
    emit linkChanged();
    takePendingFromDisk();
}

void QARecorder::setConfirmWaitMs(int ms)
{
    if (ms == m_confirmTimer.interval())
        return;
    m_confirmTimer.setInterval(ms);
    emit confirmWaitMsChanged();
}

void QARecorder::setShipWait(const QString &state)
{
    if (m_shipWait == state)
        return;
    m_shipWait = state;
    emit shipWaitChanged();
}

int QARecorder::reportedShipMark() const
{
    if (!m_link)
        return -1;
    if (m_link->property("isMilitaryShipped").toBool())
        return 2;
    return m_link->property("isShipped").toBool() ? 1 : 0;
}

void QARecorder::markTurn()
{
    if (m_turnResetQueued)
        return;
    m_turnResetQueued = true;
    QMetaObject::invokeMethod(this, [this]() {
        m_turnResetQueued = false;
        m_markReportedThisTurn = -1;
        m_refusedThisTurn = false;
    }, Qt::QueuedConnection);
}

void QARecorder::linkRefused()
{
    // The link sets its error exactly when a request was not sent.
    markTurn();
    m_refusedThisTurn = true;
}

void QARecorder::shipReported()
{
    const int mark = reportedShipMark();
    markTurn();
    m_markReportedThisTurn = mark;
    if (m_pending.isEmpty())
        return;
    if (mark == m_pending.value(QStringLiteral("mark")).toInt()) {
        // The rest of the reply (serial number, offsets of a CONFIG) is applied first.
        if (!m_confirmQueued) {
            m_confirmQueued = true;
            QMetaObject::invokeMethod(this, [this]() {
                m_confirmQueued = false;
                confirmPending();
            }, Qt::QueuedConnection);
        }
        return;
    }
    // While the wait runs, an answer to a request older than the ship may still come in;
    // after it, and after a restart, the state reported answers a later question.
    if (m_pending.value(QStringLiteral("late")).toBool())
        dropPending(QStringLiteral("the printer reports the unit %1").arg(shipStateText(mark)));
}

bool QARecorder::followShip(const QString &kind, const QVariantMap &checklist)
{
    QJsonObject verdicts;
    if (!acceptRequest(kind, checklist, &verdicts))
        return false;
    if (m_refusedThisTurn) {
        qDebug().noquote() << QStringLiteral("No QA record: the %1 was not sent to the printer").arg(kind);
        return false;
    }
    if (!m_pending.isEmpty())
        qDebug().noquote() << QStringLiteral("The unconfirmed %1 is replaced by a new %2: no record for it")
                                  .arg(m_pending.value(QStringLiteral("kind")).toString(), kind);

    const int mark = shipMarkOf(kind);
    m_pending = QJsonObject{
        {QStringLiteral("kind"), kind},
        {QStringLiteral("mark"), mark},
        {QStringLiteral("requestedAt"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
        {QStringLiteral("serialNumberAtRequest"), m_link ? m_link->property("serialNumber").toString() : QString()},
        {QStringLiteral("checklist"), verdicts},
        {QStringLiteral("tests"), RunJournal::instance().toJson()},
        // Who asked for it and what label was scanned, even if they sign out before the printer answers.
        {QStringLiteral("operator"), objectOrNull(m_operator)},
        {QStringLiteral("labelScan"), objectOrNull(m_labelScan)},
        {QStringLiteral("late"), false},
    };
    m_shipKind = kind;
    if (m_markReportedThisTurn == mark) {
        confirmPending();
        return true;
    }
    QString problem;
    if (!PendingShip::save(recordsDirectory(), m_pending, &problem))
        qDebug().noquote() << QStringLiteral("The waiting %1 is not kept on disk: %2").arg(kind, problem);
    qDebug().noquote() << QStringLiteral("Waiting for the printer to confirm the %1").arg(kind);
    m_confirmTimer.start();
    setShipWait(QStringLiteral("waiting"));
    return true;
}

void QARecorder::confirmWaitOver()
{
    if (m_pending.isEmpty())
        return;
    const QString kind = m_pending.value(QStringLiteral("kind")).toString();
    qDebug().noquote() << QStringLiteral("The printer did not confirm the %1 within %2 ms: no record unless it does later")
                              .arg(kind).arg(m_confirmTimer.interval());
    m_pending.insert(QStringLiteral("late"), true);
    QString problem;
    if (!PendingShip::save(recordsDirectory(), m_pending, &problem))
        qDebug().noquote() << QStringLiteral("The waiting %1 is not kept on disk: %2").arg(kind, problem);
    setShipWait(QStringLiteral("notConfirmed"));
    // The printer's own word, for the page and for the pending ship.
    if (m_link)
        QMetaObject::invokeMethod(m_link, "getDeviceValue", Q_ARG(int, SerialCommunicationEnums::SHIP));
}

void QARecorder::takePendingFromDisk()
{
    QString problem;
    const QJsonObject entry = PendingShip::load(recordsDirectory(), &problem);
    if (!problem.isEmpty())
        qDebug().noquote() << QStringLiteral("A pending ship could not be read: ") + problem;
    if (entry.isEmpty() || !RecordFields::kinds.contains(entry.value(QStringLiteral("kind")).toString()))
        return;
    m_pending = entry;
    // Sent by an earlier run: whatever the printer reports from now on is its answer.
    m_pending.insert(QStringLiteral("late"), true);
    m_shipKind = entry.value(QStringLiteral("kind")).toString();
    qDebug().noquote() << QStringLiteral("A %1 asked at %2 waits for the printer's confirmation")
                              .arg(m_shipKind, entry.value(QStringLiteral("requestedAt")).toString());
    if (m_link)
        QMetaObject::invokeMethod(m_link, "getDeviceValue", Qt::QueuedConnection, Q_ARG(int, SerialCommunicationEnums::SHIP));
}

void QARecorder::confirmPending()
{
    if (m_pending.isEmpty() || reportedShipMark() != m_pending.value(QStringLiteral("mark")).toInt())
        return;
    const QJsonObject pending = m_pending;
    m_pending = QJsonObject();
    m_confirmTimer.stop();
    const QString kind = pending.value(QStringLiteral("kind")).toString();
    QJsonObject record = buildRecord(kind, pending.value(QStringLiteral("checklist")).toObject(),
                                     pending.value(QStringLiteral("tests")).toObject());
    for (const QString &asked : {QStringLiteral("operator"), QStringLiteral("labelScan")}) {
        if (pending.contains(asked))
            record.insert(asked, pending.value(asked));
    }
    record.insert(QStringLiteral("confirmation"), QJsonObject{
        {QStringLiteral("requestedAt"), pending.value(QStringLiteral("requestedAt"))},
        {QStringLiteral("confirmedAt"), record.value(QStringLiteral("recordedAt"))},
        {QStringLiteral("late"), pending.value(QStringLiteral("late")).toBool()},
        {QStringLiteral("serialNumberAtRequest"), pending.value(QStringLiteral("serialNumberAtRequest"))},
    });
    writeRecord(record, kind);
    PendingShip::remove(recordsDirectory());
    setShipWait(QString());
}

void QARecorder::dropPending(const QString &why)
{
    qDebug().noquote() << QStringLiteral("No QA record for the %1 asked at %2: %3")
                              .arg(m_pending.value(QStringLiteral("kind")).toString(),
                                   m_pending.value(QStringLiteral("requestedAt")).toString(), why);
    m_pending = QJsonObject();
    m_confirmTimer.stop();
    PendingShip::remove(recordsDirectory());
}

void QARecorder::setError(const QString &error)
{
    m_error = error;
    emit errorChanged();
}

QJsonObject QARecorder::buildRecord(const QString &kind, const QJsonObject &checklist, const QJsonObject &tests) const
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
        {QStringLiteral("tests"), tests},
    };
}

bool QARecorder::acceptRequest(const QString &kind, const QVariantMap &checklist, QJsonObject *verdicts)
{
    if (!RecordFields::kinds.contains(kind)) {
        setError(tr("No QA record was written: \"%1\" is not a kind of record.").arg(kind));
        return false;
    }
    for (auto entry = checklist.constBegin(); entry != checklist.constEnd(); ++entry) {
        const QString verdict = verdictOf(entry.value());
        if (verdict.isEmpty()) {
            setError(tr("No QA record was written: the checklist entry \"%1\" is not untouched, "
                        "passed or failed.").arg(entry.key()));
            return false;
        }
        verdicts->insert(entry.key(), verdict);
    }
    return true;
}

bool QARecorder::record(const QString &kind, const QVariantMap &checklist)
{
    QJsonObject verdicts;
    if (!acceptRequest(kind, checklist, &verdicts))
        return false;
    return writeRecord(buildRecord(kind, verdicts, RunJournal::instance().toJson()), kind);
}

bool QARecorder::writeRecord(const QJsonObject &record, const QString &kind)
{
    m_lastRecordId = record.value(QStringLiteral("uid")).toString();
    emit lastRecordIdChanged();

    QStringList problems;
    store(record, &problems);
    copyToDrives(record, &problems);
    if (problems.isEmpty()) {
        qDebug().noquote() << QStringLiteral("QA record written: %1 %2").arg(kind, m_lastRecordId);
        return true;
    }
    problems << (kind == QLatin1String("unship") ? tr("The unship was still sent to the printer.")
                 : kind == QLatin1String("military ship") ? tr("The military ship was still sent to the printer.")
                                                          : tr("The ship was still sent to the printer."));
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
    const QString unit = serial.isEmpty() ? tr("this unit") : tr("unit %1").arg(serial);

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
        problems->append(tr("The QA record of %1 could not be saved on this station (%2): %3.")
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
                problems->append(tr("It was sent to the records server."));
            onlyInMemory = stillUnsaved;
        }
        if (!serverError.isEmpty()) {
            problems->append(localError.isEmpty()
                ? tr("The QA record of %1 could not be sent to the records server: %2. "
                     "It is kept on this station and sent with the next record.").arg(unit, serverError)
                : tr("It could not be sent to the records server either: %1.").arg(serverError));
        }
    }
    if (!onlyInMemory.isEmpty()) {
        problems->append(tr("The record is held in memory and tried again with the next one; "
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
            problems->append(tr("The copy of the QA record on the USB drive (%1) could not be "
                                "written: %2.").arg(file.fileName(), file.errorString()));
        }
    }
}
