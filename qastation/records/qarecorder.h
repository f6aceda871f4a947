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

    // Called right after the SHIP request of that kind was handed to the link: the
    // record is written when the printer reports the new ship state, with what the
    // printer reports then. False when the link sent nothing (it said why) or the
    // request is not a kind of record; nothing is followed then.
    Q_INVOKABLE bool followShip(const QString &kind, const QVariantMap &checklist);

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
    void linkRefused();

private:
    // A known kind and a checklist of verdicts, else `error` says why not.
    bool acceptRequest(const QString &kind, const QVariantMap &checklist, QJsonObject *verdicts);
    QJsonObject buildRecord(const QString &kind, const QJsonObject &checklist, const QJsonObject &tests) const;
    bool writeRecord(const QJsonObject &record, const QString &kind);
    bool store(const QJsonObject &record, QStringList *problems);
    void copyToDrives(const QJsonObject &record, QStringList *problems) const;
    void setError(const QString &error);

    int reportedShipMark() const;
    void markTurn();
    void takePendingFromDisk();
    void confirmPending();
    void confirmWaitOver();
    void dropPending(const QString &why);
    void setShipWait(const QString &state);

    QPointer<QObject> m_link;
    QString m_error;
    QString m_lastRecordId;
    QVariant m_operator;
    QVariant m_labelScan;
    // Records neither the station nor the server took; tried again with the next one.
    QList<QJsonObject> m_unsaved;

    // The ship waiting for the printer's word (kind, mark, verdicts, tests, times), as
    // kept on disk; empty when none.
    QJsonObject m_pending;
    QString m_shipWait;
    QString m_shipKind;
    QTimer m_confirmTimer;
    bool m_confirmQueued = false;
    // What the link did in this turn of the event loop: the answer to a request comes
    // within the call that sent it, before the caller can say what it sent.
    int m_markReportedThisTurn = -1;
    bool m_refusedThisTurn = false;
    bool m_turnResetQueued = false;
};
