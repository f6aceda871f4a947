// Back end of firmdiag: logs the co-processor firmware's text stream, recognises
// RFID tag results in it and switches the firmware's RFID tune mode over DBus.
#pragma once

#include "firmwarelinereader.h"
#include "tunereadtally.h"

#include <QFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

class QSocketNotifier;

class FIRMDiagController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool rfidTagRead READ rfidTagRead NOTIFY rfidTagReadChanged)
    Q_PROPERTY(bool tuneMode READ tuneMode WRITE set_tuneMode NOTIFY tuneModeChanged)
    Q_PROPERTY(QString devNodeOutputString READ devNodeOutputString NOTIFY devNodeOutputStringChanged)
    Q_PROPERTY(QStringList devOutput READ devOutput NOTIFY devOutputChanged)
    // Entries dropped from the head of the log to keep it within logCapacity.
    Q_PROPERTY(qint64 droppedEntries READ droppedEntries NOTIFY droppedEntriesChanged)
    Q_PROPERTY(int logCapacity READ logCapacity CONSTANT)
    // The RFID reads since the last press of the tune button, counted in tune mode.
    Q_PROPERTY(TuneReadTally *tuneReads READ tuneReads CONSTANT)

public:
    explicit FIRMDiagController(QObject *parent = nullptr);
    ~FIRMDiagController() override;

    bool rfidTagRead() const { return m_rfidTagRead; }
    bool tuneMode() const { return m_tuneMode; }
    QString devNodeOutputString() const { return m_devNodeOutputString; }
    QStringList devOutput() const { return m_devOutput; }
    qint64 droppedEntries() const { return m_droppedEntries; }
    int logCapacity() const { return maxLogEntries; }
    TuneReadTally *tuneReads() { return &m_tuneReads; }

    // The tag check's markers, in any case; a line with both counts as found.
    static bool reportsTagFound(const QStringRef &text);
    static bool reportsTagFail(const QStringRef &text);

    // The log never holds more entries than this: an engineer reads back through a long
    // session, and 100,000 short lines stay within a few tens of MB.
    static constexpr int maxLogEntries = 100000;

signals:
    void rfidTagReadChanged(bool rfidTagRead);
    void tuneModeChanged(bool tuneMode);
    void devNodeOutputStringChanged(QString devNodeOutputString);
    void devOutputChanged(QStringList devOutput);
    void droppedEntriesChanged(qint64 droppedEntries);

public slots:
    bool set_tuneMode(bool tuneMode);
    void setTuneMode(bool tune);

private slots:
    void updateMessageOutput(QString value);
    void readReady(int socket);

protected:
    // Reads another device than the firmware's; only tests and benchmarks use it.
    FIRMDiagController(const QString &devicePath, QObject *parent);

private:
    bool bridgeHasOwner() const;
    void callBridge(quint64 tuneValue);
    void logQuietLine();
    void stopReading();

    bool m_rfidTagRead = false;
    bool m_tuneMode = false;
    QString m_devNodeOutputString;
    QStringList m_devOutput;
    qint64 m_droppedEntries = 0;
    TuneReadTally m_tuneReads{this};
    QFile m_devFile;
    int m_devFd = -1;
    // The co-processor bridge is called with plain messages and a short time-out: a proxy
    // object would ask the bridge to describe itself first, blocking until DBus gives up.
    bool m_m4InterfaceValid = false;
    bool m_bridgeFailureLogged = false;
    QSocketNotifier *m_readNotifier = nullptr;

    QString m_devicePath;
    FirmwareLineReader m_lineReader;
    // Runs while part of a line is held: the firmware has fallen quiet when it fires.
    QTimer m_quietTimer;
    // Local time costs a time-zone check per call and dominated logging a short line:
    // the clock is read for every entry, the local time formatted once a second.
    qint64 m_stampSecond = -1;
    QString m_stamp;
};
