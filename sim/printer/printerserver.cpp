// Request framing, answers and failure modes of the simulated serial daemon.
#include "printerserver.h"

#include <QLocalSocket>
#include <QPointer>
#include <QTextStream>
#include <QTimer>

namespace {
const QByteArray requestMarker = QByteArrayLiteral("^X");
// Control requests change the simulation, never the printer: "^XSIM,FAILURE,<mode>".
const QByteArray controlPrefix = QByteArrayLiteral("SIM,");
}

PrinterServer::PrinterServer(const QString &model, QObject *parent)
    : QObject(parent)
    , m_state(model)
{
    connect(&m_server, &QLocalServer::newConnection, this, &PrinterServer::acceptClients);
}

bool PrinterServer::listen(const QString &name, QString *problem)
{
    // Whatever held the name before is gone or is replaced: this is the daemon.
    QLocalServer::removeServer(name);
    if (m_server.listen(name))
        return true;
    *problem = m_server.errorString();
    return false;
}

void PrinterServer::setFailureMode(const FailureMode &mode)
{
    m_failure = mode;
    if (mode.kind == FailureMode::Status)
        m_state.setValue(QStringLiteral("STATUS"), mode.statusCode);
}

void PrinterServer::acceptClients()
{
    while (QLocalSocket *client = m_server.nextPendingConnection()) {
        connect(client, &QLocalSocket::readyRead, this, [this, client]() { readRequests(client); });
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    }
}

void PrinterServer::readRequests(QLocalSocket *client)
{
    // Requests carry no terminator: each runs from its "^X" to the next one, or to
    // the end of what has arrived (the station writes each request in one piece).
    const QByteArray data = client->readAll();
    int start = data.indexOf(requestMarker);
    if (start > 0)
        qWarning("printersim: ignoring %d bytes before the first request marker", start);
    QPointer<QLocalSocket> alive(client);
    while (start >= 0 && alive) {
        const int next = data.indexOf(requestMarker, start + requestMarker.size());
        const int end = next >= 0 ? next : data.size();
        handleRequest(client, data.mid(start + requestMarker.size(), end - start - requestMarker.size()));
        start = next;
    }
}

void PrinterServer::handleRequest(QLocalSocket *client, const QByteArray &request)
{
    if (request.startsWith(controlPrefix)) {
        const QList<QByteArray> fields = request.split(',');
        FailureMode mode;
        QString problem;
        QByteArray answer;
        if (fields.value(1) == "FAILURE" && FailureMode::parse(QString::fromUtf8(fields.value(2)), &mode, &problem)) {
            setFailureMode(mode);
            answer = "R,SIM," + mode.name().toUtf8() + '\n';
        } else {
            answer = "R,ERROR," + (problem.isEmpty() ? QByteArray("unknown control request") : problem.toUtf8())
                + '\n';
        }
        client->write(answer);
        return;
    }

    const QVector<ReplyLine> lines = m_state.handle(QString::fromUtf8(request));
    switch (m_failure.kind) {
    case FailureMode::Silent:
        return;
    case FailureMode::Drop:
        client->abort();
        return;
    case FailureMode::Slow: {
        QPointer<QLocalSocket> target(client);
        const QByteArray block = replyBlock(lines);
        QTimer::singleShot(m_failure.delayMs, this, [target, block]() {
            if (target)
                target->write(block);
        });
        return;
    }
    default:
        client->write(replyBlock(lines));
    }
}

QByteArray PrinterServer::replyBlock(const QVector<ReplyLine> &lines) const
{
    QByteArray block;
    if (m_failure.kind == FailureMode::Malformed) {
        // Each line broken in turn the ways a confused daemon might break it.
        int i = 0;
        for (const ReplyLine &line : lines) {
            switch (i++ % 4) {
            case 0: block += "r," + line.first.toLower().toUtf8() + ',' + line.second.toUtf8() + '\n'; break;
            case 1: block += "R," + line.first.toUtf8() + '\n'; break;
            case 2: block += "R;" + line.first.toUtf8() + ';' + line.second.toUtf8() + '\n'; break;
            case 3: block += "R,\xff\xfe" + line.first.toUtf8() + ",\x01\x02\n"; break;
            }
        }
        return block;
    }
    for (const ReplyLine &line : lines) {
        block += "R," + line.first.toUtf8() + ',' + line.second.toUtf8() + '\n';
        if (m_failure.kind == FailureMode::Nul && &line == &lines.first()) {
            block += '\0';
            if (lines.size() == 1)
                block += "R,ERROR,this line follows a NUL\n";
        }
    }
    return block;
}
