// The report's charts, drawn with Qt Charts and rendered to PNG images (they
// need a QApplication; no display: the offscreen platform will do).
#pragma once

#include "recordreport.h"

#include <QByteArray>
#include <QJsonArray>
#include <QStringList>

namespace ReportCharts {

// Stacked bars per day, one set per station (lines per station over a long range).
QByteArray shipsPerDay(const QJsonArray &shipsByDay);
// First-pass yield of the units first shipped each day, in percent.
QByteArray firstPassYieldPerDay(const QJsonArray &yieldByDay);
// Failed and untouched counts per box in the figures' order, with the
// cumulative share of failures; labels are the names the operator sees.
QByteArray checklistPareto(const QJsonArray &checklist, const QStringList &labels);
// Values in ship order, centre line, mean +- 3 sigma, out-of-control points marked.
QByteArray controlChart(const RecordReport::ControlSeries &series);

} // namespace ReportCharts
