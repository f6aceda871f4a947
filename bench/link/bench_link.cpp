// Benchmark of the printer link, each figure beside a floor measured in the same run:
//  - round trip: getDeviceValue(STATUS) until statusChanged, against the simulated printer;
//    floor: a bare local-socket ping-pong of the same request and reply bytes with a
//    minimal peer process.
//  - reply-block throughput in lines per second through the link's reader; floor: the same
//    bytes over a local socket read by a bare socket that only counts line feeds.
// The link's debug lines are discarded: their cost belongs to the logger.
#include "printersettings.h"
#include "serialcommunication.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QProcess>
#include <QTimer>

#include <functional>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const QByteArray request = QByteArrayLiteral("^XGET,STATUS");
const QByteArray reply = QByteArrayLiteral("R,STATUS,1\n");

void quiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type >= QtWarningMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The floor's peer: a forked process that answers every read with the reply bytes.
pid_t startBarePeer(const QByteArray &path)
{
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
    ::unlink(path.constData());
    if (::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0 || ::listen(listener, 1) != 0) {
        std::perror("bench_link: bare peer");
        std::exit(1);
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int client = ::accept(listener, nullptr, nullptr);
        char buffer[4096];
        while (::read(client, buffer, sizeof(buffer)) > 0) {
            if (::write(client, reply.constData(), size_t(reply.size())) < 0)
                break;
        }
        ::_exit(0);
    }
    ::close(listener);
    return pid;
}

std::vector<double> floorRoundTrips(int rounds)
{
    const QByteArray path = QFile::encodeName(QDir::tempPath() + QStringLiteral("/bench-floor"));
    const pid_t peer = startBarePeer(path);
    std::vector<double> times;
    {
        QLocalSocket socket;
        socket.connectToServer(QString::fromLocal8Bit(path));
        if (!socket.waitForConnected(5000)) {
            std::fprintf(stderr, "bench_link: floor peer not reachable\n");
            std::exit(1);
        }
        QElapsedTimer clock;
        for (int i = 0; i < rounds; ++i) {
            clock.start();
            socket.write(request);
            socket.waitForBytesWritten(30000);
            QByteArray answer;
            while (answer.size() < reply.size() && socket.waitForReadyRead(5000))
                answer += socket.readAll();
            times.push_back(clock.nsecsElapsed() / 1000.0);
        }
    }
    ::waitpid(peer, nullptr, 0);
    ::unlink(path.constData());
    return times;
}

std::vector<double> linkRoundTrips(const QString &printersim, int rounds)
{
    QProcess sim;
    sim.start(printersim, { QStringLiteral("--model"), QStringLiteral("QuillonMax") });
    if (!sim.waitForStarted(5000) || !sim.waitForReadyRead(5000)) {
        std::fprintf(stderr, "bench_link: printersim did not start (%s)\n", qPrintable(printersim));
        std::exit(1);
    }
    std::vector<double> times;
    {
        SerialCommunication link;
        int answers = 0;
        QObject::connect(&link, &SerialCommunication::statusChanged, [&answers]() { ++answers; });
        QElapsedTimer clock;
        for (int i = 0; i < rounds; ++i) {
            const int before = answers;
            clock.start();
            link.getDeviceValue(SerialCommunicationEnums::STATUS);
            // The answer is normally applied inside the call; a late one comes through the loop.
            while (answers == before && clock.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
            times.push_back(clock.nsecsElapsed() / 1000.0);
        }
    }
    sim.terminate();
    sim.waitForFinished(5000);
    return times;
}

// The values that answer CONFIG, and the mileage asked with it.
QList<const PrinterSettings::Setting *> configValues()
{
    QList<const PrinterSettings::Setting *> values;
    for (const PrinterSettings::Setting &setting : PrinterSettings::all()) {
        if (setting.property
            && (setting.can(PrinterSettings::InConfig) || setting.number == SerialCommunicationEnums::PRINTERMILEAGE))
            values << &setting;
    }
    return values;
}

// A realistic block: the lines that answer CONFIG, repeated.
QByteArray replyBlock(int lines)
{
    const QList<const PrinterSettings::Setting *> values = configValues();
    QByteArray block;
    for (int i = 0; i < lines; ++i) {
        block += "R," + QByteArray(values.at(i % values.size())->wireName) + ',';
        block += QByteArray::number(9000 + i % 997) + '\n';
    }
    return block;
}

// Counts the change signals it is connected to.
class SignalCounter : public QObject
{
    Q_OBJECT
public:
    qint64 count = 0;
public slots:
    void changed() { ++count; }
};

// Writes the blocks to the accepted client and runs the loop until `done` reports all lines.
double pushBlocks(QLocalSocket *writer, const QByteArray &block, int blocks, const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < blocks; ++i) {
        writer->write(block);
        writer->waitForBytesWritten(30000);
        QCoreApplication::processEvents();
    }
    while (!done() && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return clock.nsecsElapsed() / 1e9;
}

QPair<double, double> throughput(int totalLines)
{
    const int linesPerBlock = 200;
    const int blocks = std::max(1, totalLines / linesPerBlock);
    const QByteArray block = replyBlock(linesPerBlock);
    const qint64 expectedLines = qint64(blocks) * linesPerBlock;

    QLocalServer::removeServer(QStringLiteral("QASerialDaemon"));
    QLocalServer server;
    server.listen(QStringLiteral("QASerialDaemon"));

    // Floor: the same bytes to a bare socket that counts line feeds.
    double floorSeconds = 0;
    {
        QLocalSocket reader;
        qint64 lines = 0;
        QObject::connect(&reader, &QLocalSocket::readyRead, [&]() { lines += reader.readAll().count('\n'); });
        reader.connectToServer(QStringLiteral("QASerialDaemon"));
        server.waitForNewConnection(5000);
        QLocalSocket *writer = server.nextPendingConnection();
        floorSeconds = pushBlocks(writer, block, blocks, [&]() { return lines >= expectedLines; });
        delete writer;
    }

    double linkSeconds = 0;
    {
        SerialCommunication link;
        server.waitForNewConnection(5000);
        QLocalSocket *writer = server.nextPendingConnection();
        writer->waitForReadyRead(1000);
        writer->readAll();
        // Every line of the block sets one of these properties.
        SignalCounter lines;
        const QMetaMethod count = lines.metaObject()->method(lines.metaObject()->indexOfSlot("changed()"));
        for (const PrinterSettings::Setting *value : configValues()) {
            const QMetaObject *meta = link.metaObject();
            const QMetaProperty property = meta->property(meta->indexOfProperty(value->property));
            QObject::connect(&link, property.notifySignal(), &lines, count);
        }
        linkSeconds = pushBlocks(writer, block, blocks, [&]() { return lines.count >= expectedLines; });
        delete writer;
    }
    return { expectedLines / linkSeconds, expectedLines / floorSeconds };
}

} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(quiet);
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool quick = args.contains(QStringLiteral("--quick"));
    const int rounds = quick ? 50 : 2000;
    const int lines = quick ? 18000 : 720000;

    // The controller's outside programs, as the simulators stand in for them.
    qputenv("PATH", QByteArray(QA_SIM_BIN_DIR) + ':' + qgetenv("PATH"));
    QString printersim = qEnvironmentVariable("PRINTERSIM");
    if (printersim.isEmpty())
        printersim = QCoreApplication::applicationDirPath() + QStringLiteral("/printersim");

    const std::vector<double> floorTimes = floorRoundTrips(rounds);
    const std::vector<double> linkTimes = linkRoundTrips(printersim, rounds);
    const double floorRtt = median(floorTimes);
    const double linkRtt = median(linkTimes);
    const QPair<double, double> rates = throughput(lines);

    std::printf("bench/link (%d round trips, %d reply lines)\n", rounds, lines);
    std::printf("  round trip getDeviceValue -> statusChanged, printersim: median %8.1f us\n", linkRtt);
    std::printf("  floor: bare local-socket ping-pong, same bytes:        median %8.1f us\n", floorRtt);
    std::printf("  ratio link / floor:                                    %8.2f\n", linkRtt / floorRtt);
    std::printf("  reply blocks through the link:      %12.0f lines/s\n", rates.first);
    std::printf("  floor: bare local socket, same bytes: %10.0f lines/s\n", rates.second);
    std::printf("  ratio link / floor:                 %12.3f\n", rates.first / rates.second);
    return 0;
}

#include "bench_link.moc"
