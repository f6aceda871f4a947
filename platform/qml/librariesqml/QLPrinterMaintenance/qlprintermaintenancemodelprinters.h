// The printers the workstation reaches, with their update progress: bound to the
// maintenance object's availablePrintersUpdateInfo.
#pragma once

#include "qlmaintenancelistmodel.h"

class QLPrinterMaintenanceModelPrinters : public QLMaintenanceListModel
{
    Q_OBJECT
public:
    explicit QLPrinterMaintenanceModelPrinters(QObject *parent = nullptr);
};
