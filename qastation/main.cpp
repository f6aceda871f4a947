// Entry point of the QA station: loads the embedded window.
#include "stationapp.h"

#include <QUrl>

int main(int argc, char *argv[])
{
    return runStation(argc, argv, QUrl(QStringLiteral("qrc:/Qml/mainEmbedded.qml")));
}
