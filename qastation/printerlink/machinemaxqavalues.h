// The QA data block as a record: the 17 printer values that "QLMachineQA" serves,
// in block order. Readers of the block stream it in with operator>>.
#pragma once

#include <QDataStream>
#include <QMetaType>
#include <QObject>
#include <QString>

// A plain value type whose 17 string members are also gadget properties. The stream operators walk
// those properties by index, so the Q_PROPERTY order here is the streamed block order, and adding
// or moving a property changes that layout.
class MachineMAXQAValues
{
    // Gives the class a static meta-object without deriving from QObject, which operator<< and
    // operator>> read property by property.
    Q_GADGET
    Q_PROPERTY(QString serialNumber MEMBER serialNumber)
    Q_PROPERTY(QString softwareVersion MEMBER softwareVersion)
    Q_PROPERTY(QString firmwareVersion MEMBER firmwareVersion)
    Q_PROPERTY(QString macAddress MEMBER macAddress)
    Q_PROPERTY(QString printerMileage MEMBER printerMileage)
    Q_PROPERTY(QString horizontalOffset MEMBER horizontalOffset)
    Q_PROPERTY(QString horizontalOffset2 MEMBER horizontalOffset2)
    Q_PROPERTY(QString backstop MEMBER backstop)
    Q_PROPERTY(QString backstop2 MEMBER backstop2)
    Q_PROPERTY(QString blackMarkOffset MEMBER blackMarkOffset)
    Q_PROPERTY(QString blackMarkOffset2 MEMBER blackMarkOffset2)
    Q_PROPERTY(QString notchedOffset MEMBER notchedOffset)
    Q_PROPERTY(QString notchedOffset2 MEMBER notchedOffset2)
    Q_PROPERTY(QString gapOffset MEMBER gapOffset)
    Q_PROPERTY(QString gapOffset2 MEMBER gapOffset2)
    Q_PROPERTY(QString heatOffset MEMBER heatOffset)
    Q_PROPERTY(QString heatOffset2 MEMBER heatOffset2)

public:
    // Each member starts as a null QString; operator>> keeps a null value and an empty value apart
    // when it reads a block.
    QString serialNumber;
    QString softwareVersion;
    QString firmwareVersion;
    QString macAddress;
    QString printerMileage;
    QString horizontalOffset;
    QString horizontalOffset2;
    QString backstop;
    QString backstop2;
    QString blackMarkOffset;
    QString blackMarkOffset2;
    QString notchedOffset;
    QString notchedOffset2;
    QString gapOffset;
    QString gapOffset2;
    QString heatOffset;
    QString heatOffset2;
};

// Writes every property as a QString in property order; operator>> expects the same count and
// order back.
QDataStream &operator<<(QDataStream &out, const MachineMAXQAValues &values);
QDataStream &operator>>(QDataStream &in, MachineMAXQAValues &values);

// Lets the record be held in a QVariant.
Q_DECLARE_METATYPE(MachineMAXQAValues)
