// Streaming of the QA data record: its properties one after another, in declaration order,
// which is the block order of the settings table (a test holds the two together).
#include "machinemaxqavalues.h"

#include <QMetaProperty>

QDataStream &operator<<(QDataStream &out, const MachineMAXQAValues &values)
{
    const QMetaObject &meta = MachineMAXQAValues::staticMetaObject;
    for (int i = 0; i < meta.propertyCount(); ++i)
        out << meta.property(i).readOnGadget(&values).toString();
    return out;
}

QDataStream &operator>>(QDataStream &in, MachineMAXQAValues &values)
{
    const QMetaObject &meta = MachineMAXQAValues::staticMetaObject;
    for (int i = 0; i < meta.propertyCount(); ++i) {
        QString value;
        in >> value;
        const QMetaProperty field = meta.property(i);
        // A member property is written only when the value compares unequal, and QString
        // compares null equal to empty; the block tells the two apart, so a field holding
        // the other one is first given a value that differs from both.
        if (value.isEmpty() && field.readOnGadget(&values).toString().isNull() != value.isNull())
            field.writeOnGadget(&values, QStringLiteral("-"));
        field.writeOnGadget(&values, value);
    }
    return in;
}
