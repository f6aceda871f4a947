// Ship states of a unit, as sent in and decoded from the printer's SHIP message.
#pragma once
#include <QObject>

class QLShipEnums : public QObject
{
    Q_OBJECT
public:
    enum ShipStates {
        UNSHIPPED = 0,
        SHIPPED = 1,
        MILITARY_SHIPPED = 2,
    };
    Q_ENUM(ShipStates)
};
