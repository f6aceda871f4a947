// The station's backends on the simulated controller, end to end: MachineQA's print calls
// reach the simulated printer through lp and the spooler (its mileage, as the printer link
// asks for it, rises), a status change reaches the link unasked, the calibration reset and
// the ship mark land in the one boot environment, and the USB checks see the simulated
// cable and drives.
#include "machineqa.h"
#include "../support/printersimprocess.h"
#include "serialcommunication.h"
#include "serialcommunicationenums.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

namespace {

QString controllerFolder()
{
    return QDir::tempPath() + QStringLiteral("/controller");
}

QString bootEnvironment()
{
    QProcess tool;
    tool.start(QStringLiteral("fw_printenv"), QStringList());
    tool.waitForFinished(10000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// True when "/media" is the folder of simulated drives (bound over it by the wrapper).
bool mediaIsSimulated()
{
    struct stat media, drives;
    return ::stat("/media", &media) == 0
        && ::stat(QFile::encodeName(controllerFolder() + QStringLiteral("/media")).constData(), &drives) == 0
        && media.st_dev == drives.st_dev && media.st_ino == drives.st_ino;
}

} // namespace

class TestSimulatedController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void printingRaisesMileage();
    void statusChangeReachesTheLinkUnasked();
    void shipMarkSurvivesARestart();
    void calibrationResetClearsTheBootEnvironment();
    void wrapBackCable();
    void drivesUnderMedia();
};

void TestSimulatedController::initTestCase()
{
    // Standard paths in test mode still live under HOME: keep them in this test's folder
    // (MachineQA empties its data folder).
    qputenv("HOME", QFile::encodeName(QDir::tempPath()));
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Quenlar"));
    QCoreApplication::setApplicationName(QStringLiteral("QLMachineQA"));
    // The simulated controller's programs (the wrapper put them first on PATH).
    const QString simBin = qEnvironmentVariable("QA_SOURCE_DIR") + QStringLiteral("/sim/bin");
    QCOMPARE(QStandardPaths::findExecutable(QStringLiteral("lp")), simBin + QStringLiteral("/lp"));
    QVERIFY2(QFile::exists(qEnvironmentVariable("PRINTERSIM")), "PRINTERSIM must name the printersim program");
}

void TestSimulatedController::printingRaisesMileage()
{
    PrinterSimProcess sim;
    QVERIFY(sim.start({ QStringLiteral("--boot-env") }));
    SerialCommunication link;
    QTRY_COMPARE(link.status(), QStringLiteral("1"));
    link.getDeviceValue(SerialCommunicationEnums::PRINTERMILEAGE);
    QTRY_COMPARE(link.printerMileage(), QStringLiteral("18342"));
    MachineQA machineQA;

    // The test-page dialog's call on the controller: lp on the queue, a premade job.
    machineQA.printElly(QStringLiteral("PrintTemplatehead2head.elly"), 2);
    QVERIFY(sim.waitForLine(QStringLiteral("job 1: 2 label(s) of PrintTemplatehead2head.elly "
                                           "(/usr/share/data/Quenlar/TestPages/PrintTemplatehead2head.elly) "
                                           "on \"QuillonMax\"")));
    // The window polls the mileage every 7 s; here at once.
    link.getDeviceValue(SerialCommunicationEnums::PRINTERMILEAGE);
    QTRY_COMPARE(link.printerMileage(), QStringLiteral("18342.31"));

    machineQA.trim(1);
    QVERIFY(sim.waitForLine(QStringLiteral("1 label(s) of trimH1.elly")));
    link.getDeviceValue(SerialCommunicationEnums::PRINTERMILEAGE);
    QTRY_COMPARE(link.printerMileage(), QStringLiteral("18342.47"));

    // The desktop paths through the spooler: a premade job (one spooler per copy) and a
    // rendered template with its supply type.
    machineQA.printPRN(QStringLiteral("trim.prn"), 2);
    QImage page(600, 300, QImage::Format_RGB32);
    page.fill(Qt::white);
    machineQA.printTemplate(QVariant::fromValue(page), 1, 0.5, 1.0, 3);
    QVERIFY(sim.waitForLine(QStringLiteral("of MachineQATestTemplateFormatted.prn")));
    QVERIFY(sim.waitForLine(QStringLiteral("title \"MachineQATestTemplate Blackmark\"")));
    QTRY_COMPARE(sim.lines.filter(QStringLiteral("1 label(s) of trim.prn")).size(), 2);
    link.getDeviceValue(SerialCommunicationEnums::PRINTERMILEAGE);
    QTRY_COMPARE(link.printerMileage(), QStringLiteral("18342.93"));

    // A job the print system refuses prints nothing.
    machineQA.printElly(QStringLiteral("NoSuchTemplate.elly"), 1);
    machineQA.printElly(QStringLiteral("PrintTemplateContinuous.elly"), 0);
    machineQA.printElly(QStringLiteral("PrintTemplateContinuous.elly"), 1);
    QVERIFY(sim.waitForLine(QStringLiteral("1 label(s) of PrintTemplateContinuous.elly")));
    sim.collect(500);
    QCOMPARE(sim.lines.filter(QStringLiteral(": job ")).size(), 6);
}

void TestSimulatedController::statusChangeReachesTheLinkUnasked()
{
    PrinterSimProcess sim;
    QVERIFY(sim.start({}));
    SerialCommunication link;
    QTRY_COMPARE(link.status(), QStringLiteral("1"));

    QCOMPARE(QProcess::execute(qEnvironmentVariable("PRINTERSIM"), { QStringLiteral("--set-failure"), QStringLiteral("status=3") }), 0);
    QTRY_COMPARE(link.status(), QStringLiteral("3"));

    // Another client clears the error; the station hears the printer is ready again.
    QLocalSocket other;
    other.connectToServer(QStringLiteral("QASerialDaemon"));
    QVERIFY(other.waitForConnected(2000));
    other.write("^XSET,CLEARERROR,1");
    QVERIFY(other.waitForBytesWritten(2000));
    QTRY_COMPARE(link.status(), QStringLiteral("1"));
}

void TestSimulatedController::shipMarkSurvivesARestart()
{
    {
        PrinterSimProcess sim;
        QVERIFY(sim.start({ QStringLiteral("--boot-env") }));
        SerialCommunication link;
        QTRY_COMPARE(link.status(), QStringLiteral("1"));
        QVERIFY(!link.isMilShipped());
        link.setDeviceValue(SerialCommunicationEnums::SHIP, QStringLiteral("2"));
        QTRY_VERIFY(link.isMilitaryShipped());
        QTRY_VERIFY(link.isMilShipped());
        // What the station flushes with is the machine's own sync, no stand-in.
        const QString sync = QStandardPaths::findExecutable(QStringLiteral("sync"));
        QVERIFY(!sync.isEmpty());
        QVERIFY2(!sync.contains(QLatin1String("/sim/")) && !sync.contains(QLatin1String("/tests/")), qPrintable(sync));
        MachineQA().sync();
    }
    // The next start in the same run folder: the station reads the mark, and the printer
    // reports it.
    PrinterSimProcess sim;
    QVERIFY(sim.start({ QStringLiteral("--boot-env") }));
    SerialCommunication link;
    QVERIFY(link.isMilShipped());
    QTRY_VERIFY(link.isMilitaryShipped());
    QVERIFY(!link.isShipped());

    link.setDeviceValue(SerialCommunicationEnums::SHIP, QStringLiteral("0"));
    QTRY_VERIFY(!link.isMilitaryShipped());
    QTRY_VERIFY(!link.isMilShipped());
    QVERIFY(bootEnvironment().contains(QStringLiteral("qlShip=0\n")));
}

void TestSimulatedController::calibrationResetClearsTheBootEnvironment()
{
    QVERIFY(bootEnvironment().contains(QStringLiteral("supplyTrans=")));
    MachineQA machineQA;
    machineQA.resetSupplyCalibration();
    QTRY_VERIFY(!bootEnvironment().contains(QStringLiteral("supplyTrans=")));
    QTRY_VERIFY(!bootEnvironment().contains(QStringLiteral("cutterTrans=")));
    QTRY_VERIFY(!bootEnvironment().contains(QStringLiteral("supplyRefl=")));
    QVERIFY(bootEnvironment().contains(QStringLiteral("baudrate=115200\n")));
}

void TestSimulatedController::wrapBackCable()
{
    MachineQA machineQA;
    const QString cable = controllerFolder() + QStringLiteral("/usb-cable");
    // Plugged is the run command's default.
    QVERIFY(machineQA.doUSBWrapBackCheck());
    QVERIFY(writeFile(cable, "0\n"));
    QVERIFY(!machineQA.doUSBWrapBackCheck());
    QVERIFY(writeFile(cable, "1\n"));
    QVERIFY(machineQA.doUSBWrapBackCheck());
}

void TestSimulatedController::drivesUnderMedia()
{
    if (!mediaIsSimulated())
        QSKIP("no private mount namespace here: /media is the machine's");
    MachineQA machineQA;
    const QString media = controllerFolder() + QStringLiteral("/media");
    // Three drives by default: the test passes with "All drives checked".
    QCOMPARE(QDir(QStringLiteral("/media")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList({ "sda1-VEVE", "sdb1-VEVE", "sdc1-VEVE" }));
    QCOMPARE(machineQA.doUsbDriveTests(), 3);

    // Drives come and go while the station runs: one pulled, one not named VEVE.
    QVERIFY(QDir(media + QStringLiteral("/sdc1-VEVE")).removeRecursively());
    QCOMPARE(machineQA.doUsbDriveTests(), 2);
    QVERIFY(QDir().rename(media + QStringLiteral("/sdb1-VEVE"), media + QStringLiteral("/sdb1-DATA")));
    QCOMPARE(machineQA.doUsbDriveTests(), 1);
    QVERIFY(QDir(media + QStringLiteral("/sda1-VEVE")).removeRecursively());
    QVERIFY(machineQA.doUsbThumbCheck());
    QCOMPARE(machineQA.doUsbDriveTests(), 0);
    QVERIFY(QDir(media + QStringLiteral("/sdb1-DATA")).removeRecursively());
    QVERIFY(!machineQA.doUsbThumbCheck());
}

QTEST_MAIN(TestSimulatedController)
#include "tst_simulatedcontroller.moc"
