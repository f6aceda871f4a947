/*
 * Hands QLMaintenanceListModel five keyed fields with typed defaults: empty serial number, name
 * and progress text, a false offline flag and a 0.0 progress value.
 */
#include "qlprintermaintenancemodelprinters.h"

QLPrinterMaintenanceModelPrinters::QLPrinterMaintenanceModelPrinters(QObject *parent)
    : QLMaintenanceListModel({
          {QStringLiteral("_serialNumber"), QString()},
          {QStringLiteral("_printerName"), QString()},
          {QStringLiteral("_isOffline"), false},
          {QStringLiteral("_progressValue"), 0.0},
          {QStringLiteral("_progressText"), QString()},
      }, parent)
{
}
