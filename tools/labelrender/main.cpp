// labelrender NAME OUT.png [--timeout MS]
// Draws qrc:/Qml/PrintTemplates/NAME.qml at its real size in dots (one pixel per dot)
// with the values of the printer behind "QASerialDaemon" in $TMPDIR, and saves a PNG.
#include "labelrenderjob.h"
#include "stationapp.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // configureStationApplication and registerStationTypes run before any QML is loaded, since the
    // templates use what they set up.
    configureStationApplication(app, QFont(QStringLiteral("_Air Zepra"), 12));
    registerStationTypes();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Renders a print template of the QA station to a PNG, one pixel per printer dot,\n"
        "with the values of the printer behind the local socket \"QASerialDaemon\"."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("name"),
                                 QStringLiteral("Template file name without .qml, e.g. PrintTemplate."));
    parser.addPositionalArgument(QStringLiteral("output"), QStringLiteral("PNG file to write."));
    QCommandLineOption timeoutOption(QStringLiteral("timeout"),
                                     QStringLiteral("Milliseconds to wait for the printer's values (default 10000)."),
                                     QStringLiteral("ms"), QStringLiteral("10000"));
    parser.addOption(timeoutOption);
    // process handles --help itself and ends the program; with wrong options it exits with an
    // error.
    parser.process(app);

    const QStringList arguments = parser.positionalArguments();
    // showHelp prints the usage and exits with code 2.
    if (arguments.size() != 2)
        parser.showHelp(2);

    const QString name = arguments.at(0);
    const QDir templates(QStringLiteral(":/Qml/PrintTemplates"));
    // A name with a slash is refused, so only files directly in the templates resource folder are
    // drawn; the error lists their base names.
    if (name.contains(QLatin1Char('/')) || !templates.exists(name + QStringLiteral(".qml"))) {
        QTextStream err(stderr);
        err << "labelrender: no template named \"" << name << "\"; the templates are:";
        for (const QString &file : templates.entryList({ QStringLiteral("*.qml") }))
            err << ' ' << QFileInfo(file).completeBaseName();
        err << Qt::endl;
        return 2;
    }

    // The output path is made absolute against the current directory here; a non-numeric timeout
    // becomes 0 through toInt.
    LabelRenderJob job(name, QFileInfo(arguments.at(1)).absoluteFilePath(),
                       parser.value(timeoutOption).toInt());
    QQmlApplicationEngine engine;
    // The QML reaches the job through the context property labelRenderJob.
    engine.rootContext()->setContextProperty(QStringLiteral("labelRenderJob"), &job);
    engine.load(QUrl(QStringLiteral("qrc:/labelrender/LabelRender.qml")));
    // No root object means LabelRender.qml failed to load; the engine has already reported why.
    if (engine.rootObjects().isEmpty())
        return 1;
    // The loop runs until the QML calls finish, and the exit code given there becomes the return
    // value here.
    return app.exec();
}
