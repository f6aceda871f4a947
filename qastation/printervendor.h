// The printer maker's USB vendor identifier: how the station recognises the
// printer's own USB devices (serial port choice and the wrap-back check).
#pragma once

#include <QtGlobal>

constexpr quint16 printerVendorId = 0x3a5c;
