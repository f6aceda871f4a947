// The wired network state the printers report: bound to the maintenance object's
// availablePrintersEthernetInfo.
#pragma once

#include "qlmaintenancelistmodel.h"

class QLPrinterMaintenanceModelEthernet : public QLMaintenanceListModel
{
    Q_OBJECT
public:
    explicit QLPrinterMaintenanceModelEthernet(QObject *parent = nullptr);
};
