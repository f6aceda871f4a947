// What the station's QML tests need from outside the window: the simulated printer,
// a daemon peer that records the bytes on the wire, and the fakes' call log.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QStringList>

class QLocalSocket;

class QmlTestSupport : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString tempPath READ tempPath CONSTANT)
    Q_PROPERTY(QString fakeLogPath READ fakeLogPath CONSTANT)

public:
    explicit QmlTestSupport(QObject *parent = nullptr);
    ~QmlTestSupport() override;

    // Puts tests/support/fakebin first on PATH and points FAKE_LOG into TMPDIR.
    static void useFakePrograms();

    QString tempPath() const;
    QString fakeLogPath() const;

    // printersim on "QASerialDaemon" in this test's TMPDIR; returns once it listens.
    Q_INVOKABLE bool startPrinter(const QStringList &arguments = QStringList());
    Q_INVOKABLE void stopPrinter();
    // What printersim printed so far (standard output and error).
    Q_INVOKABLE QString printerOutput();
    // Switches the running printersim's failure mode (printersim --set-failure MODE).
    Q_INVOKABLE bool setPrinterFailure(const QString &mode);

    // A daemon of the test's own on "QASerialDaemon": requests() holds every byte the
    // station wrote to it; reply() answers the newest client.
    Q_INVOKABLE bool listenAsDaemon();
    Q_INVOKABLE void stopDaemon();
    Q_INVOKABLE QString requests() const;
    Q_INVOKABLE void clearRequests();
    Q_INVOKABLE bool reply(const QString &block);

    // Lines the fake outside programs logged ("lp\targ\targ", "systemctl is-active qaseriald").
    Q_INVOKABLE QStringList fakeCalls() const;
    Q_INVOKABLE void clearFakeCalls();

    // The object that has this id in the file that created `root` (ids are not
    // properties, so a test reaches a window's parts this way), or null.
    Q_INVOKABLE QObject *byId(QObject *root, const QString &id) const;
    // The first descendant of `root` whose class is or inherits className, or null.
    Q_INVOKABLE QObject *findByClass(QObject *root, const QString &className) const;

    Q_INVOKABLE void setEnv(const QString &name, const QString &value);
    Q_INVOKABLE void unsetEnv(const QString &name);
    Q_INVOKABLE QString env(const QString &name) const;
    Q_INVOKABLE bool writeFile(const QString &path, const QString &text);
    Q_INVOKABLE QString readFile(const QString &path) const;
    // Replaces `to` by `from` in one step, as editors and atomic writers do.
    Q_INVOKABLE bool renameFile(const QString &from, const QString &to);

    // The recording co-processor bridge (tests/support/fake_m4bridge.py) on the test's
    // private system bus; bridgeCalls() holds its log ("sendMCCMessage 2 50 1", ...).
    Q_INVOKABLE bool startBridge(const QStringList &arguments = QStringList());
    Q_INVOKABLE void stopBridge();
    Q_INVOKABLE QStringList bridgeCalls() const;
    // A binary file (a print job) byte for byte, each byte one character.
    Q_INVOKABLE QString readBinaryFile(const QString &path) const;
    // Flips the fake bridge's cutter-cover switch; the bridge reports the new state.
    Q_INVOKABLE bool setBridgeCover(bool open);
    // Empties `folder` (only one inside this test's TMPDIR) and creates the given empty
    // files in it, relative paths with their folders ("xVEVE/QA/v1.txt").
    Q_INVOKABLE bool fillFolder(const QString &folder, const QStringList &files);
    // Keys at `window` as a keyboard gives them, each character `gapMs` after the one
    // before by the events' own time stamps (a bar-code reader: 8 ms), then Enter when
    // `enter`. Each call starts a second after the last, so calls never run together.
    Q_INVOKABLE void typeKeys(QObject *window, const QString &text, int gapMs, bool enter);

private:
    QProcess printer;
    QByteArray printerLog;
    QLocalServer daemon;
    QPointer<QLocalSocket> daemonClient;
    QByteArray received;
    QProcess bridge;
    ulong keyTime = 1000000;
};
