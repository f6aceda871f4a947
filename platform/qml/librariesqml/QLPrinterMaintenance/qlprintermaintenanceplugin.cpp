// librariesqml.QLPrinterMaintenance 1.0: the desktop window's maintenance types.
#include "qlprintermaintenanceclass.h"
#include "qlprintermaintenancemodelethernet.h"
#include "qlprintermaintenancemodelprinters.h"
#include "qlprinterstatuscontroller.h"

#include <QQmlEngine>
#include <QQmlExtensionPlugin>

class QLPrinterMaintenancePlugin : public QQmlExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QQmlExtensionInterface_iid)
public:
    // The QML engine calls this when the module is imported; it registers four creatable types
    // under the given uri at version 1.0.
    void registerTypes(const char *uri) override
    {
        // The QML names match the C++ class names, so renaming one breaks any QML that uses the
        // old name.
        qmlRegisterType<QLPrinterMaintenanceClass>(uri, 1, 0, "QLPrinterMaintenanceClass");
        qmlRegisterType<QLPrinterStatusController>(uri, 1, 0, "QLPrinterStatusController");
        qmlRegisterType<QLPrinterMaintenanceModelPrinters>(uri, 1, 0, "QLPrinterMaintenanceModelPrinters");
        qmlRegisterType<QLPrinterMaintenanceModelEthernet>(uri, 1, 0, "QLPrinterMaintenanceModelEthernet");
    }
};

#include "qlprintermaintenanceplugin.moc"
