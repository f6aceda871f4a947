// Simulated co-processor: answers the bridge's DBus calls, keeps the hardware
// state and writes what the firmware would write.
#include "m4bridge.h"

#include "firmwarestream.h"

#include <QTextStream>

namespace {

// Message groups and codes of the co-processor (group, code, value).
constexpr int firmwareGroup = 1;
constexpr int hardwareGroup = 2;
// Solenoid codes are solenoidBase plus the solenoid number, 41 to 44.
constexpr int solenoidBase = 40;
constexpr int cutterCycle = 50;
constexpr int cutterCoverQuery = 57;
constexpr int calibrateTach = 60;
constexpr int calibrateSupply = 61;
constexpr int rfidTuneMode = 96;

// One shared stream on stdout for every printed call; each line ends with Qt::endl, which flushes
// it.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

} // namespace

M4Bridge::M4Bridge(const Options &options, FirmwareStream *firmware, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_firmware(firmware)
    , m_random(options.seed)
    , m_coverOpen(options.coverOpen)
{
    // The tag timer gets its interval but only starts when tune mode is switched on. The chatter
    // timer starts at once unless its interval is 0. m_random is seeded from options.seed, so the
    // same seed gives the same mixed results.
    connect(&m_chatterTimer, &QTimer::timeout, this, &M4Bridge::chatter);
    connect(&m_tagTimer, &QTimer::timeout, this, &M4Bridge::tagResult);
    m_tagTimer.setInterval(m_options.tagIntervalMs);
    if (m_options.chatterIntervalMs > 0)
        m_chatterTimer.start(m_options.chatterIntervalMs);
    say(QStringLiteral("M4 firmware 2.4.1 started"));
}

bool M4Bridge::sendMCCMessage(int group, int code, qulonglong value)
{
    bool accepted = false;
    const QString what = describeAndApply(group, code, value, &accepted);
    out() << "sendMCCMessage(" << group << ", " << code << ", " << value << "): " << what
          << " -> " << (accepted ? "true" : "false") << Qt::endl;
    // The cover report is emitted after the printed line, so the output shows the call before the
    // signal it causes.
    if (accepted && group == hardwareGroup && code == cutterCoverQuery)
        reportCover();
    return accepted;
}

bool M4Bridge::cutterCover()
{
    out() << "cutterCover(): " << (m_coverOpen ? "open" : "closed") << Qt::endl;
    return m_coverOpen;
}

void M4Bridge::toggleCover()
{
    m_coverOpen = !m_coverOpen;
    out() << "cover " << (m_coverOpen ? "opened" : "closed") << " by the operator" << Qt::endl;
    say(m_coverOpen ? QStringLiteral("Cutter cover open") : QStringLiteral("Cutter cover closed"));
    reportCover();
}

QString M4Bridge::describeAndApply(int group, int code, qulonglong value, bool *accepted)
{
    *accepted = false;
    // Only 0 and 1 are valid values: 1 means on and 0 means off.
    const bool on = value == 1;
    if (value > 1)
        return QStringLiteral("value out of range, ignored");

    if (group == firmwareGroup && code == rfidTuneMode) {
        *accepted = true;
        m_tuneMode = on;
        if (on)
            m_tagTimer.start();
        else
            m_tagTimer.stop();
        say(on ? QStringLiteral("RFID tune mode on") : QStringLiteral("RFID tune mode off"));
        return on ? QStringLiteral("RFID tune mode on") : QStringLiteral("RFID tune mode off");
    }
    if (group == firmwareGroup)
        return QStringLiteral("unknown message, ignored");
    if (group != hardwareGroup)
        return QStringLiteral("unknown message group, ignored");

    // Example: code 43 gives solenoid 3, stored at m_solenoids[2]. Both values are accepted.
    if (code > solenoidBase && code <= solenoidBase + 4) {
        const int number = code - solenoidBase;
        *accepted = true;
        m_solenoids[number - 1] = on;
        say(QStringLiteral("SOL%1 %2").arg(number).arg(on ? "on" : "off"));
        return QStringLiteral("solenoid %1 %2").arg(number).arg(on ? "energised" : "released");
    }
    // Except for solenoids, hardware messages act only on the value 1; 0 is ignored and returns
    // not accepted.
    if (!on)
        return QStringLiteral("unknown message, ignored");
    switch (code) {
    case cutterCycle:
        // With the cover open, the firmware line still reports the failure, but the call returns
        // false and the cycle count does not rise.
        if (m_coverOpen) {
            say(QStringLiteral("Cutter cycle Fail: cover open"));
            return QStringLiteral("cutter cycle refused, the cover is open");
        }
        *accepted = true;
        ++m_cutterCycles;
        say(QStringLiteral("Cutter cycle %1 Pass").arg(m_cutterCycles));
        return QStringLiteral("cutter cycle %1").arg(m_cutterCycles);
    case cutterCoverQuery:
        *accepted = true;
        return QStringLiteral("cutter cover query, reporting %1").arg(m_coverOpen ? "open" : "closed");
    case calibrateTach:
        *accepted = true;
        say(QStringLiteral("Tach calibration Pass"));
        return QStringLiteral("ribbon (tachometer) sensor calibration");
    case calibrateSupply:
        *accepted = true;
        say(QStringLiteral("Supply calibration Pass"));
        return QStringLiteral("supply sensor calibration");
    default:
        return QStringLiteral("unknown message, ignored");
    }
}

void M4Bridge::say(const QString &firmwareLine)
{
    m_firmware->writeLine(firmwareLine);
}

void M4Bridge::reportCover()
{
    // Goes out as a DBus signal, because main exports all signals of this object.
    emit M4CutterCover(m_coverOpen);
}

void M4Bridge::chatter()
{
    // Example: with solenoids 1 and 3 energised the text is "1010".
    QString solenoids;
    for (bool s : m_solenoids)
        solenoids += s ? QLatin1Char('1') : QLatin1Char('0');
    say(QStringLiteral("M4 idle: cover %1, solenoids %2, cutter cycles %3")
            .arg(m_coverOpen ? "open" : "closed", solenoids)
            .arg(m_cutterCycles));
}

void M4Bridge::tagResult()
{
    // Found and Fail give the same result on every read. Mixed draws 0 to 99, so with failPercent
    // 30 the draws 0 to 29 fail, which is 30 reads in 100.
    bool found = m_options.tagResult == TagResult::Found;
    if (m_options.tagResult == TagResult::Mixed)
        found = int(m_random.bounded(100)) >= m_options.failPercent;
    ++m_tagReads;
    if (found) {
        // The low 24 bits of a random number as six upper-case hex digits, zero-padded: 0xabc
        // becomes "000ABC".
        const QString epc = QStringLiteral("%1").arg(m_random.generate() & 0xffffff, 6, 16, QLatin1Char('0')).toUpper();
        say(QStringLiteral("RFID read %1: TagFound EPC 3034F8%2").arg(m_tagReads).arg(epc));
    }
    else
        say(QStringLiteral("RFID read %1: TagFail no tag in field").arg(m_tagReads));
}
