// Supply (label stock) types; the numbers are the ones the printer and the
// test-page post-processing use.
#pragma once
#include <QObject>

class QLSupplyTypes : public QObject
{
    Q_OBJECT
public:
    enum SupplyTypes {
        SIT_CONTINUOUS = 1,
        SIT_DIE_CUT = 2,
        SIT_BLACK_MARK = 3,
        SIT_NOTCHED = 4,
    };
    Q_ENUM(SupplyTypes)
};
