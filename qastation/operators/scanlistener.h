// Catches the scans of a bar-code reader that types like a keyboard: at least four
// characters less than 50 ms apart (by the key events' own time stamps), ending in
// Enter, wherever the focus is. Keys are held back until it is clear they are not a
// scan, so a scan never lands in a field; typing reaches the field as typed. The
// on-screen keypad's keys (handed to the window with no time stamp) pass untouched.
#pragma once

#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVector>

class QWindow;

class ScanListener : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    // Keys are held back right now, until it is clear whether they are a scan.
    Q_PROPERTY(bool holding READ holding NOTIFY holdingChanged)

public:
    // Keys of one burst come less than this apart.
    static constexpr int maximumGapMs = 50;
    // How long a held key waits for the next one before it goes on as typed. Longer
    // than the gap, so a reader's keys queued behind a busy moment still meet.
    static constexpr int holdMs = 100;

    explicit ScanListener(QObject *parent = nullptr);
    ~ScanListener() override;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool holding() const { return m_holding; }

    // "badge", "serialNumber" or "other", for the QML that routes a scan.
    Q_INVOKABLE QString kindOf(const QString &text) const;

signals:
    void enabledChanged();
    void holdingChanged();
    // A whole scan, without its Enter.
    void scanned(const QString &text);
    // A burst not taken as a scan, in words for the operator.
    void ignored(const QString &message);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct HeldKey {
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 nativeScanCode;
        quint32 nativeVirtualKey;
        quint32 nativeModifiers;
        QString text;
        ulong timestamp;
    };

    bool keyPress(QWindow *window, QKeyEvent *event);
    bool keyRelease(QKeyEvent *event);
    void hold(QKeyEvent *event);
    // The held keys go on to their window as typed, or are dropped when too many.
    void release();
    void ignoreTooLong(int length);
    void reset();
    void updateHolding();

    bool m_enabled = true;
    bool m_holding = false;
    bool m_replaying = false;
    QPointer<QWindow> m_window;
    QVector<HeldKey> m_held;
    QString m_text;
    int m_length = 0;
    ulong m_lastTime = 0;
    // The Enter that ended a scan: its release is not the focus's business either.
    bool m_swallowEnterRelease = false;
    QTimer m_holdTimer;
};
