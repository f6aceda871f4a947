// Writes the QA record of a ship, military ship or unship: the printer's
// identity and offsets as the link last reported them, the checklist verdicts
// and what this run's tests returned. QML: QARecorder { link: serialCommunicationClass }
#pragma once

#include "recordstore.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class QARecorder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *link READ link WRITE setLink NOTIFY linkChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(QString lastRecordId READ lastRecordId NOTIFY lastRecordIdChanged)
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

    // kind: "ship", "military ship" or "unship". checklist: box id -> "untouched",
    // "passed" or "failed", or the box itself (its checked and checkedOnce).
    // True when the record is stored and copied everywhere it should be; else
    // `error` says what went wrong, in words for the operator.
    Q_INVOKABLE bool record(const QString &kind, const QVariantMap &checklist);

    // The QA folders of the mounted VEVE drives ("/media/*VEVE/QA"), where copies go.
    static QStringList driveFolders();

signals:
    void linkChanged();
    void errorChanged();
    void lastRecordIdChanged();
    void operatorOnRecordChanged();
    void labelScanOnRecordChanged();

private:
    QJsonObject buildRecord(const QString &kind, const QJsonObject &checklist) const;
    bool store(const QJsonObject &record, QStringList *problems);
    void copyToDrives(const QJsonObject &record, QStringList *problems) const;
    void setError(const QString &error);

    QPointer<QObject> m_link;
    QString m_error;
    QString m_lastRecordId;
    QVariant m_operator;
    QVariant m_labelScan;
    // Records neither the station nor the server took; tried again with the next one.
    QList<QJsonObject> m_unsaved;
};
