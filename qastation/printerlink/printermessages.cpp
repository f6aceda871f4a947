// The message-type table and its process-wide name map.
#include "printermessages.h"

#include <QHash>

namespace {

// Entry i is the wire name of message type i, so the order of this array is the numbering itself.
// Its 40 entries fill messageTypeCount exactly.
const char *const messageNames[PrinterMessages::messageTypeCount] = {
    "CONFIG", "SERIALNUMBER", "MACID", "SOFTWAREVERSION", "FIRMWAREVERSION",
    "PRINTERMILEAGE", "STATUS", "HORIZONTALOFFSET", "HORIZONTALOFFSET2", "BACKSTOP",
    "BACKSTOP2", "GAPOFFSET", "GAPOFFSET2", "BLACKMARKOFFSET", "BLACKMARKOFFSET2",
    "NOTCHEDOFFSET", "NOTCHEDOFFSET2", "HEATOFFSET", "HEATOFFSET2", "SUPPLYINFORMATION",
    "SUPPLYMILEAGE", "SUPPLYPERCENTAGE", "SUPPLYCOLOR", "SUPPLYTYPE", "SUPPLYFORMAT",
    "RIBBONMILEAGE", "RIBBONPERCENTAGE", "RIBBONCOLOR", "RIBBONSKU", "RIBBON2MILEAGE",
    "RIBBON2PERCENTAGE", "RIBBON2COLOR", "RIBBON2SKU", "CALIBRATE", "CALIBRATETACH",
    "RFIDTUNE", "SHIP", "CLEARERROR", "PRINTERRESET", "DATETIME",
};

// QHash::insert replaces, so a name listed twice would map to its later index.
QHash<QString, int> buildNameMap()
{
    QHash<QString, int> map;
    for (int i = 0; i < PrinterMessages::messageTypeCount; ++i)
        map.insert(QString::fromLatin1(messageNames[i]), i);
    return map;
}

// Built at load time, before any request or reply.
const QHash<QString, int> nameMap = buildNameMap();

} // namespace

namespace PrinterMessages {

QString name(int messageType)
{
    // Keeps a negative or too-large type from indexing past the array.
    if (messageType < 0 || messageType >= messageTypeCount)
        return QString();
    return QString::fromLatin1(messageNames[messageType]);
}

int number(const QString &name)
{
    // Unknown names, including other letter cases of a known one, give -1.
    return nameMap.value(name, -1);
}

bool canGet(int messageType)
{
    // Types 0 to 32 plus 36. For example, 19 (SUPPLYINFORMATION) may be asked for, but 33
    // (CALIBRATE) may not.
    return (messageType >= 0 && messageType <= 32) || messageType == 36;
}

bool canSet(int messageType)
{
    // For example, 1 (SERIALNUMBER) and 36 (SHIP) may be written, but 3 (SOFTWAREVERSION) and 6
    // (STATUS) may not.
    return messageType == 1 || messageType == 2 || (messageType >= 7 && messageType <= 18)
        || (messageType >= 33 && messageType <= 39);
}

} // namespace PrinterMessages
