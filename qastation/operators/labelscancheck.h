// The unit's label against its printer: a scanned serial number is compared with
// the one the printer link reports. The last scan of the unit is kept for its QA
// record and for the ship confirmation, which names a label that does not match.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class LabelScanCheck : public QObject
{
    Q_OBJECT
    // The printer link (its serialNumber and isConnected).
    Q_PROPERTY(QObject *link READ link WRITE setLink NOTIFY linkChanged)
    Q_PROPERTY(QString scannedSerialNumber READ scannedSerialNumber NOTIFY scannedSerialNumberChanged)
    Q_PROPERTY(bool matches READ matches NOTIFY matchesChanged)
    // Names both numbers while the last scan does not match the printer; else empty.
    Q_PROPERTY(QString warning READ warning NOTIFY warningChanged)
    // {"serialNumber", "matches"} for a QA record, null without a scan.
    Q_PROPERTY(QVariant recordValue READ recordValue NOTIFY recordValueChanged)

public:
    explicit LabelScanCheck(QObject *parent = nullptr);

    QObject *link() const { return m_link; }
    void setLink(QObject *link);
    QString scannedSerialNumber() const { return m_scanned; }
    bool matches() const;
    QString warning() const;
    QVariant recordValue() const;

    // A scanned serial number. {"outcome": "match" | "mismatch" | "fill" | "notConnected",
    // "serialNumber": the scan upper-cased, "message": text for the operator}; "fill":
    // the printer has no serial number yet, and the scan is for the header's field.
    Q_INVOKABLE QVariantMap check(const QString &serialNumber);
    Q_INVOKABLE void clear();

signals:
    void linkChanged();
    void scannedSerialNumberChanged();
    void matchesChanged();
    void warningChanged();
    void recordValueChanged();

private slots:
    void printerSerialNumberChanged();

private:
    QString printerSerialNumber() const;
    bool isConnected() const;
    void setScanned(const QString &serialNumber);
    void emitDerived();

    QPointer<QObject> m_link;
    QString m_scanned;
    // The printer's number as last seen, to tell another unit from a SET.
    QString m_lastPrinterSerialNumber;
    bool m_lastMatches = false;
    QString m_lastWarning;
};
