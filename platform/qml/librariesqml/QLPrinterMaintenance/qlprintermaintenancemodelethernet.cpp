/*
 * Hands QLMaintenanceListModel three keyed fields (printer name, status and IP address), each
 * defaulting to an empty string.
 */
#include "qlprintermaintenancemodelethernet.h"

QLPrinterMaintenanceModelEthernet::QLPrinterMaintenanceModelEthernet(QObject *parent)
    : QLMaintenanceListModel({
          {QStringLiteral("_printerName"), QString()},
          {QStringLiteral("_status"), QString()},
          {QStringLiteral("_ipAddress"), QString()},
      }, parent)
{
}
