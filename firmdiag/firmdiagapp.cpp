// Start-up sequence of the firmware diagnostics program.
#include "firmdiagapp.h"

#include "firmdiagcontroller.h"
#include "firmdiagkeypad.h"
#include "firmdiaglogmodel.h"
#include "firmdiaglogsaver.h"
#include "firmdiaglanguage.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml>

namespace {

const char uiFontFamily[] = "_Air Zepra";

// The faces are installed on the controller. A development build runs from build/bin
// with the faces made beside it in build/fonts; use those only when the system lacks them.
void addDevelopmentFont()
{
    // Installed faces win, and the files are not added a second time.
    if (QFontDatabase().families().contains(QLatin1String(uiFontFamily)))
        return;
    for (const char *face : { "_AirZepra-Regular.ttf", "_AirZepra-Bold.ttf" }) {
        // Relative to the executable's directory: from build/bin this is build/fonts/<face>. A
        // missing file is skipped.
        const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/../fonts/") + QLatin1String(face);
        if (QFile::exists(file))
            QFontDatabase::addApplicationFont(file);
    }
}

} // namespace

void registerFirmDiagScreenTypes()
{
    qmlRegisterType<FIRMDiagLogModel>("qml.firmwarediag", 1, 0, "FIRMDiagLogModel");
    qmlRegisterType<FIRMDiagLogSaver>("qml.firmwarediag", 1, 0, "FIRMDiagLogSaver");
    // QML can only reach a tally through the controller's property; creating one there fails with
    // this message.
    qmlRegisterUncreatableType<TuneReadTally>("qml.firmwarediag", 1, 0, "TuneReadTally",
                                              QStringLiteral("the controller's tuneReads"));
    // The engine calls this factory once and owns the keypad it returns.
    qmlRegisterSingletonType<FIRMDiagKeypad>("qml.firmwarediag", 1, 0, "FIRMDiagKeypad",
        [](QQmlEngine *, QJSEngine *) -> QObject * { return new FIRMDiagKeypad; });
}

void registerFirmDiagTypes()
{
    qmlRegisterType<FIRMDiagController>("qml.firmwarediag", 1, 0, "FIRMDiagController");
    registerFirmDiagScreenTypes();
}

int runFirmDiag(int argc, char *argv[], const QUrl &rootUrl)
{
    FIRMDiagKeypad::selectInputMethod();
    // Set before the application object is built, since Qt reads this attribute only at
    // construction.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    // Needs the application object for applicationDirPath, so it follows app.
    addDevelopmentFont();
    QFont font(QString::fromLatin1(uiFontFamily), 14);

    QGuiApplication::setOrganizationName(QStringLiteral("Quenlar"));
    QGuiApplication::setApplicationName(QStringLiteral("DaduvozoRuderevivir"));
    QGuiApplication::setApplicationVersion(QStringLiteral("3.0.5.5"));
    QGuiApplication::setFont(font);

    installFirmDiagLanguage();
    // Registered before load, so the root QML can import qml.firmwarediag.
    registerFirmDiagTypes();
    engine.addImportPath(QStringLiteral("/usr/lib/"));

    // Only a failed load of the root ends the program. Queued, so exit(-1) runs inside app.exec(),
    // which then returns -1.
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &app,
        [rootUrl](QObject *object, const QUrl &url) {
            if (!object && url == rootUrl)
                QCoreApplication::exit(-1);
        },
        Qt::QueuedConnection);
    engine.load(rootUrl);
    return app.exec();
}
