/*
 * Compares a scanned label serial number with the serialNumber property of a linked printer
 * object, read through Qt's property system so any QObject with that property can serve. check()
 * validates and upper-cases a scan, stores it through setScanned() and returns an outcome map.
 * matches, warning and recordValue are all computed from the stored scan and the printer's current
 * number. Each path that changes either side ends in emitDerived(), which compares against cached
 * values so matchesChanged and warningChanged fire only on a real change.
 */
#include "labelscancheck.h"

#include "scanforms.h"

#include <QDebug>
#include <QMetaMethod>
#include <QVariantMap>

LabelScanCheck::LabelScanCheck(QObject *parent)
    : QObject(parent)
{
}

void LabelScanCheck::setLink(QObject *link)
{
    if (m_link == link)
        return;
    // Drops every connection from the old link to this object, including the notify connection
    // made below, so a replaced link stops driving this check.
    if (m_link)
        disconnect(m_link, nullptr, this, nullptr);
    m_link = link;
    if (m_link) {
        const QMetaObject *meta = m_link->metaObject();
        const int property = meta->indexOfProperty("serialNumber");
        // The notify signal is found by name because the link is a plain QObject; without one,
        // printer number changes never reach printerSerialNumberChanged().
        if (property >= 0 && meta->property(property).hasNotifySignal()) {
            connect(m_link, meta->property(property).notifySignal(), this,
                    metaObject()->method(metaObject()->indexOfMethod("printerSerialNumberChanged()")));
        }
    }
    // Baseline for telling another unit from a SET in printerSerialNumberChanged().
    m_lastPrinterSerialNumber = printerSerialNumber();
    emit linkChanged();
    emitDerived();
}

QString LabelScanCheck::printerSerialNumber() const
{
    return m_link ? m_link->property("serialNumber").toString() : QString();
}

bool LabelScanCheck::isConnected() const
{
    const QVariant connected = m_link ? m_link->property("isConnected") : QVariant();
    // A link without an isConnected property counts as connected whenever it is set.
    return connected.isValid() ? connected.toBool() : m_link != nullptr;
}

bool LabelScanCheck::matches() const
{
    // An empty scan never matches, even against a printer with no number; case is ignored, so
    // abc12 matches ABC12.
    return !m_scanned.isEmpty() && m_scanned.compare(printerSerialNumber(), Qt::CaseInsensitive) == 0;
}

QString LabelScanCheck::warning() const
{
    if (m_scanned.isEmpty() || matches())
        return QString();
    const QString printer = printerSerialNumber();
    if (printer.isEmpty())
        return tr("The label reads %1; the printer has no serial number yet.").arg(m_scanned);
    return tr("The label reads %1, but this printer's serial number is %2.")
        .arg(m_scanned, ScanForms::shown(printer));
}

QVariant LabelScanCheck::recordValue() const
{
    if (m_scanned.isEmpty())
        return QVariant::fromValue(nullptr);
    return QVariantMap{{QStringLiteral("serialNumber"), m_scanned}, {QStringLiteral("matches"), matches()}};
}

QVariantMap LabelScanCheck::check(const QString &serialNumber)
{
    // Upper-cased first, so the stored scan, the log line and the returned serialNumber share one
    // spelling.
    const QString scanned = serialNumber.toUpper();
    auto result = [&](const char *outcome, const QString &message) {
        qDebug().noquote() << QStringLiteral("Label scan %1: %2").arg(ScanForms::shown(scanned), QLatin1String(outcome));
        return QVariantMap{{QStringLiteral("outcome"), QLatin1String(outcome)},
                           {QStringLiteral("serialNumber"), scanned},
                           {QStringLiteral("message"), message}};
    };
    // Refused before the stored scan is touched, so a non-serial scan leaves the last label check
    // in place.
    if (!ScanForms::isSerialNumber(scanned))
        return result("other", tr("%1 is not a serial number.").arg(ScanForms::shown(serialNumber)));
    if (!isConnected())
        return result("notConnected", tr("Label %1 not checked: no printer is connected.").arg(scanned));
    // Stored before the outcome is picked, so fill, match and mismatch all keep it as the unit's
    // last scan.
    setScanned(scanned);
    if (printerSerialNumber().isEmpty())
        return result("fill", tr("Label %1: the printer has no serial number yet. "
                                 "Press SET to give it this one.").arg(scanned));
    if (matches())
        return result("match", tr("Label %1 matches this printer.").arg(scanned));
    return result("mismatch", warning());
}

void LabelScanCheck::clear()
{
    setScanned(QString());
}

void LabelScanCheck::setScanned(const QString &serialNumber)
{
    // Taken before assigning so scannedSerialNumberChanged fires only for a new number.
    const bool changes = m_scanned != serialNumber;
    m_scanned = serialNumber;
    if (changes)
        emit scannedSerialNumberChanged();
    // A scan of the same number again is news for the record too: emitted anyway.
    emit recordValueChanged();
    emitDerived();
}

void LabelScanCheck::printerSerialNumberChanged()
{
    const QString now = printerSerialNumber();
    // The unit the label matched has gone and another is on the bench: the scan was of
    // that one. A SET of the scanned number, or a mismatch, keeps the scan.
    if (!m_scanned.isEmpty() && !now.isEmpty()
        && m_lastPrinterSerialNumber.compare(m_scanned, Qt::CaseInsensitive) == 0
        && now.compare(m_scanned, Qt::CaseInsensitive) != 0) {
        // Example: scan ABC1, last printer ABC1, now ABC2 clears the scan; last printer empty and
        // now ABC1 (a SET) fails the test and keeps it. The baseline moves first so later changes
        // compare against the new unit.
        m_lastPrinterSerialNumber = now;
        clear();
        return;
    }
    // An empty number keeps the last one, so a unit unplugged and then replaced still reads as a
    // change from the matched unit.
    if (!now.isEmpty())
        m_lastPrinterSerialNumber = now;
    emit recordValueChanged();
    emitDerived();
}

void LabelScanCheck::emitDerived()
{
    // Derived values are computed, not stored, so the cached last values stand in for the previous
    // state.
    const bool nowMatches = matches();
    if (nowMatches != m_lastMatches) {
        m_lastMatches = nowMatches;
        emit matchesChanged();
    }
    const QString nowWarning = warning();
    if (nowWarning != m_lastWarning) {
        m_lastWarning = nowWarning;
        emit warningChanged();
    }
}
