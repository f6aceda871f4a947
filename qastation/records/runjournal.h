// What the QA tests of this station run returned, collected as they happen so
// that a ship record can say which checks the unit went through.
#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class RunJournal
{
public:
    // The one journal of the process; the backends note into it, the recorder reads it.
    static RunJournal &instance();

    void noteUsbDriveTest(int drivesPassed);
    void noteWrapBackTest(bool passed);
    void noteSolenoid(int solenoidNumber, bool engaged);
    void noteCutterCycle();
    void noteCutterCover(bool open);
    void noteRibbonSensorCalibration();
    void noteSupplySensorCalibration();
    void noteSupplyCalibrationReset();
    void noteTestPage(const QString &file, int copies);
    void noteTrim(int copies);
    // A SET request of the printer link; only the ones that are tests are kept.
    void notePrinterSetting(const QString &name, const QString &value);

    void clear();
    QJsonObject toJson() const;

private:
    RunJournal();

    QDateTime m_since;
    QList<int> m_usbDriveTests;
    QList<bool> m_wrapBackTests;
    int m_solenoid1Engaged = 0;
    int m_solenoid2Engaged = 0;
    int m_cutterCycles = 0;
    QStringList m_cutterCoverStates;
    int m_ribbonSensorCalibrations = 0;
    int m_supplySensorCalibrations = 0;
    int m_supplyCalibrationResets = 0;
    int m_printerCalibrations = 0;
    int m_printerTachCalibrations = 0;
    int m_printerResets = 0;
    QStringList m_antennaTuning;
    QList<QPair<QString, int>> m_testPages;
    QList<int> m_trims;
};
