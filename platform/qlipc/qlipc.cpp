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

// The owner question goes to the bus itself and is never waited for.
constexpr int ownerQueryTimeoutMs = 2000;
// Bounds on what strangers can make this object keep.
constexpr int maxHeldSenders = 64;
constexpr int maxStrangers = 1024;

QDBusMessage methodCall(const char *method)
{
    return QDBusMessage::createMethodCall(QString::fromLatin1(QLIPCCodes::busName),
                                          QString::fromLatin1(QLIPCCodes::objectPath),
                                          QString::fromLatin1(QLIPCCodes::interfaceName),
                                          QString::fromLatin1(method));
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
            [this](const QString &, const QString &, const QString &newOwner) {
                ++m_ownerChanges;
                takeBridgeOwner(newOwner);
            });
    // ...and the sender is checked here rather than in the match: with the bus name there,
    // Qt drops reports that arrive before it has looked up the owner itself, such as the
    // answer to a query sent right after construction.
    bus.connect(QString(), QString::fromLatin1(QLIPCCodes::objectPath),
                QString::fromLatin1(QLIPCCodes::interfaceName), QStringLiteral("M4CutterCover"),
                this, SLOT(onCoverReport(bool,QDBusMessage)));
    // ...starting from the owner the bus names now; reports that come before its answer
    // wait for it.
    askBridgeOwner();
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

bool QLIPC::cycleCutter()
{
    return sendMCCMessage(QLIPCCodes::hardwareGroup, QLIPCCodes::cutterCycle, 1);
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

bool QLIPC::sendMCCMessage(int group, int code, quint64 value)
{
    if (!reachable())
        return false;
    QDBusMessage call = methodCall("sendMCCMessage");
    // The bridge's signature is (int32, int32, uint64): the types must match exactly.
    call << qint32(group) << qint32(code) << qulonglong(value);
    const QDBusMessage reply = QDBusConnection::systemBus().call(call, QDBus::Block, m_callTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage) {
        logFailure(QStringLiteral("sendMCCMessage(%1, %2, %3): %4").arg(group).arg(code).arg(value).arg(reply.errorMessage()));
        return false;
    }
    m_loggedFailure = false;
    return !reply.arguments().isEmpty() && reply.arguments().constFirst().toBool();
}

void QLIPC::onCoverReport(bool open, const QDBusMessage &report)
{
    const QString sender = report.service();
    if (!m_bridgeOwner.isEmpty() && sender == m_bridgeOwner) {
        m_loggedForeignReport = false;
        emit M4CutterCover(open);
        return;
    }
    if (m_strangers.contains(sender)) {
        refuseReport(sender);
        return;
    }
    // Unknown so far (the owner is not known yet, or a bridge just restarted whose owner
    // change has not been seen): the bus answers without anyone waiting for it.
    if (!m_heldReports.contains(sender) && m_heldReports.size() >= maxHeldSenders) {
        refuseReport(sender);
        return;
    }
    m_heldReports.insert(sender, open);
    askBridgeOwner();
}

void QLIPC::askBridgeOwner()
{
    if (m_ownerQueryPending)
        return;
    QDBusConnection bus = QDBusConnection::systemBus();
    QDBusMessage ask = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                      QStringLiteral("/org/freedesktop/DBus"),
                                                      QStringLiteral("org.freedesktop.DBus"),
                                                      QStringLiteral("GetNameOwner"));
    ask << QString::fromLatin1(QLIPCCodes::busName);
    m_ownerQueryPending = bus.callWithCallback(ask, this, SLOT(onOwnerAnswer(QString)),
                                               SLOT(onOwnerQueryFailed(QDBusError)), ownerQueryTimeoutMs);
    m_ownerChangesAtQuery = m_ownerChanges;
}

void QLIPC::onOwnerAnswer(const QString &owner)
{
    m_ownerQueryPending = false;
    // An owner change seen after the question was asked is newer than this answer.
    takeBridgeOwner(m_ownerChanges == m_ownerChangesAtQuery ? owner : m_bridgeOwner);
    // Whoever is still waiting was not the owner when the bus answered.
    const QList<QString> waiting = m_heldReports.keys();
    m_heldReports.clear();
    for (const QString &sender : waiting) {
        if (m_strangers.size() >= maxStrangers)
            m_strangers.clear();
        m_strangers.insert(sender);
        refuseReport(sender);
    }
}

void QLIPC::onOwnerQueryFailed(const QDBusError &error)
{
    // "No owner" is an answer too: nobody's report counts then.
    if (error.name() != QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        qDebug().noquote() << "QLIPC: owner of the co-processor bridge not known," << error.message();
    onOwnerAnswer(QString());
}

void QLIPC::takeBridgeOwner(const QString &owner)
{
    m_bridgeOwner = owner;
    if (owner.isEmpty())
        return;
    m_strangers.remove(owner);
    // Its report that came before its owner change was seen.
    const auto held = m_heldReports.find(owner);
    if (held == m_heldReports.end())
        return;
    const bool open = held.value();
    m_heldReports.erase(held);
    m_loggedForeignReport = false;
    emit M4CutterCover(open);
}

void QLIPC::refuseReport(const QString &sender)
{
    // One line until the bridge reports again: a flood of fakes must not fill the log.
    if (m_loggedForeignReport)
        return;
    m_loggedForeignReport = true;
    qDebug().noquote() << "QLIPC: cover report from" << sender << "ignored, not from the co-processor bridge"
                       << (m_bridgeOwner.isEmpty() ? QStringLiteral("(not running)") : m_bridgeOwner);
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
