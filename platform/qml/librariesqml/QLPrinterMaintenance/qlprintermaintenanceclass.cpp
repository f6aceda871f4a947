/*
 * Holds the printer and ethernet lists copied from the state file and answers the window's calls
 * against them. applyState copies the file's lists at construction and on each stateChanged.
 * Update requests go through startProgress; a repeating timer then drives stepProgress and
 * setProgress, which rewrite the named printer's entry. Network requests arm a single-shot timer
 * whose reportNetwork puts the prepared entry into the ethernet list. Requests and setters are
 * first written to the call log.
 */
#include "qlprintermaintenanceclass.h"

#include "qlmaintenancecalllog.h"
#include "qlprintertypes.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// Ten timer ticks take progress from 0 to 1 in steps of 0.1.
const int progressSteps = 10;

// The source file names versions by model, the window asks by type number.
QString modelName(int printerType)
{
    switch (printerType) {
    case QLPrinterTypes::PRINTER_TYPE_ZEPRAMAX: return QStringLiteral("ZepraMax");
    case QLPrinterTypes::PRINTER_TYPE_MARDELMAX: return QStringLiteral("MardelMax");
    case QLPrinterTypes::PRINTER_TYPE_QUILLONMAX: return QStringLiteral("QuillonMax");
    default: return QString();
    }
}

// A delay in ms from the source file; absent or negative means "never".
int delayFrom(const QJsonObject &state, const QString &key)
{
    const QJsonValue value = state.value(key);
    // A value that is not a number, such as text, also gives -1, so the feature stays off.
    return value.isDouble() && value.toDouble() >= 0 ? value.toInt() : -1;
}

}

QLPrinterMaintenanceClass::QLPrinterMaintenanceClass(QObject *parent)
    : QObject(parent)
{
    // m_source is the first member, so the file has already been read here. The two update
    // locations are taken from the file only now, not on later changes.
    const QJsonObject state = m_source.state();
    m_baseUpdateURL = state.value(QStringLiteral("baseUpdateURL"))
                          .toString(QStringLiteral("https://updates.example.com/qlprinters"));
    m_absoluteUpdatePath = state.value(QStringLiteral("absoluteUpdatePath")).toString();
    applyState();
    connect(&m_source, &QLMaintenanceStateFile::stateChanged, this, &QLPrinterMaintenanceClass::applyState);

    connect(&m_progressTimer, &QTimer::timeout, this, &QLPrinterMaintenanceClass::stepProgress);
    m_networkTimer.setSingleShot(true);
    connect(&m_networkTimer, &QTimer::timeout, this, &QLPrinterMaintenanceClass::reportNetwork);
}

void QLPrinterMaintenanceClass::applyState()
{
    const QJsonObject state = m_source.state();
    const QVariantList printers = state.value(QStringLiteral("printers")).toArray().toVariantList();
    const QVariantList ethernet = state.value(QStringLiteral("ethernet")).toArray().toVariantList();
    // A new report of the printers ends any simulated update on them.
    m_progressTimer.stop();
    // The list is replaced whole, so any progress values written by setProgress are lost along
    // with the running update.
    m_printers = printers;
    emit availablePrintersUpdateInfoChanged();
    m_ethernet = ethernet;
    emit availablePrintersEthernetInfoChanged();
}

void QLPrinterMaintenanceClass::checkForUpdates()
{
    QLMaintenanceCallLog::record(QStringLiteral("checkForUpdates"), {});
    if (m_source.reload())
        applyState();
}

QString QLPrinterMaintenanceClass::getAvailableVersionForPrinterType(int printerType, bool recheck)
{
    // Without recheck, the answer comes from the state last read.
    if (recheck && m_source.reload())
        applyState();
    const QString model = modelName(printerType);
    if (model.isEmpty())
        return QString();
    return m_source.state().value(QStringLiteral("versions")).toObject().value(model).toString();
}

QString QLPrinterMaintenanceClass::getFullUpdatePath(int printerType, const QString &version)
{
    const QString model = modelName(printerType);
    QString base = m_baseUpdateURL.trimmed();
    // Example: base "B/", model M and version " 2.1 " give "B/M/M_Update_2.1.tar.xz"; trailing
    // slashes are removed, so the result never has a double slash.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (model.isEmpty() || version.trimmed().isEmpty() || base.isEmpty())
        return QString();
    return base + QLatin1Char('/') + model + QLatin1Char('/') + model + QStringLiteral("_Update_")
        + version.trimmed() + QStringLiteral(".tar.xz");
}

bool QLPrinterMaintenanceClass::downloadUpdate(int printerType, const QString &printerName, const QString &version,
                                               bool installAfterDownload)
{
    QLMaintenanceCallLog::record(QStringLiteral("downloadUpdate"),
                                 {printerType, printerName, version, installAfterDownload});
    const QString source = getFullUpdatePath(printerType, version);
    if (source.isEmpty()) {
        qDebug().noquote() << "QLPrinterMaintenance: nothing to download for printer type" << printerType
                           << "version" << version;
        return false;
    }
    // The last path section is the archive name shown in the progress text; the second text
    // appears in the second half of the run.
    const QString file = source.section(QLatin1Char('/'), -1);
    startProgress(printerName, QStringLiteral("Downloading ") + file,
                  installAfterDownload ? QStringLiteral("Installing ") + version.trimmed()
                                       : QStringLiteral("Download complete"));
    return true;
}

bool QLPrinterMaintenanceClass::installUpdate(const QString &path, const QString &printerName)
{
    QLMaintenanceCallLog::record(QStringLiteral("installUpdate"), {path, printerName});
    if (path.trimmed().isEmpty())
        return false;
    const QString file = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -1);
    startProgress(printerName, QStringLiteral("Sending ") + file, QStringLiteral("Installing ") + file);
    return true;
}

void QLPrinterMaintenanceClass::setAbsoluteUpdatePath(const QString &path)
{
    QLMaintenanceCallLog::record(QStringLiteral("setAbsoluteUpdatePath"), {path});
    if (m_absoluteUpdatePath == path)
        return;
    m_absoluteUpdatePath = path;
    emit absoluteUpdatePathChanged();
}

void QLPrinterMaintenanceClass::setBaseUpdateURL(const QString &url)
{
    QLMaintenanceCallLog::record(QStringLiteral("setBaseUpdateURL"), {url});
    if (m_baseUpdateURL == url)
        return;
    m_baseUpdateURL = url;
    emit baseUpdateURLChanged();
}

bool QLPrinterMaintenanceClass::setEthernetConfig(const QString &printerName, bool dhcp, const QString &address,
                                                  const QString &gateway, const QString &netmask)
{
    QLMaintenanceCallLog::record(QStringLiteral("setEthernetConfig"), {printerName, dhcp, address, gateway, netmask});
    if (printerName.isEmpty()) {
        qDebug() << "QLPrinterMaintenance: no printer to set the network of";
        return false;
    }
    // Without networkDelayMs the call still succeeds, but no report ever follows.
    const int delay = delayFrom(m_source.state(), QStringLiteral("networkDelayMs"));
    if (delay < 0)
        return true;
    // With dhcp the report carries a fixed address, otherwise the one given; gateway and netmask
    // are only logged. Starting the single-shot timer again restarts it, so only the last request
    // is reported.
    m_networkReport = {
        {QStringLiteral("_printerName"), printerName},
        {QStringLiteral("_status"), QStringLiteral("Connected")},
        {QStringLiteral("_ipAddress"), dhcp ? QStringLiteral("192.168.10.57") : address},
    };
    m_networkTimer.start(delay);
    return true;
}

void QLPrinterMaintenanceClass::reportNetwork()
{
    // The report always goes into the first ethernet entry, whatever printer it names.
    if (m_ethernet.isEmpty())
        m_ethernet.append(m_networkReport);
    else
        m_ethernet[0] = m_networkReport;
    emit availablePrintersEthernetInfoChanged();
}

int QLPrinterMaintenanceClass::printerIndex(const QString &printerName) const
{
    // Printers are matched on the exact _printerName text, and the first match wins.
    for (int i = 0; i < m_printers.size(); ++i) {
        if (m_printers.at(i).toMap().value(QStringLiteral("_printerName")).toString() == printerName)
            return i;
    }
    return -1;
}

void QLPrinterMaintenanceClass::startProgress(const QString &printerName, const QString &firstText,
                                              const QString &secondText)
{
    const int step = delayFrom(m_source.state(), QStringLiteral("updateStepMs"));
    // Without updateStepMs the request is accepted but nothing moves; a step of 0 becomes a 1 ms
    // tick.
    if (step < 0)
        return;
    const int index = printerIndex(printerName);
    if (index < 0) {
        qDebug().noquote() << "QLPrinterMaintenance: no printer named" << printerName;
        return;
    }
    // A new request takes over from any update in progress, since there is only one set of
    // progress fields.
    m_progressPrinter = printerName;
    m_progressTexts[0] = firstText;
    m_progressTexts[1] = secondText;
    m_progressStep = 0;
    setProgress(index, 0, firstText);
    m_progressTimer.start(qMax(step, 1));
}

void QLPrinterMaintenanceClass::stepProgress()
{
    // The index is looked up again on each tick because applyState may have replaced the list; a
    // printer that has vanished stops the run.
    const int index = printerIndex(m_progressPrinter);
    if (index < 0) {
        m_progressTimer.stop();
        return;
    }
    ++m_progressStep;
    if (m_progressStep >= progressSteps) {
        m_progressTimer.stop();
        setProgress(index, 1, QStringLiteral("Update complete"));
        return;
    }
    // Steps 1 to 4 show the first text and 5 to 9 the second; step 0 was shown by startProgress,
    // and step 10 shows completion.
    setProgress(index, double(m_progressStep) / progressSteps,
                m_progressTexts[m_progressStep < progressSteps / 2 ? 0 : 1]);
}

void QLPrinterMaintenanceClass::setProgress(int index, double value, const QString &text)
{
    // The entry is copied, changed and written back whole, and the full list is announced as
    // changed.
    QVariantMap entry = m_printers.at(index).toMap();
    entry.insert(QStringLiteral("_progressValue"), value);
    entry.insert(QStringLiteral("_progressText"), text);
    m_printers[index] = entry;
    emit availablePrintersUpdateInfoChanged();
}
