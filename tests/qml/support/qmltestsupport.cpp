/*
 * Helper object for QML tests that drives the programs a test talks to and stands in for the
 * serial daemon. It can run the printer simulator and wait until it serves the daemon socket, or
 * listen on that socket itself, gathering every request in one buffer and writing replies to the
 * latest client. It also starts and stops a Python fake bridge and reads its call log, sets
 * environment variables, prepares files and folders, and sends timed key events. The printer
 * output, the server with its client and buffer, and the key clock persist across calls, so tests
 * rely on the start, clear and stop methods to reset them.
 */
#include "qmltestsupport.h"

#include <cstdio>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocalSocket>
#include <QQmlContext>
#include <QQmlEngine>
#include <QThread>

namespace {

// The name startPrinter waits for the simulator to serve and listenAsDaemon listens on.
const QString daemonName = QStringLiteral("QASerialDaemon");

QString printersimPath()
{
    return qEnvironmentVariable("PRINTERSIM");
}

// Polls for up to 5 s, roughly every 120 ms (a 100 ms connect wait plus a 20 ms sleep), until
// something accepts on the daemon name. It returns false early once the process has exited, so a
// simulator that dies at start-up does not cost the full timeout.
bool waitForDaemonSocket(QProcess &process)
{
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        QLocalSocket probe;
        probe.connectToServer(daemonName);
        if (probe.waitForConnected(100))
            return true;
        if (process.state() == QProcess::NotRunning)
            return false;
        QThread::msleep(20);
    }
    return false;
}

} // namespace

// Simulator output is merged and appended to printerLog as it arrives. Each new connection
// replaces daemonClient, but reads from every client, older ones included, still go into the one
// received buffer.
QmlTestSupport::QmlTestSupport(QObject *parent)
    : QObject(parent)
{
    printer.setProcessChannelMode(QProcess::MergedChannels);
    connect(&printer, &QProcess::readyRead, this, [this] { printerLog += printer.readAll(); });
    connect(&daemon, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *client = daemon.nextPendingConnection()) {
            daemonClient = client;
            connect(client, &QLocalSocket::readyRead, this, [this, client] { received += client->readAll(); });
        }
    });
}

// Each stop returns early or does nothing harmful when its part is not running.
QmlTestSupport::~QmlTestSupport()
{
    stopPrinter();
    stopDaemon();
    stopBridge();
}

// Prepending fakebin makes programs started afterwards resolve to the fakes; with QA_TEST_SUPPORT
// empty, PATH stays as it is. FAKE_LOG is set either way, and fakeCalls and clearFakeCalls use it.
void QmlTestSupport::useFakePrograms()
{
    const QByteArray support = qgetenv("QA_TEST_SUPPORT");
    if (!support.isEmpty())
        qputenv("PATH", support + "/fakebin:" + qgetenv("PATH"));
    qputenv("FAKE_LOG", QFile::encodeName(QDir::tempPath() + QStringLiteral("/fake-calls.log")));
}

QString QmlTestSupport::tempPath() const
{
    return QDir::tempPath();
}

QString QmlTestSupport::fakeLogPath() const
{
    return QFile::decodeName(qgetenv("FAKE_LOG"));
}

// A running simulator is stopped and its log cleared first. True means the daemon socket accepts
// connections, not merely that the process started.
bool QmlTestSupport::startPrinter(const QStringList &arguments)
{
    stopPrinter();
    printerLog.clear();
    printer.start(printersimPath(), arguments);
    if (!printer.waitForStarted(5000)) {
        qWarning("printersim did not start: %s", qPrintable(printer.errorString()));
        return false;
    }
    return waitForDaemonSocket(printer);
}

// Terminate, then kill after 3 s; the final readAll keeps output written just before exit.
void QmlTestSupport::stopPrinter()
{
    if (printer.state() == QProcess::NotRunning)
        return;
    printer.terminate();
    if (!printer.waitForFinished(3000))
        printer.kill();
    printer.waitForFinished(1000);
    printerLog += printer.readAll();
}

QString QmlTestSupport::printerOutput()
{
    printerLog += printer.readAll();
    return QString::fromUtf8(printerLog);
}

// A second, one-shot run of the simulator program; success is a normal exit with code 0 within 5
// s.
bool QmlTestSupport::setPrinterFailure(const QString &mode)
{
    QProcess client;
    client.start(printersimPath(), { QStringLiteral("--set-failure"), mode });
    return client.waitForFinished(5000) && client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0;
}

// Removing the server first clears a socket file left by a crashed run, which would otherwise make
// listen fail.
bool QmlTestSupport::listenAsDaemon()
{
    stopDaemon();
    QLocalServer::removeServer(daemonName);
    return daemon.listen(daemonName);
}

// Abort drops the client without flushing; clearing received keeps old requests out of the next
// check.
void QmlTestSupport::stopDaemon()
{
    if (daemonClient)
        daemonClient->abort();
    daemon.close();
    received.clear();
}

QString QmlTestSupport::requests() const
{
    return QString::fromUtf8(received);
}

void QmlTestSupport::clearRequests()
{
    received.clear();
}

// Without a client nothing is sent. Success means flush wrote bytes or none remain queued, so an
// empty block also counts.
bool QmlTestSupport::reply(const QString &block)
{
    if (!daemonClient)
        return false;
    daemonClient->write(block.toUtf8());
    return daemonClient->flush() || daemonClient->bytesToWrite() == 0;
}

QStringList QmlTestSupport::fakeCalls() const
{
    QFile log(fakeLogPath());
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void QmlTestSupport::clearFakeCalls()
{
    QFile::remove(fakeLogPath());
}

void QmlTestSupport::setEnv(const QString &name, const QString &value)
{
    qputenv(name.toLocal8Bit().constData(), value.toLocal8Bit());
}

void QmlTestSupport::unsetEnv(const QString &name)
{
    qunsetenv(name.toLocal8Bit().constData());
}

QString QmlTestSupport::env(const QString &name) const
{
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

bool QmlTestSupport::writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(text.toUtf8()) >= 0;
}

QString QmlTestSupport::readFile(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Looks the id up among the context properties of root's QML context; a null root or one without a
// context gives null.
QObject *QmlTestSupport::byId(QObject *root, const QString &id) const
{
    QQmlContext *context = root ? qmlContext(root) : nullptr;
    return context ? context->contextProperty(id).value<QObject *>() : nullptr;
}

// Returns the first descendant in findChildren order whose class inherits the name; root itself is
// not tested.
QObject *QmlTestSupport::findByClass(QObject *root, const QString &className) const
{
    if (!root)
        return nullptr;
    const QByteArray name = className.toLatin1();
    for (QObject *child : root->findChildren<QObject *>()) {
        if (child->inherits(name.constData()))
            return child;
    }
    return nullptr;
}

// The old call log is deleted first, so bridgeCalls shows only this run. The wait ends after 10 s
// or when the script exits; on failure its stderr is logged and it is stopped.
bool QmlTestSupport::startBridge(const QStringList &arguments)
{
    stopBridge();
    const QString log = QDir::tempPath() + QStringLiteral("/bridge-calls.log");
    QFile::remove(log);
    bridge.start(QStringLiteral("/usr/bin/python3"),
                 QStringList { qEnvironmentVariable("QA_TEST_SUPPORT") + QStringLiteral("/fake_m4bridge.py"), log }
                     + arguments);
    // It prints "ready" once it owns the bridge's bus name.
    const QDeadlineTimer deadline(10000);
    QByteArray output;
    while (!deadline.hasExpired() && bridge.state() != QProcess::NotRunning) {
        bridge.waitForReadyRead(100);
        output += bridge.readAllStandardOutput();
        if (output.contains("ready"))
            return true;
    }
    qWarning("fake_m4bridge.py did not start: %s", bridge.readAllStandardError().constData());
    stopBridge();
    return false;
}

void QmlTestSupport::stopBridge()
{
    if (bridge.state() == QProcess::NotRunning)
        return;
    bridge.terminate();
    if (!bridge.waitForFinished(3000)) {
        bridge.kill();
        bridge.waitForFinished(3000);
    }
}

QStringList QmlTestSupport::bridgeCalls() const
{
    QFile log(QDir::tempPath() + QStringLiteral("/bridge-calls.log"));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Latin-1 maps each byte to the character with the same code, so all 256 byte values reach QML one
// for one.
QString QmlTestSupport::readBinaryFile(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    return QString::fromLatin1(bytes.constData(), bytes.size());
}

bool QmlTestSupport::renameFile(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Forwarded channels let Python errors appear in the test output; the flag travels as "1" or "0"
// and the script compares it with "1".
bool QmlTestSupport::setBridgeCover(bool open)
{
    // Through python3-dbus, which the fake bridge itself needs.
    const QString script = QStringLiteral(
        "import dbus, os, sys\n"
        "bus = dbus.bus.BusConnection(os.environ['DBUS_SYSTEM_BUS_ADDRESS'])\n"
        "bus.get_object('com.quenlar.qlipc.m4', '/').setCover(sys.argv[1] == '1', "
        "dbus_interface='local.FakeBridgeControl')\n");
    QProcess call;
    call.setProcessChannelMode(QProcess::ForwardedChannels);
    call.start(QStringLiteral("/usr/bin/python3"),
               { QStringLiteral("-c"), script, open ? QStringLiteral("1") : QStringLiteral("0") });
    return call.waitForFinished(5000) && call.exitStatus() == QProcess::NormalExit && call.exitCode() == 0;
}

// Paths are compared after canonicalising, so symlinks cannot lead outside the temp folder. With
// temp /tmp: /tmp/x gives "/tmp/x/", which starts with "/tmp/" and is accepted; /tmp itself equals
// the root and is refused; /tmpfoo gives "/tmpfoo/", which does not start with "/tmp/" and is
// refused.
bool QmlTestSupport::fillFolder(const QString &folder, const QStringList &files)
{
    const QString root = QDir(QDir::tempPath()).canonicalPath() + QLatin1Char('/');
    QDir dir(folder);
    if (!dir.exists() || !(dir.canonicalPath() + QLatin1Char('/')).startsWith(root) || dir.canonicalPath() + QLatin1Char('/') == root) {
        qWarning("fillFolder: %s is not a folder inside %s", qPrintable(folder), qPrintable(root));
        return false;
    }
    for (const QFileInfo &entry : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        // Directory symlinks are removed as links rather than followed, so nothing outside the
        // folder is deleted.
        const bool removed = entry.isDir() && !entry.isSymLink() ? QDir(entry.filePath()).removeRecursively()
                                                                  : QFile::remove(entry.filePath());
        if (!removed)
            return false;
    }
    // Listed files are created empty, with any parent folders they need.
    for (const QString &file : files) {
        const QString path = dir.filePath(file);
        if (!QDir().mkpath(QFileInfo(path).path()))
            return false;
        QFile created(path);
        if (!created.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

void QmlTestSupport::typeKeys(QObject *window, const QString &text, int gapMs, bool enter)
{
    // Each call jumps the clock 1000 ms ahead, so separate calls never look like one burst. From 0
    // with gapMs 50, "ab" and Enter get 1000, 1050 and 1100.
    keyTime += 1000;
    auto send = [&](QEvent::Type type, int key, const QString &keyText) {
        QKeyEvent event(type, key, Qt::NoModifier, keyText);
        event.setTimestamp(keyTime);
        QCoreApplication::sendEvent(window, &event);
    };
    for (int i = 0; i < text.size(); ++i) {
        if (i > 0)
            keyTime += gapMs;
        const QChar c = text.at(i);
        // Letters and digits use their uppercase code as the key; anything else is Key_unknown and
        // carries only its text.
        const int key = c.isLetterOrNumber() ? c.toUpper().unicode() : int(Qt::Key_unknown);
        send(QEvent::KeyPress, key, QString(c));
        send(QEvent::KeyRelease, key, QString(c));
    }
    if (enter) {
        keyTime += gapMs;
        send(QEvent::KeyPress, Qt::Key_Return, QStringLiteral("\r"));
        send(QEvent::KeyRelease, Qt::Key_Return, QStringLiteral("\r"));
    }
}
