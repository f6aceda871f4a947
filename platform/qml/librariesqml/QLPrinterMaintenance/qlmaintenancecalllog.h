// Every call the desktop window makes into the maintenance module is a request to
// something outside (update server, printer driver, network set-up). The stand-in
// does none of that: it logs each call and appends it to the file named by
// QL_MAINTENANCE_LOG, so a person and a test can see what was asked.
#pragma once

#include <QString>
#include <QVariantList>

namespace QLMaintenanceCallLog {

// One line per call: the operation's name, then each argument after a tab
// (booleans as "true"/"false", numbers in decimal).
void record(const QString &operation, const QVariantList &arguments);

}
