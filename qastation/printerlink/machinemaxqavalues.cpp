// Streaming of the QA data record: the 17 values one after another, in block order.
#include "machinemaxqavalues.h"

namespace {

using Field = QString MachineMAXQAValues::*;
const Field blockOrder[] = {
    &MachineMAXQAValues::serialNumber, &MachineMAXQAValues::softwareVersion,
    &MachineMAXQAValues::firmwareVersion, &MachineMAXQAValues::macAddress,
    &MachineMAXQAValues::printerMileage, &MachineMAXQAValues::horizontalOffset,
    &MachineMAXQAValues::horizontalOffset2, &MachineMAXQAValues::backstop,
    &MachineMAXQAValues::backstop2, &MachineMAXQAValues::blackMarkOffset,
    &MachineMAXQAValues::blackMarkOffset2, &MachineMAXQAValues::notchedOffset,
    &MachineMAXQAValues::notchedOffset2, &MachineMAXQAValues::gapOffset,
    &MachineMAXQAValues::gapOffset2, &MachineMAXQAValues::heatOffset,
    &MachineMAXQAValues::heatOffset2,
};

} // namespace

QDataStream &operator<<(QDataStream &out, const MachineMAXQAValues &values)
{
    for (Field field : blockOrder)
        out << values.*field;
    return out;
}

QDataStream &operator>>(QDataStream &in, MachineMAXQAValues &values)
{
    for (Field field : blockOrder)
        in >> values.*field;
    return in;
}
