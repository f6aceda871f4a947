// The simulated serial daemon: serves one printer's state on a local socket name,
// to any number of clients, with an optional failure mode. It also takes the print
// jobs of the print-system stand-ins, and tells every client when the status changes.
#pragma once

#include "failuremode.h"
#include "printerstate.h"
#include "printjob.h"
#include "printerstatefile.h"

#include <QList>
#include <QLocalServer>
#include <QObject>
#include <QVector>

#include <memory>

class QLocalSocket;

class PrinterServer : public QObject
{
    Q_OBJECT
public:
    PrinterServer(const QString &model, QObject *parent = nullptr);
    ~PrinterServer() override;

    bool listen(const QString &name, QString *problem);
    QString fullServerName() const { return m_server.fullServerName(); }
    void setFailureMode(const FailureMode &mode);
    // Keep the ship mark in the boot environment (qlShip), as the controller's daemon does.
    void setKeepsShipMarkInBootEnvironment(bool keeps) { m_shipMarkInBootEnvironment = keeps; }
    PrinterState &state() { return m_state; }
    // Saves what the printer remembers after every change (settings, prints).
    void setStateFile(const QString &path) { m_stateFile.reset(new PrinterStateFile(path)); }
    void saveState();

private:
    void acceptClients();
    void readRequests(QLocalSocket *client);
    void handleRequest(QLocalSocket *client, const QByteArray &request);
    void handleControl(QLocalSocket *client, const QByteArray &request);
    // Sends lines the way the failure mode lets them through.
    void deliver(QLocalSocket *client, const QVector<ReplyLine> &lines);
    // After anything that may change the status: a new status goes to every client at
    // once (except one that its own answer told already), and held jobs print on ready.
    void statusMayHaveChanged(const QString &before, QLocalSocket *alreadyTold);
    void print(const PrintJob &job);
    void printHeldJobs();
    QByteArray replyBlock(const QVector<ReplyLine> &lines) const;

    QLocalServer m_server;
    PrinterState m_state;
    FailureMode m_failure;
    QList<QLocalSocket *> m_clients;
    QVector<PrintJob> m_heldJobs;
    int m_lastJobId = 0;
    bool m_shipMarkInBootEnvironment = false;
    std::unique_ptr<PrinterStateFile> m_stateFile;
};
