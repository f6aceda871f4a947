// The printer link: requests to the serial daemon, reply lines into properties,
// the processes around the daemon, the USB serial port and the QA data block.
#include "serialcommunication.h"

#include "portopenerror.h"
#include "printervendor.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMap>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QProcess>
#include <QSerialPortInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString daemonServerName = QStringLiteral("QASerialDaemon");
const QString qaDataServerName = QStringLiteral("QLMachineQA");
const QString daemonUnit = QStringLiteral("qaseriald");

constexpr int requestWriteWaitMs = 30000;
constexpr int replyWaitMs = 100;
// A reply line without its line feed is taken as complete once the daemon has sent nothing
// for this long: longer than the pauses seen inside a daemon's write, well inside the
// reply wait. Lines that end in a line feed never wait for it.
constexpr int replyQuietMs = 75;
constexpr int qaDefaultsStepWaitMs = 400;
constexpr int programWaitMs = 30000;
constexpr int restartWaitMs = 1000;
// A local socket connects at once or fails at once; this only covers a full backlog.
constexpr int reconnectWaitMs = 1000;

// Longest SET value sent: printer values are short, and a longer one comes back in an
// echo the reply reader would not take.
constexpr int maxSetValueLength = 64;
// Longest piece of a value written into a log line.
constexpr int maxLoggedValueLength = 80;

QString controlCharacterName(QChar c)
{
    switch (c.unicode()) {
    case 0x00: return QCoreApplication::translate("SerialCommunication", "a NUL");
    case 0x09: return QCoreApplication::translate("SerialCommunication", "a tab");
    case 0x0A: return QCoreApplication::translate("SerialCommunication", "a line feed");
    case 0x0D: return QCoreApplication::translate("SerialCommunication", "a carriage return");
    }
    return QCoreApplication::translate("SerialCommunication", "the control character U+%1")
        .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

// Why a SET value cannot go on the wire, or a null string when it can. The daemon splits
// requests at "^X" and fields at commas, and reads lines: operator text must never make a
// request, a field or a line of its own.
QString setValueRefusal(const QString &value)
{
    if (value.size() > maxSetValueLength)
        return QCoreApplication::translate("SerialCommunication", "it is %1 characters long, and the printer takes at most %2")
            .arg(value.size())
            .arg(maxSetValueLength);
    for (const QChar c : value) {
        if (c == QLatin1Char('^'))
            return QCoreApplication::translate("SerialCommunication", "it holds \"^\", which would start a request of its own");
        if (c == QLatin1Char(','))
            return QCoreApplication::translate("SerialCommunication", "it holds \",\", which would end the value early");
        if (c.category() == QChar::Other_Control)
            return QCoreApplication::translate("SerialCommunication", "it holds %1, which the printer's messages cannot carry")
                .arg(controlCharacterName(c));
        // Separators and invisible format characters (bidirectional overrides, zero-width
        // marks) would make a stored value read as something else on every screen.
        if (c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph
            || c.category() == QChar::Other_Format)
            return QCoreApplication::translate("SerialCommunication", "it holds the invisible character U+%1, which the printer's values must not carry")
                .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')));
    }
    return QString();
}

// A value as a log line may show it: control characters escaped, so that it stays one
// line, and cut short when long.
QString loggedValue(const QString &value)
{
    QString text;
    const int shown = qMin(value.size(), maxLoggedValueLength);
    for (int i = 0; i < shown; ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\n'))
            text += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            text += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t'))
            text += QStringLiteral("\\t");
        else if (c.category() == QChar::Other_Control)
            text += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else if (c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph
                 || c.category() == QChar::Other_Format)
            text += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            text += c;
    }
    if (shown < value.size())
        text += QStringLiteral("... (%1 characters)").arg(value.size());
    return text;
}

// Printer values are empty, never null, once the printer (or a reset) has spoken:
// the QA data block tells the two apart.
QString nonNull(const QString &text)
{
    return text.isNull() ? QString(0, QChar()) : text;
}

// A socket left by a process that died holds a server name although nobody serves it.
// The station runs as root in a shared folder: only such a socket is removed, never
// another kind of file. Returns why the name cannot be taken, or nothing once removed.
QString removeDeadSocket(const QString &serverName)
{
    const QString path = QDir::tempPath() + QLatin1Char('/') + serverName;
    const QByteArray encodedPath = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(encodedPath.constData(), &info) != 0)
        return path + QStringLiteral(" cannot be examined: ") + QString::fromLocal8Bit(std::strerror(errno));
    if (!S_ISSOCK(info.st_mode)) {
        QString kind = QStringLiteral("a file of another kind");
        if (S_ISREG(info.st_mode))
            kind = QStringLiteral("a regular file");
        else if (S_ISDIR(info.st_mode))
            kind = QStringLiteral("a directory");
        else if (S_ISLNK(info.st_mode))
            kind = QStringLiteral("a symbolic link");
        else if (S_ISFIFO(info.st_mode))
            kind = QStringLiteral("a named pipe");
        else if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
            kind = QStringLiteral("a device");
        return path + QStringLiteral(" is ") + kind + QStringLiteral(", not a socket; left as it is");
    }

    QLocalSocket probe;
    probe.connectToServer(serverName);
    const bool answered = probe.waitForConnected(reconnectWaitMs);
    const QLocalSocket::LocalSocketError error = probe.error();
    const QString errorText = probe.errorString();
    probe.abort();
    if (answered)
        return QStringLiteral("another program serves ") + path + QStringLiteral("; left to it");
    if (error != QLocalSocket::ConnectionRefusedError)
        return path + QStringLiteral(": ") + errorText;
    if (::unlink(encodedPath.constData()) != 0)
        return QStringLiteral("the dead socket ") + path + QStringLiteral(" cannot be removed: ")
            + QString::fromLocal8Bit(std::strerror(errno));
    return QString();
}

QByteArray runAndRead(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments, QIODevice::ReadOnly);
    process.waitForFinished(programWaitMs);
    return process.readAllStandardOutput();
}

// The change signal of each printer value's property, by message type: found once
// through the meta-object from the property names in the settings table.
const QVector<QMetaMethod> &changeSignals()
{
    static const QVector<QMetaMethod> changed = [] {
        const QMetaObject &meta = SerialCommunication::staticMetaObject;
        QVector<QMetaMethod> result(PrinterSettings::all().size());
        for (const PrinterSettings::Setting &setting : PrinterSettings::all()) {
            if (setting.property)
                result[setting.number] = meta.property(meta.indexOfProperty(setting.property)).notifySignal();
        }
        return result;
    }();
    return changed;
}

// The printer values in the order of their properties, which is the order a reset signals them.
const QVector<int> &printerValuesInPropertyOrder()
{
    static const QVector<int> order = [] {
        const QMetaObject &meta = SerialCommunication::staticMetaObject;
        QMap<int, int> byProperty;
        for (const PrinterSettings::Setting &setting : PrinterSettings::all()) {
            if (setting.property)
                byProperty.insert(meta.indexOfProperty(setting.property), setting.number);
        }
        return byProperty.values().toVector();
    }();
    return order;
}

} // namespace

SerialCommunication::SerialCommunication(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<QSerialPort::SerialPortError>("QSerialPort::SerialPortError");

    m_serialPort = new QSerialPort(this);

    // On the controller the link counts as connected from the start.
    m_isConnected = true;
    emit isConnectedChanged(m_isConnected);

    const QString serviceState = QString::fromLocal8Bit(
        runAndRead(QStringLiteral("systemctl"), { QStringLiteral("is-active"), daemonUnit }));
    if (serviceState.contains(QLatin1String("inactive"))) {
        // Not owned by the link: a slow restart keeps running after the wait.
        auto *restart = new QProcess;
        connect(restart, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished),
                restart, &QObject::deleteLater);
        connect(restart, &QProcess::errorOccurred, restart, [restart](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                restart->deleteLater();
        });
        restart->start(QStringLiteral("systemctl"), { QStringLiteral("restart"), daemonUnit });
        restart->waitForFinished(restartWaitMs);
    }

    startQADataServer();

    // Named: a test waits for it instead of for a guess at the quiet time.
    m_replyQuietTimer = new QTimer(this);
    m_replyQuietTimer->setObjectName(QStringLiteral("replyQuietTimer"));
    m_replyQuietTimer->setSingleShot(true);
    m_replyQuietTimer->setInterval(replyQuietMs);
    connect(m_replyQuietTimer, &QTimer::timeout, this, [this]() { replyQuietTimeOver(); });

    m_connection = new LinkConnection(this);
    connect(m_connection, &LinkConnection::stateChanged, this, &SerialCommunication::connectionStateChanged);

    m_daemonSocket = new QLocalSocket(this);
    m_daemonSocket->connectToServer(daemonServerName, QIODevice::ReadWrite);
    connect(m_daemonSocket, &QLocalSocket::readyRead, this, &SerialCommunication::commDeviceMessageRecieved);
    connect(m_daemonSocket, &QLocalSocket::disconnected, this,
            [this]() { loseConnection(LinkConnection::Reconnecting, QStringLiteral("the connection was closed")); });

    getDeviceValue(SerialCommunicationEnums::CONFIG);
    // Not the operator's request: an unreachable daemon is reported as for the CONFIG.
    if (isMilShipped())
        sendSetRequest(SerialCommunicationEnums::SHIP, QStringLiteral("2"), false);

    // Nothing is bound to errorChanged while QML is still creating this object:
    // repeat an error from construction once the event loop runs.
    if (!m_error.isEmpty()) {
        QMetaObject::invokeMethod(this, [this]() { emit errorChanged(m_error); }, Qt::QueuedConnection);
    }
}

SerialCommunication::~SerialCommunication()
{
    if (isMilShipped())
        QProcess::startDetached(QStringLiteral("systemctl"), { QStringLiteral("stop"), daemonUnit });
    m_replyQuietTimer->stop();
    m_connection->disconnect(this);
    m_daemonSocket->disconnect(this);
    m_serialPort->disconnect(this);
    delete m_qaDataServer;
    delete m_daemonSocket;
    delete m_serialPort;
}

void SerialCommunication::startQADataServer()
{
    m_qaDataServer = new QLocalServer(this);
    bool listening = m_qaDataServer->listen(qaDataServerName);
    QString problem;
    if (!listening && m_qaDataServer->serverError() == QAbstractSocket::AddressInUseError) {
        problem = removeDeadSocket(qaDataServerName);
        if (problem.isEmpty())
            listening = m_qaDataServer->listen(qaDataServerName);
    }
    if (listening) {
        qDebug().noquote() << QStringLiteral("QLocalServer Started Successfully on ") + qaDataServerName;
        connect(m_qaDataServer, &QLocalServer::newConnection, this, &SerialCommunication::sendQAData);
    } else {
        qDebug().noquote() << QStringLiteral("Cannot start server: ") + qaDataServerName;
        qDebug().noquote() << qaDataServerName + QStringLiteral(": ")
                + (problem.isEmpty() ? m_qaDataServer->errorString() : problem);
    }
}

bool SerialCommunication::set_devicePort(QString devicePort)
{
    if (m_devicePort == devicePort)
        return false;
    m_devicePort = devicePort;
    emit devicePortChanged(m_devicePort);
    return true;
}

bool SerialCommunication::set_supplyPercentage(QString supplyPercentage)
{
    if (printerValue(SerialCommunicationEnums::SUPPLYPERCENTAGE) == supplyPercentage)
        return false;
    setPrinterValue(SerialCommunicationEnums::SUPPLYPERCENTAGE, supplyPercentage);
    return true;
}

bool SerialCommunication::set_ribbonPercentage(QString ribbonPercentage)
{
    if (printerValue(SerialCommunicationEnums::RIBBONPERCENTAGE) == ribbonPercentage)
        return false;
    setPrinterValue(SerialCommunicationEnums::RIBBONPERCENTAGE, ribbonPercentage);
    return true;
}

bool SerialCommunication::set_ribbon2Percentage(QString ribbon2Percentage)
{
    if (printerValue(SerialCommunicationEnums::RIBBON2PERCENTAGE) == ribbon2Percentage)
        return false;
    setPrinterValue(SerialCommunicationEnums::RIBBON2PERCENTAGE, ribbon2Percentage);
    return true;
}

void SerialCommunication::connectDevice(QString portName)
{
    m_serialPort->setBaudRate(QSerialPort::Baud115200, QSerialPort::AllDirections);
    m_serialPort->setDataBits(QSerialPort::Data8);
    m_serialPort->setParity(QSerialPort::NoParity);
    m_serialPort->setStopBits(QSerialPort::OneStop);
    m_serialPort->setFlowControl(QSerialPort::NoFlowControl);

    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    if (!portName.isEmpty()) {
        for (const QSerialPortInfo &info : ports) {
            if (info.portName().contains(portName, Qt::CaseInsensitive)) {
                m_serialPort->setPort(info);
                m_deviceId = info.productIdentifier();
                emit deviceIdChanged(m_deviceId);
            }
        }
    } else {
        for (const QSerialPortInfo &info : ports) {
            if (info.hasVendorIdentifier() && info.vendorIdentifier() == printerVendorId) {
                m_devicePort = info.portName();
                emit devicePortChanged(m_devicePort);
                m_serialPort->setPort(info);
                m_deviceId = info.productIdentifier();
                emit deviceIdChanged(m_deviceId);
            }
        }
    }

    // Nothing chosen and no printer found: opening would only say "No such file or directory".
    if (m_serialPort->portName().isEmpty()) {
        qDebug().noquote() << "No serial port to open";
        setError(noPortChosenError());
        m_isConnected = false;
        emit isConnectedChanged(m_isConnected);
        return;
    }

    if (m_serialPort->open(QIODevice::ReadWrite)) {
        qDebug().noquote() << QStringLiteral("Connected to ") + m_serialPort->portName();
        connect(m_serialPort, &QSerialPort::readyRead, this, &SerialCommunication::commDeviceMessageRecieved,
                Qt::UniqueConnection);
        connect(m_serialPort, &QSerialPort::errorOccurred, this, &SerialCommunication::handleError,
                Qt::UniqueConnection);
        getDeviceValue(SerialCommunicationEnums::CONFIG);
        m_isConnected = true;
        emit isConnectedChanged(m_isConnected);
        return;
    }

    const QString portError = m_serialPort->errorString();
    qDebug().noquote() << portError;
    setError(describePortOpenError(portError));
    m_isConnected = false;
    emit isConnectedChanged(m_isConnected);
}

void SerialCommunication::disconnectDevice()
{
    m_serialPort->close();
    m_isConnected = false;
    resetPrivateMembers();
    emit isConnectedChanged(m_isConnected);
}

void SerialCommunication::resetPrivateMembers()
{
    // isShipped is cleared quietly; isMilitaryShipped is left as it is.
    m_isShipped = false;

    const QVector<int> &order = printerValuesInPropertyOrder();
    for (int messageType : order)
        m_printerValues[messageType] = QString(0, QChar());
    m_printerValues[SerialCommunicationEnums::STATUS] = QStringLiteral("Not Connected");
    for (int messageType : order)
        emitPrinterValueChanged(messageType);
}

void SerialCommunication::getListOfPorts()
{
    m_listOfPorts.clear();
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : ports) {
        if (info.description().contains(QLatin1String("USB Serial Device"), Qt::CaseInsensitive))
            m_listOfPorts.append(info.portName());
    }
    emit listOfPortsChanged(m_listOfPorts);
}

void SerialCommunication::sendCommDeviceMessage(QByteArray message)
{
    sendRequest(message, false);
}

bool SerialCommunication::sendRequest(const QByteArray &message, bool operatorRequest)
{
    // The operator's requests go only to a printer that answers; they would vanish unseen
    // or, on a connection that drops, reach the printer with nobody told. Polls and the
    // link's own requests go regardless: they find out when the printer is back.
    if (operatorRequest && !m_connection->isConnected())
        return false;
    if (m_daemonSocket->state() == QLocalSocket::ConnectedState) {
        writeToDaemon(message);
        return true;
    }

    qDebug().noquote() << m_daemonSocket->errorString();
    const bool wasGone = m_connection->state() == LinkConnection::Gone;
    loseConnection(wasGone ? LinkConnection::Gone : LinkConnection::Reconnecting, QStringLiteral("no connection"));
    if (operatorRequest)
        return false;
    if (!reconnectToDaemon()) {
        loseConnection(LinkConnection::Gone, QStringLiteral("nothing listens on ") + daemonServerName);
        reportDaemonUnreachable(message);
        return false;
    }
    if (wasGone)
        loseConnection(LinkConnection::Reconnecting, QStringLiteral("connected again, no answer yet"));
    // Back after an outage (or first reached now): ask for everything, as at construction,
    // so identity, status and offsets do not stay as they were when the daemon went away.
    const QByteArray configRequest = "^XGET," + PrinterSettings::name(SerialCommunicationEnums::CONFIG).toLatin1();
    m_configFollows = true;
    writeToDaemon(message);
    m_configFollows = false;
    if (message != configRequest && m_daemonSocket->state() == QLocalSocket::ConnectedState)
        getDeviceValue(SerialCommunicationEnums::CONFIG);
    return true;
}

bool SerialCommunication::reconnectToDaemon()
{
    // What is held of a line from the old connection is all that will come of it.
    m_replyQuietTimer->stop();
    applyReplyBlock(m_replyReader.flush());
    m_daemonSocket->abort();
    m_daemonSocket->connectToServer(daemonServerName, QIODevice::ReadWrite);
    m_daemonSocket->waitForConnected(reconnectWaitMs);
    return m_daemonSocket->state() == QLocalSocket::ConnectedState;
}

void SerialCommunication::writeToDaemon(const QByteArray &message)
{
    m_daemonSocket->write(message);
    m_daemonSocket->waitForBytesWritten(requestWriteWaitMs);
    m_daemonOutageReported = false;
    // Counted before the wait: an answer within it clears the count again.
    m_connection->requestWritten();
    QElapsedTimer sinceSend;
    sinceSend.start();
    // The answer may already have come in while the request was written.
    if (!m_replyReader.holdsLine())
        m_daemonSocket->waitForReadyRead(replyWaitMs);
    awaitHeldReplyLine(sinceSend);
}

void SerialCommunication::awaitHeldReplyLine(const QElapsedTimer &sinceSend)
{
    // A reply whose last line lacks its line feed is still applied before the request
    // returns when the daemon falls quiet within the reply wait.
    while (m_replyReader.holdsLine() && m_daemonSocket->state() == QLocalSocket::ConnectedState) {
        const qint64 quietLeft = replyQuietMs - m_sinceReplyBytes.elapsed();
        if (quietLeft <= 0) {
            replyQuietTimeOver();
            continue;
        }
        const qint64 waitLeft = replyWaitMs - sinceSend.elapsed();
        if (waitLeft <= 0)
            return;
        m_daemonSocket->waitForReadyRead(int(qMin(waitLeft, quietLeft)));
    }
}

void SerialCommunication::replyQuietTimeOver()
{
    // Bytes that came while the event loop was busy elsewhere still belong to the line.
    if (m_daemonSocket->state() == QLocalSocket::ConnectedState && m_daemonSocket->waitForReadyRead(0)) {
        if (m_replyReader.holdsLine() && !m_replyQuietTimer->isActive())
            m_replyQuietTimer->start();
        return;
    }
    m_replyQuietTimer->stop();
    applyReplyBlock(m_replyReader.flush());
}

void SerialCommunication::applyReplyBlock(const QByteArray &block)
{
    if (block.isEmpty())
        return;
    const QString text = QString::fromUtf8(block);
    qDebug().noquote() << QStringLiteral("commDeviceMessageRecieved ") + text;
    for (const ReplyBlockReader::ReplyLine &line : ReplyBlockReader::replyLines(text))
        processMessageReceived(line.name, line.value);
}

void SerialCommunication::reportDaemonUnreachable(const QByteArray &message)
{
    qDebug().noquote() << QStringLiteral("Request not sent, no serial daemon on ") + daemonServerName
            + QStringLiteral(": ") + QString::fromLocal8Bit(message);
    // Polls repeat every few seconds; one message per outage is enough for the operator.
    if (m_daemonOutageReported)
        return;
    m_daemonOutageReported = true;

    QString reason;
    switch (m_daemonSocket->error()) {
    case QLocalSocket::ServerNotFoundError:
        reason = QStringLiteral("nothing listens on ") + daemonServerName;
        break;
    case QLocalSocket::ConnectionRefusedError:
        reason = daemonServerName + QStringLiteral(" refused the connection");
        break;
    default:
        reason = m_daemonSocket->errorString();
    }
    setError(tr("No connection to the printer's serial daemon qaseriald (%1).\n"
                "Requests do not reach the printer until it runs again.").arg(reason));
}

void SerialCommunication::loseConnection(LinkConnection::State to, const QString &why)
{
    // Whatever was pending, a CONFIG included, will not be answered on this connection.
    m_configAskedInOutage = false;
    m_connection->lose(to, why);
}

void SerialCommunication::connectionStateChanged(LinkConnection::State state, const QString &why)
{
    qDebug().noquote() << QStringLiteral("Printer link ") + LinkConnection::stateName(state)
            + QStringLiteral(" (") + why + QStringLiteral(")");
    if (state != LinkConnection::Connected) {
        if (status() == QLatin1String("Not Connected"))
            return;
        qDebug().noquote() << QStringLiteral("Requests do not reach the serial daemon on ") + daemonServerName
                + QStringLiteral(" (") + why + QStringLiteral("): status Not Connected until it answers again");
        // The window's not-ready path: the pages say so and the operator's requests are refused.
        setPrinterValue(SerialCommunicationEnums::STATUS, QStringLiteral("Not Connected"));
        return;
    }
    qDebug().noquote() << QStringLiteral("The serial daemon answers again");
    // The answer to a CONFIG asked during the outage brings the printer's own status back,
    // and a reconnect asks for one right after its request. Otherwise, unless what came
    // brought the status, a CONFIG is asked from the event loop, not from inside the
    // reply reader.
    const bool configAsked = m_configFollows || m_configAskedInOutage;
    m_configAskedInOutage = false;
    if (configAsked)
        return;
    QMetaObject::invokeMethod(this, [this]() {
        if (m_connection->isConnected() && status() == QLatin1String("Not Connected"))
            getDeviceValue(SerialCommunicationEnums::CONFIG);
    }, Qt::QueuedConnection);
}

void SerialCommunication::setDeviceValue(int messageTypeEnum, QString messageValue)
{
    sendSetRequest(messageTypeEnum, messageValue, true);
}

// A request not sent is always said through `error` (for want of a printer, once per turn
// of the event loop). Whether each operator request went out is told by requestSent.
bool SerialCommunication::sendSetRequest(int messageTypeEnum, const QString &messageValue, bool operatorRequest)
{
    const bool sent = writeSetRequest(messageTypeEnum, messageValue, operatorRequest);
    if (operatorRequest) {
        const QString name = PrinterSettings::canSet(messageTypeEnum) ? PrinterSettings::name(messageTypeEnum)
                                                                      : QString::number(messageTypeEnum);
        emit requestSent(name, messageValue, sent);
    }
    return sent;
}

bool SerialCommunication::writeSetRequest(int messageTypeEnum, const QString &messageValue, bool operatorRequest)
{
    qDebug().noquote() << QStringLiteral("Attemping to SET : ") + QString::number(messageTypeEnum)
            + QStringLiteral(" ") + loggedValue(messageValue);
    if (!PrinterSettings::canSet(messageTypeEnum)) {
        setError(tr("Message Setter Type [%1] Unsupported.").arg(messageTypeEnum));
        return false;
    }
    // An emptied edit field must not wipe a factory value in the printer.
    if (messageValue.isEmpty()) {
        setError(tr("Setter message is missing variable name or value."));
        return false;
    }
    const QString name = PrinterSettings::name(messageTypeEnum);
    const QString refusal = setValueRefusal(messageValue);
    if (!refusal.isNull()) {
        const QString why = tr("The value for %1 was not sent to the printer: %2.").arg(name, refusal);
        qDebug().noquote() << why + QStringLiteral(" Value: ") + loggedValue(messageValue);
        setError(why);
        return false;
    }
    const QString request = QStringLiteral("^XSET,") + name + QStringLiteral(",") + messageValue;
    if (!sendRequest(request.toLocal8Bit(), operatorRequest)) {
        if (operatorRequest)
            reportNotSent(name);
        return false;
    }
    return true;
}

void SerialCommunication::reportNotSent(const QString &name)
{
    qDebug().noquote() << QStringLiteral("Not sent, the printer is not connected: ") + name;
    // One message per operator action: the requests of one action (LOAD DEFAULTS, the
    // header's serial number and date, a ship's date and mark) come in one turn of the
    // event loop, and the operator needs to hear it once.
    if (m_notSentReported) {
        m_error = notConnectedMessage();
        return;
    }
    m_notSentReported = true;
    QMetaObject::invokeMethod(this, [this]() { m_notSentReported = false; }, Qt::QueuedConnection);
    setError(notConnectedMessage());
}

QString SerialCommunication::notConnectedMessage()
{
    return tr("The printer is not connected: nothing was sent to it.\n"
              "Try again once the band shows the printer's status.");
}

void SerialCommunication::getDeviceValue(int messageTypeEnum)
{
    if (!PrinterSettings::canGet(messageTypeEnum)) {
        setError(tr("Message Getter Type [%1] Unsupported.").arg(messageTypeEnum));
        return;
    }
    const QString request = QStringLiteral("^XGET,") + PrinterSettings::name(messageTypeEnum);
    // The mileage comes with every CONFIG: it belongs to the printer CONFIG describes, and
    // the window's poll would bring it only seconds later.
    if (!sendRequest(request.toLocal8Bit(), false) || messageTypeEnum != SerialCommunicationEnums::CONFIG)
        return;
    if (!m_connection->isConnected())
        m_configAskedInOutage = true;
    getDeviceValue(SerialCommunicationEnums::PRINTERMILEAGE);
}

void SerialCommunication::sendQADefaults(const QList<QPair<int, QString>> &steps)
{
    for (const auto &step : steps) {
        // Paces the printer; on the controller the USB port is closed and this just waits.
        // A step that was not sent has nothing to pace.
        if (sendSetRequest(step.first, step.second, true))
            m_serialPort->waitForReadyRead(qaDefaultsStepWaitMs);
    }
}

void SerialCommunication::setQADefaults()
{
    sendQADefaults(PrinterSettings::qaDefaults(PrinterSettings::ZepraMardel));
}

void SerialCommunication::setQMQADefaults()
{
    sendQADefaults(PrinterSettings::qaDefaults(PrinterSettings::QuillonMax));
}

bool SerialCommunication::isMilShipped()
{
    QByteArray output = runAndRead(QStringLiteral("fw_printenv"), { QStringLiteral("qlShip") });
    const int nul = output.indexOf('\0');
    if (nul >= 0)
        output.truncate(nul);
    const QString text = QString::fromLatin1(output);
    const int equals = text.indexOf(QLatin1Char('='));
    const int markAt = equals >= 0 ? equals + 1 : 0;
    return markAt < text.size() && text.at(markAt) == QLatin1Char('2');
}

void SerialCommunication::commDeviceMessageRecieved()
{
    // Only the daemon socket carries replies; the USB port merely signals. Its own
    // bytes are dropped so they cannot pile up while the port stays open.
    if (sender() == m_serialPort)
        m_serialPort->readAll();

    // A nested wait inside a reply handler can buffer bytes without a new readyRead;
    // keep reading until nothing is left.
    bool gotBytes = false;
    do {
        const QByteArray bytes = m_daemonSocket->readAll();
        if (bytes.isEmpty())
            break;
        if (!gotBytes)
            m_connection->answered();
        gotBytes = true;
        m_sinceReplyBytes.start();
        applyReplyBlock(m_replyReader.take(bytes));
    } while (m_daemonSocket->bytesAvailable() > 0);

    if (!gotBytes)
        return;
    if (m_replyReader.holdsLine())
        m_replyQuietTimer->start();
    else
        m_replyQuietTimer->stop();
}

void SerialCommunication::processMessageReceived(QString messageType, QString messageValue)
{
    qDebug().noquote() << QStringLiteral("[") + messageType + QStringLiteral("] ") + messageValue;
    const int messageNumber = PrinterSettings::number(messageType);
    if (messageNumber < 0)
        return;

    if (messageNumber == SerialCommunicationEnums::SHIP) {
        const int mark = messageValue.toInt(nullptr, 10);
        m_isShipped = mark == 1;
        m_isMilitaryShipped = mark == 2;
        emit isMilitaryShippedChanged(m_isMilitaryShipped);
        emit isShippedChanged(m_isShipped);
        return;
    }

    if (PrinterSettings::find(messageNumber)->property)
        setPrinterValue(messageNumber, nonNull(messageValue));
}

void SerialCommunication::handleError(QSerialPort::SerialPortError error)
{
    if (error != QSerialPort::ResourceError)
        return;
    setError(tr("Lost Connection to device, please try reconnecting."));
    qDebug().noquote() << m_error;
    disconnectDevice();
}

void SerialCommunication::sendQAData()
{
    QByteArray block;
    {
        QDataStream out(&block, QIODevice::WriteOnly);
        for (const PrinterSettings::Setting *setting : PrinterSettings::qaDataBlock())
            out << m_printerValues[setting->number];
    }

    QLocalSocket *client = m_qaDataServer->nextPendingConnection();
    if (!client)
        return;
    connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
    client->write(block);
    client->flush();
    client->disconnectFromServer();
}

void SerialCommunication::setPrinterValue(int messageType, const QString &value)
{
    m_printerValues[messageType] = value;
    emitPrinterValueChanged(messageType);
}

void SerialCommunication::emitPrinterValueChanged(int messageType)
{
    const QMetaMethod &changed = changeSignals().at(messageType);
    Q_ASSERT(changed.isValid());
    changed.invoke(this, Qt::DirectConnection, Q_ARG(QString, m_printerValues[messageType]));
}

void SerialCommunication::setError(const QString &text)
{
    m_error = text;
    emit errorChanged(m_error);
}
