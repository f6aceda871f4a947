// Streaming of the QA data record: the properties one after another, in declaration order.
#include "machinemaxqavalues.h"

#include <QMetaProperty>

QDataStream &operator<<(QDataStream &out, const MachineMAXQAValues &values)
{
    const QMetaObject &meta = MachineMAXQAValues::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        out << meta.property(i).readOnGadget(&values).toString();
    return out;
}

QDataStream &operator>>(QDataStream &in, MachineMAXQAValues &values)
{
    const QMetaObject &meta = MachineMAXQAValues::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        QString value;
        in >> value;
        meta.property(i).writeOnGadget(&values, value);
    }
    return in;
}
