// Writes the QA record of a ship, military ship or unship: the printer's
// identity and offsets as the printer reports them when it confirms the new ship
// state, the checklist verdicts and what this run's tests returned.
// QML: QARecorder { link: serialCommunicationClass }
#pragma once

#include "recordstore.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariant>

class QARecorder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *link READ link WRITE setLink NOTIFY linkChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(QString lastRecordId READ lastRecordId NOTIFY lastRecordIdChanged)
    // "" (nothing followed, or confirmed), "waiting" for the printer's word, or
    // "notConfirmed" once the wait is over; shipKind is the kind followed.
    Q_PROPERTY(QString shipWait READ shipWait NOTIFY shipWaitChanged)
    Q_PROPERTY(QString shipKind READ shipKind NOTIFY shipWaitChanged)
    Q_PROPERTY(int confirmWaitMs READ confirmWaitMs WRITE setConfirmWaitMs NOTIFY confirmWaitMsChanged)
    // Who released the unit ({"badge", "name"}) and its label scan ({"serialNumber",
    // "matches"}), as the window binds them; null (or unset) for none.
    Q_PROPERTY(QVariant operatorOnRecord MEMBER m_operator NOTIFY operatorOnRecordChanged)
    Q_PROPERTY(QVariant labelScanOnRecord MEMBER m_labelScan NOTIFY labelScanOnRecordChanged)

public:
    explicit QARecorder(QObject *parent = nullptr);

    QObject *link() const { return m_link; }
    void setLink(QObject *link);
    QString error() const { return m_error; }
    QString lastRecordId() const { return m_lastRecordId; }
    QString shipWait() const { return m_shipWait; }
    QString shipKind() const { return m_shipKind; }
    int confirmWaitMs() const { return m_confirmTimer.interval(); }
    void setConfirmWaitMs(int ms);

    // kind: "ship", "military ship" or "unship". checklist: box id -> "untouched",
    // "passed" or "failed", or the box itself (its checked and checkedOnce).
    // Writes the record now. True when the record is stored and copied everywhere it
    // should be; else `error` says what went wrong, in words for the operator.
    Q_INVOKABLE bool record(const QString &kind, const QVariantMap &checklist);

    // Ships, military ships or unships the unit and follows the printer's word: the
    // waiting ship is written to disk (with the id its record will carry) before the
    // link is asked to send the SHIP request; the record is written when the printer
    // reports the new ship state, with what the printer reports then. False when nothing
    // was sent: the request is not a kind of record, the waiting ship could not be kept
    // (`error` says so) or the link refused the request (it said why).
    Q_INVOKABLE bool ship(const QString &kind, const QVariantMap &checklist);

    // The QA folders of the mounted VEVE drives ("/media/*VEVE/QA"), where copies go.
    static QStringList driveFolders();

signals:
    void linkChanged();
    void errorChanged();
    void lastRecordIdChanged();
    void shipWaitChanged();
    void confirmWaitMsChanged();

    void operatorOnRecordChanged();
    void labelScanOnRecordChanged();

private slots:
    void shipReported();
    void requestSent(const QString &setting, const QString &value, bool sent);

private:
    // A known kind and a checklist of verdicts, else `error` says why not.
    bool acceptRequest(const QString &kind, const QVariantMap &checklist, QJsonObject *verdicts);
    QJsonObject buildRecord(const QString &kind, const QJsonObject &checklist, const QJsonObject &tests,
                            const QString &uid) const;
    // *kept: the record reached a store (else it is held in memory).
    bool writeRecord(const QJsonObject &record, const QString &kind, bool *kept = nullptr);
    bool store(const QJsonObject &record, QStringList *problems, bool *kept);
    void copyToDrives(const QJsonObject &record, QStringList *problems) const;
    void setError(const QString &error);

    int reportedShipMark() const;
    void takePendingFromDisk();
    void confirmPending();
    void confirmWaitOver();
    void askShipState();
    void dropPending(const QString &why);
    // Renames the pending file beside the records, logs why and tells the operator.
    void setPendingAside(const QString &tag, const QString &why, const QString &notice);
    bool alreadyRecorded(const QString &uid) const;
    void setShipWait(const QString &state);

    QPointer<QObject> m_link;
    QString m_error;
    QString m_lastRecordId;
    QVariant m_operator;
    QVariant m_labelScan;
    // Records neither the station nor the server took; tried again with the next one.
    QList<QJsonObject> m_unsaved;

    // The ship waiting for the printer's word (kind, mark, record id, verdicts, tests,
    // times), as kept on disk; empty when none. Until the link says it sent the request,
    // m_sending is set.
    QJsonObject m_pending;
    bool m_sending = false;
    bool m_linkRefused = false;
    QString m_shipWait;
    QString m_shipKind;
    QTimer m_confirmTimer;
    // Asks the printer for its ship state while a ship waits and the printer answers.
    QTimer m_shipStateTimer;
    bool m_confirmQueued = false;
};
