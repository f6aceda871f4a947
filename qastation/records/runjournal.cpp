// The run journal. Everything runs on the GUI thread, so it needs no lock.
#include "runjournal.h"

#include <QJsonArray>

RunJournal &RunJournal::instance()
{
    // A function-local static is built on first use, so m_since is the time of the first call that
    // reaches the journal.
    static RunJournal journal;
    return journal;
}

RunJournal::RunJournal()
    : m_since(QDateTime::currentDateTimeUtc())
{
}

void RunJournal::noteUsbDriveTest(int drivesPassed)
{
    // Each test appends its own entry, so repeated runs are kept in the order they happened.
    m_usbDriveTests.append(drivesPassed);
}

void RunJournal::noteWrapBackTest(bool passed)
{
    m_wrapBackTests.append(passed);
}

void RunJournal::noteSolenoid(int solenoidNumber, bool engaged)
{
    // Releasing a solenoid is not counted; only engagements are.
    if (!engaged)
        return;
    // Any number but 1 drives the second pair, as MachineQA does.
    if (solenoidNumber == 1)
        ++m_solenoid1Engaged;
    else
        ++m_solenoid2Engaged;
}

void RunJournal::noteCutterCycle()
{
    ++m_cutterCycles;
}

void RunJournal::noteCutterCover(bool open)
{
    const QString state = open ? QStringLiteral("open") : QStringLiteral("closed");
    // Each state is listed once, in the order it was first seen: open, closed, open gives ["open",
    // "closed"].
    if (!m_cutterCoverStates.contains(state))
        m_cutterCoverStates.append(state);
}

void RunJournal::noteRibbonSensorCalibration()
{
    ++m_ribbonSensorCalibrations;
}

void RunJournal::noteSupplySensorCalibration()
{
    ++m_supplySensorCalibrations;
}

void RunJournal::noteSupplyCalibrationReset()
{
    ++m_supplyCalibrationResets;
}

void RunJournal::noteTestPage(const QString &file, int copies)
{
    // Every test page stays a separate entry, even if the same file is printed twice.
    m_testPages.append(qMakePair(file, copies));
}

void RunJournal::noteTrim(int copies)
{
    m_trims.append(copies);
}

void RunJournal::notePrinterSetting(const QString &name, const QString &value)
{
    // Any other setting name is ignored.
    if (name == QLatin1String("CALIBRATE"))
        ++m_printerCalibrations;
    else if (name == QLatin1String("CALIBRATETACH"))
        ++m_printerTachCalibrations;
    else if (name == QLatin1String("PRINTERRESET"))
        ++m_printerResets;
    else if (name == QLatin1String("RFIDTUNE"))
        m_antennaTuning.append(value == QLatin1String("1") ? QStringLiteral("on")
                               : value == QLatin1String("0") ? QStringLiteral("off")
                                                             : value);
}

void RunJournal::clear()
{
    *this = RunJournal();
}

QJsonObject RunJournal::toJson() const
{
    QJsonArray usbDriveTests;
    for (int drives : m_usbDriveTests)
        usbDriveTests.append(drives);
    QJsonArray wrapBackTests;
    for (bool passed : m_wrapBackTests)
        wrapBackTests.append(passed);
    QJsonArray testPages;
    for (const auto &page : m_testPages)
        testPages.append(QJsonObject{{QStringLiteral("file"), page.first}, {QStringLiteral("copies"), page.second}});
    QJsonArray trims;
    for (int copies : m_trims)
        trims.append(copies);

    // m_since is an ISO time with milliseconds in UTC. The lists keep the order in which they were
    // noted, and the counts go out as plain numbers.
    return QJsonObject{
        {QStringLiteral("since"), m_since.toString(Qt::ISODateWithMs)},
        {QStringLiteral("usbDriveTests"), usbDriveTests},
        {QStringLiteral("wrapBackTests"), wrapBackTests},
        {QStringLiteral("solenoid1Engaged"), m_solenoid1Engaged},
        {QStringLiteral("solenoid2Engaged"), m_solenoid2Engaged},
        {QStringLiteral("cutterCycles"), m_cutterCycles},
        {QStringLiteral("cutterCoverStates"), QJsonArray::fromStringList(m_cutterCoverStates)},
        {QStringLiteral("ribbonSensorCalibrations"), m_ribbonSensorCalibrations},
        {QStringLiteral("supplySensorCalibrations"), m_supplySensorCalibrations},
        {QStringLiteral("supplyCalibrationResets"), m_supplyCalibrationResets},
        {QStringLiteral("printerCalibrations"), m_printerCalibrations},
        {QStringLiteral("printerTachCalibrations"), m_printerTachCalibrations},
        {QStringLiteral("printerResets"), m_printerResets},
        {QStringLiteral("antennaTuning"), QJsonArray::fromStringList(m_antennaTuning)},
        {QStringLiteral("testPages"), testPages},
        {QStringLiteral("trims"), trims},
    };
}
