// The figures a QA engineer reads from the records: ships, units, first-pass
// yield, the checklist boxes that fail, and control limits of every offset.
// Computed once; the JSON and the HTML report both show these figures.
#pragma once

#include "recordstore.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QSqlDatabase;

class RecordReport
{
public:
    struct Filter {
        QDate since; // first day, UTC; null: from the first record
        QDate until; // last day, UTC, included; null: to the last record
        QString type; // printer type; empty: all
    };
    // One offset of one printer type, in ship order: what its control chart shows.
    struct ControlSeries {
        QString printerType;
        QString offset;
        QVector<double> values;
        QStringList serialNumbers;
        double mean = 0;
        double sigma = 0;
        bool hasSigma = false; // needs two values
        bool outOfControl(int i) const { return hasSigma && qAbs(values[i] - mean) > 3 * sigma; }
    };
    // Told what the computation is doing, step by step.
    using Progress = std::function<void(const QString &step)>;

    // The store's SQL counts what it can; the offsets' statistics follow in
    // ship order here. Keys of figures: see the README ("QA records").
    bool compute(const RecordStore &store, RecordStore::Source source, const Filter &filter,
                 const Progress &progress, QString *error);

    const QJsonObject &figures() const { return m_figures; }
    const QList<ControlSeries> &series() const { return m_series; }

    // sigma from the individuals chart: average moving range / 1.128.
    static void controlLimits(ControlSeries *series);

private:
    bool run(QSqlDatabase &db, const Filter &filter, const Progress &progress, QString *error);

    QJsonObject m_figures;
    QList<ControlSeries> m_series;
};
