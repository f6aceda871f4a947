// The processes and sockets around the link: construction and destruction with fake
// systemctl and fw_printenv, the QA data block, the USB serial port's errors and a
// daemon that is not there.
#include "linktestsupport.h"
#include "serialcommunicationenums.h"
#include "machinemaxqavalues.h"
#include "portopenerror.h"

#include <QElapsedTimer>
#include <QSerialPortInfo>
#include <QSignalSpy>
#include <QtEndian>
#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace LinkTest;

namespace {

// The block's encoding written out by hand: length in bytes, then UTF-16 big-endian.
QByteArray encoded(const QStringList &values)
{
    // Each value is written as a 4-byte big-endian length counting bytes, two per UTF-16 unit,
    // followed by its units with the high byte first. For example, "860" becomes 00 00 00 06
    // followed by 00 38 00 36 00 30. This is the layout QDataStream uses for a QString, so the
    // block the link serves can be checked byte by byte without the stream.
    QByteArray block;
    for (const QString &value : values) {
        char length[4];
        // A null string and an empty one differ here. The null string is four 0xff bytes with no
        // data after them, while an empty string is a zero length and nothing more, so the tests
        // can tell a field never set from one set to nothing.
        if (value.isNull()) {
            block += QByteArray(4, '\xff');
            continue;
        }
        // The length counts bytes rather than characters: size() counts UTF-16 units and each unit
        // takes two bytes, so a character outside the BMP adds four.
        qToBigEndian<quint32>(quint32(value.size() * 2), length);
        block += QByteArray(length, 4);
        // The characters are split high byte first, which matches the big-endian length above.
        for (QChar c : value) {
            block += char(c.unicode() >> 8);
            block += char(c.unicode() & 0xff);
        }
    }
    return block;
}

} // namespace

// Each slot makes its own link and usually its own daemon peer. useFakePrograms clears the call
// log first, so each row sees only the calls made by the link it built.
class TestPrinterConnection : public QObject
{
    Q_OBJECT

private slots:
    void construction_data();
    void construction();
    void withoutOutsidePrograms();
    void militaryShipMark_data();
    void militaryShipMark();
    void qaDataBlock();
    void qaDataServerTakesOverStaleName();
    void qaDataServerLeavesOtherFiles_data();
    void qaDataServerLeavesOtherFiles();
    void noDaemonListening();
    void daemonNotAnswering();
    void portOpenErrorText_data();
    void portOpenErrorText();
    void portThatCannotOpen();
    void serialPortErrors_data();
    void serialPortErrors();
    void portList();
};

// The rows fix the order of the program calls. The service check comes first, a restart happens
// only for an inactive service, and the ship mark is read last. The wire column holds every
// request written during construction, and SET,SHIP,2 appears only when qlShip is 2. Destruction
// reads the mark again and stops the service only in that row.
void TestPrinterConnection::construction_data()
{
    QTest::addColumn<QByteArray>("serviceState");
    QTest::addColumn<QByteArray>("qlShip");
    QTest::addColumn<QStringList>("callsAtConstruction");
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QStringList>("callsAtDestruction");

    const QString isActive = QStringLiteral("systemctl is-active qaseriald");
    const QString restart = QStringLiteral("systemctl restart qaseriald");
    const QString readShip = QStringLiteral("fw_printenv qlShip");
    const QString stop = QStringLiteral("systemctl stop qaseriald");

    QTest::newRow("active, shipped") << QByteArray("active") << QByteArray("1")
        << QStringList { isActive, readShip } << QByteArray("^XGET,CONFIG^XGET,PRINTERMILEAGE") << QStringList { readShip };
    QTest::newRow("inactive is restarted") << QByteArray("inactive") << QByteArray("0")
        << QStringList { isActive, restart, readShip } << QByteArray("^XGET,CONFIG^XGET,PRINTERMILEAGE") << QStringList { readShip };
    QTest::newRow("failed is left alone") << QByteArray("failed") << QByteArray()
        << QStringList { isActive, readShip } << QByteArray("^XGET,CONFIG^XGET,PRINTERMILEAGE") << QStringList { readShip };
    QTest::newRow("military shipped") << QByteArray("active") << QByteArray("2")
        << QStringList { isActive, readShip } << QByteArray("^XGET,CONFIG^XGET,PRINTERMILEAGE^XSET,SHIP,2")
        << QStringList { readShip, stop };
}

// The calls are compared as whole lists, so an extra, missing or reordered program call fails the
// row.
void TestPrinterConnection::construction()
{
    QFETCH(QByteArray, serviceState);
    QFETCH(QByteArray, qlShip);
    QFETCH(QStringList, callsAtConstruction);
    QFETCH(QByteArray, wire);
    QFETCH(QStringList, callsAtDestruction);

    useFakePrograms(serviceState, qlShip);
    DaemonPeer peer;
    QVERIFY(peer.listen());
    // The link is made on the heap so the test chooses when it is destroyed and can look at the
    // destructor's calls on their own.
    auto *link = new SerialCommunication;
    QCOMPARE(fakeCalls(), callsAtConstruction);
    QCOMPARE(peer.requests(), wire);
    QVERIFY(link->isConnected());
    QVERIFY(link->error().isEmpty());

    // Deleting the link here, and not at the end of the scope, puts the destructor's calls in the
    // log before the next comparison.
    delete link;
    // The stop is started detached; give it time to show up.
    QTRY_COMPARE(fakeCalls(), callsAtConstruction + callsAtDestruction);
    // The second comparison after a pause catches a late extra call, such as a second stop, which
    // QTRY_COMPARE would already have passed before it arrived.
    QTest::qWait(200);
    QCOMPARE(fakeCalls(), callsAtConstruction + callsAtDestruction);
}

// Neither program can be found, yet the link still builds, sends both start-up requests and
// reports that the unit was not shipped for military use.
void TestPrinterConnection::withoutOutsidePrograms()
{
    // A machine without systemctl and fw_printenv: service taken as active, unit as not shipped.
    const QByteArray path = qgetenv("PATH");
    // This directory holds no programs, so every PATH lookup of systemctl and fw_printenv fails.
    qputenv("PATH", QFile::encodeName(QDir::tempPath() + QStringLiteral("/no-programs-here")));
    DaemonPeer peer;
    QVERIFY(peer.listen());
    {
        SerialCommunication link;
        QVERIFY(!link.isMilShipped());
        QCOMPARE(peer.requests(), QByteArray("^XGET,CONFIG^XGET,PRINTERMILEAGE"));
    }
    // PATH is put back so the later slots find the fakes again.
    qputenv("PATH", path);
}

// Every row fits one rule: take what follows the first '=', or the whole output when there is
// none. The unit counts as military when that text starts with '2'. So "a=1=2" gives "1=2" and is
// not military, while "qlShip=22" is.
void TestPrinterConnection::militaryShipMark_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<bool>("military");
    QTest::newRow("qlShip=2") << QByteArray("qlShip=2\n") << true;
    QTest::newRow("qlShip=1") << QByteArray("qlShip=1\n") << false;
    QTest::newRow("qlShip=0") << QByteArray("qlShip=0") << false;
    QTest::newRow("qlShip=22") << QByteArray("qlShip=22") << true;
    QTest::newRow("no equals sign, 2 first") << QByteArray("2") << true;
    QTest::newRow("no equals sign, other first") << QByteArray("x2") << false;
    QTest::newRow("nothing after equals") << QByteArray("qlShip=") << false;
    QTest::newRow("first equals counts") << QByteArray("a=1=2") << false;
    QTest::newRow("empty") << QByteArray("") << false;
}

// The output is set after the link is built, so a row passes only if isMilShipped asks fw_printenv
// when it is called rather than reusing a value read at construction.
void TestPrinterConnection::militaryShipMark()
{
    QFETCH(QByteArray, output);
    QFETCH(bool, military);
    // The defaults are an active service and no FAKE_QLSHIP.
    useFakePrograms();
    SerialCommunication link;
    qputenv("FAKE_FW_PRINTENV_OUTPUT", output);
    QCOMPARE(link.isMilShipped(), military);
    qunsetenv("FAKE_FW_PRINTENV_OUTPUT");
}

void TestPrinterConnection::qaDataBlock()
{
    useFakePrograms();
    DaemonPeer peer;
    QVERIFY(peer.listen());
    SerialCommunication link;
    // Accepting the link's connection lets peer.reply deliver bytes to it later.
    QVERIFY(peer.accept());

    // Nothing assigned yet: 17 null strings.
    QCOMPARE(readQADataBlock(), QByteArray(17 * 4, '\xff'));

    // Several cases sit in one reply. MACID has no value, so it stays empty rather than null. The
    // firmware version carries UTF-8 bytes that must come through as one character. STATUS does
    // not belong to the block at all.
    peer.reply(&link, QByteArray("R,SERIALNUMBER,VKQM24110037\nR,SOFTWAREVERSION,2.1.0-14-g3f2a1c\n"
                                 "R,MACID\nR,PRINTERMILEAGE,No Mileage File\nR,BACKSTOP2,860\n"
                                 "R,HEATOFFSET2,3\nR,FIRMWAREVERSION,4.7.2-\xc3\xa9\nR,STATUS,1\n"));
    // The block's order is fixed and does not follow the reply's order. The firmware version sits
    // third even though it came later, and the mileage is kept as its text.
    QStringList expected = { "VKQM24110037", "2.1.0-14-g3f2a1c", QString::fromUtf8("4.7.2-\xc3\xa9"), "",
                             "No Mileage File" };
    // Fields 5 to 16 stay null unless the reply set them; the two that it did set are filled in
    // next.
    for (int i = 5; i < 17; ++i)
        expected << QString();
    expected[8] = QStringLiteral("860");
    expected[16] = QStringLiteral("3");
    const QByteArray block = readQADataBlock();
    // The bytes are compared as hex so that a failure shows where the two blocks first differ.
    QCOMPARE(block.toHex(' '), encoded(expected).toHex(' '));

    // The record type reads the same block field by field, in its declared order.
    const QMetaObject &record = MachineMAXQAValues::staticMetaObject;
    // The record has exactly as many properties as the block has strings, and the names checked
    // here pin two of the positions.
    QCOMPARE(record.propertyCount(), 17);
    QCOMPARE(QByteArray(record.property(3).name()), QByteArray("macAddress"));
    QCOMPARE(QByteArray(record.property(9).name()), QByteArray("blackMarkOffset"));
    MachineMAXQAValues values;
    QDataStream in(block);
    in >> values;
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(values.serialNumber, QStringLiteral("VKQM24110037"));
    QCOMPARE(values.macAddress, QString(""));
    // The empty MAC stays empty after the stream round trip, while a field never set stays null.
    QVERIFY(!values.macAddress.isNull());
    QVERIFY(values.horizontalOffset.isNull());
    QCOMPARE(values.backstop2, QStringLiteral("860"));
    QCOMPARE(values.heatOffset2, QStringLiteral("3"));

    // After a reset the values are empty, no longer null; each client gets its own block.
    link.resetPrivateMembers();
    QCOMPARE(readQADataBlock(), encoded(QVector<QString>(17, QString("")).toList()));
    // The second read gets the same block, so serving one client does not use up or change what
    // the next client gets.
    QCOMPARE(readQADataBlock(), encoded(QVector<QString>(17, QString("")).toList()));
}

void TestPrinterConnection::qaDataServerTakesOverStaleName()
{
    // A socket file left behind by a process that died: nobody accepts on it.
    const QByteArray path = QFile::encodeName(QDir::tempPath() + QStringLiteral("/QLMachineQA"));
    // A socket is bound and closed without ever listening. The file stays behind at the name, but
    // connecting to it is refused, just as when its owner has died.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // qstrncpy both bounds the copy by sun_path and ends it with a NUL.
    qstrncpy(address.sun_path, path.constData(), sizeof(address.sun_path));
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    ::close(fd);
    QVERIFY(QFile::exists(QString::fromLocal8Bit(path)));

    useFakePrograms();
    // The success message shows that the link took over the name despite the file that was already
    // there.
    QTest::ignoreMessage(QtDebugMsg, "QLocalServer Started Successfully on QLMachineQA");
    SerialCommunication link;
    // The block of null fields shows that the new server answers at the same name.
    QCOMPARE(readQADataBlock(), QByteArray(17 * 4, '\xff'));
}

// Each reason is a regular expression for the rest of the log line after "QLMachineQA: ", so ".*"
// matches the temp directory, whatever it is.
void TestPrinterConnection::qaDataServerLeavesOtherFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a live server") << "server" << "another program serves .*/QLMachineQA; left to it";
    QTest::newRow("a regular file") << "file" << ".*/QLMachineQA is a regular file, not a socket; left as it is";
    QTest::newRow("a directory") << "directory" << ".*/QLMachineQA is a directory, not a socket; left as it is";
    QTest::newRow("a link to a dead socket")
        << "link" << ".*/QLMachineQA is a symbolic link, not a socket; left as it is";
    QTest::newRow("a named pipe") << "fifo" << ".*/QLMachineQA is a named pipe, not a socket; left as it is";
}

// Only a socket nobody answers on is taken over; anything else at the name is left as it
// is and the reason logged, while the rest of the link works.
void TestPrinterConnection::qaDataServerLeavesOtherFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString path = QDir::tempPath() + QStringLiteral("/QLMachineQA");
    const QByteArray encodedPath = QFile::encodeName(path);
    QLocalServer other;
    // Each kind puts a different kind of entry at the server's path before the link is built.
    if (kind == QLatin1String("server")) {
        QVERIFY(other.listen(QStringLiteral("QLMachineQA")));
    } else if (kind == QLatin1String("file")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("someone's data\n");
    } else if (kind == QLatin1String("directory")) {
        QVERIFY(QDir().mkdir(path));
    } else if (kind == QLatin1String("link")) {
        // The link points to a socket no one serves. The link itself is still not a socket, which
        // is the case this row checks.
        const QByteArray dead = QFile::encodeName(QDir::tempPath() + QStringLiteral("/dead-socket"));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        qstrncpy(address.sun_path, dead.constData(), sizeof(address.sun_path));
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
        ::close(fd);
        QCOMPARE(::symlink(dead.constData(), encodedPath.constData()), 0);
    } else {
        // Every other kind makes a named pipe.
        QCOMPARE(::mkfifo(encodedPath.constData(), 0600), 0);
    }
    // lstat rather than stat records the entry itself, including a symbolic link, and not what it
    // points to.
    struct stat before {};
    QCOMPARE(::lstat(encodedPath.constData(), &before), 0);

    useFakePrograms();
    DaemonPeer peer;
    QVERIFY(peer.listen());
    // Both messages must be logged: the general failure to start and the reason for this kind.
    QTest::ignoreMessage(QtDebugMsg, "Cannot start server: QLMachineQA");
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^QLMachineQA: ") + reason + QLatin1Char('$')));
    {
        SerialCommunication link;
        // A QA server that cannot start sets no link error, and the daemon requests still go out.
        QCOMPARE(link.error(), QString());
        QCOMPARE(peer.requests(), QByteArray("^XGET,CONFIG^XGET,PRINTERMILEAGE"));
    }

    struct stat after {};
    QCOMPARE(::lstat(encodedPath.constData(), &after), 0);
    // The same inode and type show that the entry was neither removed nor replaced.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
    // Each kind is cleaned up so the next row starts with a free name. For the live server, a
    // fresh connection proves it still accepts.
    if (kind == QLatin1String("server")) {
        QVERIFY(other.isListening());
        QLocalSocket client;
        client.connectToServer(QStringLiteral("QLMachineQA"));
        QVERIFY(client.waitForConnected(2000));
        QVERIFY(other.waitForNewConnection(2000));
        other.close();
    } else if (kind == QLatin1String("directory")) {
        QVERIFY(QDir().rmdir(path));
    } else {
        QVERIFY(QFile::remove(path));
    }
}

void TestPrinterConnection::noDaemonListening()
{
    useFakePrograms();
    // No daemon is listening when the link is built.
    auto *link = new SerialCommunication;
    // Reported once, also to handlers bound after construction (QML binds them then).
    QVERIFY(!link->error().isEmpty());
    const QString outage = link->error();
    QVERIFY2(outage.contains(QLatin1String("serial daemon")), qPrintable(outage));
    // The window's not-ready path from the start; the link still counts as connected.
    QCOMPARE(link->status(), QStringLiteral("Not Connected"));
    QVERIFY(link->isConnected());
    QSignalSpy errors(link, &SerialCommunication::errorChanged);
    QVERIFY(errors.wait(2000));
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), outage);

    // Polls while the daemon stays away end quickly and add no new error; the operator's
    // SET is refused and said at once.
    QElapsedTimer clock;
    clock.start();
    // These five polls while the daemon is away must neither block nor add an error.
    for (int i = 0; i < 5; ++i)
        link->getDeviceValue(SerialCommunicationEnums::PRINTERMILEAGE);
    QTest::qWait(50);
    QCOMPARE(errors.count(), 1);
    link->setDeviceValue(SerialCommunicationEnums::BACKSTOP, QStringLiteral("3000"));
    // None waits out the 30 s write wait: one that did would take at least 28.5 s (a timer
    // fires at most 5% early), and these calls take milliseconds, so the bound sits
    // between with all the room there is.
    QVERIFY2(clock.elapsed() < 28000, qPrintable(QString::number(clock.elapsed())));
    // The refused SET alone raises the count to two.
    QCOMPARE(errors.count(), 2);
    QCOMPARE(link->error(), SerialCommunication::notConnectedMessage());

    QCOMPARE(link->status(), QStringLiteral("Not Connected"));

    // The daemon comes back: the next request goes through, followed by a CONFIG request
    // as at construction, whose answer brings the printer's values.
    DaemonPeer peer;
    QVERIFY(peer.listen());
    link->getDeviceValue(SerialCommunicationEnums::STATUS);
    // The poll goes through first, and the reconnection then adds CONFIG and the mileage request
    // within the same read.
    QCOMPARE(peer.requests(), QByteArray("^XGET,STATUS^XGET,CONFIG^XGET,PRINTERMILEAGE"));
    // Getting the connection back does not restore the status; only a reply does.
    QCOMPARE(link->status(), QStringLiteral("Not Connected"));
    QCOMPARE(errors.count(), 2);
    peer.reply(link, "R,SERIALNUMBER,VKQM24110037\nR,STATUS,1\nR,BACKSTOP,3299\n");
    QCOMPARE(link->status(), QStringLiteral("1"));
    QCOMPARE(link->serialNumber(), QStringLiteral("VKQM24110037"));
    // While the connection holds, requests go alone.
    link->getDeviceValue(SerialCommunicationEnums::PRINTERMILEAGE);
    // Once connected, a poll is sent alone, with no CONFIG after it.
    QCOMPARE(peer.requests(), QByteArray("^XGET,PRINTERMILEAGE"));

    // The daemon restarts: the lost connection shows at once and the operator's SET is
    // refused with nothing on the wire; the next poll reconnects and is followed by CONFIG,
    // a CONFIG request itself is sent once; the mileage follows every CONFIG.
    QSignalSpy statuses(link, &SerialCommunication::statusChanged);
    // The peer listens again at once, so the link's socket drops while the name is served again;
    // the link shows Reconnecting, not Gone.
    peer.close();
    QVERIFY(peer.listen());
    QTRY_COMPARE(linkDaemonSocket(link)->state(), QLocalSocket::UnconnectedState);
    QCOMPARE(link->status(), QStringLiteral("Not Connected"));
    QCOMPARE(link->connection()->state(), LinkConnection::Reconnecting);
    // The SET attempt is logged before it is refused.
    QTest::ignoreMessage(QtDebugMsg, "Attemping to SET : 9 3000");
    link->setDeviceValue(SerialCommunicationEnums::BACKSTOP, QStringLiteral("3000"));
    QCOMPARE(errors.count(), 3);
    QCOMPARE(link->error(), SerialCommunication::notConnectedMessage());
    // No pending connection proves that the refused SET did not try to reconnect.
    QVERIFY(!peer.server.hasPendingConnections());
    link->getDeviceValue(SerialCommunicationEnums::STATUS);
    QCOMPARE(peer.requests(), QByteArray("^XGET,STATUS^XGET,CONFIG^XGET,PRINTERMILEAGE"));
    // The link stays in Reconnecting until a reply arrives on the new connection.
    QCOMPARE(link->connection()->state(), LinkConnection::Reconnecting);
    peer.reply(link, "R,STATUS,1\n");
    QCOMPARE(link->status(), QStringLiteral("1"));
    QCOMPARE(link->connection()->state(), LinkConnection::Connected);
    peer.close();
    QVERIFY(peer.listen());
    QTRY_COMPARE(linkDaemonSocket(link)->state(), QLocalSocket::UnconnectedState);
    // A CONFIG poll after a drop sends CONFIG only once, still followed by the mileage request.
    link->getDeviceValue(SerialCommunicationEnums::CONFIG);
    QCOMPARE(peer.requests(), QByteArray("^XGET,CONFIG^XGET,PRINTERMILEAGE"));
    peer.reply(link, "R,STATUS,3\n");
    // Only the refused SETs above were said since; the outages were said once.
    QCOMPARE(errors.count(), 3);
    // Each outage is said once, and each CONFIG answer brings the status back.
    QCOMPARE(statuses.count(), 4);
    QCOMPARE(statuses.at(0).at(0).toString(), QStringLiteral("Not Connected"));
    QCOMPARE(statuses.at(1).at(0).toString(), QStringLiteral("1"));
    QCOMPARE(statuses.at(2).at(0).toString(), QStringLiteral("Not Connected"));
    QCOMPARE(statuses.at(3).at(0).toString(), QStringLiteral("3"));
    // After a pause nothing more is written, so no request is repeated on its own.
    QTest::qWait(50);
    QCOMPARE(peer.requests(), QByteArray());

    // It goes away again: a new outage, reported once more.
    peer.close();
    QTRY_COMPARE(linkDaemonSocket(link)->state(), QLocalSocket::UnconnectedState);
    link->getDeviceValue(SerialCommunicationEnums::PRINTERMILEAGE);
    link->getDeviceValue(SerialCommunicationEnums::PRINTERMILEAGE);
    // Two polls during this outage add just one error.
    QCOMPARE(errors.count(), 4);
    QCOMPARE(link->error(), outage);
    QCOMPARE(link->connection()->state(), LinkConnection::Gone);
    delete link;
}

// A daemon that keeps the connection but answers nothing: one late answer is no outage,
// two requests left unanswered for the link's limit are.
void TestPrinterConnection::daemonNotAnswering()
{
    // There is one reply per request, so an answer that is late and within the limit causes no
    // change of state.
    useFakePrograms();
    DaemonPeer peer;
    QVERIFY(peer.listen());
    SerialCommunication link;
    QCOMPARE(peer.requests(), QByteArray("^XGET,CONFIG^XGET,PRINTERMILEAGE"));
    peer.reply(&link, "R,STATUS,1\n");
    QCOMPARE(link.status(), QStringLiteral("1"));
    QSignalSpy statuses(&link, &SerialCommunication::statusChanged);

    link.getDeviceValue(SerialCommunicationEnums::STATUS);
    // This 3.5 s wait with one request outstanding must bring no status change.
    QTest::qWait(3500);
    QCOMPARE(statuses.count(), 0);
    peer.reply(&link, "R,STATUS,1\n");
    // The spy is cleared after the late reply, so the counts below start from zero.
    statuses.clear();
    QCOMPARE(peer.requests(), QByteArray("^XGET,STATUS"));

    link.getDeviceValue(SerialCommunicationEnums::STATUS);
    link.getDeviceValue(SerialCommunicationEnums::PRINTERMILEAGE);
    // This time two requests go unanswered, and the status alone turns to Not Connected.
    QVERIFY(statuses.wait(5000));
    QCOMPARE(statuses.count(), 1);
    QCOMPARE(link.status(), QStringLiteral("Not Connected"));
    QCOMPARE(link.connection()->state(), LinkConnection::NotAnswering);
    // The socket is still connected and no error is set: an unanswering daemon shows only in the
    // status and in the connection's state.
    QVERIFY(link.isConnected());
    QCOMPARE(linkDaemonSocket(&link)->state(), QLocalSocket::ConnectedState);
    QVERIFY(link.error().isEmpty());
    // A poll made while the daemon is unanswering is still sent but brings no second status
    // change.
    link.getDeviceValue(SerialCommunicationEnums::PRINTERMILEAGE);
    QCOMPARE(statuses.count(), 1);
    QCOMPARE(peer.requests(), QByteArray("^XGET,STATUS^XGET,PRINTERMILEAGE^XGET,PRINTERMILEAGE"));

    // It answers again: the link asks for CONFIG, whose answer brings the status back.
    peer.reply(&link, "R,PRINTERMILEAGE,18342.00\n");
    QByteArray asked;
    // CONFIG may be written after reply() has returned, so the requests are collected until enough
    // bytes have arrived and then compared.
    QTRY_VERIFY((asked += peer.requests()).size() >= int(qstrlen("^XGET,CONFIG^XGET,PRINTERMILEAGE")));
    QCOMPARE(asked, QByteArray("^XGET,CONFIG^XGET,PRINTERMILEAGE"));
    peer.reply(&link, "R,STATUS,1\n");
    QCOMPARE(link.status(), QStringLiteral("1"));
    QCOMPARE(statuses.count(), 2);
}

// The rows fix the rule. "access" is matched in any case and wins over "system cannot find", which
// is also matched in any case. Any other text is returned unchanged, including "Permission
// denied".
void TestPrinterConnection::portOpenErrorText_data()
{
    QTest::addColumn<QString>("portError");
    QTest::addColumn<QString>("error");
    const QString inUse = QStringLiteral("\nAnother application is using the device.");
    const QString notFound = QStringLiteral("\nCannot find device, is it plugged in? \n(Ensure unit is unshipped, "
                                            "unplug/replug USB and reboot if this continues to happen)");
    QTest::newRow("Access") << QStringLiteral("Access is denied.") << QStringLiteral("Access is denied.") + inUse;
    QTest::newRow("access, other case") << QStringLiteral("Permission: ACCESS refused") << QStringLiteral("Permission: ACCESS refused") + inUse;
    QTest::newRow("system cannot find") << QStringLiteral("The system cannot find the file specified.")
                                        << QStringLiteral("The system cannot find the file specified.") + notFound;
    QTest::newRow("SYSTEM CANNOT FIND") << QStringLiteral("THE SYSTEM CANNOT FIND IT") << QStringLiteral("THE SYSTEM CANNOT FIND IT") + notFound;
    QTest::newRow("both: Access wins") << QStringLiteral("Access: system cannot find") << QStringLiteral("Access: system cannot find") + inUse;
    QTest::newRow("other text alone") << QStringLiteral("No such file or directory") << QStringLiteral("No such file or directory");
    QTest::newRow("permission denied alone") << QStringLiteral("Permission denied") << QStringLiteral("Permission denied");
}

void TestPrinterConnection::portOpenErrorText()
{
    QFETCH(QString, portError);
    QFETCH(QString, error);
    QCOMPARE(describePortOpenError(portError), error);
}

void TestPrinterConnection::portThatCannotOpen()
{
    useFakePrograms();
    SerialCommunication link;
    SignalRecorder recorder(&link);
    // Opening a port name that matches no port must fail without touching the daemon.
    link.connectDevice(QStringLiteral("no-such-port-here"));
    QVERIFY(!link.isConnected());
    // No port matched and none was open before: the operator is told to choose one, not
    // the platform's bare "No such file or directory".
    QCOMPARE(link.error(), noPortChosenError());
    QVERIFY(!link.error().contains(QLatin1String("serial daemon")));
    // The error is signalled before isConnected, and nothing else is signalled.
    QCOMPARE(recorder.log, QStringList({ QStringLiteral("error=") + link.error(), QStringLiteral("isConnected=false") }));
}

void TestPrinterConnection::serialPortErrors_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("lost");
    // Of these codes, only ResourceError counts as losing the device.
    QTest::newRow("ResourceError") << int(QSerialPort::ResourceError) << true;
    QTest::newRow("ReadError") << int(QSerialPort::ReadError) << false;
    QTest::newRow("TimeoutError") << int(QSerialPort::TimeoutError) << false;
    QTest::newRow("DeviceNotFoundError") << int(QSerialPort::DeviceNotFoundError) << false;
}

void TestPrinterConnection::serialPortErrors()
{
    QFETCH(int, code);
    QFETCH(bool, lost);
    useFakePrograms();
    DaemonPeer peer;
    QVERIFY(peer.listen());
    SerialCommunication link;
    // This reply has no final line feed, so it takes effect once the quiet timer fires; it sets
    // the status to "1".
    peer.reply(&link, "A,STATUS,1");
    SignalRecorder recorder(&link);
    if (lost)
        QTest::ignoreMessage(QtDebugMsg, "Lost Connection to device, please try reconnecting.");
    // handleError is called by name through the meta-object system. QVERIFY fails the row if no
    // invokable takes this argument type.
    QVERIFY(QMetaObject::invokeMethod(&link, "handleError",
                                      Q_ARG(QSerialPort::SerialPortError, QSerialPort::SerialPortError(code))));
    if (!lost) {
        QVERIFY(recorder.log.isEmpty());
        QVERIFY(link.isConnected());
        QCOMPARE(link.status(), QStringLiteral("1"));
        return;
    }
    QCOMPARE(link.error(), QStringLiteral("Lost Connection to device, please try reconnecting."));
    QVERIFY(!link.isConnected());
    QCOMPARE(link.status(), QStringLiteral("Not Connected"));
    // The error comes first and isConnected last, with 31 other change signals between them.
    QCOMPARE(recorder.log.size(), 1 + 31 + 1);
    QCOMPARE(recorder.log.first(), QStringLiteral("error=Lost Connection to device, please try reconnecting."));
    QCOMPARE(recorder.log.last(), QStringLiteral("isConnected=false"));
}

// Each call signals, even when the list is unchanged. Only ports whose description contains "usb
// serial device", in any case, are listed.
void TestPrinterConnection::portList()
{
    useFakePrograms();
    SerialCommunication link;
    QSignalSpy changes(&link, &SerialCommunication::listOfPortsChanged);
    link.getListOfPorts();
    link.getListOfPorts();
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(1).at(0).toStringList(), link.listOfPorts());
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        QCOMPARE(link.listOfPorts().contains(info.portName()),
                 info.description().contains(QLatin1String("usb serial device"), Qt::CaseInsensitive));
}

// The test runs under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestPrinterConnection)
#include "tst_printerconnection.moc"
