// The co-processor bridge service and the firmware behind it, simulated: the DBus
// interface "local.IQLIPCM4", the hardware state, and the firmware's text.
#pragma once

#include <QObject>
#include <QRandomGenerator>
#include <QTimer>

class FirmwareStream;

class M4Bridge : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "local.IQLIPCM4")
public:
    enum class TagResult { Found, Fail, Mixed };

    struct Options {
        int tagIntervalMs = 1000;
        TagResult tagResult = TagResult::Mixed;
        int failPercent = 30;
        int chatterIntervalMs = 3000;
        bool coverOpen = false;
        quint32 seed = 1;
    };

    M4Bridge(const Options &options, FirmwareStream *firmware, QObject *parent = nullptr);

    // The operator opened or closed the cover (SIGUSR1 in this simulator).
    void toggleCover();

public slots:
    bool sendMCCMessage(int group, int code, qulonglong value);
    bool cutterCover();

signals:
    void M4CutterCover(bool open);

private:
    void say(const QString &firmwareLine);
    void reportCover();
    void chatter();
    void tagResult();
    QString describeAndApply(int group, int code, qulonglong value, bool *accepted);

    Options m_options;
    FirmwareStream *m_firmware;
    QTimer m_chatterTimer;
    QTimer m_tagTimer;
    QRandomGenerator m_random;
    bool m_solenoids[4] = {false, false, false, false};
    bool m_coverOpen;
    bool m_tuneMode = false;
    int m_cutterCycles = 0;
    int m_tagReads = 0;
};
