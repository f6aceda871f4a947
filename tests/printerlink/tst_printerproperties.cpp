// The link's public face as QML sees it: meta-object order, the write accessors,
// the reset and the two QA-default sequences.
#include "linktestsupport.h"

#include <QSignalSpy>
#include <QtTest>

using namespace LinkTest;

namespace {

const QStringList propertyNames = {
    "listOfPorts", "devicePort", "error", "deviceId", "isConnected", "isMilitaryShipped", "isShipped",
    "serialNumber", "softwareVersion", "firmwareVersion", "status", "macId", "horizontalOffset",
    "horizontalOffset2", "backstop", "backstop2", "gapOffset", "gapOffset2", "blackmarkOffset",
    "blackmarkOffset2", "notchedOffset", "notchedOffset2", "heatOffset", "heatOffset2", "supplyMileage",
    "supplyPercentage", "supplyColor", "supplyType", "supplyFormat", "ribbonMileage", "ribbonPercentage",
    "ribbonColor", "ribbonSKU", "ribbon2Mileage", "ribbon2Percentage", "ribbon2Color", "ribbon2SKU",
    "printerMileage",
};

} // namespace

class TestPrinterProperties : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before any test function; the peer listens before the link exists and accepts only
    // after the link is built, so the link reaches the peer while it is being constructed.
    void initTestCase();
    void cleanupTestCase();
    void init();

    void metaObjectOrder();
    void valuesAtConstruction();
    void writeAccessors_data();
    void writeAccessors();
    void replyToWritablePropertyAlwaysSignals();
    void reset();
    void qaDefaults_data();
    void qaDefaults();

private:
    // One peer and one link serve every test function in order, so each test starts from whatever
    // values the earlier tests left on the link.
    DaemonPeer m_peer;
    // Owned here: created in initTestCase and deleted in cleanupTestCase.
    SerialCommunication *m_link = nullptr;
};

void TestPrinterProperties::initTestCase()
{
    useFakePrograms();
    QVERIFY(m_peer.listen());
    m_link = new SerialCommunication;
    QVERIFY(m_peer.accept());
}

void TestPrinterProperties::cleanupTestCase()
{
    // The link is deleted before the peer closes.
    delete m_link;
    m_peer.close();
}

void TestPrinterProperties::init()
{
    // Reads and discards whatever the previous test sent, so each test's own requests() comparison
    // sees only its own bytes.
    m_peer.requests();
}

// Pins the moc layout QML binds to: property order, each property's change signal, which
// properties are writable, and the order, signatures, access and parameter names of every method
// the class itself declares.
void TestPrinterProperties::metaObjectOrder()
{
    const QMetaObject &meta = SerialCommunication::staticMetaObject;
    QCOMPARE(meta.superClass(), &QObject::staticMetaObject);

    // The printer's values and the link's own, then the connection the link holds.
    QCOMPARE(meta.propertyCount() - meta.propertyOffset(), propertyNames.size() + 1);
    // The connection comes after all 38 entries of propertyNames, so propertyCount() - 1 is its
    // index.
    const QMetaProperty connectionProperty = meta.property(meta.propertyCount() - 1);
    QCOMPARE(connectionProperty.name(), "connection");
    QVERIFY(connectionProperty.isConstant());
    QStringList properties, signalNames;
    // Signal i and property i share the same offset from their blocks, so a property added or
    // moved without its signal in the same place fails here.
    for (int i = 0; i < propertyNames.size(); ++i) {
        const QMetaProperty property = meta.property(meta.propertyOffset() + i);
        properties << QString::fromLatin1(property.name());
        // Signal i is the change signal of property i, with one argument of its type named like it.
        const QMetaMethod signal = meta.method(meta.methodOffset() + i);
        QCOMPARE(signal.methodType(), QMetaMethod::Signal);
        QCOMPARE(property.notifySignalIndex(), signal.methodIndex());
        QCOMPARE(signal.parameterCount(), 1);
        QCOMPARE(signal.parameterType(0), property.userType());
        QCOMPARE(signal.parameterNames().value(0), QByteArray(property.name()));
        signalNames << QString::fromLatin1(signal.name());
    }
    QCOMPARE(properties, propertyNames);
    QCOMPARE(signalNames.first(), QStringLiteral("listOfPortsChanged"));
    QCOMPARE(signalNames.last(), QStringLiteral("printerMileageChanged"));

    // Only these four take writes; every other property, connection included, must be read-only.
    const QStringList writable = { "devicePort", "supplyPercentage", "ribbonPercentage", "ribbon2Percentage" };
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        QCOMPARE(meta.property(i).isWritable(), writable.contains(QString::fromLatin1(meta.property(i).name())));

    // Expected shape of one slot: normalized signature, return type name, access level and
    // parameter names.
    struct Slot { const char *signature; const char *returnType; QMetaMethod::Access access; QList<QByteArray> parameterNames; };
    const QList<Slot> slotList = {
        { "set_devicePort(QString)", "bool", QMetaMethod::Public, { "devicePort" } },
        { "set_supplyPercentage(QString)", "bool", QMetaMethod::Public, { "supplyPercentage" } },
        { "set_ribbonPercentage(QString)", "bool", QMetaMethod::Public, { "ribbonPercentage" } },
        { "set_ribbon2Percentage(QString)", "bool", QMetaMethod::Public, { "ribbon2Percentage" } },
        { "connectDevice(QString)", "void", QMetaMethod::Public, { "portName" } },
        { "disconnectDevice()", "void", QMetaMethod::Public, {} },
        { "resetPrivateMembers()", "void", QMetaMethod::Public, {} },
        { "getListOfPorts()", "void", QMetaMethod::Public, {} },
        { "sendCommDeviceMessage(QByteArray)", "void", QMetaMethod::Public, { "message" } },
        { "setDeviceValue(int,QString)", "void", QMetaMethod::Public, { "messageTypeEnum", "messageValue" } },
        { "getDeviceValue(int)", "void", QMetaMethod::Public, { "messageTypeEnum" } },
        { "setQADefaults()", "void", QMetaMethod::Public, {} },
        { "setQMQADefaults()", "void", QMetaMethod::Public, {} },
        { "isMilShipped()", "bool", QMetaMethod::Public, {} },
        { "commDeviceMessageRecieved()", "void", QMetaMethod::Private, {} },
        { "processMessageReceived(QString,QString)", "void", QMetaMethod::Private, { "messageType", "messageValue" } },
        { "handleError(QSerialPort::SerialPortError)", "void", QMetaMethod::Private, { "error" } },
        { "sendQAData()", "void", QMetaMethod::Private, {} },
    };
    // The change signals, then what the link tells of each operator request, then the slots.
    QCOMPARE(meta.methodCount() - meta.methodOffset(), propertyNames.size() + 1 + slotList.size());
    // requestSent sits right after the 38 change signals and before the first slot.
    const QMetaMethod requestSent = meta.method(meta.methodOffset() + propertyNames.size());
    QCOMPARE(requestSent.methodSignature(), QByteArray("requestSent(QString,QString,bool)"));
    QCOMPARE(requestSent.methodType(), QMetaMethod::Signal);
    QCOMPARE(requestSent.parameterNames(), (QList<QByteArray>{ "setting", "value", "sent" }));
    for (int i = 0; i < slotList.size(); ++i) {
        const QMetaMethod method = meta.method(meta.methodOffset() + propertyNames.size() + 1 + i);
        QCOMPARE(method.methodSignature(), QByteArray(slotList.at(i).signature));
        QCOMPARE(method.methodType(), QMetaMethod::Slot);
        QCOMPARE(method.typeName(), slotList.at(i).returnType);
        QCOMPARE(method.access(), slotList.at(i).access);
        QCOMPARE(method.parameterNames(), slotList.at(i).parameterNames);
    }
    // The handleError slot's parameter type must be known to the meta-type system.
    QVERIFY(QMetaType::type("QSerialPort::SerialPortError") != QMetaType::UnknownType);
}

// Uses its own link rather than the shared one, so it sees values exactly as the constructor
// leaves them.
void TestPrinterProperties::valuesAtConstruction()
{
    useFakePrograms();
    SerialCommunication link;
    QVERIFY(link.isConnected());
    QCOMPARE(link.deviceId(), 0);
    QVERIFY(!link.isShipped());
    QVERIFY(!link.isMilitaryShipped());
    QVERIFY(link.listOfPorts().isEmpty());
    // From index 7 (serialNumber) to the end, the 31 printer values start null, not just empty;
    // reset later makes them empty but non-null.
    for (int i = 7; i < propertyNames.size(); ++i)
        QVERIFY2(link.property(qPrintable(propertyNames.at(i))).toString().isNull(), qPrintable(propertyNames.at(i)));
    QVERIFY(link.devicePort().isNull());
    // Only emptiness is required of error, not null, unlike devicePort.
    QVERIFY(link.error().isEmpty());
}

void TestPrinterProperties::writeAccessors_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::newRow("devicePort") << QByteArray("devicePort");
    QTest::newRow("supplyPercentage") << QByteArray("supplyPercentage");
    QTest::newRow("ribbonPercentage") << QByteArray("ribbonPercentage");
    QTest::newRow("ribbon2Percentage") << QByteArray("ribbon2Percentage");
}

// Runs once per writable property on the shared link; each row's property is still unset, so the
// first "0" is a change.
void TestPrinterProperties::writeAccessors()
{
    QFETCH(QByteArray, property);
    const QByteArray setter = "set_" + property;
    SignalRecorder recorder(m_link);

    bool changed = false;
    // The setter returns true only when the value changes; the second identical call returns false
    // and adds nothing to the log.
    QVERIFY(QMetaObject::invokeMethod(m_link, setter.constData(), Q_RETURN_ARG(bool, changed), Q_ARG(QString, "0")));
    QVERIFY(changed);
    QVERIFY(QMetaObject::invokeMethod(m_link, setter.constData(), Q_RETURN_ARG(bool, changed), Q_ARG(QString, "0")));
    QVERIFY(!changed);
    QCOMPARE(recorder.log, QStringList { QString::fromLatin1(property + "=0") });

    // A property assignment (as QML does it) goes through the same rule.
    QVERIFY(m_link->setProperty(property.constData(), QStringLiteral("0")));
    QVERIFY(m_link->setProperty(property.constData(), QStringLiteral("0.5")));
    QCOMPARE(recorder.log, QStringList({ QString::fromLatin1(property + "=0"), QString::fromLatin1(property + "=0.5") }));
    QCOMPARE(m_link->property(property.constData()).toString(), QStringLiteral("0.5"));
}

// The property is "0" both before and after the reply, yet the reply still emits once, unlike the
// setter.
void TestPrinterProperties::replyToWritablePropertyAlwaysSignals()
{
    m_link->set_supplyPercentage(QStringLiteral("0"));
    QSignalSpy changes(m_link, &SerialCommunication::supplyPercentageChanged);
    m_peer.reply(m_link, "A,SUPPLYPERCENTAGE,0");
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.at(0).at(0).toString(), QStringLiteral("0"));
}

// Puts the shared link into a state unlike its defaults (port, military ship flag, several values,
// an error) and checks what reset clears and what it keeps.
void TestPrinterProperties::reset()
{
    m_link->set_devicePort(QStringLiteral("ttyACM0"));
    m_peer.reply(m_link, "A,SHIP,2");
    m_peer.reply(m_link, "A,SERIALNUMBER,VKQM1\nA,STATUS,1\nA,BACKSTOP,3299\nA,PRINTERMILEAGE,10");
    // Kept so the end of the test can show that reset leaves error alone.
    const QString error = m_link->error();

    // The second round resets an already reset link and must still emit all 31 signals, so reset
    // signals whether or not a value changes.
    for (int round = 0; round < 2; ++round) {
        SignalRecorder recorder(m_link);
        m_link->resetPrivateMembers();
        QStringList expected;
        for (int i = 7; i < propertyNames.size(); ++i)
            expected << propertyNames.at(i) + (propertyNames.at(i) == QLatin1String("status") ? "=Not Connected" : "=");
        QCOMPARE(recorder.log.size(), 31);
        QCOMPARE(recorder.log, expected);
        for (int i = 7; i < propertyNames.size(); ++i) {
            const QString value = m_link->property(qPrintable(propertyNames.at(i))).toString();
            // Empty but not null, which differs from the state right after construction.
            QVERIFY(!value.isNull());
        }
        QCOMPARE(m_link->status(), QStringLiteral("Not Connected"));
    }
    // isShipped cleared quietly; the rest of the connection state untouched.
    QVERIFY(!m_link->isShipped());
    QVERIFY(m_link->isMilitaryShipped());
    QCOMPARE(m_link->devicePort(), QStringLiteral("ttyACM0"));
    QCOMPARE(m_link->error(), error);
    QVERIFY(m_link->isConnected());

    // Sets the plain shipped flag so the quiet clearing can be watched with a spy.
    m_peer.reply(m_link, "A,SHIP,1");
    QVERIFY(m_link->isShipped());
    QSignalSpy shipped(m_link, &SerialCommunication::isShippedChanged);
    m_link->resetPrivateMembers();
    QVERIFY(!m_link->isShipped());
    QCOMPARE(shipped.count(), 0);
}

// The wire column is the exact byte stream the slot must produce: several ^XSET requests back to
// back, in this order, with nothing between them.
void TestPrinterProperties::qaDefaults_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QByteArray>("wire");
    QTest::newRow("setQADefaults") << QByteArray("setQADefaults")
        << QByteArray("^XSET,BLACKMARKOFFSET,2500^XSET,NOTCHEDOFFSET,2480^XSET,GAPOFFSET,4260"
                      "^XSET,HEATOFFSET,0^XSET,HORIZONTALOFFSET,7^XSET,BACKSTOP,2938");
    QTest::newRow("setQMQADefaults") << QByteArray("setQMQADefaults")
        << QByteArray("^XSET,BLACKMARKOFFSET,9400^XSET,BLACKMARKOFFSET2,4100^XSET,NOTCHEDOFFSET,9340"
                      "^XSET,NOTCHEDOFFSET2,4050^XSET,GAPOFFSET,9269^XSET,GAPOFFSET2,3864^XSET,HEATOFFSET,0"
                      "^XSET,HEATOFFSET2,0^XSET,HORIZONTALOFFSET,0^XSET,HORIZONTALOFFSET2,0^XSET,BACKSTOP,3299"
                      "^XSET,BACKSTOP2,860");
}

void TestPrinterProperties::qaDefaults()
{
    QFETCH(QByteArray, slot);
    QFETCH(QByteArray, wire);
    SignalRecorder recorder(m_link);
    // Calls the slot by name with no arguments; it returns false if no such invokable exists.
    QVERIFY(QMetaObject::invokeMethod(m_link, slot.constData()));
    // Everything the slot sent so far; init already drained earlier traffic.
    QCOMPARE(m_peer.requests(), wire);
    // Values change only when the printer answers.
    QVERIFY(recorder.log.isEmpty());
}

// Runs the tests under a core application, without a GUI.
QTEST_GUILESS_MAIN(TestPrinterProperties)
#include "tst_printerproperties.moc"
