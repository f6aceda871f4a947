// Device control of the printer's co-processor (M4): each operation is one
// sendMCCMessage(group, code, value) call on the co-processor bridge service.
#pragma once

#include <QDBusError>
#include <QDBusMessage>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

// The co-processor bridge service on the DBus system bus.
//   bus name  "com.quenlar.qlipc.m4", object "/", interface "local.IQLIPCM4"
//   method    sendMCCMessage(int32 group, int32 code, uint64 value) -> bool accepted
//   method    cutterCover() -> bool open             (current cover switch state)
//   signal    M4CutterCover(bool open)               (a cover report of the firmware)
//
// Message codes (group, code, value):
//   solenoid N energised / released      (2, 40 + N, 1) / (2, 40 + N, 0), N = 1..4
//   cutter cycle                         (2, 50, 1)
//   cutter cover query (report follows)  (2, 57, 1)
//   ribbon (tachometer) calibration      (2, 60, 1)
//   supply sensor calibration            (2, 61, 1)
//   RFID tune mode on / off              (1, 96, 1) / (1, 96, 0)
namespace QLIPCCodes {
constexpr const char *busName = "com.quenlar.qlipc.m4";
constexpr const char *objectPath = "/";
constexpr const char *interfaceName = "local.IQLIPCM4";

constexpr int hardwareGroup = 2;
constexpr int firmwareGroup = 1;
constexpr int solenoidBase = 40;
constexpr int cutterCycle = 50;
constexpr int cutterCoverQuery = 57;
constexpr int calibrateTach = 60;
constexpr int calibrateSupply = 61;
constexpr int rfidTuneMode = 96;
} // namespace QLIPCCodes

class QLIPC : public QObject
{
    Q_OBJECT
public:
    explicit QLIPC(QObject *parent = nullptr);
    ~QLIPC() override;

    void solenoid1();
    void solenoid2();
    void solenoid3();
    void solenoid4();
    void resetSolenoid1();
    void resetSolenoid2();
    void resetSolenoid3();
    void resetSolenoid4();
    // True when the co-processor took the cycle (it refuses one while the cover is open).
    bool cycleCutter();
    void calibrateTach();
    void calibrateSupply();

    // The cover state as the bridge knows it now; false when the bridge cannot be reached.
    bool cutterCover();

    // The bridge's answer: true when the co-processor accepted the message; false when it
    // refused it or could not be reached.
    bool sendMCCMessage(int group, int code, quint64 value);

signals:
    // true when the cover switch is open (disengaged).
    void M4CutterCover(const bool &open);

private slots:
    void onCoverReport(bool open, const QDBusMessage &report);
    void onOwnerAnswer(const QString &owner);
    void onOwnerQueryFailed(const QDBusError &error);

private:
    bool reachable();
    void logFailure(const QString &what);
    void setSolenoid(int number, bool energised);
    void askBridgeOwner();
    void takeBridgeOwner(const QString &owner);
    void refuseReport(const QString &sender);

    const int m_callTimeoutMs;
    bool m_loggedFailure = false;
    // Unique bus name of the bridge's current owner: only its cover reports count. It
    // follows the bus's owner changes; the bus is asked (without waiting) only at start
    // and about senders never seen before.
    QString m_bridgeOwner;
    // Owner changes seen, so that an answer older than a change does not undo it.
    int m_ownerChanges = 0;
    bool m_ownerQueryPending = false;
    int m_ownerChangesAtQuery = 0;
    // The latest report of each sender waiting for the owner's answer.
    QHash<QString, bool> m_heldReports;
    // Senders found not to own the bridge's name. Unique names are never reused; one that
    // takes the name later is the owner and is taken before this is looked at.
    QSet<QString> m_strangers;
    bool m_loggedForeignReport = false;
};
