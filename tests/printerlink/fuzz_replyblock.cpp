// libFuzzer target: arbitrary reply blocks from the serial daemon, over a real local
// socket, through the link's reply reader, written in two parts and ended by a NUL (so no
// part of a line stays held for the quiet time). Afterwards no printer value may hold a
// line feed, a comma or a NUL: those always separate lines and fields.
#include "serialcommunication.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMetaProperty>

#include <cstdio>
#include <cstdlib>
#include <sys/ioctl.h>

namespace {

QLocalServer *daemonServer = nullptr;
QLocalSocket *daemonSide = nullptr;
SerialCommunication *link = nullptr;
QLocalSocket *linkSide = nullptr;

void quiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type >= QtCriticalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "fuzz_replyblock: %s\n", what);
    std::abort();
}

int pendingInKernel(QLocalSocket *socket)
{
    int pending = 0;
    if (::ioctl(int(socket->socketDescriptor()), FIONREAD, &pending) != 0)
        return 0;
    return pending;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(quiet);
    static int argc = 1;
    static char name[] = "fuzz_replyblock";
    static char *argv[] = { name, nullptr };
    static QCoreApplication app(argc, argv);

    // The construction asks systemctl and fw_printenv: the recording fakes answer.
    const QByteArray support = qgetenv("QA_TEST_SUPPORT");
    if (!support.isEmpty())
        qputenv("PATH", support + "/fakebin:" + qgetenv("PATH"));

    daemonServer = new QLocalServer;
    QLocalServer::removeServer(QStringLiteral("QASerialDaemon"));
    if (!daemonServer->listen(QStringLiteral("QASerialDaemon")))
        fail("cannot listen on QASerialDaemon");
    link = new SerialCommunication;
    if (!daemonServer->waitForNewConnection(5000))
        fail("the link did not connect");
    daemonSide = daemonServer->nextPendingConnection();
    daemonSide->waitForReadyRead(1000);
    daemonSide->readAll();
    linkSide = link->findChild<QLocalSocket *>(QString(), Qt::FindDirectChildrenOnly);
    if (!linkSide)
        fail("no daemon socket");
    return 0;
}

static void deliver(const char *bytes, qint64 size)
{
    daemonSide->write(bytes, size);
    while (daemonSide->bytesToWrite() > 0) {
        if (!daemonSide->waitForBytesWritten(5000))
            fail("daemon side could not write");
    }
    // Each wait reads what the kernel holds and runs the link's reader on it.
    while (pendingInKernel(linkSide) > 0) {
        if (!linkSide->waitForReadyRead(5000))
            fail("reply bytes never reached the link");
    }
    if (linkSide->bytesAvailable() != 0)
        fail("the reader left bytes unread");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2 || size > 65536)
        return 0;
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    const qint64 length = qint64(size - 1);
    const qint64 cut = data[0] % (length + 1);
    if (cut > 0)
        deliver(bytes, cut);
    QByteArray rest(bytes + cut, int(length - cut));
    rest.append('\0');
    deliver(rest.constData(), rest.size());

    const QMetaObject *meta = link->metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QVariant value = meta->property(i).read(link);
        if (value.userType() != QMetaType::QString)
            continue;
        const QString text = value.toString();
        if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char(',')) || text.contains(QChar(0)))
            fail(meta->property(i).name());
    }
    return 0;
}
