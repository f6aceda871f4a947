// Back end of firmdiag: the firmware log, the tag check and the tune-mode command.
#include "firmdiagcontroller.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDebug>
#include <QSocketNotifier>
#include <QDateTime>

#include <QElapsedTimer>

#include <cerrno>
#include <poll.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

const char devNodePath[] = "/dev/ttyRPMSG32";

// The co-processor bridge service (the device-control library's bus name).
const char m4BusName[] = "com.quenlar.qlipc.m4";
const char m4ObjectPath[] = "/";
const char m4InterfaceName[] = "local.IQLIPCM4";

// Firmware message group and code of the RFID tune mode.
constexpr int firmwareGroup = 1;
constexpr int rfidTuneModeCode = 96;

// Bridge calls give up after this long, as the station's device-control calls do: a bridge
// that does not answer must not freeze the screen.
constexpr int bridgeCallTimeoutMs = 300;

// A line without its line feed is logged once nothing more has come for this long: far
// above the gaps inside one firmware write, too short for a person to notice.
constexpr int lineQuietMs = 100;

// While text keeps coming, one read event waits this long for more before it returns to
// the event loop, and returns after this long in all: the screen still paints and takes
// touches many times a second.
constexpr int readLingerMs = 1;
constexpr int maxReadMs = 8;

// One read event handles at most this much, so a firmware that writes without
// pause still leaves the event loop time to paint and to take touches.
constexpr qint64 maxBytesPerRead = 64 * 1024;

} // namespace

FIRMDiagController::FIRMDiagController(QObject *parent)
    : FIRMDiagController(QString::fromLatin1(devNodePath), parent)
{
}

FIRMDiagController::FIRMDiagController(const QString &devicePath, QObject *parent)
    : QObject(parent)
    , m_devicePath(devicePath)
{
    m_quietTimer.setSingleShot(true);
    m_quietTimer.setInterval(lineQuietMs);
    connect(&m_quietTimer, &QTimer::timeout, this, [this]() { logQuietLine(); });

    m_m4InterfaceValid = bridgeHasOwner();
    // Every start switches tune mode off, whatever state the firmware was left in.
    setTuneMode(false);

    m_rfidTagRead = false;
    m_devNodeOutputString.clear();

    m_devFd = ::open(QFile::encodeName(m_devicePath).constData(), O_RDONLY | O_NONBLOCK);
    // The wrapper only reads; the descriptor stays ours to close.
    if (m_devFd < 0 || !m_devFile.open(m_devFd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        updateMessageOutput(QStringLiteral("Error opening dev node: ") + m_devicePath);

    // A notifier on an invalid handle would never fire; leaving it out spares Qt's warning.
    if (m_devFile.isOpen()) {
        m_readNotifier = new QSocketNotifier(m_devFile.handle(), QSocketNotifier::Read, this);
        connect(m_readNotifier, &QSocketNotifier::activated, this, &FIRMDiagController::readReady,
                Qt::QueuedConnection);
    }

    qDebug().noquote() << "FIRMDiagController::FIRMDiagController(QObject*)"
                       << (m_m4InterfaceValid ? "M4 Interface Valid" : "M4 Interface Not Valid");
}

FIRMDiagController::~FIRMDiagController()
{
    m_devFile.close();
    if (m_devFd >= 0)
        ::close(m_devFd);
}

bool FIRMDiagController::set_tuneMode(bool tuneMode)
{
    if (m_tuneMode == tuneMode)
        return false;
    m_tuneMode = tuneMode;
    emit tuneModeChanged(m_tuneMode);
    return true;
}

void FIRMDiagController::setTuneMode(bool tune)
{
    // The answer does not change what follows.
    callBridge(tune ? 1 : 0);

    m_tuneMode = tune;
    // Each press starts the count afresh: the engineer tunes, then watches the rate.
    m_tuneReads.reset();
    m_devNodeOutputString.clear();
    emit devNodeOutputStringChanged(m_devNodeOutputString);
    emit tuneModeChanged(m_tuneMode);
}

void FIRMDiagController::updateMessageOutput(QString value)
{
    const QVector<QStringRef> pieces = value.splitRef(QLatin1Char('\n'), Qt::KeepEmptyParts);

    // Lines that the trim would drop at once are not logged at all: a flood of
    // lines in one chunk costs no more than the entries that stay.
    int first = pieces.size();
    for (int kept = 0; first > 0 && kept < maxLogEntries;) {
        if (!pieces.at(--first).isEmpty())
            ++kept;
    }

    qint64 dropped = 0;
    for (int i = 0; i < pieces.size(); ++i) {
        const QStringRef &piece = pieces.at(i);
        if (piece.isEmpty())
            continue;
        // Every result counts while tuning, not only the newest of a chunk.
        if (m_tuneMode) {
            if (reportsTagFound(piece))
                m_tuneReads.add(true);
            else if (reportsTagFail(piece))
                m_tuneReads.add(false);
        }
        if (i < first) {
            ++dropped;
            continue;
        }
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (now / 1000 != m_stampSecond) {
            m_stampSecond = now / 1000;
            m_stamp = QDateTime::fromMSecsSinceEpoch(now).toString(QStringLiteral("h:mm:ss")) + QStringLiteral(" : ");
        }
        m_devOutput.append(m_stamp + piece);
    }

    const int excess = m_devOutput.size() - maxLogEntries;
    if (excess > 0) {
        m_devOutput.erase(m_devOutput.begin(), m_devOutput.begin() + excess);
        dropped += excess;
    }
    if (dropped > 0) {
        m_droppedEntries += dropped;
        emit droppedEntriesChanged(m_droppedEntries);
    }

    if (!m_devOutput.isEmpty()) {
        const QStringRef newest(&m_devOutput.constLast());
        if (reportsTagFound(newest)) {
            m_rfidTagRead = true;
            m_devNodeOutputString = QStringLiteral("Read SUCCESS");
            emit devNodeOutputStringChanged(m_devNodeOutputString);
            emit rfidTagReadChanged(m_rfidTagRead);
        } else if (reportsTagFail(newest)) {
            m_rfidTagRead = false;
            m_devNodeOutputString = QStringLiteral("Read FAILED");
            emit devNodeOutputStringChanged(m_devNodeOutputString);
            emit rfidTagReadChanged(m_rfidTagRead);
        }
    }

    emit devOutputChanged(m_devOutput);
}

void FIRMDiagController::readReady(int socket)
{
    Q_UNUSED(socket);
    // Activations queued before the device closed find nothing more to do.
    if (!m_readNotifier || !m_readNotifier->isEnabled())
        return;

    QByteArray bytes;
    bool closed = false;
    char buffer[16 * 1024];
    QElapsedTimer spent;
    spent.start();
    while (bytes.size() < maxBytesPerRead) {
        const ssize_t n = ::read(m_devFd, buffer, sizeof buffer);
        if (n > 0) {
            bytes.append(buffer, int(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // End of file, or a hang-up (a pseudo-terminal's reads fail with EIO once its far end is gone).
        closed = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        if (closed || bytes.isEmpty() || spent.elapsed() >= maxReadMs)
            break;
        // A terminal hands over a few kB at a time: while the firmware keeps writing, wait
        // a moment for the next few instead of a trip through the event loop for each.
        pollfd more = {m_devFd, POLLIN, 0};
        if (::poll(&more, 1, readLingerMs) <= 0)
            break;
    }

    // Nothing pending: an activation that another read already served.
    if (!bytes.isEmpty()) {
        const QString lines = m_lineReader.take(bytes);
        if (m_lineReader.holdsLine())
            m_quietTimer.start();
        else
            m_quietTimer.stop();
        if (!lines.isEmpty())
            updateMessageOutput(lines);
    }
    if (closed)
        stopReading();
}

bool FIRMDiagController::reportsTagFound(const QStringRef &text)
{
    return text.contains(QLatin1String("TagFound"), Qt::CaseInsensitive);
}

bool FIRMDiagController::reportsTagFail(const QStringRef &text)
{
    return text.contains(QLatin1String("TagFail"), Qt::CaseInsensitive);
}

bool FIRMDiagController::bridgeHasOwner() const
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                      QStringLiteral("/org/freedesktop/DBus"),
                                                      QStringLiteral("org.freedesktop.DBus"),
                                                      QStringLiteral("NameHasOwner"));
    ask << QString::fromLatin1(m4BusName);
    const QDBusMessage reply = bus.call(ask, QDBus::Block, bridgeCallTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
        && reply.arguments().constFirst().toBool();
}

void FIRMDiagController::callBridge(quint64 tuneValue)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(m4BusName), QString::fromLatin1(m4ObjectPath),
                                                       QString::fromLatin1(m4InterfaceName),
                                                       QStringLiteral("sendMCCMessage"));
    // The bridge's signature is (int32, int32, uint64): the types must match exactly.
    call << qint32(firmwareGroup) << qint32(rfidTuneModeCode) << qulonglong(tuneValue);
    const QDBusMessage reply = QDBusConnection::systemBus().call(call, QDBus::Block, bridgeCallTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage) {
        m_bridgeFailureLogged = false;
        return;
    }
    // One line per outage, not one per press of the button.
    if (m_bridgeFailureLogged)
        return;
    m_bridgeFailureLogged = true;
    qDebug().noquote() << QStringLiteral("FIRMDiagController: co-processor bridge did not take sendMCCMessage(%1, %2, %3): %4")
                              .arg(firmwareGroup).arg(rfidTuneModeCode).arg(tuneValue)
                              .arg(reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage());
}

void FIRMDiagController::logQuietLine()
{
    const QString line = m_lineReader.flush();
    if (!line.isEmpty())
        updateMessageOutput(line);
}

void FIRMDiagController::stopReading()
{
    // A closed device stays readable forever; watching it would spin the event loop.
    m_readNotifier->setEnabled(false);
    m_quietTimer.stop();
    logQuietLine();
    updateMessageOutput(QStringLiteral("Dev node closed: ") + m_devicePath);
}
