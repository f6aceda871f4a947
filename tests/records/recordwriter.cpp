// Writes records into the station's database as fast as it can and prints the
// id of each one the store reported written; a test kills it mid-write.
#include "recordstore.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QUuid>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const RecordStore store;
    // Big enough that a write spans several pages of the database.
    const QString filler(6000, QLatin1Char('x'));
    for (int i = 0;; ++i) {
        const QString uid = QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QJsonObject record{
            {QStringLiteral("uid"), uid},
            {QStringLiteral("recordedAt"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
            {QStringLiteral("kind"), QStringLiteral("ship")},
            {QStringLiteral("printer"), QJsonObject{{QStringLiteral("serialNumber"), QStringLiteral("VKQM%1").arg(i)}}},
            {QStringLiteral("tests"), QJsonObject{{QStringLiteral("filler"), filler}}},
        };
        QString error;
        if (!store.saveLocal(record, &error)) {
            std::fprintf(stderr, "recordwriter: %s\n", qPrintable(error));
            return 1;
        }
        std::printf("written %s\n", qPrintable(uid));
        std::fflush(stdout);
    }
}
