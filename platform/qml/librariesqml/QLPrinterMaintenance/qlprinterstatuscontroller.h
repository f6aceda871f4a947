// Sends raw commands to a printer through its driver. The stand-in records them
// (QLMaintenanceCallLog); nothing reaches a printer.
#pragma once

#include <QObject>

class QLPrinterStatusController : public QObject
{
    Q_OBJECT
public:
    explicit QLPrinterStatusController(QObject *parent = nullptr);

    // False when there is no printer to send to (an empty name).
    Q_INVOKABLE bool sendCommandToPrinter(const QString &command, const QString &printerName);
};
