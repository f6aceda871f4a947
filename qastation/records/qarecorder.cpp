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
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QUuid>

namespace {

const QString mediaFolder = QStringLiteral("/media");

// How long the window waits for the printer to confirm a ship before it says that it
// did not; the record still follows a later confirmation.
constexpr int defaultConfirmWaitMs = 10000;
// How often the printer is asked for its ship state while a ship waits for its word.
constexpr int shipStateAskMs = 3000;

// The ship is refused: it could not be written down before it went to the printer.
QString sendRefusal(const QString &kind, const QString &problem)
{
    if (kind == QLatin1String("unship"))
        return QARecorder::tr("The unship was not sent to the printer: the station could not keep it on disk "
                              "first (%1).").arg(problem);
    if (kind == QLatin1String("military ship"))
        return QARecorder::tr("The military ship was not sent to the printer: the station could not keep it "
                              "on disk first (%1).").arg(problem);
    return QARecorder::tr("The ship was not sent to the printer: the station could not keep it on disk "
                          "first (%1).").arg(problem);
}

// The printer confirmed while reporting another unit: nothing is recorded.
QString anotherUnitMessage(const QString &kind, const QString &serialNow, const QString &serialAtRequest)
{
    if (kind == QLatin1String("unship"))
        return QARecorder::tr("The printer now reports serial %1; the unship requested for %2 was not recorded")
            .arg(serialNow, serialAtRequest);
    if (kind == QLatin1String("military ship"))
        return QARecorder::tr("The printer now reports serial %1; the military ship requested for %2 was not "
                              "recorded").arg(serialNow, serialAtRequest);
    return QARecorder::tr("The printer now reports serial %1; the ship requested for %2 was not recorded")
        .arg(serialNow, serialAtRequest);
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
    m_shipStateTimer.setInterval(shipStateAskMs);
    connect(&m_shipStateTimer, &QTimer::timeout, this, [this]() { askShipState(); });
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
        // Whether the SHIP request went out, as the link tells it once per request.
        connect(m_link, SIGNAL(requestSent(QString,QString,bool)), this, SLOT(requestSent(QString,QString,bool)));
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

void QARecorder::requestSent(const QString &setting, const QString &value, bool sent)
{
    if (!m_sending || setting != QLatin1String("SHIP")
        || value != QString::number(m_pending.value(QStringLiteral("mark")).toInt()))
        return;
    if (!sent)
        m_linkRefused = true;
}

void QARecorder::shipReported()
{
    const int mark = reportedShipMark();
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
    if (!m_sending && m_pending.value(QStringLiteral("late")).toBool())
        dropPending(QStringLiteral("the printer reports the unit %1").arg(shipStateText(mark)));
}

bool QARecorder::ship(const QString &kind, const QVariantMap &checklist)
{
    QJsonObject verdicts;
    if (!acceptRequest(kind, checklist, &verdicts))
        return false;
    if (!m_link) {
        qDebug().noquote() << QStringLiteral("No QA record: there is no printer link to send the %1").arg(kind);
        return false;
    }
    if (!m_pending.isEmpty())
        qDebug().noquote() << QStringLiteral("The unconfirmed %1 is replaced by a new %2: no record for it")
                                  .arg(m_pending.value(QStringLiteral("kind")).toString(), kind);
    m_confirmTimer.stop();

    const int mark = PendingShip::markOf(kind);
    const QJsonObject pending{
        {QStringLiteral("kind"), kind},
        {QStringLiteral("mark"), mark},
        // The record's id from the start: written again after a crash, it is found there.
        {QStringLiteral("uid"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
        {QStringLiteral("requestedAt"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
        {QStringLiteral("serialNumberAtRequest"), m_link->property("serialNumber").toString()},
        {QStringLiteral("checklist"), verdicts},
        {QStringLiteral("tests"), RunJournal::instance().toJson()},
        // Who asked for it and what label was scanned, even if they sign out before the printer answers.
        {QStringLiteral("operator"), objectOrNull(m_operator)},
        {QStringLiteral("labelScan"), objectOrNull(m_labelScan)},
        {QStringLiteral("late"), false},
    };
    // Written ahead: on disk before the printer can act on it, or not sent at all.
    QString problem;
    if (!PendingShip::save(recordsDirectory(), pending, &problem)) {
        m_pending = QJsonObject();
        m_shipStateTimer.stop();
        setShipWait(QString());
        qDebug().noquote() << QStringLiteral("The %1 was not sent: it could not be kept on disk first: %2").arg(kind, problem);
        setError(sendRefusal(kind, problem));
        return false;
    }
    m_pending = pending;
    m_shipKind = kind;
    setShipWait(QStringLiteral("waiting"));

    m_sending = true;
    m_linkRefused = false;
    QMetaObject::invokeMethod(m_link, "setDeviceValue", Q_ARG(int, SerialCommunicationEnums::SHIP),
                              Q_ARG(QString, QString::number(mark)));
    m_sending = false;
    if (m_linkRefused) {
        m_linkRefused = false;
        dropPending(QStringLiteral("it was not sent to the printer"));
        return false;
    }
    qDebug().noquote() << QStringLiteral("Waiting for the printer to confirm the %1").arg(kind);
    if (!m_pending.isEmpty()) {
        m_confirmTimer.start();
        m_shipStateTimer.start();
    }
    return true;
}

void QARecorder::askShipState()
{
    if (m_pending.isEmpty() || !m_link) {
        m_shipStateTimer.stop();
        return;
    }
    // Only while the printer answers: during an outage the window's polls reconnect, and
    // the CONFIG that follows brings the ship state.
    const QObject *connection = m_link->property("connection").value<QObject *>();
    if (connection ? !connection->property("connected").toBool()
                   : m_link->property("status").toString() == QLatin1String("Not Connected"))
        return;
    // The serial number first: the answer is taken only for the unit it was asked for.
    QMetaObject::invokeMethod(m_link, "getDeviceValue", Q_ARG(int, SerialCommunicationEnums::SERIALNUMBER));
    QMetaObject::invokeMethod(m_link, "getDeviceValue", Q_ARG(int, SerialCommunicationEnums::SHIP));
}

void QARecorder::confirmWaitOver()
{
    if (m_pending.isEmpty())
        return;
    const QString kind = m_pending.value(QStringLiteral("kind")).toString();
    qDebug().noquote() << QStringLiteral("The printer did not confirm the %1 within %2 ms: no record unless it does later")
                              .arg(kind).arg(m_confirmTimer.interval());
    // In memory only: a restart treats what it finds on disk as late anyway.
    m_pending.insert(QStringLiteral("late"), true);
    setShipWait(QStringLiteral("notConfirmed"));
    // The printer's own word, for the page and for the pending ship.
    askShipState();
}

void QARecorder::takePendingFromDisk()
{
    QJsonObject entry;
    QString problem;
    QString tag;
    const PendingShip::Outcome outcome = PendingShip::load(recordsDirectory(), QDateTime::currentDateTimeUtc(),
                                                           &entry, &problem, &tag);
    if (outcome == PendingShip::None)
        return;
    if (outcome == PendingShip::Unusable) {
        setPendingAside(tag, problem, tr("A ship kept on this station from an earlier run was not taken: %1.")
                                          .arg(problem));
        return;
    }
    m_pending = entry;
    // Sent (or about to be) by an earlier run: whatever the printer reports from now on is its answer.
    m_pending.insert(QStringLiteral("late"), true);
    m_shipKind = entry.value(QStringLiteral("kind")).toString();
    qDebug().noquote() << QStringLiteral("A %1 asked at %2 waits for the printer's confirmation")
                              .arg(m_shipKind, entry.value(QStringLiteral("requestedAt")).toString());
    m_shipStateTimer.start();
    if (m_link)
        QMetaObject::invokeMethod(m_link, "getDeviceValue", Qt::QueuedConnection, Q_ARG(int, SerialCommunicationEnums::SHIP));
}

void QARecorder::setPendingAside(const QString &tag, const QString &why, const QString &notice)
{
    QString error;
    const QString asidePath = PendingShip::setAside(recordsDirectory(), tag, &error);
    qDebug().noquote() << QStringLiteral("The pending ship %1 was set aside as %2, not recorded: %3")
                              .arg(PendingShip::filePath(recordsDirectory()),
                                   asidePath.isEmpty() ? QStringLiteral("(it could not be renamed: %1)").arg(error) : asidePath,
                                   why);
    // Once: the file is gone from where it is looked for.
    const QString shown = asidePath.isEmpty()
        ? notice + QLatin1Char('\n') + tr("It could not be set aside (%1).").arg(error)
        : notice + QLatin1Char('\n') + tr("It was set aside as %1; nothing was recorded for it.").arg(asidePath);
    // At start-up the window is not listening yet.
    QMetaObject::invokeMethod(this, [this, shown]() { setError(shown); }, Qt::QueuedConnection);
}

void QARecorder::confirmPending()
{
    if (m_pending.isEmpty() || reportedShipMark() != m_pending.value(QStringLiteral("mark")).toInt())
        return;
    const QJsonObject pending = m_pending;
    m_pending = QJsonObject();
    m_confirmTimer.stop();
    m_shipStateTimer.stop();
    const QString kind = pending.value(QStringLiteral("kind")).toString();
    const QString uid = pending.value(QStringLiteral("uid")).toString();

    // Only for the unit and the time it was asked for.
    const QString serialAtRequest = pending.value(QStringLiteral("serialNumberAtRequest")).toString();
    const QString serialNow = m_link ? m_link->property("serialNumber").toString() : QString();
    if (serialNow != serialAtRequest) {
        const QString message = anotherUnitMessage(kind, serialNow, serialAtRequest);
        setPendingAside(QStringLiteral("another-unit"), message, message);
        setShipWait(QString());
        return;
    }
    QString tag;
    const QString problem = PendingShip::contentProblem(pending, QDateTime::currentDateTimeUtc(), &tag);
    if (!problem.isNull()) {
        setPendingAside(tag, problem, tr("The printer confirmed a %1 that was not taken: %2.").arg(kind, problem));
        setShipWait(QString());
        return;
    }

    QString removeError;
    if (alreadyRecorded(uid)) {
        qDebug().noquote() << QStringLiteral("The %1 %2 was recorded before the station stopped: not again").arg(kind, uid);
    } else {
        QJsonObject record = buildRecord(kind, pending.value(QStringLiteral("checklist")).toObject(),
                                         pending.value(QStringLiteral("tests")).toObject(), uid);
        for (const QString &asked : {QStringLiteral("operator"), QStringLiteral("labelScan")}) {
            if (pending.contains(asked))
                record.insert(asked, pending.value(asked));
        }
        record.insert(QStringLiteral("confirmation"), QJsonObject{
            {QStringLiteral("requestedAt"), pending.value(QStringLiteral("requestedAt"))},
            {QStringLiteral("confirmedAt"), record.value(QStringLiteral("recordedAt"))},
            {QStringLiteral("late"), pending.value(QStringLiteral("late")).toBool()},
            {QStringLiteral("serialNumberAtRequest"), serialAtRequest},
        });
        bool kept = false;
        writeRecord(record, kind, &kept);
        if (!kept) {
            // Held in memory: the file stays, so a restart can still write it.
            setShipWait(QString());
            return;
        }
    }
    if (!PendingShip::remove(recordsDirectory(), &removeError))
        qDebug().noquote() << QStringLiteral("The pending ship could not be removed: ") + removeError;
    setShipWait(QString());
}

bool QARecorder::alreadyRecorded(const QString &uid) const
{
    bool found = false;
    QString error;
    RecordStore().withDatabase(RecordStore::Local, [&](QSqlDatabase &db, QString *problem) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT 1 FROM qa_records WHERE uid = ?"));
        query.addBindValue(uid);
        if (!query.exec()) {
            *problem = query.lastError().text();
            return false;
        }
        found = query.next();
        return true;
    }, &error);
    return found;
}

void QARecorder::dropPending(const QString &why)
{
    qDebug().noquote() << QStringLiteral("No QA record for the %1 asked at %2: %3")
                              .arg(m_pending.value(QStringLiteral("kind")).toString(),
                                   m_pending.value(QStringLiteral("requestedAt")).toString(), why);
    m_pending = QJsonObject();
    m_confirmTimer.stop();
    m_shipStateTimer.stop();
    QString error;
    if (!PendingShip::remove(recordsDirectory(), &error))
        qDebug().noquote() << QStringLiteral("The pending ship could not be removed: ") + error;
    setShipWait(QString());
}

void QARecorder::setError(const QString &error)
{
    m_error = error;
    emit errorChanged();
}

QJsonObject QARecorder::buildRecord(const QString &kind, const QJsonObject &checklist, const QJsonObject &tests,
                                    const QString &uid) const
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
    // An offset the printer has not reported is left out: the QA office's import takes
    // only whole numbers as offsets.
    for (const QString &field : RecordFields::offsets()) {
        const QString value = linkValue(field);
        if (!value.isEmpty())
            offsets.insert(field, value);
    }

    return QJsonObject{
        {QStringLiteral("uid"), uid},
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
    return writeRecord(buildRecord(kind, verdicts, RunJournal::instance().toJson(),
                                   QUuid::createUuid().toString(QUuid::WithoutBraces)), kind);
}

bool QARecorder::writeRecord(const QJsonObject &record, const QString &kind, bool *kept)
{
    QStringList problems;
    bool stored = false;
    store(record, &problems, &stored);
    if (kept)
        *kept = stored;
    // Announced once it is stored (or held), before the copies and the pending file go.
    m_lastRecordId = record.value(QStringLiteral("uid")).toString();
    emit lastRecordIdChanged();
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

bool QARecorder::store(const QJsonObject &record, QStringList *problems, bool *kept)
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
    *kept = !onlyInMemory.contains(record);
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
