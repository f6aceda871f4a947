// The C++ half of librariesqml.QLComponents; the controls themselves are QML files.
#include "qlqmlcommondefines.h"

#include <QQmlEngine>
#include <QQmlExtensionPlugin>

class QLComponentsPlugin : public QQmlExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QQmlExtensionInterface_iid)
public:
    void registerTypes(const char *uri) override
    {
        qmlRegisterSingletonType<QLQmlCommonDefines>(uri, 1, 0, "QLQmlCommonDefines",
            [](QQmlEngine *, QJSEngine *) -> QObject * { return new QLQmlCommonDefines; });
    }
};

#include "qlcomponentsplugin.moc"
