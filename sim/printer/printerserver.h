// The simulated serial daemon: serves one printer's state on a local socket name,
// to any number of clients, with an optional failure mode.
#pragma once

#include "failuremode.h"
#include "printerstate.h"

#include <QHash>
#include <QLocalServer>
#include <QObject>

class QLocalSocket;

class PrinterServer : public QObject
{
    Q_OBJECT
public:
    PrinterServer(const QString &model, QObject *parent = nullptr);

    bool listen(const QString &name, QString *problem);
    QString fullServerName() const { return m_server.fullServerName(); }
    void setFailureMode(const FailureMode &mode);
    PrinterState &state() { return m_state; }

private:
    void acceptClients();
    void readRequests(QLocalSocket *client);
    void handleRequest(QLocalSocket *client, const QByteArray &request);
    QByteArray replyBlock(const QVector<ReplyLine> &lines) const;

    QLocalServer m_server;
    PrinterState m_state;
    FailureMode m_failure;
};
