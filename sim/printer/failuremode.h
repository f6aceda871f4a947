// Failure modes of the simulated printer, chosen by name: "none", "status[=CODE]",
// "silent", "malformed", "nul", "drop", "slow[=MS]".
#pragma once

#include <QString>
#include <QStringList>

struct FailureMode
{
    enum Kind { None, Status, Silent, Malformed, Nul, Drop, Slow };

    Kind kind = None;
    QString statusCode;  // Status: the code the printer reports
    int delayMs = 0;     // Slow: how late each answer comes

    // Parses a name as given on the command line; false for an unknown name or argument.
    static bool parse(const QString &text, FailureMode *mode, QString *problem);
    static QStringList descriptions();
    QString name() const;
};
