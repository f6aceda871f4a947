// The report's charts, drawn with Qt Charts and rendered to PNG images (they
// need a QApplication; no display: the offscreen platform will do).
#pragma once

#include "recordreport.h"

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QStringList>

namespace ReportCharts {

// Stacked bars per day, one set per station (lines per station over a long range).
QByteArray shipsPerDay(const QJsonArray &shipsByDay);
// First-pass yield of the units first shipped each day, in percent, with the number of units.
QByteArray firstPassYieldPerDay(const QJsonArray &yieldByDay);
// One verdict ("failed" or "untouched") per box as a rate per ship of the types
// that have the box, worst first, with the cumulative share; labels are the
// names the operator sees, by box id.
QByteArray checklistPareto(const QJsonArray &checklist, const QHash<QString, QString> &labels, const QString &verdict);
// An individuals chart in time: each station's values in its own colour (daily
// means where the points outnumber the pixels), the centre line, the limits and
// the points beyond them. `station` empty: every station, against the offset's
// limits; else that station against its own.
QByteArray individualsChart(const RecordReport::ControlSeries &series, const QString &station = QString());
// The moving ranges of each station's consecutive values (daily means of them at
// volume), their average and the upper limit D4 x the average moving range.
QByteArray movingRangeChart(const RecordReport::ControlSeries &series, const QString &station = QString());

} // namespace ReportCharts
