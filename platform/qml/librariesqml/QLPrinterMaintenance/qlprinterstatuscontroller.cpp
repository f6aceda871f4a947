/*
 * Logs each command request, then reports only whether a printer name was given; nothing is sent
 * anywhere.
 */
#include "qlprinterstatuscontroller.h"

#include "qlmaintenancecalllog.h"

#include <QDebug>

QLPrinterStatusController::QLPrinterStatusController(QObject *parent)
    : QObject(parent)
{
}

bool QLPrinterStatusController::sendCommandToPrinter(const QString &command, const QString &printerName)
{
    // The call is recorded before the check, so calls with an empty name still appear in the log.
    QLMaintenanceCallLog::record(QStringLiteral("sendCommandToPrinter"), {command, printerName});
    if (printerName.isEmpty()) {
        qDebug().noquote() << "QLPrinterMaintenance: no printer for the command" << command;
        return false;
    }
    return true;
}
