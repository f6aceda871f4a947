// Shared pieces of the printer-link tests: the fake outside programs on PATH, a daemon
// peer standing in for the serial daemon, and a recorder of the link's change signals.
#pragma once

#include "serialcommunication.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPointer>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace LinkTest {

// Reads what "QLMachineQA" hands a new client, until it hangs up.
inline QByteArray readQADataBlock()
{
    QLocalSocket client;
    QSignalSpy gone(&client, &QLocalSocket::disconnected);
    QByteArray data;
    QObject::connect(&client, &QLocalSocket::readyRead, [&]() { data += client.readAll(); });
    client.connectToServer(QStringLiteral("QLMachineQA"));
    if (!client.waitForConnected(2000))
        return QByteArray("not connected");
    if (client.state() != QLocalSocket::UnconnectedState)
        gone.wait(5000);
    data += client.readAll();
    return data;
}

inline QString fakeLogPath()
{
    return QDir::tempPath() + QStringLiteral("/fake-calls.log");
}

// Puts the recording fakes of systemctl and fw_printenv first on PATH and sets their answers.
inline void useFakePrograms(const QByteArray &serviceState = "active", const QByteArray &qlShip = QByteArray())
{
    static const QByteArray originalPath = qgetenv("PATH");
    qputenv("PATH", qgetenv("QA_TEST_SUPPORT") + "/fakebin:" + originalPath);
    qputenv("FAKE_LOG", QFile::encodeName(fakeLogPath()));
    qputenv("FAKE_SYSTEMCTL_STATE", serviceState);
    if (qlShip.isNull())
        qunsetenv("FAKE_QLSHIP");
    else
        qputenv("FAKE_QLSHIP", qlShip);
    qunsetenv("FAKE_FW_PRINTENV_OUTPUT");
    QFile::remove(fakeLogPath());
}

inline QStringList fakeCalls()
{
    QFile log(fakeLogPath());
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The link's own socket to the daemon: waiting on it runs the link's reply reader.
inline QLocalSocket *linkDaemonSocket(SerialCommunication *link)
{
    return link->findChild<QLocalSocket *>(QString(), Qt::FindDirectChildrenOnly);
}

// Listens on "QASerialDaemon" like the serial daemon, one client at a time.
class DaemonPeer
{
public:
    bool listen()
    {
        QLocalServer::removeServer(QStringLiteral("QASerialDaemon"));
        return server.listen(QStringLiteral("QASerialDaemon"));
    }

    void close()
    {
        if (client)
            client->abort();
        delete client;
        server.close();
    }

    bool accept()
    {
        if (client)
            return true;
        if (!server.hasPendingConnections() && !server.waitForNewConnection(2000))
            return false;
        client = server.nextPendingConnection();
        return client != nullptr;
    }

    // Everything the link has written so far (its sends are synchronous).
    QByteArray requests()
    {
        if (!accept())
            return QByteArray();
        QByteArray data;
        while (client->bytesAvailable() > 0 || client->waitForReadyRead(50))
            data += client->readAll();
        return data;
    }

    // Writes bytes and runs the link's reader on them before returning.
    void deliver(SerialCommunication *link, const QByteArray &bytes)
    {
        QVERIFY(accept());
        client->write(bytes);
        QVERIFY(client->waitForBytesWritten(2000));
        QLocalSocket *linkSocket = linkDaemonSocket(link);
        QVERIFY(linkSocket);
        if (linkSocket->bytesAvailable() == 0)
            QVERIFY(linkSocket->waitForReadyRead(2000));
    }

    // Writes a reply block and returns once the link has applied all of it: a last line
    // without a line feed is applied when the daemon has been quiet for a while.
    void reply(SerialCommunication *link, const QByteArray &block)
    {
        deliver(link, block);
        // The link's quiet timer runs while it holds a line: done once it has fired, however
        // slow the machine.
        const auto *quiet = link->findChild<QTimer *>(QStringLiteral("replyQuietTimer"));
        QVERIFY(quiet);
        QTRY_VERIFY_WITH_TIMEOUT(!quiet->isActive(), 5000);
    }

    // Longer than the link's quiet time for an unfinished last line.
    static constexpr int quietWaitMs = 150;

    QLocalServer server;
    QPointer<QLocalSocket> client;
};

// Records the change signals of the link as "property=value", in emission order.
class SignalRecorder : public QObject
{
    Q_OBJECT
public:
    explicit SignalRecorder(SerialCommunication *link)
    {
        const QMetaObject *meta = link->metaObject();
        const int recordString = metaObject()->indexOfSlot("recordString(QString)");
        const int recordBool = metaObject()->indexOfSlot("recordBool(bool)");
        const int recordInt = metaObject()->indexOfSlot("recordInt(int)");
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (!property.hasNotifySignal())
                continue;
            int slot = -1;
            if (property.userType() == QMetaType::QString)
                slot = recordString;
            else if (property.userType() == QMetaType::Bool)
                slot = recordBool;
            else if (property.userType() == QMetaType::Int)
                slot = recordInt;
            if (slot >= 0)
                QObject::connect(link, property.notifySignal(), this, metaObject()->method(slot));
        }
    }

    QStringList log;

public slots:
    void recordString(QString value) { record(value); }
    void recordBool(bool value) { record(value ? QStringLiteral("true") : QStringLiteral("false")); }
    void recordInt(int value) { record(QString::number(value)); }

private:
    void record(const QString &value)
    {
        QString name = QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name());
        name.chop(int(qstrlen("Changed")));
        log.append(name + QLatin1Char('=') + value);
    }
};

} // namespace LinkTest
