// Starts the QA station on its desktop window (the workstation variant in the
// resources) instead of the embedded one; everything else is the station's start-up.
#include "stationapp.h"

#include <QUrl>

int main(int argc, char *argv[])
{
    // The desktop window takes its workstation branches only off the controller.
    if (!qEnvironmentVariableIsSet("QL_EMBEDDED"))
        qputenv("QL_EMBEDDED", "0");
    // A workstation has a keyboard: the on-screen keypad only when asked for.
    if (!qEnvironmentVariableIsSet("QL_KEYPAD"))
        qputenv("QL_KEYPAD", "off");
    return runStation(argc, argv, QUrl(QStringLiteral("qrc:/Qml/main.qml")));
}
