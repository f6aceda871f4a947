// Start-up sequence of the QA station program.
#include "stationapp.h"

#include "keypadpolicy.h"
#include "labelscancheck.h"
#include "machineqa.h"
#include "operatorsession.h"
#include "qarecorder.h"
#include "qlprintertypes.h"
#include "qlshipenums.h"
#include "qlsupplytypes.h"
#include "runjournalfeed.h"
#include "scanlistener.h"
#include "serialcommunication.h"
#include "serialcommunicationenums.h"
#include "stationlanguage.h"
#include "svgtextimageprovider.h"
#include "logger.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QSettings>
#include <QtQml>

#include <cstdio>

#include <sys/resource.h>

// Sets process-wide state that later steps read. The organisation name, application name and INI
// default decide which file a default-constructed QSettings opens, so this must run before
// installStationLanguage reads the kept language.
void configureStationApplication(QGuiApplication &app, const QFont &font)
{
    QGuiApplication::setOrganizationName(QStringLiteral("Quenlar"));
    QGuiApplication::setApplicationName(QStringLiteral("QLMachineQA"));
    QGuiApplication::setApplicationVersion(QStringLiteral("3.0.5.5"));
    app.setWindowIcon(QIcon(QStringLiteral(":/Resources/Images/machineqa_logo.svg")));
    // The given font becomes the application's default for any text that names no other family.
    QGuiApplication::setFont(font);
    QSettings::setDefaultFormat(QSettings::IniFormat);

    // The first face is not in the resources; the addition fails quietly by design.
    QFontDatabase::addApplicationFont(QStringLiteral(":/Resources/Fonts/MardelQA.ttf"));
    // Each face registered here can afterwards be found by its family name; a failed addition only
    // returns -1, which is not checked.
    QFontDatabase::addApplicationFont(QStringLiteral(":/Resources/Fonts/_AirZepra-Regular.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/Resources/Fonts/_AirZepra-Bold.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/Resources/Fonts/DejaVuSans.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/Resources/Fonts/BarCode39.ttf"));
}

// Registers the C++ types under four QML module URIs, each at version 1.0, and must run before the
// engine loads any QML that imports them. QML can read the enums and properties of the uncreatable
// types but cannot create one; trying gives the message passed with it as an error.
void registerStationTypes()
{
    const char *uri = "qml.machineqa";
    qmlRegisterType<MachineQA>(uri, 1, 0, "MachineQA");
    qmlRegisterType<SerialCommunication>(uri, 1, 0, "SerialCommunicationClass");
    qmlRegisterUncreatableType<LinkConnection>(uri, 1, 0, "LinkConnection",
        QStringLiteral("LinkConnection belongs to its SerialCommunicationClass"));
    qmlRegisterUncreatableType<SerialCommunicationEnums>(uri, 1, 0, "SerialCommunicationEnums",
        QStringLiteral("SerialCommunicationEnums is used for Code Completion, No Instantiation"));
    qmlRegisterUncreatableType<QLShipEnums>(uri, 1, 0, "QLShipEnums",
        QStringLiteral("QLShipEnums is used for Code Completion, No Instantiation"));
    qmlRegisterUncreatableType<QLSupplyTypes>(uri, 1, 0, "MachineQAEnums",
        QStringLiteral("MachineQAEnums is used for Code Completion, No Instantiation"));
    qmlRegisterUncreatableType<QLPrinterTypes>(uri, 1, 0, "QLPrinterTypes",
        QStringLiteral("QLPrinterTypes is used for Code Completion, No Instantiation"));

    qmlRegisterType<QARecorder>("qml.qarecords", 1, 0, "QARecorder");
    qmlRegisterType<RunJournalFeed>("qml.qarecords", 1, 0, "RunJournalFeed");

    // Operators' badges and label scans from a bar-code reader.
    qmlRegisterType<ScanListener>("qml.operators", 1, 0, "ScanListener");
    qmlRegisterType<OperatorSession>("qml.operators", 1, 0, "OperatorSession");
    qmlRegisterType<LabelScanCheck>("qml.operators", 1, 0, "LabelScanCheck");

    // The on-screen keypad's mode, one per engine.
    qmlRegisterSingletonType<KeypadPolicy>("qml.keypad", 1, 0, "KeypadPolicy",
        [](QQmlEngine *, QJSEngine *) -> QObject * { return new KeypadPolicy; });
}

void registerStationImageProviders(QQmlEngine &engine)
{
    engine.addImageProvider(QStringLiteral("svgtext"), new SvgTextImageProvider);
}

StationLanguage *installStationLanguage(QQmlEngine &engine, QObject *parent)
{
    QStringList translated { QStringLiteral("es"), QStringLiteral("zh_CN") };
    // The pseudo-language of the layout tests is only found beside the build.
    if (qEnvironmentVariableIsSet("QL_TRANSLATIONS_DIR"))
        translated << QStringLiteral("pseudo");
    // Owned by parent, so it lives as long as the application in runStation.
    auto *language = new StationLanguage(QStringLiteral("qastation"), translated, parent);
    // Applied before the engine is set, so this first load does not retranslate anything; the QML
    // is loaded afterwards and gets its texts already translated.
    language->apply(language->startLanguage());
    language->setEngine(&engine);
    // Set before the root QML is loaded, so bindings to stationLanguage resolve when the objects
    // are created.
    engine.rootContext()->setContextProperty(QStringLiteral("stationLanguage"), language);
    return language;
}

static double processCpuMilliseconds()
{
    struct rusage usage;
    if (::getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    // User plus system time. Example: 1 s 200000 µs of user time and 0 s 300000 µs of system time
    // give 1000 + 500 = 1500.0 ms. Returns 0 when getrusage fails.
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

// For the start-up benchmark: report the first drawn frame on stdout and stop.
static void exitAfterFirstFrame(QQmlApplicationEngine &engine)
{
    const auto roots = engine.rootObjects();
    auto *window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
    // When the root failed to load there is no window and nothing is connected, so the run does
    // not stop after a frame.
    if (!window)
        return;
    // The lambda is queued to the window's thread, so printing and exit run on its event loop and
    // not in the thread that emits frameSwapped.
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [] {
        std::fputs("first-frame\n", stdout);
        // The CPU time spent so far, all threads: start-up without the tear-down at exit.
        std::printf("first-frame-cpu-ms %.1f\n", processCpuMilliseconds());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }, Qt::QueuedConnection);
}

int runStation(int argc, char *argv[], const QUrl &rootUrl)
{
    KeypadPolicy::selectInputMethod();
    // Qt reads this attribute only if it is set before QGuiApplication is constructed.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    QFont font(QStringLiteral("_Air Zepra"), 12);

    setupLogger();
    configureStationApplication(app, font);
    registerStationTypes();
    registerStationImageProviders(engine);
    installStationLanguage(engine, &app);
    // Modules under /usr/lib/ become importable. The path is added before load because imports are
    // resolved then.
    engine.addImportPath(QStringLiteral("/usr/lib/"));

    // Queued so the exit call runs inside app.exec(); QCoreApplication::exit does nothing while no
    // event loop is running.
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &app,
        [rootUrl](QObject *object, const QUrl &url) {
            // Only a failed root object counts; a null object for any other URL does not stop the
            // run.
            if (!object && url == rootUrl)
                QCoreApplication::exit(-1);
        },
        Qt::QueuedConnection);
    engine.load(rootUrl);
    // Connected after load, when the root window already exists.
    if (qEnvironmentVariableIsSet("QA_EXIT_AFTER_FIRST_FRAME"))
        exitAfterFirstFrame(engine);
    return app.exec();
}
