// The station's start-up run against a root file named on the command line.
#include "stationapp.h"

#include <QUrl>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: stationprobe ROOT.qml\n");
        return 2;
    }
    return runStation(argc, argv, QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
}
