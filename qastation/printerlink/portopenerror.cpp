// Maps the serial port's open error to what the operator is told.
#include "portopenerror.h"

#include <QCoreApplication>

// Matching is a case-insensitive substring search of the port's own message, so it depends on the
// platform's wording. Any other text comes back unchanged.
QString describePortOpenError(const QString &portErrorText)
{
    if (portErrorText.contains(QLatin1String("Access"), Qt::CaseInsensitive))
        return portErrorText + QLatin1Char('\n')
            + QCoreApplication::translate("SerialCommunication", "Another application is using the device.");
    // Checked after the access case, so a text containing both phrases gets only the first hint.
    if (portErrorText.contains(QLatin1String("system cannot find"), Qt::CaseInsensitive))
        return portErrorText + QLatin1Char('\n')
            + QCoreApplication::translate("SerialCommunication", "Cannot find device, is it plugged in? \n(Ensure unit is unshipped, "
                                          "unplug/replug USB and reboot if this continues to happen)");
    return portErrorText;
}

// Uses the same translation context as the port hints above.
QString noPortChosenError()
{
    return QCoreApplication::translate("SerialCommunication", "No printer port is chosen.\nChoose the printer's port under Comm Port first, "
                          "then press Connect (plug the printer in if its port is not listed).");
}
