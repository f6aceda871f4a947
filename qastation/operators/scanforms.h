// What a scan can be: an operator's badge, a printer's serial number (from the unit's
// label), or neither. Both the operators file and the scans are judged by these rules.
#pragma once

#include <QString>

namespace ScanForms {

// Scans shorter than this are never told apart from typing.
constexpr int minimumLength = 4;
// Longer bursts are not read at all: no badge or label is this long.
constexpr int maximumLength = 64;
constexpr int badgeMaximumLength = 32;
// As the header's serial-number field takes it.
constexpr int serialNumberMaximumLength = 20;

enum class Kind { Badge, SerialNumber, Other };

// A known printer-type prefix (VKQM, VKZM, VKMM, any case) and digits.
bool isSerialNumber(const QString &text);
// Letters and digits, 4 to 32, and not of a serial number's form (of any length).
bool isBadge(const QString &text);
Kind kindOf(const QString &text);

// For messages: control characters shown as "?", cut after 24 characters.
QString shown(const QString &text);

} // namespace ScanForms
