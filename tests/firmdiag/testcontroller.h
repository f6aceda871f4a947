// The controller on a device path of the test's choosing.
#pragma once

#include "firmdiagcontroller.h"

class TestController : public FIRMDiagController
{
    Q_OBJECT
public:
    explicit TestController(const QString &devicePath, QObject *parent = nullptr)
        : FIRMDiagController(devicePath, parent)
    {
    }

    // The private slots, reached the way the meta-object offers them.
    void feed(const QString &chunk)
    {
        QMetaObject::invokeMethod(this, "updateMessageOutput", Qt::DirectConnection, Q_ARG(QString, chunk));
    }
    void readNow() { QMetaObject::invokeMethod(this, "readReady", Qt::DirectConnection, Q_ARG(int, 0)); }
};
