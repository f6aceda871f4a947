// Request framing, answers, failure modes, print jobs and status reports of the
// simulated serial daemon.
#include "printerserver.h"

#include "bootenvironment.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <cstdio>

namespace {
const QByteArray requestMarker = QByteArrayLiteral("^X");
// Control requests come from the simulated controller, never from the station:
// "^XSIM,FAILURE,<mode>" and "^XSIM,PRINT,<copies>,<printer>,<title>,<file>".
const QByteArray controlPrefix = QByteArrayLiteral("SIM,");
const QByteArray failureControl = QByteArrayLiteral("SIM,FAILURE,");
const QByteArray printControl = QByteArrayLiteral("SIM,PRINT,");
const QString statusName = QStringLiteral("STATUS");

void report(const QString &text)
{
    std::printf("printersim: %s\n", qPrintable(text));
    std::fflush(stdout);
}
} // namespace

PrinterServer::PrinterServer(const QString &model, QObject *parent)
    : QObject(parent)
    , m_state(model)
{
    connect(&m_server, &QLocalServer::newConnection, this, &PrinterServer::acceptClients);
}

PrinterServer::~PrinterServer()
{
    // The clients go first, while the list their handlers keep still exists: the
    // members are destroyed before QObject's destructor would cut those connections,
    // and the server would otherwise delete its sockets into a list already gone.
    m_server.close();
    const QList<QLocalSocket *> clients = m_clients;
    m_clients.clear();
    for (QLocalSocket *client : clients) {
        disconnect(client, nullptr, this, nullptr);
        delete client;
    }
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
        m_state.setValue(statusName, mode.statusCode);
}

void PrinterServer::acceptClients()
{
    while (QLocalSocket *client = m_server.nextPendingConnection()) {
        m_clients.append(client);
        connect(client, &QLocalSocket::readyRead, this, [this, client]() { readRequests(client); });
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QObject::destroyed, this, [this, client]() { m_clients.removeOne(client); });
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
        handleControl(client, request);
        return;
    }

    const QString statusBefore = m_state.status();
    const QString text = QString::fromUtf8(request);
    const QVector<ReplyLine> lines = m_state.handle(text);
    bool answerHasStatus = false;
    for (const ReplyLine &line : lines)
        answerHasStatus = answerHasStatus || line.first == statusName;
    QPointer<QLocalSocket> requester(client);
    deliver(client, lines);

    // The daemon keeps the ship mark where the station reads it at its next start.
    if (m_shipMarkInBootEnvironment && text.startsWith(QLatin1String("SET,SHIP,"))
        && !lines.isEmpty() && lines.first().first == QLatin1String("SHIP"))
        BootEnvironment::setValue(QStringLiteral("qlShip"), lines.first().second);

    statusMayHaveChanged(statusBefore, answerHasStatus ? requester.data() : nullptr);
    if (text.startsWith(QLatin1String("SET,")))
        saveState();
}

void PrinterServer::saveState()
{
    if (m_stateFile)
        m_stateFile->save(m_state);
}

void PrinterServer::handleControl(QLocalSocket *client, const QByteArray &request)
{
    const QString statusBefore = m_state.status();
    QString problem;
    QByteArray answer;
    if (request.startsWith(failureControl)) {
        FailureMode mode;
        if (FailureMode::parse(QString::fromUtf8(request.mid(failureControl.size())), &mode, &problem)) {
            setFailureMode(mode);
            answer = "R,SIM," + mode.name().toUtf8() + '\n';
        }
    } else if (request.startsWith(printControl)) {
        PrintJob job;
        if (PrintJob::parse(request.mid(printControl.size()), &job, &problem)) {
            job.id = ++m_lastJobId;
            answer = "R,SIM,PRINT," + QByteArray::number(job.id) + '\n';
            if (m_state.isReady()) {
                print(job);
            } else {
                m_heldJobs.append(job);
                report(QStringLiteral("job %1 held until the printer is ready (status %2)")
                           .arg(job.id)
                           .arg(m_state.status()));
            }
        }
    } else {
        problem = QStringLiteral("unknown control request");
    }
    if (answer.isEmpty())
        answer = "R,ERROR," + problem.toUtf8() + '\n';
    client->write(answer);
    statusMayHaveChanged(statusBefore, nullptr);
}

void PrinterServer::deliver(QLocalSocket *client, const QVector<ReplyLine> &lines)
{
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

void PrinterServer::statusMayHaveChanged(const QString &before, QLocalSocket *alreadyTold)
{
    const QString now = m_state.status();
    if (now == before)
        return;
    const QVector<ReplyLine> line { { statusName, now } };
    int told = alreadyTold ? 1 : 0;
    // Unsolicited: a client that drops on requests still hears it; a silent printer says nothing.
    const QList<QLocalSocket *> clients = m_clients;
    for (QLocalSocket *client : clients) {
        if (client == alreadyTold || client->state() != QLocalSocket::ConnectedState)
            continue;
        if (m_failure.kind == FailureMode::Drop)
            client->write(replyBlock(line));
        else
            deliver(client, line);
        ++told;
    }
    report(QStringLiteral("status %1 -> %2, told %3 client(s)").arg(before, now).arg(told));
    if (m_state.isReady()) {
        printHeldJobs();
        // Printing them may run the roll out again.
        statusMayHaveChanged(now, nullptr);
    }
}

void PrinterServer::printHeldJobs()
{
    while (m_state.isReady() && !m_heldJobs.isEmpty())
        print(m_heldJobs.takeFirst());
}

void PrinterServer::print(const PrintJob &job)
{
    const QString mileageBefore = m_state.value(QStringLiteral("PRINTERMILEAGE"));
    const int printed = m_state.printLabels(job.copies);
    saveState();
    report(QStringLiteral("job %1: %2 label(s) of %3 (%4) on \"%5\", title \"%6\"; mileage %7 -> %8")
               .arg(job.id)
               .arg(printed)
               .arg(QFileInfo(job.file).fileName(), job.file, job.printer, job.title, mileageBefore,
                    m_state.value(QStringLiteral("PRINTERMILEAGE"))));
    if (printed < job.copies) {
        // The rest waits for a new roll, ahead of later jobs.
        PrintJob rest = job;
        rest.copies -= printed;
        m_heldJobs.prepend(rest);
        report(QStringLiteral("job %1: supply out, %2 label(s) held until the error is cleared")
                   .arg(job.id)
                   .arg(rest.copies));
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
