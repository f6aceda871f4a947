// The message-type table of the printer protocol: numbers, wire names and what a
// request of each kind may carry.
#pragma once

#include <QString>

namespace PrinterMessages {

constexpr int messageTypeCount = 40;

// The upper-case wire name of a message type, or a null string outside 0 to 39.
QString name(int messageType);
// The message type of a wire name (exact, case-sensitive match), or -1.
int number(const QString &name);
bool canGet(int messageType);
bool canSet(int messageType);

} // namespace PrinterMessages
