// The printer protocol: requests on the wire, reply blocks into properties, the QML enumeration.
#include "linktestsupport.h"
#include "serialcommunicationenums.h"

#include <QMetaEnum>
#include <QSignalSpy>
#include <QtTest>

using namespace LinkTest;

// Like the properties test, one link and one peer serve all test functions in order, so values and
// timers carry from one test to the next.
class TestPrinterProtocol : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void enumerationForQml();
    void requests_data();
    void requests();
    void unsafeSetValuesRefused_data();
    void unsafeSetValuesRefused();
    void replyBlock_data();
    void replyBlock();
    void everyReplyNameSetsItsProperty_data();
    void everyReplyNameSetsItsProperty();
    void repeatedReplySignalsAgain();
    void replyBlockSplitByNestedRequest();
    void replyLineCutAcrossReads_data();
    void replyLineCutAcrossReads();
    void unfinishedLastLineWaitsForQuiet();
    void unfinishedReplyAppliedWithinTheRequest();
    void overlongLineDropped_data();
    void overlongLineDropped();

private:
    DaemonPeer m_peer;
    SerialCommunication *m_link = nullptr;
};

void TestPrinterProtocol::initTestCase()
{
    useFakePrograms();
    QVERIFY(m_peer.listen());
    m_link = new SerialCommunication;
    QVERIFY(m_peer.accept());
    // Construction sends two requests before anything else, CONFIG then PRINTERMILEAGE, the same
    // pair that GET CONFIG produces below.
    QCOMPARE(m_peer.requests(), QByteArray("^XGET,CONFIG^XGET,PRINTERMILEAGE"));
}

void TestPrinterProtocol::cleanupTestCase()
{
    delete m_link;
    m_peer.close();
}

void TestPrinterProtocol::init()
{
    // Drains requests left over from the previous test.
    m_peer.requests();
    // The peer answers no request; a bare line feed keeps the link from taking it for a
    // daemon that drops them all.
    m_peer.deliver(m_link, "\n");
}

// Checks the single enumeration QML sees: key order, each key's value, and that SUPPLYFORMAT has
// no key.
void TestPrinterProtocol::enumerationForQml()
{
    const QMetaObject &meta = SerialCommunicationEnums::staticMetaObject;
    // Exactly one enumerator, so index 0 is SerialPortMessageTypes.
    QCOMPARE(meta.enumeratorCount(), 1);
    const QMetaEnum types = meta.enumerator(0);
    QCOMPARE(types.name(), "SerialPortMessageTypes");

    // Table order, SUPPLYFORMAT left out, the ribbon group two heads at a time.
    const QList<QPair<QByteArray, int>> expected = {
        { "CONFIG", 0 }, { "SERIALNUMBER", 1 }, { "MACID", 2 }, { "SOFTWAREVERSION", 3 },
        { "FIRMWAREVERSION", 4 }, { "PRINTERMILEAGE", 5 }, { "STATUS", 6 }, { "HORIZONTALOFFSET", 7 },
        { "HORIZONTALOFFSET2", 8 }, { "BACKSTOP", 9 }, { "BACKSTOP2", 10 }, { "GAPOFFSET", 11 },
        { "GAPOFFSET2", 12 }, { "BLACKMARKOFFSET", 13 }, { "BLACKMARKOFFSET2", 14 }, { "NOTCHEDOFFSET", 15 },
        { "NOTCHEDOFFSET2", 16 }, { "HEATOFFSET", 17 }, { "HEATOFFSET2", 18 }, { "SUPPLYINFORMATION", 19 },
        { "SUPPLYMILEAGE", 20 }, { "SUPPLYPERCENTAGE", 21 }, { "SUPPLYCOLOR", 22 }, { "SUPPLYTYPE", 23 },
        { "RIBBONMILEAGE", 25 }, { "RIBBON2MILEAGE", 29 }, { "RIBBONPERCENTAGE", 26 },
        { "RIBBON2PERCENTAGE", 30 }, { "RIBBONCOLOR", 27 }, { "RIBBON2COLOR", 31 }, { "RIBBONSKU", 28 },
        { "RIBBON2SKU", 32 }, { "CALIBRATE", 33 }, { "CALIBRATETACH", 34 }, { "RFIDTUNE", 35 },
        { "SHIP", 36 }, { "CLEARERROR", 37 }, { "PRINTERRESET", 38 }, { "DATETIME", 39 },
    };
    // 39 keys, while the values run from 0 to 39 with 24 left out; key order differs from value
    // order in the ribbon group, for example key 25 is RIBBON2MILEAGE with value 29.
    QCOMPARE(types.keyCount(), 39);
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(QByteArray(types.key(i)), expected.at(i).first);
        QCOMPARE(types.value(i), expected.at(i).second);
    }
    // keyToValue returns -1 for a name that is not a key.
    QCOMPARE(types.keyToValue("SUPPLYFORMAT"), -1);
}

void TestPrinterProtocol::requests_data()
{
    QTest::addColumn<bool>("isSet");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<QString>("error");

    // A null string: as value it marks a GET, which carries none, and as error it means no error
    // is expected.
    const QString none;
    QTest::newRow("GET STATUS") << false << 6 << none << QByteArray("^XGET,STATUS") << none;
    QTest::newRow("GET MACID") << false << 2 << none << QByteArray("^XGET,MACID") << none;
    // The mileage belongs to the printer CONFIG describes: asked right after it.
    QTest::newRow("GET CONFIG") << false << 0 << none << QByteArray("^XGET,CONFIG^XGET,PRINTERMILEAGE") << none;
    // Type 24 has no enumerator but is still a valid getter.
    QTest::newRow("GET SUPPLYFORMAT, no enumerator") << false << 24 << none << QByteArray("^XGET,SUPPLYFORMAT") << none;
    QTest::newRow("GET RIBBON2SKU") << false << 32 << none << QByteArray("^XGET,RIBBON2SKU") << none;
    QTest::newRow("GET SHIP") << false << 36 << none << QByteArray("^XGET,SHIP") << none;
    // Command types and numbers outside 0 to 39 are refused without sending; the error names the
    // number given.
    QTest::newRow("GET CALIBRATE refused") << false << 33 << none << QByteArray()
                                           << QStringLiteral("Message Getter Type [33] Unsupported.");
    QTest::newRow("GET CLEARERROR refused") << false << 37 << none << QByteArray()
                                            << QStringLiteral("Message Getter Type [37] Unsupported.");
    QTest::newRow("GET -1 refused") << false << -1 << none << QByteArray()
                                    << QStringLiteral("Message Getter Type [-1] Unsupported.");
    QTest::newRow("GET 40 refused") << false << 40 << none << QByteArray()
                                    << QStringLiteral("Message Getter Type [40] Unsupported.");

    QTest::newRow("SET SHIP") << true << 36 << QStringLiteral("2") << QByteArray("^XSET,SHIP,2") << none;
    QTest::newRow("SET HEATOFFSET") << true << 17 << QStringLiteral("3") << QByteArray("^XSET,HEATOFFSET,3") << none;
    QTest::newRow("SET BACKSTOP2") << true << 10 << QStringLiteral("860") << QByteArray("^XSET,BACKSTOP2,860") << none;
    // The value goes out verbatim, spaces and dots included, with no trimming.
    QTest::newRow("SET value sent as given") << true << 1 << QStringLiteral(" VKQM 1.2 ")
                                             << QByteArray("^XSET,SERIALNUMBER, VKQM 1.2 ") << none;
    // 64 characters are still sent; the refused cases below show 65 is one too many.
    QTest::newRow("SET 64 characters") << true << 9 << QString(64, QLatin1Char('7'))
                                       << "^XSET,BACKSTOP," + QByteArray(64, '7') << none;
    QTest::newRow("SET DATETIME") << true << 39 << QStringLiteral("12.12.2024-16:05:09")
                                  << QByteArray("^XSET,DATETIME,12.12.2024-16:05:09") << none;
    QTest::newRow("SET CLEARERROR") << true << 37 << QStringLiteral("1") << QByteArray("^XSET,CLEARERROR,1") << none;
    // Read-only types are refused as setters, with the same message shape as the getter refusals.
    QTest::newRow("SET CONFIG refused") << true << 0 << QStringLiteral("1") << QByteArray()
                                        << QStringLiteral("Message Setter Type [0] Unsupported.");
    QTest::newRow("SET STATUS refused") << true << 6 << QStringLiteral("1") << QByteArray()
                                        << QStringLiteral("Message Setter Type [6] Unsupported.");
    QTest::newRow("SET SUPPLYINFORMATION refused") << true << 19 << QStringLiteral("1") << QByteArray()
                                                   << QStringLiteral("Message Setter Type [19] Unsupported.");
    QTest::newRow("SET RIBBON2SKU refused") << true << 32 << QStringLiteral("x") << QByteArray()
                                            << QStringLiteral("Message Setter Type [32] Unsupported.");
    QTest::newRow("SET -5 refused") << true << -5 << QStringLiteral("1") << QByteArray()
                                    << QStringLiteral("Message Setter Type [-5] Unsupported.");
    QTest::newRow("SET 40 refused") << true << 40 << QStringLiteral("1") << QByteArray()
                                    << QStringLiteral("Message Setter Type [40] Unsupported.");
    // An emptied edit field must not wipe the serial number in the printer.
    QTest::newRow("SET empty value refused") << true << 1 << QString(QLatin1String("")) << QByteArray()
                                             << QStringLiteral("Setter message is missing variable name or value.");
    // A null value is refused the same way as an empty one.
    QTest::newRow("SET null value refused") << true << 9 << QString() << QByteArray()
                                            << QStringLiteral("Setter message is missing variable name or value.");
}

// One request per row, then checks the exact bytes on the wire, the requestSent signal and the
// error signal together.
void TestPrinterProtocol::requests()
{
    QFETCH(bool, isSet);
    QFETCH(int, type);
    QFETCH(QString, value);
    QFETCH(QByteArray, wire);
    QFETCH(QString, error);

    QSignalSpy errors(m_link, &SerialCommunication::errorChanged);
    QSignalSpy told(m_link, &SerialCommunication::requestSent);
    if (isSet)
        QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Attemping to SET : %1 %2").arg(type).arg(value)));
    if (isSet)
        m_link->setDeviceValue(type, value);
    else
        m_link->getDeviceValue(type);

    // Empty when the request was refused.
    QCOMPARE(m_peer.requests(), wire);
    // Every SET the operator asks for is told once, sent or not; polls are not told.
    if (isSet) {
        QCOMPARE(told.count(), 1);
        // When sent, the name is the second comma field of the wire, for example "SHIP" from
        // "^XSET,SHIP,2"; when refused, the wire has nothing, so the signal's own first argument
        // is used.
        const QString name = wire.isEmpty() ? told.at(0).at(0).toString()
                                            : QString::fromLatin1(wire.split(',').at(1));
        // The third argument is true exactly when bytes went out.
        QCOMPARE(told.at(0), (QVariantList{name, value, !wire.isEmpty()}));
    } else {
        QCOMPARE(told.count(), 0);
    }
    if (error.isEmpty()) {
        QCOMPARE(errors.count(), 0);
    } else {
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), error);
        QCOMPARE(m_link->error(), error);
    }
}

// The why column is the reason clause placed into the error text the test builds.
void TestPrinterProtocol::unsafeSetValuesRefused_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("why");

    const QString caret = QStringLiteral("it holds \"^\", which would start a request of its own");
    const QString comma = QStringLiteral("it holds \",\", which would end the value early");
    const QString carried = QStringLiteral(", which the printer's messages cannot carry");
    // Taken from the enumeration so the rows do not depend on raw numbers.
    const int backstop = SerialCommunicationEnums::BACKSTOP;
    const int serialNumber = SerialCommunicationEnums::SERIALNUMBER;
    QTest::newRow("a request of its own") << backstop << QStringLiteral("5^XSET,SHIP,1") << caret;
    QTest::newRow("caret alone") << serialNumber << QStringLiteral("VKQM^1") << caret;
    QTest::newRow("comma") << backstop << QStringLiteral("3,5") << comma;
    QTest::newRow("carriage return") << backstop << QStringLiteral("35\r") << QStringLiteral("it holds a carriage return") + carried;
    QTest::newRow("line feed") << backstop << QStringLiteral("35\nR,SHIP,1") << QStringLiteral("it holds a line feed") + carried;
    // The two literals are split so the "1" is not read as part of an octal escape, and the
    // explicit length 4 keeps the embedded NUL.
    QTest::newRow("NUL") << backstop << QString::fromLatin1("35\0" "1", 4) << QStringLiteral("it holds a NUL") + carried;
    QTest::newRow("tab") << serialNumber << QStringLiteral("VKQM\t1") << QStringLiteral("it holds a tab") + carried;
    // Control characters with no name of their own are reported by code point.
    QTest::newRow("escape") << serialNumber << QStringLiteral("\x1b[2J") << QStringLiteral("it holds the control character U+001B") + carried;
    QTest::newRow("C1 control") << serialNumber << QString(QChar(0x85)) << QStringLiteral("it holds the control character U+0085") + carried;
    // Invisible characters get a different closing phrase from control characters.
    const QString invisible = QStringLiteral(", which the printer's values must not carry");
    QTest::newRow("line separator") << serialNumber << QStringLiteral("VKQM2411\u2028") << QStringLiteral("it holds the invisible character U+2028") + invisible;
    QTest::newRow("paragraph separator") << serialNumber << QStringLiteral("VKQM\u20292411") << QStringLiteral("it holds the invisible character U+2029") + invisible;
    QTest::newRow("right-to-left override") << serialNumber << QStringLiteral("VKQM\u202E2411") << QStringLiteral("it holds the invisible character U+202E") + invisible;
    QTest::newRow("zero-width space") << backstop << QStringLiteral("30\u200B00") << QStringLiteral("it holds the invisible character U+200B") + invisible;
    QTest::newRow("byte order mark") << backstop << QStringLiteral("\uFEFF3000") << QStringLiteral("it holds the invisible character U+FEFF") + invisible;
    QTest::newRow("65 characters") << backstop << QString(65, QLatin1Char('7'))
                                   << QStringLiteral("it is 65 characters long, and the printer takes at most 64");
    // The error reports the actual length, however large.
    QTest::newRow("10000 characters") << serialNumber << QString(10000, QLatin1Char('A'))
                                      << QStringLiteral("it is 10000 characters long, and the printer takes at most 64");
}

// Operator text never shapes the wire: nothing goes out, the error and the log say why,
// and the link goes on as before.
void TestPrinterProtocol::unsafeSetValuesRefused()
{
    QFETCH(int, type);
    QFETCH(QString, value);
    QFETCH(QString, why);

    // Static because a lambda used as a QtMessageHandler cannot capture anything.
    static QStringList logged;
    // The static list outlives each data row, so it is emptied first.
    logged.clear();
    QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
        logged << text;
    });
    QSignalSpy errors(m_link, &SerialCommunication::errorChanged);
    QSignalSpy told(m_link, &SerialCommunication::requestSent);
    m_link->setDeviceValue(type, value);
    // Restored right after the call, so only the link's output during setDeviceValue is captured.
    qInstallMessageHandler(previous);

    QCOMPARE(m_peer.requests(), QByteArray());
    // The data rows use only these two types.
    const QLatin1String name(type == SerialCommunicationEnums::SERIALNUMBER ? "SERIALNUMBER" : "BACKSTOP");
    QCOMPARE(told.count(), 1);
    QCOMPARE(told.at(0), (QVariantList{QString(name), value, false}));
    const QString expected = QStringLiteral("The value for ") + name
        + QStringLiteral(" was not sent to the printer: ") + why + QStringLiteral(".");
    QCOMPARE(errors.count(), 1);
    QCOMPARE(m_link->error(), expected);
    // filter matches substrings, so this checks the reason was logged exactly once, inside
    // whatever surrounds it.
    QCOMPARE(logged.filter(expected).size(), 1);
    // Log lines stay one line each, and short.
    for (const QString &line : qAsConst(logged)) {
        QVERIFY2(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')) && !line.contains(QChar(0)),
                 qPrintable(line));
        QVERIFY2(line.size() < 400, qPrintable(line.left(400)));
    }

    // After a refusal the link still sends ordinary requests.
    m_link->getDeviceValue(SerialCommunicationEnums::STATUS);
    QCOMPARE(m_peer.requests(), QByteArray("^XGET,STATUS"));
}

// Each block is trimmed at both ends and split at line feeds; in each line the second comma field
// names the property and the third holds the value.
void TestPrinterProtocol::replyBlock_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QStringList>("changes");

    QTest::newRow("trimmed at both ends, in order")
        << QByteArray("\r\nA,STATUS,1\nA,MACID,12\n\n") << QStringList { "status=1", "macId=12" };
    QTest::newRow("fields after the value unused")
        << QByteArray("A,SUPPLYCOLOR,1,2") << QStringList { "supplyColor=1" };
    // Only the block's ends are trimmed, so the first line keeps its CR: status becomes "1\r".
    QTest::newRow("CR stays inside the block")
        << QByteArray("A,STATUS,1\r\nA,MACID,7") << QStringList { "status=1\r", "macId=7" };
    QTest::newRow("CR at the end trimmed")
        << QByteArray("A,STATUS,5\r\n") << QStringList { "status=5" };
    QTest::newRow("names are case-sensitive") << QByteArray("A,status,1\nA,Status,2") << QStringList();
    QTest::newRow("SUPPLYINFORMATION ignored") << QByteArray("A,SUPPLYINFORMATION,x") << QStringList();
    QTest::newRow("CONFIG and commands ignored")
        << QByteArray("A,CONFIG,x\nA,CLEARERROR,OK\nA,DATETIME,1") << QStringList();
    // Names must match exactly; "MACID " with a trailing space matches nothing.
    QTest::newRow("unknown name ignored") << QByteArray("R,ERROR,cannot set\nR,MACID ,1") << QStringList();
    // The first field is not checked, and a line without a value field sets the property to empty.
    QTest::newRow("missing value sets empty") << QByteArray("x,STATUS") << QStringList { "status=" };
    // A line with no comma or an empty name field changes nothing.
    QTest::newRow("no name field ignored") << QByteArray("STATUS\n,,\n,") << QStringList();
    QTest::newRow("whitespace only") << QByteArray(" \t\r\n\v\f ") << QStringList();
    // The explicit size keeps the embedded NUL; only the text before it is used.
    QTest::newRow("used up to the NUL")
        << QByteArray("A,STATUS,1\nA,MACID,5\0\nA,BACKSTOP,9", 32) << QStringList { "status=1", "macId=5" };
    QTest::newRow("NUL first") << QByteArray("\0A,STATUS,1", 11) << QStringList();
    QTest::newRow("UTF-8") << QByteArray("A,SERIALNUMBER,Z\xc3\xbcrich") << QStringList { QString::fromUtf8("serialNumber=Z\xc3\xbcrich") };
    // An invalid UTF-8 byte becomes U+FFFD.
    QTest::newRow("bad UTF-8 replaced")
        << QByteArray("A,SERIALNUMBER,\xff") << QStringList { QStringLiteral("serialNumber=") + QChar(0xfffd) };
    QTest::newRow("empty pieces skipped")
        << QByteArray("A,BACKSTOP,1\n\n\nA,BACKSTOP2,2") << QStringList { "backstop=1", "backstop2=2" };
    // Each SHIP reply emits both flags, military first: 2 sets military, 1 sets shipped, anything
    // else clears both.
    QTest::newRow("SHIP 2 military")
        << QByteArray("A,SHIP,2") << QStringList { "isMilitaryShipped=true", "isShipped=false" };
    QTest::newRow("SHIP 1 shipped")
        << QByteArray("A,SHIP,1") << QStringList { "isMilitaryShipped=false", "isShipped=true" };
    QTest::newRow("SHIP text not a number")
        << QByteArray("A,SHIP,abc") << QStringList { "isMilitaryShipped=false", "isShipped=false" };
    QTest::newRow("SHIP 3 not shipped")
        << QByteArray("A,SHIP,3") << QStringList { "isMilitaryShipped=false", "isShipped=false" };
    // The CR left in "2\r" still reads as military.
    QTest::newRow("SHIP 2 with CR inside the block")
        << QByteArray("A,SHIP,2\r\nA,STATUS,1")
        << QStringList { "isMilitaryShipped=true", "isShipped=false", "status=1" };
}

// The recorder logs changes in the order they were emitted, so this checks both which properties
// changed and in what order.
void TestPrinterProtocol::replyBlock()
{
    QFETCH(QByteArray, block);
    QFETCH(QStringList, changes);

    SignalRecorder recorder(m_link);
    m_peer.reply(m_link, block);
    QCOMPARE(recorder.log, changes);
}

// Each of the 31 reply names that sets a property, SUPPLYFORMAT included, though it has no
// enumerator.
void TestPrinterProtocol::everyReplyNameSetsItsProperty_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("property");

    const QList<QPair<QByteArray, QByteArray>> names = {
        { "SERIALNUMBER", "serialNumber" }, { "MACID", "macId" }, { "SOFTWAREVERSION", "softwareVersion" },
        { "FIRMWAREVERSION", "firmwareVersion" }, { "PRINTERMILEAGE", "printerMileage" }, { "STATUS", "status" },
        { "HORIZONTALOFFSET", "horizontalOffset" }, { "HORIZONTALOFFSET2", "horizontalOffset2" },
        { "BACKSTOP", "backstop" }, { "BACKSTOP2", "backstop2" }, { "GAPOFFSET", "gapOffset" },
        { "GAPOFFSET2", "gapOffset2" }, { "BLACKMARKOFFSET", "blackmarkOffset" },
        { "BLACKMARKOFFSET2", "blackmarkOffset2" }, { "NOTCHEDOFFSET", "notchedOffset" },
        { "NOTCHEDOFFSET2", "notchedOffset2" }, { "HEATOFFSET", "heatOffset" }, { "HEATOFFSET2", "heatOffset2" },
        { "SUPPLYMILEAGE", "supplyMileage" }, { "SUPPLYPERCENTAGE", "supplyPercentage" },
        { "SUPPLYCOLOR", "supplyColor" }, { "SUPPLYTYPE", "supplyType" }, { "SUPPLYFORMAT", "supplyFormat" },
        { "RIBBONMILEAGE", "ribbonMileage" }, { "RIBBONPERCENTAGE", "ribbonPercentage" },
        { "RIBBONCOLOR", "ribbonColor" }, { "RIBBONSKU", "ribbonSKU" }, { "RIBBON2MILEAGE", "ribbon2Mileage" },
        { "RIBBON2PERCENTAGE", "ribbon2Percentage" }, { "RIBBON2COLOR", "ribbon2Color" },
        { "RIBBON2SKU", "ribbon2SKU" },
    };
    for (const auto &entry : names)
        QTest::newRow(entry.first.constData()) << entry.first << entry.second;
}

void TestPrinterProtocol::everyReplyNameSetsItsProperty()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, property);

    SignalRecorder recorder(m_link);
    // The reader logs the block, then each line as "[name] value".
    QTest::ignoreMessage(QtDebugMsg, QByteArray("commDeviceMessageRecieved Q," + name + ",v-" + name).constData());
    QTest::ignoreMessage(QtDebugMsg, QByteArray("[" + name + "] v-" + name).constData());
    // The first field is arbitrary; "Q" works like "A".
    m_peer.reply(m_link, "Q," + name + ",v-" + name);
    QCOMPARE(recorder.log, QStringList { QString::fromLatin1(property + "=v-" + name) });
    QCOMPARE(m_link->property(property.constData()).toString(), QString::fromLatin1("v-" + name));
}

// Every reply line emits, even with an unchanged value, twice within one block as well.
void TestPrinterProtocol::repeatedReplySignalsAgain()
{
    SignalRecorder recorder(m_link);
    m_peer.reply(m_link, "A,SUPPLYPERCENTAGE,0");
    m_peer.reply(m_link, "A,SUPPLYPERCENTAGE,0\nA,SUPPLYPERCENTAGE,0");
    QCOMPARE(recorder.log, QStringList({ "supplyPercentage=0", "supplyPercentage=0", "supplyPercentage=0" }));
}

// A handler that sends a request while a reply is being applied (as QML handlers do)
// must not strand reply bytes that arrive during its wait.
void TestPrinterProtocol::replyBlockSplitByNestedRequest()
{
    m_peer.reply(m_link, "A,STATUS,0");
    QSignalSpy macIds(m_link, &SerialCommunication::macIdChanged);
    bool sent = false;
    const QMetaObject::Connection connection
        = connect(m_link, &SerialCommunication::statusChanged, this, [this, &sent](const QString &status) {
              // The flag keeps the handler to one nested request, even if statusChanged fires
              // again.
              if (status != QLatin1String("1") || sent)
                  return;
              sent = true;
              // The daemon's next line is already there when the nested wait runs.
              m_peer.client->write("A,MACID,42");
              m_peer.client->waitForBytesWritten(1000);
              // The nested request waits for its answer while the outer reply is still being
              // applied.
              m_link->getDeviceValue(SerialCommunicationEnums::PRINTERMILEAGE);
          });
    m_peer.reply(m_link, "A,STATUS,1");
    disconnect(connection);
    QVERIFY(sent);
    // The MACID line may only be applied after the outer call returns, so the check polls.
    QTRY_COMPARE(macIds.count(), 1);
    QCOMPARE(m_link->macId(), QStringLiteral("42"));
    // Only the nested request went out.
    QCOMPARE(m_peer.requests(), QByteArray("^XGET,PRINTERMILEAGE"));
}

// Each row splits one stream into reads; the changes column is what must result once everything
// has arrived.
void TestPrinterProtocol::replyLineCutAcrossReads_data()
{
    QTest::addColumn<QByteArrayList>("reads");
    QTest::addColumn<QStringList>("changes");

    QTest::newRow("value cut in two")
        << QByteArrayList { "A,BACKSTOP,29", "38\nA,MACID,ok\n" } << QStringList { "backstop=2938", "macId=ok" };
    QTest::newRow("name cut in two") << QByteArrayList { "A,GAP", "OFFSET,4260\n" } << QStringList { "gapOffset=4260" };
    QTest::newRow("line cut in three")
        << QByteArrayList { "A,HEAT", "OFFSET2,", "3\n" } << QStringList { "heatOffset2=3" };
    QTest::newRow("complete lines first, the cut one later")
        << QByteArrayList { "A,STATUS,1\nA,BACK", "STOP,2938\n" } << QStringList { "status=1", "backstop=2938" };
    // As in one block: the CR stays in a value that is not at the block's end.
    QTest::newRow("CR and LF in different reads")
        << QByteArrayList { "A,STATUS,1\r", "\nA,MACID,7\n" } << QStringList { "status=1\r", "macId=7" };
    QTest::newRow("UTF-8 character cut")
        << QByteArrayList { "A,SERIALNUMBER,Z\xc3", "\xbcrich\n" }
        << QStringList { QString::fromUtf8("serialNumber=Z\xc3\xbcrich") };
    // The NUL ends the held line at "ID,5"; everything after it in that read, BACKSTOP included,
    // is not used.
    QTest::newRow("NUL ends the held line, the rest of its read unused")
        << QByteArrayList { "A,STATUS,1\nA,MAC", QByteArray("ID,5\0A,BACKSTOP,9\n", 19) }
        << QStringList { "status=1", "macId=5" };
    // Bytes after the NUL are dropped, and the next read starts a new line.
    QTest::newRow("the read after a NUL starts afresh")
        << QByteArrayList { QByteArray("A,STATUS,1\0junk", 15), "A,MACID,3\n" } << QStringList { "status=1", "macId=3" };
    // Applied only after the quiet timer fires, since no line feed follows it.
    QTest::newRow("last line without line feed, cut")
        << QByteArrayList { "A,NOTCHED", "OFFSET,9340" } << QStringList { "notchedOffset=9340" };
}

// The daemon's write reaches the link in pieces 50 ms apart, with the event loop running
// in between: each reply line is applied once, whole.
void TestPrinterProtocol::replyLineCutAcrossReads()
{
    QFETCH(QByteArrayList, reads);
    QFETCH(QStringList, changes);

    SignalRecorder recorder(m_link);
    for (int i = 0; i < reads.size(); ++i) {
        if (i > 0)
            QTest::qWait(50);
        m_peer.deliver(m_link, reads.at(i));
    }
    // The link's timer for the last unfinished line; once it is idle, nothing is held back any
    // longer.
    const auto *quiet = m_link->findChild<QTimer *>(QStringLiteral("replyQuietTimer"));
    // Polls for up to 5 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!quiet->isActive(), 5000);
    QCOMPARE(recorder.log, changes);
}

void TestPrinterProtocol::unfinishedLastLineWaitsForQuiet()
{
    SignalRecorder recorder(m_link);
    m_peer.deliver(m_link, "A,STATUS,1\nA,BACKSTOP,2938");
    // The complete line at once; the last one when nothing more has come for a while.
    QCOMPARE(recorder.log, QStringList { "status=1" });
    QTRY_COMPARE(recorder.log, QStringList({ "status=1", "backstop=2938" }));
    // Waits one more quiet interval to show the held line is not applied a second time.
    QTest::qWait(DaemonPeer::quietWaitMs);
    QCOMPARE(recorder.log.size(), 2);
}

// A reply that arrives during the request's wait is applied before the request returns,
// with or without a line feed after its last line.
void TestPrinterProtocol::unfinishedReplyAppliedWithinTheRequest()
{
    QVERIFY(m_peer.accept());
    for (const QByteArray &answer : { QByteArray("A,STATUS,5\n"), QByteArray("A,STATUS,4"), QByteArray("A,STATUS,6\n\r ") }) {
        // Already there when the request waits for its answer.
        m_peer.client->write(answer);
        QVERIFY(m_peer.client->waitForBytesWritten(1000));
        m_link->getDeviceValue(SerialCommunicationEnums::STATUS);
        // Dropping the 9 bytes of "A,STATUS," from the trimmed answer leaves the value;
        // "A,STATUS,6\n\r " becomes "6".
        QCOMPARE(m_link->status(), QString::fromLatin1(answer.trimmed().mid(9)));
        // Each pass sends exactly one request.
        QCOMPARE(m_peer.requests(), QByteArray("^XGET,STATUS"));
    }
}

// The bound is 4096 bytes per line, line feed not counted; a line of exactly 4096 bytes is kept.
void TestPrinterProtocol::overlongLineDropped_data()
{
    QTest::addColumn<int>("lineBytes");
    QTest::addColumn<int>("reads");
    QTest::addColumn<bool>("kept");
    QTest::newRow("at the bound, one read") << 4096 << 1 << true;
    QTest::newRow("at the bound, three reads") << 4096 << 3 << true;
    QTest::newRow("one byte over, one read") << 4097 << 1 << false;
    QTest::newRow("one byte over, three reads") << 4097 << 3 << false;
    QTest::newRow("far over, many reads") << 200000 << 40 << false;
}

void TestPrinterProtocol::overlongLineDropped()
{
    QFETCH(int, lineBytes);
    QFETCH(int, reads);
    QFETCH(bool, kept);

    // Gives serialNumber a known value, so a dropped line can be seen to leave it alone.
    m_peer.reply(m_link, "A,SERIALNUMBER,VKQM1\n");
    const QByteArray prefix("A,SERIALNUMBER,");
    // The prefix is 15 bytes, so a 4096-byte line has a 4081-byte value.
    const QByteArray value(lineBytes - prefix.size(), 'x');
    const QByteArray bytes = prefix + value + "\nA,STATUS,1\n";
    // The debug line is required only when the line is dropped.
    if (!kept)
        QTest::ignoreMessage(QtDebugMsg, "Reply line longer than 4096 bytes dropped");
    SignalRecorder recorder(m_link);
    // The +1 rounds up so there are no more than `reads` pieces: for 4096 over three reads the
    // stream is 4108 bytes and each piece 1370, giving three reads.
    const int piece = bytes.size() / reads + 1;
    for (int at = 0; at < bytes.size(); at += piece)
        m_peer.deliver(m_link, bytes.mid(at, piece));
    // Whether the long line is kept or dropped, the STATUS line after it still applies.
    QCOMPARE(recorder.log.size(), kept ? 2 : 1);
    QCOMPARE(recorder.log.constLast(), QStringLiteral("status=1"));
    QCOMPARE(m_link->serialNumber(), kept ? QString::fromLatin1(value) : QStringLiteral("VKQM1"));
}

// Runs the tests under a core application, without a GUI.
QTEST_GUILESS_MAIN(TestPrinterProtocol)
#include "tst_printerprotocol.moc"
