// The desktop window's printer maintenance object: where updates come from, which
// versions are offered, the printers and their network as the source file reports
// them, and the requests to update a printer or set up its network. The stand-in
// reaches no server and no printer: requests are recorded (QLMaintenanceCallLog) and,
// when the source file asks for it, answered by simulated progress and network reports.
#pragma once

#include "qlmaintenancestatefile.h"

#include <QObject>
#include <QTimer>
#include <QVariantList>

class QLPrinterMaintenanceClass : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList availablePrintersUpdateInfo READ availablePrintersUpdateInfo NOTIFY availablePrintersUpdateInfoChanged)
    Q_PROPERTY(QVariantList availablePrintersEthernetInfo READ availablePrintersEthernetInfo NOTIFY availablePrintersEthernetInfoChanged)
    Q_PROPERTY(QString absoluteUpdatePath READ absoluteUpdatePath NOTIFY absoluteUpdatePathChanged)
    Q_PROPERTY(QString baseUpdateURL READ baseUpdateURL NOTIFY baseUpdateURLChanged)
    Q_PROPERTY(QString stateFile READ stateFile CONSTANT)

public:
    explicit QLPrinterMaintenanceClass(QObject *parent = nullptr);

    QVariantList availablePrintersUpdateInfo() const { return m_printers; }
    QVariantList availablePrintersEthernetInfo() const { return m_ethernet; }
    QString absoluteUpdatePath() const { return m_absoluteUpdatePath; }
    QString baseUpdateURL() const { return m_baseUpdateURL; }
    QString stateFile() const { return m_source.path(); }

    // Asks the update server what it offers; here: reads the source file again.
    Q_INVOKABLE void checkForUpdates();
    // The newest version offered for a printer type, "" when none is known. With
    // recheck the source is read again first.
    Q_INVOKABLE QString getAvailableVersionForPrinterType(int printerType, bool recheck);
    // Where the update archive of that type and version is fetched from, "" when
    // there is no type, version or base address.
    Q_INVOKABLE QString getFullUpdatePath(int printerType, const QString &version);
    Q_INVOKABLE bool downloadUpdate(int printerType, const QString &printerName, const QString &version,
                                    bool installAfterDownload);
    Q_INVOKABLE bool installUpdate(const QString &path, const QString &printerName);
    Q_INVOKABLE void setAbsoluteUpdatePath(const QString &path);
    Q_INVOKABLE void setBaseUpdateURL(const QString &url);
    Q_INVOKABLE bool setEthernetConfig(const QString &printerName, bool dhcp, const QString &address,
                                       const QString &gateway, const QString &netmask);

signals:
    void availablePrintersUpdateInfoChanged();
    void availablePrintersEthernetInfoChanged();
    void absoluteUpdatePathChanged();
    void baseUpdateURLChanged();

private:
    void applyState();
    int printerIndex(const QString &printerName) const;
    void startProgress(const QString &printerName, const QString &firstText, const QString &secondText);
    void stepProgress();
    void setProgress(int index, double value, const QString &text);
    void reportNetwork();

    QLMaintenanceStateFile m_source;
    QVariantList m_printers;
    QVariantList m_ethernet;
    QString m_absoluteUpdatePath;
    QString m_baseUpdateURL;

    // Simulated update: ten steps, the first half with one text, the second with another.
    QTimer m_progressTimer;
    QString m_progressPrinter;
    QString m_progressTexts[2];
    int m_progressStep = 0;

    // Simulated network: the printer reports the configured address after a delay.
    QTimer m_networkTimer;
    QVariantMap m_networkReport;
};
