// The co-processor firmware's text stream: a raw pseudo-terminal whose far end is
// linked at the path the programs open (/dev/ttyRPMSG32 on the controller).
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

class FirmwareStream : public QObject
{
    Q_OBJECT
public:
    explicit FirmwareStream(QObject *parent = nullptr);
    ~FirmwareStream() override;

    // Creates the pseudo-terminal; false with errorString() set.
    bool open();
    // Links the terminal's far end at linkPath, the sign for readers that the firmware is up.
    bool publish(const QString &linkPath);
    QString errorString() const { return m_error; }
    QString terminalName() const { return m_terminalName; }

    // Writes one line, ended the way the firmware ends its lines ("\r\n").
    void writeLine(const QString &line);

private slots:
    void flush();

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_linkPath;
    QString m_terminalName;
    QString m_error;
    QByteArray m_pending;
    QSocketNotifier *m_writeNotifier = nullptr;
    bool m_reportedDrop = false;
};
