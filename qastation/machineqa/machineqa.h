// The QA backend: every QA action that does not go through the printer link
// (test pages, solenoids, cutter and cover, calibrations, USB checks).
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

class QLIPC;

class MachineQA : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString latestSoftwareVersion MEMBER m_latestSoftwareVersion NOTIFY latestVersionNumberUpdated)
    Q_PROPERTY(bool cutterCover MEMBER m_cutterCover NOTIFY cutterCoverChanged)
    // Whether the printer can take a print job; the window binds it to the printer link.
    // While false, print jobs (test pages, trims) are refused and `error` says so.
    Q_PROPERTY(bool printerConnected MEMBER m_printerConnected NOTIFY printerConnectedChanged)
    Q_PROPERTY(QString error MEMBER m_error NOTIFY errorChanged)

public:
    explicit MachineQA(QObject *parent = nullptr);
    ~MachineQA() override;

signals:
    void latestVersionNumberUpdated();
    void packageListUpdated();
    void cutterCoverChanged();
    void printerConnectedChanged();
    void errorChanged();

public slots:
    void printTemplate(QVariant printData, int copyCount, double pageHeight, double pageWidth, int supplyType);
    void sendUpdatePRN();
    bool doUSBWrapBackCheck();
    int doVeveUsbCount();
    bool doUsbThumbCheck();
    QStringList fileToStringList(QString filePath);
    int doUsbDriveTests();
    void printElly(QString printTemplate, int copyCount);
    void printPRN(QString printTemplate, int copyCount);
    void trim(int copies);
    void trimPRN();
    void engageSolenoid(int solenoidNumber, bool isEngaged);
    // True when the co-processor took the cycle; a refused one is not counted.
    bool cycleCutter();
    void cutterCoverTest(bool value);
    void cutterQuery();
    void sync();
    void calibrateTach();
    void calibrateSupply();
    void resetSupplyCalibration();
    QStringList getPrinterList();
    QString getCurrentPrinter();
    void setCurrentPrinter(QString printerName);
    void assignCurrentPrinter(bool isRemote);

private slots:
    void setSupplyType(int supplyType);
    void sendPrintTemplateToPrint(QString printTemplate);

private:
    QString applicationDataDirectory() const;
    void assignDefaultPrinterAfterFirstFrame();
    bool refusedWithoutPrinter(const QString &job);

    QString m_currentPrinter;
    bool m_currentPrinterAssigned = false;
    QMetaObject::Connection m_firstFrameConnection;
    QString m_templatePath;
    QString m_printJobTitle;
    QString m_latestSoftwareVersion;
    bool m_cutterCover = false;
    bool m_printerConnected = true;
    QString m_error;
    QStringList m_printerList;
    QLIPC *m_deviceControl = nullptr;
};
