// The state of one simulated printer and its answers to GET and SET requests.
#pragma once

#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>

using ReplyLine = QPair<QString, QString>; // message name, value

class PrinterState
{
public:
    static QStringList models();
    static bool isModel(const QString &model);

    explicit PrinterState(const QString &model);

    QString model() const { return m_model; }
    QString value(const QString &name) const { return m_values.value(name); }
    QMap<QString, QString> values() const { return m_values; }
    void setValue(const QString &name, const QString &value);
    QString status() const { return m_values.value(QStringLiteral("STATUS")); }
    bool isReady() const { return status() == QLatin1String("1"); }

    // Media used per label: the loaded supply's label length (SUPPLYFORMAT, "WIDTHxLENGTH"
    // in millimetres) plus the gap between labels.
    int labelLengthMm() const;
    // Prints up to LABELS labels: the printer mileage grows (one that reports "No Mileage
    // File" keeps that text) and the roll shrinks. Returns how many were printed; fewer
    // when the roll ran out, which is the printer's own error "2" (supply out).
    int printLabels(int labels);
    // Leaves this many labels on the loaded roll.
    void setLabelsOnRoll(int labels);

    // One request without its "^X" marker, e.g. "GET,STATUS" or "SET,BACKSTOP,3000".
    QVector<ReplyLine> handle(const QString &request);

private:
    QVector<ReplyLine> lines(const QStringList &names) const;
    void setSupplyLeft(qint64 millimetres);

    QString m_model;
    QMap<QString, QString> m_values;
    // Printer mileage in millimetres once labels were printed (sums stay exact); -1 before.
    qint64 m_mileageMm = -1;
    // Supply left on the roll (SUPPLYMILEAGE) and a full roll, in millimetres.
    qint64 m_supplyLeftMm = 412000;
    qint64 m_rollMm = 500000;
};
