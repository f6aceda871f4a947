// Message types of the printer protocol as QML sees them.
#pragma once
#include <QObject>

class SerialCommunicationEnums : public QObject
{
    Q_OBJECT
public:
    // SUPPLYFORMAT (24) has no enumerator here, although the protocol knows it;
    // the ribbon group is declared two heads at a time.
    enum SerialPortMessageTypes {
        CONFIG = 0,
        SERIALNUMBER = 1,
        MACID = 2,
        SOFTWAREVERSION = 3,
        FIRMWAREVERSION = 4,
        PRINTERMILEAGE = 5,
        STATUS = 6,
        HORIZONTALOFFSET = 7,
        HORIZONTALOFFSET2 = 8,
        BACKSTOP = 9,
        BACKSTOP2 = 10,
        GAPOFFSET = 11,
        GAPOFFSET2 = 12,
        BLACKMARKOFFSET = 13,
        BLACKMARKOFFSET2 = 14,
        NOTCHEDOFFSET = 15,
        NOTCHEDOFFSET2 = 16,
        HEATOFFSET = 17,
        HEATOFFSET2 = 18,
        SUPPLYINFORMATION = 19,
        SUPPLYMILEAGE = 20,
        SUPPLYPERCENTAGE = 21,
        SUPPLYCOLOR = 22,
        SUPPLYTYPE = 23,
        RIBBONMILEAGE = 25,
        RIBBON2MILEAGE = 29,
        RIBBONPERCENTAGE = 26,
        RIBBON2PERCENTAGE = 30,
        RIBBONCOLOR = 27,
        RIBBON2COLOR = 31,
        RIBBONSKU = 28,
        RIBBON2SKU = 32,
        CALIBRATE = 33,
        CALIBRATETACH = 34,
        RFIDTUNE = 35,
        SHIP = 36,
        CLEARERROR = 37,
        PRINTERRESET = 38,
        DATETIME = 39,
    };
    Q_ENUM(SerialPortMessageTypes)
};
