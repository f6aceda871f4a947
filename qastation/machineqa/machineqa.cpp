// The QA backend: test pages through the print support and the spoolers,
// hardware actions through the device-control library, USB checks through the shell.
#include "machineqa.h"

#include "printervendor.h"
#include "qlipc.h"
#include "runjournal.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString templateBaseName = QStringLiteral("MachineQATestTemplate");
const QString formattedSuffix = QStringLiteral("Formatted");
const QString prnExtension = QStringLiteral(".prn");
const QString updateJobName = QStringLiteral("UpdatePrintFile.prn");

const QString spoolerProgram = QStringLiteral("spool.exe");
const QString printCommand = QStringLiteral("lp");
const QString printQueue = QStringLiteral("QuillonMax");
const QString premadeJobFolder = QStringLiteral("/usr/share/data/Quenlar/");
const QString premadeJobSubfolder = QStringLiteral("TestPages/");
const QString embeddedTrimJob = QStringLiteral("/usr/share/misc/trimH1.elly");
const QString desktopTrimJob = QStringLiteral("trim.prn");

constexpr int templateResolution = 300;

const QString wrapBackScriptPath = QStringLiteral("/tmp/usbcheck.sh");
const QString countFilePath = QStringLiteral("/tmp/usbVeveCount.txt");

const QByteArray wrapBackScript = QByteArrayLiteral(
    "#!/bin/sh\n"
    "result=`lsusb | grep \"$1\"`\n"
    "if [ \"$result\" = \"\" ]; then\n"
    "  exit -1\n"
    "fi\n"
    "exit 0\n");

const QString thumbDriveCheck = QStringLiteral(
    "#!/bin/sh\n"
    "result=`ls /media | wc -l`\n"
    "if [ $result -le 0 ]; then\n"
    "  exit -1\n"
    "fi\n"
    "exit 0\n");

const QString driveCountCommand = QStringLiteral("ls /media/*VEVE/QA/v*txt | wc -l > %1\n");
const QString removeCommand = QStringLiteral("rm -f %1");
const QString makeExecutableCommand = QStringLiteral("chmod +x %1");
const QString wrapBackCommand = QStringLiteral("sh %1 \"%2\"");

// Boot-environment variables that hold the stored supply calibration.
const char *const supplyCalibrationVariables[] = {"supplyTrans", "cutterTrans", "supplyRefl"};

// The vendor identifier as lsusb prints it: four lower-case hexadecimal digits.
QString vendorIdText()
{
    return QStringLiteral("%1").arg(printerVendorId, 4, 16, QLatin1Char('0')).toLower();
}

// Runs a command through the standard shell and waits for it; 0 is success.
int runShell(const QString &command)
{
    return std::system(command.toLocal8Bit().constData());
}

void logStatus(int status)
{
    qDebug() << status;
}

// Page sizes come from QML item sizes; anything absurd (negative, NaN, beyond
// int) must not reach an int conversion, which would be undefined.
int truncatedPixels(double value)
{
    if (!(value > 0))
        return 0;
    if (value >= double(INT_MAX))
        return INT_MAX;
    return int(value);
}

// The station runs as root and the USB checks use fixed names in the
// world-writable "/tmp". Whatever another user planted under such a name (a
// link, a file of theirs) is removed, and the file is then created exclusively,
// without following links and readable only by us. The sticky bit of "/tmp"
// keeps others from replacing it afterwards. Returns the open descriptor or -1.
int createOwnFile(const QString &path, mode_t mode, struct stat *created)
{
    const QByteArray name = QFile::encodeName(path);
    if (::unlink(name.constData()) != 0 && errno != ENOENT)
        return -1;
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0)
        return -1;
    if (::fstat(fd, created) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// True while the name still leads to the very file createOwnFile() made.
bool isStillOwnFile(const QString &path, const struct stat &created)
{
    struct stat now;
    if (::lstat(QFile::encodeName(path).constData(), &now) != 0)
        return false;
    return S_ISREG(now.st_mode) && now.st_dev == created.st_dev && now.st_ino == created.st_ino
        && now.st_uid == ::geteuid();
}

// The window that shows an object QML made (inside a window or one of its items), if any.
QQuickWindow *windowShowing(const QObject *object)
{
    for (QObject *ancestor = object->parent(); ancestor; ancestor = ancestor->parent()) {
        if (auto *window = qobject_cast<QQuickWindow *>(ancestor))
            return window;
        if (auto *item = qobject_cast<QQuickItem *>(ancestor))
            return item->window();
    }
    return nullptr;
}

} // namespace

MachineQA::MachineQA(QObject *parent)
    : QObject(parent)
{
    m_deviceControl = new QLIPC();
    cutterQuery();
    m_cutterCover = m_deviceControl->cutterCover();

    // Every start begins with an empty data directory. An empty location would
    // make QDir work on the current directory, which must never be emptied.
    const QString dataDirectory = applicationDataDirectory();
    if (!dataDirectory.isEmpty()) {
        QDir(dataDirectory).removeRecursively();
        if (!QDir(dataDirectory).exists())
            QDir().mkpath(dataDirectory);
    }

    m_templatePath = dataDirectory + QLatin1Char('/') + templateBaseName + prnExtension;

    connect(m_deviceControl, &QLIPC::M4CutterCover, this, &MachineQA::cutterCoverTest);

    // QML gives this object its parent after construction: look for its window then.
    QTimer::singleShot(0, this, [this] { assignDefaultPrinterAfterFirstFrame(); });
}

MachineQA::~MachineQA()
{
    delete m_deviceControl;
}

QString MachineQA::applicationDataDirectory() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// A job for a printer that is not there would print whenever it came back, unseen by the
// operator who asked for it now.
bool MachineQA::refusedWithoutPrinter(const QString &job)
{
    if (m_printerConnected)
        return false;
    qDebug().noquote() << QStringLiteral("Not printed, the printer is not connected: ") + job;
    m_error = job == QLatin1String("trim label")
        ? tr("The printer is not connected: the trim label was not sent to it.\n"
             "Try again once the band shows the printer's status.")
        : tr("The printer is not connected: the test page was not sent to it.\n"
             "Try again once the band shows the printer's status.");
    emit errorChanged();
    return true;
}

void MachineQA::printTemplate(QVariant printData, int copyCount, double pageHeight, double pageWidth, int supplyType)
{
    if (refusedWithoutPrinter(QStringLiteral("test page")))
        return;
    QPrinter printer(QPrinter::ScreenResolution);

    // A value that is no image and cannot become one gives a null image: an empty page.
    const QImage image = printData.value<QImage>();

    printer.setPrinterName(getCurrentPrinter());
    printer.setOutputFileName(m_templatePath);
    printer.setResolution(templateResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setCopyCount(copyCount);

    // Crosswise on purpose: with the landscape orientation the page ends up
    // pageWidth wide and pageHeight high.
    const QPageSize pageSize(QSizeF(pageHeight, pageWidth), QPageSize::Inch, QString(), QPageSize::FuzzyMatch);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
    printer.setPageSize(pageSize);

    QPainter painter(&printer);
    const int resolution = printer.resolution();
    const QSize target(truncatedPixels(resolution * pageWidth), truncatedPixels(resolution * pageHeight));
    const QImage scaled = image.scaled(target, Qt::KeepAspectRatio, Qt::FastTransformation);
    if (painter.isActive())
        painter.drawImage(QPoint(0, 0), scaled);
    painter.end();

    setSupplyType(supplyType);
    RunJournal::instance().noteTestPage(m_templatePath, copyCount);
}

void MachineQA::setSupplyType(int supplyType)
{
    const QString formattedPath = QFileInfo(m_templatePath).path() + QLatin1Char('/') + templateBaseName
        + formattedSuffix + prnExtension;
    if (QFile::exists(formattedPath))
        QFile::remove(formattedPath);

    QByteArray job;
    QFile rendered(m_templatePath);
    if (rendered.open(QIODevice::ReadWrite)) {
        job = rendered.readAll();
        rendered.close();
    }

    static const char *const titleSuffixes[] = {" Continuous", " Die-Cut", " Blackmark", " Notched"};
    if (supplyType >= 1 && supplyType <= 4) {
        const QByteArray marker = "^T" + QByteArray::number(supplyType - 1);
        for (const char *any : {"^T0", "^T1", "^T2", "^T3"})
            job.replace(any, marker);
        m_printJobTitle = templateBaseName + QLatin1String(titleSuffixes[supplyType - 1]);
    }

    QFile formatted(formattedPath);
    if (formatted.open(QIODevice::ReadWrite)) {
        formatted.write(job);
        formatted.close();
    }

    sendPrintTemplateToPrint(formattedPath);
}

void MachineQA::sendPrintTemplateToPrint(QString printTemplate)
{
    qDebug().noquote() << QStringLiteral("Attempting to Print with : ") + printTemplate;
    QProcess::startDetached(spoolerProgram, {printTemplate, getCurrentPrinter(), m_printJobTitle});
}

void MachineQA::sendUpdatePRN()
{
    assignCurrentPrinter(false);
    sendPrintTemplateToPrint(QFileInfo(m_templatePath).path() + QLatin1Char('/') + updateJobName);
}

bool MachineQA::doUSBWrapBackCheck()
{
    bool scriptWritten = false;
    struct stat created {};
    const int fd = createOwnFile(wrapBackScriptPath, S_IRWXU, &created);
    QFile script;
    if (fd < 0 || !script.open(fd, QIODevice::WriteOnly | QIODevice::Text, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        qDebug().noquote() << QStringLiteral("Unable to write shell file?");
    } else if (script.write(wrapBackScript) != wrapBackScript.size() || !script.flush()) {
        // A partly written script could end early and pass, so it is never run.
        qDebug().noquote() << QStringLiteral("Failed to write to file:");
        script.close();
    } else {
        script.close();
        scriptWritten = true;
        QProcess::startDetached(QStringLiteral("sync"), QStringList());
        logStatus(runShell(makeExecutableCommand.arg(wrapBackScriptPath)));
    }

    const QString vendor = vendorIdText();
    qDebug().noquote() << QStringLiteral("Connect a cable USB-A to USB-B");
    qDebug().noquote() << QStringLiteral("Testing for USB ID: %1").arg(vendor);

    // Only the script written just now is run, never something found under its name.
    int status = -1;
    if (scriptWritten) {
        if (isStillOwnFile(wrapBackScriptPath, created))
            status = runShell(wrapBackCommand.arg(wrapBackScriptPath, vendor));
        else
            qDebug().noquote() << QStringLiteral("Shell file replaced, not run: %1").arg(wrapBackScriptPath);
    }

    logStatus(runShell(removeCommand.arg(wrapBackScriptPath)));
    RunJournal::instance().noteWrapBackTest(status == 0);
    return status == 0;
}

int MachineQA::doVeveUsbCount()
{
    // The count file is made ours before the shell's redirection writes to it,
    // so a link planted under its name cannot send root's output elsewhere.
    struct stat created {};
    const int fd = createOwnFile(countFilePath, S_IRUSR | S_IWUSR, &created);
    int count = 0;
    if (fd < 0) {
        qDebug().noquote() << QStringLiteral("Unable to create count file: %1").arg(countFilePath);
    } else {
        ::close(fd);
        logStatus(runShell(driveCountCommand.arg(countFilePath)));
        if (isStillOwnFile(countFilePath, created)) {
            const QStringList lines = fileToStringList(countFilePath);
            if (!lines.isEmpty())
                count = lines.constFirst().toInt(nullptr, 10);
        }
    }
    logStatus(runShell(removeCommand.arg(countFilePath)));
    return count;
}

bool MachineQA::doUsbThumbCheck()
{
    const int status = runShell(thumbDriveCheck);
    if (status == 0)
        qDebug().noquote() << QStringLiteral("USB Drive check passed.");
    else
        qDebug().noquote() << QStringLiteral("USB Drive check failed.");
    logStatus(runShell(removeCommand.arg(wrapBackScriptPath)));
    return status == 0;
}

QStringList MachineQA::fileToStringList(QString filePath)
{
    QStringList lines;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug().noquote() << QStringLiteral("Unable to access file: %1").arg(filePath);
        return lines;
    }
    QTextStream in(&file);
    while (!in.atEnd())
        lines.append(in.readLine());
    return lines;
}

int MachineQA::doUsbDriveTests()
{
    // A negative count would read as a number of passed drives.
    const int drives = doUsbThumbCheck() ? qMax(0, doVeveUsbCount()) : 0;
    RunJournal::instance().noteUsbDriveTest(drives);
    return drives;
}

void MachineQA::printElly(QString printTemplate, int copyCount)
{
    if (refusedWithoutPrinter(QStringLiteral("test page")))
        return;
    qDebug() << printTemplate << copyCount;
    RunJournal::instance().noteTestPage(printTemplate, copyCount);
    QProcess::startDetached(printCommand, {QStringLiteral("-n"), QString::number(copyCount), QStringLiteral("-d"),
                                           printQueue, premadeJobFolder + premadeJobSubfolder + printTemplate});
}

void MachineQA::printPRN(QString printTemplate, int copyCount)
{
    if (refusedWithoutPrinter(QStringLiteral("test page")))
        return;
    const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + printTemplate;
    RunJournal::instance().noteTestPage(printTemplate, copyCount);
    // One spooler per copy: the spooler takes no copy count.
    for (int copy = 0; copy < copyCount; ++copy)
        QProcess::startDetached(spoolerProgram, {path, getCurrentPrinter()});
}

void MachineQA::trim(int copies)
{
    if (refusedWithoutPrinter(QStringLiteral("trim label")))
        return;
    RunJournal::instance().noteTrim(copies);
    QProcess::startDetached(printCommand, {QStringLiteral("-d"), printQueue, QStringLiteral("-n"),
                                           QString::number(copies), embeddedTrimJob});
}

void MachineQA::trimPRN()
{
    if (refusedWithoutPrinter(QStringLiteral("trim label")))
        return;
    RunJournal::instance().noteTrim(1);
    QProcess::startDetached(spoolerProgram,
                            {QCoreApplication::applicationDirPath() + QLatin1Char('/') + desktopTrimJob, getCurrentPrinter()});
}

void MachineQA::engageSolenoid(int solenoidNumber, bool isEngaged)
{
    RunJournal::instance().noteSolenoid(solenoidNumber, isEngaged);
    // The solenoids work in pairs: 1 with 3, 2 with 4.
    if (solenoidNumber == 1) {
        if (isEngaged) {
            m_deviceControl->solenoid1();
            m_deviceControl->solenoid3();
        } else {
            m_deviceControl->resetSolenoid1();
            m_deviceControl->resetSolenoid3();
        }
    } else {
        if (isEngaged) {
            m_deviceControl->solenoid2();
            m_deviceControl->solenoid4();
        } else {
            m_deviceControl->resetSolenoid2();
            m_deviceControl->resetSolenoid4();
        }
    }
}

bool MachineQA::cycleCutter()
{
    if (m_deviceControl->cycleCutter()) {
        RunJournal::instance().noteCutterCycle();
        return true;
    }
    // The co-processor refuses a cycle while the cover is open: the cover state tells
    // the operator why (a bridge that cannot be asked leaves it as it was).
    if (m_deviceControl->cutterCover())
        cutterCoverTest(true);
    return false;
}

void MachineQA::cutterCoverTest(bool value)
{
    m_cutterCover = value;
    RunJournal::instance().noteCutterCover(value);
    emit cutterCoverChanged();
}

void MachineQA::cutterQuery()
{
    m_deviceControl->sendMCCMessage(QLIPCCodes::hardwareGroup, QLIPCCodes::cutterCoverQuery, 1);
}

void MachineQA::sync()
{
    QProcess::startDetached(QStringLiteral("sync"), QStringList());
}

void MachineQA::calibrateTach()
{
    RunJournal::instance().noteRibbonSensorCalibration();
    m_deviceControl->calibrateTach();
}

void MachineQA::calibrateSupply()
{
    RunJournal::instance().noteSupplySensorCalibration();
    m_deviceControl->calibrateSupply();
}

void MachineQA::resetSupplyCalibration()
{
    RunJournal::instance().noteSupplyCalibrationReset();
    // fw_setenv with a name and no value deletes the variable.
    for (const char *variable : supplyCalibrationVariables)
        QProcess::startDetached(QStringLiteral("fw_setenv"), {QString::fromLatin1(variable)});
}

QStringList MachineQA::getPrinterList()
{
    m_printerList.clear();
    return m_printerList;
}

// Start-up names the default printer. Asking the print system loads its plugin and
// libraries, so a window that shows this object draws its first frame before that.
void MachineQA::assignDefaultPrinterAfterFirstFrame()
{
    if (m_currentPrinterAssigned)
        return;
    QQuickWindow *window = windowShowing(this);
    if (!window || !window->isVisible()) {
        assignCurrentPrinter(false);
        return;
    }
    // Queued: the frame may come from the render thread, and is shown before we ask.
    m_firstFrameConnection = connect(window, &QQuickWindow::frameSwapped, this, [this] {
        disconnect(m_firstFrameConnection);
        if (!m_currentPrinterAssigned)
            assignCurrentPrinter(false);
    }, Qt::QueuedConnection);
    // A window that has drawn already draws once more.
    window->update();
}

QString MachineQA::getCurrentPrinter()
{
    if (!m_currentPrinterAssigned)
        assignCurrentPrinter(false);
    return m_currentPrinter;
}

void MachineQA::setCurrentPrinter(QString printerName)
{
    m_currentPrinter = printerName;
    m_currentPrinterAssigned = true;
}

void MachineQA::assignCurrentPrinter(bool isRemote)
{
    Q_UNUSED(isRemote)
    m_currentPrinter = QPrinterInfo::defaultPrinterName();
    m_currentPrinterAssigned = true;
    qDebug().noquote() << QStringLiteral("Setting to Printer  : ") + m_currentPrinter;
}
