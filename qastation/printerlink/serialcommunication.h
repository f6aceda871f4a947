// The printer link: settings messages to the serial daemon, printer values as properties,
// the USB serial port and the QA data block served to local programs.
#pragma once

#include "linkconnection.h"
#include "printersettings.h"
#include "replyblockreader.h"
#include "serialcommunicationenums.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>

// Only declared here: the class holds these types as pointers (m_qaDataServer, m_daemonSocket), so
// their full definitions are needed only where those members are used.
class QLocalServer;
class QLocalSocket;

// A QObject whose properties mirror the printer for QML. Seven are kept in their own members:
// ports, port, error, device id, and the connected and two shipped flags. The rest are read by
// message type from m_printerValues. Four properties are writable through setter slots: devicePort
// and the three percentages. The others change only from inside, each announced by its own Changed
// signal carrying the new value.
class SerialCommunication : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList listOfPorts READ listOfPorts NOTIFY listOfPortsChanged)
    Q_PROPERTY(QString devicePort READ devicePort WRITE set_devicePort NOTIFY devicePortChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(int deviceId READ deviceId NOTIFY deviceIdChanged)
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY isConnectedChanged)
    Q_PROPERTY(bool isMilitaryShipped READ isMilitaryShipped NOTIFY isMilitaryShippedChanged)
    Q_PROPERTY(bool isShipped READ isShipped NOTIFY isShippedChanged)
    Q_PROPERTY(QString serialNumber READ serialNumber NOTIFY serialNumberChanged)
    Q_PROPERTY(QString softwareVersion READ softwareVersion NOTIFY softwareVersionChanged)
    Q_PROPERTY(QString firmwareVersion READ firmwareVersion NOTIFY firmwareVersionChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString macId READ macId NOTIFY macIdChanged)
    Q_PROPERTY(QString horizontalOffset READ horizontalOffset NOTIFY horizontalOffsetChanged)
    Q_PROPERTY(QString horizontalOffset2 READ horizontalOffset2 NOTIFY horizontalOffset2Changed)
    Q_PROPERTY(QString backstop READ backstop NOTIFY backstopChanged)
    Q_PROPERTY(QString backstop2 READ backstop2 NOTIFY backstop2Changed)
    Q_PROPERTY(QString gapOffset READ gapOffset NOTIFY gapOffsetChanged)
    Q_PROPERTY(QString gapOffset2 READ gapOffset2 NOTIFY gapOffset2Changed)
    Q_PROPERTY(QString blackmarkOffset READ blackmarkOffset NOTIFY blackmarkOffsetChanged)
    Q_PROPERTY(QString blackmarkOffset2 READ blackmarkOffset2 NOTIFY blackmarkOffset2Changed)
    Q_PROPERTY(QString notchedOffset READ notchedOffset NOTIFY notchedOffsetChanged)
    Q_PROPERTY(QString notchedOffset2 READ notchedOffset2 NOTIFY notchedOffset2Changed)
    Q_PROPERTY(QString heatOffset READ heatOffset NOTIFY heatOffsetChanged)
    Q_PROPERTY(QString heatOffset2 READ heatOffset2 NOTIFY heatOffset2Changed)
    Q_PROPERTY(QString supplyMileage READ supplyMileage NOTIFY supplyMileageChanged)
    Q_PROPERTY(QString supplyPercentage READ supplyPercentage WRITE set_supplyPercentage NOTIFY supplyPercentageChanged)
    Q_PROPERTY(QString supplyColor READ supplyColor NOTIFY supplyColorChanged)
    Q_PROPERTY(QString supplyType READ supplyType NOTIFY supplyTypeChanged)
    Q_PROPERTY(QString supplyFormat READ supplyFormat NOTIFY supplyFormatChanged)
    Q_PROPERTY(QString ribbonMileage READ ribbonMileage NOTIFY ribbonMileageChanged)
    Q_PROPERTY(QString ribbonPercentage READ ribbonPercentage WRITE set_ribbonPercentage NOTIFY ribbonPercentageChanged)
    Q_PROPERTY(QString ribbonColor READ ribbonColor NOTIFY ribbonColorChanged)
    Q_PROPERTY(QString ribbonSKU READ ribbonSKU NOTIFY ribbonSKUChanged)
    Q_PROPERTY(QString ribbon2Mileage READ ribbon2Mileage NOTIFY ribbon2MileageChanged)
    Q_PROPERTY(QString ribbon2Percentage READ ribbon2Percentage WRITE set_ribbon2Percentage NOTIFY ribbon2PercentageChanged)
    Q_PROPERTY(QString ribbon2Color READ ribbon2Color NOTIFY ribbon2ColorChanged)
    Q_PROPERTY(QString ribbon2SKU READ ribbon2SKU NOTIFY ribbon2SKUChanged)
    Q_PROPERTY(QString printerMileage READ printerMileage NOTIFY printerMileageChanged)
    // Whether requests reach the printer: operator requests go out only while connected.
    Q_PROPERTY(LinkConnection *connection READ connection CONSTANT)

public:
    // With a parent given, Qt's ownership deletes this object together with its parent.
    explicit SerialCommunication(QObject *parent = nullptr);
    ~SerialCommunication() override;

    // What `error` says when an operator's request found no printer to go to.
    static QString notConnectedMessage();

    // Plain reads of the members below; none of these getters touches the port or the daemon.
    QStringList listOfPorts() const { return m_listOfPorts; }
    QString devicePort() const { return m_devicePort; }
    QString error() const { return m_error; }
    int deviceId() const { return m_deviceId; }
    bool isConnected() const { return m_isConnected; }
    bool isMilitaryShipped() const { return m_isMilitaryShipped; }
    bool isShipped() const { return m_isShipped; }
    // Each printer-value getter is a lookup by message type. SERIALNUMBER is 1, so this reads slot
    // 1 of m_printerValues. Every enumerator used here must stay below
    // PrinterSettings::all().size(), the vector's length.
    QString serialNumber() const { return printerValue(SerialCommunicationEnums::SERIALNUMBER); }
    QString softwareVersion() const { return printerValue(SerialCommunicationEnums::SOFTWAREVERSION); }
    QString firmwareVersion() const { return printerValue(SerialCommunicationEnums::FIRMWAREVERSION); }
    QString status() const { return printerValue(SerialCommunicationEnums::STATUS); }
    QString macId() const { return printerValue(SerialCommunicationEnums::MACID); }
    QString horizontalOffset() const { return printerValue(SerialCommunicationEnums::HORIZONTALOFFSET); }
    QString horizontalOffset2() const { return printerValue(SerialCommunicationEnums::HORIZONTALOFFSET2); }
    QString backstop() const { return printerValue(SerialCommunicationEnums::BACKSTOP); }
    QString backstop2() const { return printerValue(SerialCommunicationEnums::BACKSTOP2); }
    QString gapOffset() const { return printerValue(SerialCommunicationEnums::GAPOFFSET); }
    QString gapOffset2() const { return printerValue(SerialCommunicationEnums::GAPOFFSET2); }
    QString blackmarkOffset() const { return printerValue(SerialCommunicationEnums::BLACKMARKOFFSET); }
    QString blackmarkOffset2() const { return printerValue(SerialCommunicationEnums::BLACKMARKOFFSET2); }
    QString notchedOffset() const { return printerValue(SerialCommunicationEnums::NOTCHEDOFFSET); }
    QString notchedOffset2() const { return printerValue(SerialCommunicationEnums::NOTCHEDOFFSET2); }
    QString heatOffset() const { return printerValue(SerialCommunicationEnums::HEATOFFSET); }
    QString heatOffset2() const { return printerValue(SerialCommunicationEnums::HEATOFFSET2); }
    QString supplyMileage() const { return printerValue(SerialCommunicationEnums::SUPPLYMILEAGE); }
    // Readable like any printer value, and also writable: set_supplyPercentage is its WRITE
    // accessor, as set_ribbonPercentage and set_ribbon2Percentage are for the two ribbon
    // percentages.
    QString supplyPercentage() const { return printerValue(SerialCommunicationEnums::SUPPLYPERCENTAGE); }
    QString supplyColor() const { return printerValue(SerialCommunicationEnums::SUPPLYCOLOR); }
    QString supplyType() const { return printerValue(SerialCommunicationEnums::SUPPLYTYPE); }
    // SerialCommunicationEnums has no supply-format enumerator, so this index comes from
    // PrinterSettings instead of the enum its neighbours use.
    QString supplyFormat() const { return printerValue(PrinterSettings::supplyFormatMessage); }
    // The ribbon enumerators are declared interleaved but numbered in blocks: the first ribbon is
    // 25 to 28 and the second 29 to 32. It is the number, not the declaration order, that picks
    // the slot.
    QString ribbonMileage() const { return printerValue(SerialCommunicationEnums::RIBBONMILEAGE); }
    QString ribbonPercentage() const { return printerValue(SerialCommunicationEnums::RIBBONPERCENTAGE); }
    QString ribbonColor() const { return printerValue(SerialCommunicationEnums::RIBBONCOLOR); }
    QString ribbonSKU() const { return printerValue(SerialCommunicationEnums::RIBBONSKU); }
    QString ribbon2Mileage() const { return printerValue(SerialCommunicationEnums::RIBBON2MILEAGE); }
    QString ribbon2Percentage() const { return printerValue(SerialCommunicationEnums::RIBBON2PERCENTAGE); }
    QString ribbon2Color() const { return printerValue(SerialCommunicationEnums::RIBBON2COLOR); }
    QString ribbon2SKU() const { return printerValue(SerialCommunicationEnums::RIBBON2SKU); }
    QString printerMileage() const { return printerValue(SerialCommunicationEnums::PRINTERMILEAGE); }
    // The property is CONSTANT, so QML reads this pointer once and would not notice a different
    // object later; m_connection has to be in place before QML first asks.
    LinkConnection *connection() const { return m_connection; }

signals:
    // Every signal carries the new value. The printer-value signals may repeat an unchanged value,
    // so a listener that counts or logs changes has to compare for itself.
    void listOfPortsChanged(QStringList listOfPorts);
    void devicePortChanged(QString devicePort);
    void errorChanged(QString error);
    void deviceIdChanged(int deviceId);
    void isConnectedChanged(bool isConnected);
    void isMilitaryShippedChanged(bool isMilitaryShipped);
    void isShippedChanged(bool isShipped);
    void serialNumberChanged(QString serialNumber);
    void softwareVersionChanged(QString softwareVersion);
    void firmwareVersionChanged(QString firmwareVersion);
    void statusChanged(QString status);
    void macIdChanged(QString macId);
    void horizontalOffsetChanged(QString horizontalOffset);
    void horizontalOffset2Changed(QString horizontalOffset2);
    void backstopChanged(QString backstop);
    void backstop2Changed(QString backstop2);
    void gapOffsetChanged(QString gapOffset);
    void gapOffset2Changed(QString gapOffset2);
    void blackmarkOffsetChanged(QString blackmarkOffset);
    void blackmarkOffset2Changed(QString blackmarkOffset2);
    void notchedOffsetChanged(QString notchedOffset);
    void notchedOffset2Changed(QString notchedOffset2);
    void heatOffsetChanged(QString heatOffset);
    void heatOffset2Changed(QString heatOffset2);
    void supplyMileageChanged(QString supplyMileage);
    void supplyPercentageChanged(QString supplyPercentage);
    void supplyColorChanged(QString supplyColor);
    void supplyTypeChanged(QString supplyType);
    void supplyFormatChanged(QString supplyFormat);
    void ribbonMileageChanged(QString ribbonMileage);
    void ribbonPercentageChanged(QString ribbonPercentage);
    void ribbonColorChanged(QString ribbonColor);
    void ribbonSKUChanged(QString ribbonSKU);
    void ribbon2MileageChanged(QString ribbon2Mileage);
    void ribbon2PercentageChanged(QString ribbon2Percentage);
    void ribbon2ColorChanged(QString ribbon2Color);
    void ribbon2SKUChanged(QString ribbon2SKU);
    void printerMileageChanged(QString printerMileage);
    // Once per operator request: `sent` when it was written to the daemon, false when the
    // link refused it (no printer, or a value the wire cannot carry; `error` says why).
    // Listeners that keep records follow this, not `error`.
    void requestSent(QString setting, QString value, bool sent);

public slots:
    // Slots, so QML or connected signals can call them. The first four are also the WRITE
    // accessors named in the property list, and each returns a bool to its caller.
    bool set_devicePort(QString devicePort);
    bool set_supplyPercentage(QString supplyPercentage);
    bool set_ribbonPercentage(QString ribbonPercentage);
    bool set_ribbon2Percentage(QString ribbon2Percentage);
    void connectDevice(QString portName);
    void disconnectDevice();
    void resetPrivateMembers();
    // listOfPorts has no WRITE accessor: the port list changes only from inside the class and is
    // announced through listOfPortsChanged.
    void getListOfPorts();
    void sendCommDeviceMessage(QByteArray message);
    // The message type is a plain int so QML can pass SerialCommunicationEnums values, which
    // Q_ENUM exposes; these are the same numbers printerValue uses as indexes.
    void setDeviceValue(int messageTypeEnum, QString messageValue);
    void getDeviceValue(int messageTypeEnum);
    void setQADefaults();
    void setQMQADefaults();
    bool isMilShipped();

private slots:
    void commDeviceMessageRecieved();
    void processMessageReceived(QString messageType, QString messageValue);
    // Its parameter is QSerialPort's error enumeration, the type QSerialPort reports its errors
    // with, so it can take those reports from m_serialPort directly.
    void handleError(QSerialPort::SerialPortError error);
    void sendQAData();

private:
    // QVector::at requires 0 <= messageType < size(); an index past the end is undefined
    // behaviour, so only message types that have a slot may be passed.
    QString printerValue(int messageType) const { return m_printerValues.at(messageType); }
    // Assigns a printer value and emits its property's change signal, changed or not.
    void setPrinterValue(int messageType, const QString &value);
    void emitPrinterValueChanged(int messageType);

    void startQADataServer();
    // operatorRequest: sent only while the link is connected (false when not sent); polls
    // and the link's own requests try regardless, reconnecting when they must.
    bool sendRequest(const QByteArray &message, bool operatorRequest);
    bool sendSetRequest(int messageTypeEnum, const QString &messageValue, bool operatorRequest);
    bool writeSetRequest(int messageTypeEnum, const QString &messageValue, bool operatorRequest);
    void reportNotSent(const QString &name);
    bool reconnectToDaemon();
    void writeToDaemon(const QByteArray &message);
    void awaitHeldReplyLine(const QElapsedTimer &sinceSend);
    void applyReplyBlock(const QByteArray &block);
    void replyQuietTimeOver();
    void reportDaemonUnreachable(const QByteArray &message);
    void loseConnection(LinkConnection::State to, const QString &why);
    void connectionStateChanged(LinkConnection::State state, const QString &why);
    void setError(const QString &text);
    // Takes a list of (int, text) pairs, in the shape setDeviceValue takes, with their order kept.
    void sendQADefaults(const QList<QPair<int, QString>> &steps);

    // Backs listOfPorts; empty until the class fills it.
    QStringList m_listOfPorts;
    QString m_devicePort;
    QString m_error;
    // Starts at 0, so deviceId reports 0 until this is assigned.
    int m_deviceId = 0;
    // All three flags start false, so QML sees a disconnected, unshipped printer until told
    // otherwise.
    bool m_isConnected = false;
    bool m_isMilitaryShipped = false;
    bool m_isShipped = false;
    // The printer's own values by message type, as the replies left them; null until the first.
    QVector<QString> m_printerValues = QVector<QString>(PrinterSettings::all().size());

    // Raw pointers starting null; code that reads any of them before it is created must check for
    // null.
    QSerialPort *m_serialPort = nullptr;
    QLocalSocket *m_daemonSocket = nullptr;
    QLocalServer *m_qaDataServer = nullptr;
    LinkConnection *m_connection = nullptr;
    // An unreachable daemon is reported once per outage, not on every poll.
    bool m_daemonOutageReported = false;
    // An operator's request refused for want of a printer has been reported in this
    // turn of the event loop.
    bool m_notSentReported = false;
    // Set while a reconnect writes its request: a CONFIG goes out right after it.
    bool m_configFollows = false;
    // A CONFIG went out on this connection while not connected: its answer brings the status.
    bool m_configAskedInOutage = false;

    // Held by value: whatever it has gathered persists between calls for as long as this object
    // lives.
    ReplyBlockReader m_replyReader;
    // Runs while part of a reply line is held: the daemon has fallen quiet when it fires.
    QTimer *m_replyQuietTimer = nullptr;
    // A QElapsedTimer is invalid until started, so its elapsed time means something only after a
    // start.
    QElapsedTimer m_sinceReplyBytes;
};
