// Entry point of firmdiag, the firmware diagnostics program.
#include "firmdiagapp.h"

int main(int argc, char *argv[])
{
    return runFirmDiag(argc, argv, QUrl(QStringLiteral("qrc:/main.qml")));
}
