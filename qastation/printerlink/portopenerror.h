// The operator's text for a USB serial port that would not open.
#pragma once

#include <QString>

// The port's own error text, with a hint appended for the two causes an operator can fix.
QString describePortOpenError(const QString &portErrorText);
