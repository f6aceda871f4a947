// Start-up of the firmdiag program, shared by main() and the start-up test.
#pragma once

#include <QUrl>

// Registers the QML module "qml.firmwarediag" 1.0: the controller and the screen's types.
void registerFirmDiagTypes();
// The screen's types alone (log model, log saver), for tests that put their own controller in the module.
void registerFirmDiagScreenTypes();

// Builds the application, loads rootUrl and runs the event loop; -1 when the root fails.
int runFirmDiag(int argc, char *argv[], const QUrl &rootUrl);
