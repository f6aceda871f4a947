// Talks to the co-processor bridge with short, bounded DBus calls so that a
// missing bus or bridge never stalls the station.
#include "qlipc.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDebug>

namespace {

// Well under a second: a bridge that does not answer must not freeze the GUI.
constexpr int defaultCallTimeoutMs = 300;
// Where every round trip is slower (tests run under emulation), a test may allow more by
// setting this property of the application object before the QLIPC is made.
constexpr char callTimeoutProperty[] = "qlipcCallTimeoutMs";

int configuredCallTimeoutMs()
{
    bool ok = false;
    const int ms = QCoreApplication::instance()
        ? QCoreApplication::instance()->property(callTimeoutProperty).toInt(&ok) : 0;
    return ok && ms > 0 ? ms : defaultCallTimeoutMs;
}

QDBusMessage methodCall(const char *method)
{
    return QDBusMessage::createMethodCall(QString::fromLatin1(QLIPCCodes::busName),
                                          QString::fromLatin1(QLIPCCodes::objectPath),
                                          QString::fromLatin1(QLIPCCodes::interfaceName),
                                          QString::fromLatin1(method));
}

// The unique name that owns the bridge's bus name now, or nothing.
QString bridgeOwner(QDBusConnection &bus, int timeoutMs)
{
    QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                      QStringLiteral("/org/freedesktop/DBus"),
                                                      QStringLiteral("org.freedesktop.DBus"),
                                                      QStringLiteral("GetNameOwner"));
    ask << QString::fromLatin1(QLIPCCodes::busName);
    const QDBusMessage reply = bus.call(ask, QDBus::Block, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return QString();
    return reply.arguments().constFirst().toString();
}

} // namespace

QLIPC::QLIPC(QObject *parent)
    : QObject(parent)
    , m_callTimeoutMs(configuredCallTimeoutMs())
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return;
    // Any program on the bus can send a signal that looks like a cover report; only the
    // bridge's own count. Its owner is followed as it changes...
    auto *watcher = new QDBusServiceWatcher(QString::fromLatin1(QLIPCCodes::busName), bus,
                                            QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString &, const QString &, const QString &newOwner) { m_bridgeOwner = newOwner; });
    // ...and the sender is checked here rather than in the match: with the bus name there,
    // Qt drops reports that arrive before it has looked up the owner itself, such as the
    // answer to a query sent right after construction.
    bus.connect(QString(), QString::fromLatin1(QLIPCCodes::objectPath),
                QString::fromLatin1(QLIPCCodes::interfaceName), QStringLiteral("M4CutterCover"),
                this, SLOT(onCoverReport(bool,QDBusMessage)));
    m_bridgeOwner = bridgeOwner(bus, m_callTimeoutMs);
}

QLIPC::~QLIPC() = default;

void QLIPC::solenoid1() { setSolenoid(1, true); }
void QLIPC::solenoid2() { setSolenoid(2, true); }
void QLIPC::solenoid3() { setSolenoid(3, true); }
void QLIPC::solenoid4() { setSolenoid(4, true); }
void QLIPC::resetSolenoid1() { setSolenoid(1, false); }
void QLIPC::resetSolenoid2() { setSolenoid(2, false); }
void QLIPC::resetSolenoid3() { setSolenoid(3, false); }
void QLIPC::resetSolenoid4() { setSolenoid(4, false); }

void QLIPC::cycleCutter()
{
    sendMCCMessage(QLIPCCodes::hardwareGroup, QLIPCCodes::cutterCycle, 1);
}

void QLIPC::calibrateTach()
{
    sendMCCMessage(QLIPCCodes::hardwareGroup, QLIPCCodes::calibrateTach, 1);
}

void QLIPC::calibrateSupply()
{
    sendMCCMessage(QLIPCCodes::hardwareGroup, QLIPCCodes::calibrateSupply, 1);
}

bool QLIPC::cutterCover()
{
    if (!reachable())
        return false;
    const QDBusMessage reply = QDBusConnection::systemBus().call(methodCall("cutterCover"), QDBus::Block, m_callTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        logFailure(QStringLiteral("cutterCover: ") + reply.errorMessage());
        return false;
    }
    m_loggedFailure = false;
    return reply.arguments().constFirst().toBool();
}

void QLIPC::sendMCCMessage(int group, int code, quint64 value)
{
    if (!reachable())
        return;
    QDBusMessage call = methodCall("sendMCCMessage");
    // The bridge's signature is (int32, int32, uint64): the types must match exactly.
    call << qint32(group) << qint32(code) << qulonglong(value);
    const QDBusMessage reply = QDBusConnection::systemBus().call(call, QDBus::Block, m_callTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        logFailure(QStringLiteral("sendMCCMessage(%1, %2, %3): %4").arg(group).arg(code).arg(value).arg(reply.errorMessage()));
        return;
    }
    m_loggedFailure = false;
}

void QLIPC::onCoverReport(bool open, const QDBusMessage &report)
{
    // When the bridge has just been restarted, its first report can come before the
    // owner change is seen here: ask the bus once for this sender before refusing it.
    if (report.service() != m_bridgeOwner && report.service() != m_lastForeignSender) {
        QDBusConnection bus = QDBusConnection::systemBus();
        m_bridgeOwner = bridgeOwner(bus, m_callTimeoutMs);
        if (report.service() != m_bridgeOwner)
            m_lastForeignSender = report.service();
    }
    if (m_bridgeOwner.isEmpty() || report.service() != m_bridgeOwner) {
        // One line until the bridge reports again: a flood of fakes must not fill the log.
        if (!m_loggedForeignReport) {
            m_loggedForeignReport = true;
            qDebug().noquote() << "QLIPC: cover report from" << report.service()
                               << "ignored, not from the co-processor bridge"
                               << (m_bridgeOwner.isEmpty() ? QStringLiteral("(not running)") : m_bridgeOwner);
        }
        return;
    }
    m_loggedForeignReport = false;
    emit M4CutterCover(open);
}

bool QLIPC::reachable()
{
    if (QDBusConnection::systemBus().isConnected())
        return true;
    logFailure(QStringLiteral("no system bus"));
    return false;
}

void QLIPC::logFailure(const QString &what)
{
    // One line per outage, not one per call: the cover test polls every 750 ms.
    if (m_loggedFailure)
        return;
    m_loggedFailure = true;
    qDebug().noquote() << "QLIPC: co-processor bridge not reachable," << what;
}

void QLIPC::setSolenoid(int number, bool energised)
{
    sendMCCMessage(QLIPCCodes::hardwareGroup, QLIPCCodes::solenoidBase + number, energised ? 1 : 0);
}
