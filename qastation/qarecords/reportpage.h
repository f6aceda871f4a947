// The report as one HTML page that opens offline: styles inline, charts as PNG
// data, every text from the records escaped.
#pragma once

#include "recordreport.h"

#include <QByteArray>
#include <QString>

namespace ReportPage {

// `where` names the store the figures come from.
QByteArray html(const RecordReport &report, const QString &where, const RecordReport::Progress &progress);

} // namespace ReportPage
