// Start-up of the QA station, split so tests can run it against another root file.
#pragma once

#include <QUrl>

class QFont;
class QGuiApplication;
class QQmlEngine;
class StationLanguage;

// Names, icon, application font, INI settings default and the application fonts.
void configureStationApplication(QGuiApplication &app, const QFont &font);

// The types of the QML module "qml.machineqa" 1.0.
void registerStationTypes();

// The image providers the QML relies on ("image://svgtext/" for the gauges).
void registerStationImageProviders(QQmlEngine &engine);

// The station's language, chosen and installed (see StationLanguage::startLanguage) and
// given to the engine's QML as `stationLanguage`, so its texts follow a change.
StationLanguage *installStationLanguage(QQmlEngine &engine, QObject *parent);

// The whole start-up: builds the application and engine, loads rootUrl and runs
// the event loop. Returns -1 when the root object cannot be created.
int runStation(int argc, char *argv[], const QUrl &rootUrl);
