// The controller's boot environment as the serial daemon uses it: the ship mark lives in
// the variable qlShip, read with fw_printenv and written with fw_setenv (found on PATH).
#pragma once

#include <QString>

class BootEnvironment
{
public:
    // The variable's value; a null string when it is not defined or the tool failed.
    static QString value(const QString &name);
    // Sets the variable; false (with the reason on standard error) when the tool failed.
    static bool setValue(const QString &name, const QString &value);
};
