// The operator's text for a USB serial port that would not open.
#pragma once

#include <QString>

// The port's own error text, with a hint appended for the two causes an operator can fix.
QString describePortOpenError(const QString &portErrorText);

// What the operator is told when Connect finds no port to open: none was chosen and no
// printer port was found, so the port would fail with a bare "No such file or directory".
QString noPortChosenError();
