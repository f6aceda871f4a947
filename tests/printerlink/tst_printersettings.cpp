// The settings table against what it describes: the link's properties and the QML
// enumeration, the QA data record, its own rules, and the simulated printer's answers.
#include "machinemaxqavalues.h"
#include "printersettings.h"
#include "serialcommunication.h"
#include "serialcommunicationenums.h"
#include "../support/printersimprocess.h"

#include <QLocalSocket>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QSet>
#include <QtTest>

using PrinterSettings::Setting;

namespace {

// One request to the simulated daemon; its answer as (name, value) lines.
QList<QPair<QString, QString>> ask(QLocalSocket &daemon, const QByteArray &request)
{
    daemon.write(request);
    daemon.waitForBytesWritten(2000);
    QByteArray answer;
    while (!answer.endsWith('\n') || daemon.waitForReadyRead(50)) {
        if (daemon.bytesAvailable() == 0 && !daemon.waitForReadyRead(2000))
            break;
        answer += daemon.readAll();
    }
    QList<QPair<QString, QString>> lines;
    for (const QByteArray &line : answer.split('\n')) {
        const QList<QByteArray> fields = line.split(',');
        if (fields.size() >= 2)
            lines.append({ QString::fromUtf8(fields.at(1)), QString::fromUtf8(fields.value(2)) });
    }
    return lines;
}

QStringList names(const QList<QPair<QString, QString>> &lines)
{
    QStringList result;
    for (const auto &line : lines)
        result << line.first;
    return result;
}

} // namespace

class TestPrinterSettings : public QObject
{
    Q_OBJECT

private slots:
    void rowsMatchEnumerationAndProperties();
    void everyPrinterValuePropertyHasARow();
    void rowRules();
    void qaDataRecordFollowsTheBlock();
    void simulatorHoldsWhatTheTableSays_data();
    void simulatorHoldsWhatTheTableSays();
};

void TestPrinterSettings::rowsMatchEnumerationAndProperties()
{
    const QMetaEnum enumeration = QMetaEnum::fromType<SerialCommunicationEnums::SerialPortMessageTypes>();
    const QMetaObject &link = SerialCommunication::staticMetaObject;
    for (int i = 0; i < PrinterSettings::all().size(); ++i) {
        const Setting &row = PrinterSettings::all().at(i);
        const QByteArray wireName(row.wireName);
        QCOMPARE(row.number, i);
        QCOMPARE(PrinterSettings::find(i), &row);
        QCOMPARE(PrinterSettings::number(QString::fromLatin1(wireName)), i);
        // QML names every message type but one by its wire name.
        if (i == PrinterSettings::supplyFormatMessage)
            QCOMPARE(enumeration.keyToValue(row.wireName), -1);
        else
            QCOMPARE(QByteArray(enumeration.valueToKey(i)), wireName);
        if (!row.property)
            continue;
        const int index = link.indexOfProperty(row.property);
        QVERIFY2(index >= 0, row.property);
        const QMetaProperty property = link.property(index);
        QCOMPARE(property.userType(), int(QMetaType::QString));
        QVERIFY2(property.hasNotifySignal(), row.property);
    }
    QVERIFY(!PrinterSettings::find(-1));
    QVERIFY(!PrinterSettings::find(PrinterSettings::all().size()));
}

// A printer value added to the link without a row would never be set by a reply.
void TestPrinterSettings::everyPrinterValuePropertyHasARow()
{
    QSet<QString> inTable;
    for (const Setting &row : PrinterSettings::all()) {
        if (row.property)
            inTable.insert(QString::fromLatin1(row.property));
    }
    const QSet<QString> linkOwn = { "listOfPorts", "devicePort", "error", "deviceId", "isConnected",
                                    "isMilitaryShipped", "isShipped", "connection" };
    const QMetaObject &link = SerialCommunication::staticMetaObject;
    QSet<QString> printerValues;
    for (int i = link.propertyOffset(); i < link.propertyCount(); ++i) {
        const QString name = QString::fromLatin1(link.property(i).name());
        if (!linkOwn.contains(name))
            printerValues.insert(name);
    }
    QCOMPARE(inTable, printerValues);
}

void TestPrinterSettings::rowRules()
{
    QList<int> blockPlaces, offsetPlaces, quillonSteps, zepraMardelSteps;
    for (const Setting &row : PrinterSettings::all()) {
        const QByteArray name(row.wireName);
        // What the printer holds can be read; what CONFIG carries and replies set is held.
        if (row.can(PrinterSettings::Held))
            QVERIFY2(row.can(PrinterSettings::Get), name);
        if (row.can(PrinterSettings::InConfig))
            QVERIFY2(row.can(PrinterSettings::Held), name);
        if (row.property)
            QVERIFY2(row.can(PrinterSettings::Held), name);
        // Defaults are written by SET; block and record places belong to a property.
        if (row.quillonMaxDefault || row.zepraMardelDefault) {
            QVERIFY2(row.can(PrinterSettings::Set) && row.defaultsStep >= 0, name);
            if (row.quillonMaxDefault)
                quillonSteps << row.defaultsStep;
            if (row.zepraMardelDefault)
                zepraMardelSteps << row.defaultsStep;
        } else {
            QCOMPARE(row.defaultsStep, -1);
        }
        if (row.qaDataPlace >= 0) {
            QVERIFY2(row.property, name);
            blockPlaces << row.qaDataPlace;
        }
        if (row.offsetPlace >= 0) {
            QVERIFY2(row.property && row.can(PrinterSettings::Set), name);
            offsetPlaces << row.offsetPlace;
        }
    }
    // Places are 0, 1, 2, ... each once; steps each once per model.
    for (QList<int> *places : { &blockPlaces, &offsetPlaces }) {
        std::sort(places->begin(), places->end());
        for (int i = 0; i < places->size(); ++i)
            QCOMPARE(places->at(i), i);
    }
    // The block is a fixed format that other programs read.
    QCOMPARE(blockPlaces.size(), 17);
    QCOMPARE(QSet<int>(quillonSteps.begin(), quillonSteps.end()).size(), quillonSteps.size());
    QCOMPARE(QSet<int>(zepraMardelSteps.begin(), zepraMardelSteps.end()).size(), zepraMardelSteps.size());
}

// The record type reads the block field by field in its declared order: field i is the
// property of block place i (named a little differently in two cases).
void TestPrinterSettings::qaDataRecordFollowsTheBlock()
{
    const QMetaObject &record = MachineMAXQAValues::staticMetaObject;
    const QList<const Setting *> block = PrinterSettings::qaDataBlock();
    QCOMPARE(record.propertyCount(), block.size());
    for (int i = 0; i < block.size(); ++i) {
        QString expected = QString::fromLatin1(block.at(i)->property);
        if (expected == QLatin1String("macId"))
            expected = QStringLiteral("macAddress");
        QVERIFY2(QString::fromLatin1(record.property(i).name()).compare(expected, Qt::CaseInsensitive) == 0,
                 record.property(i).name());
    }

    // Null and empty fields survive the round trip apart.
    MachineMAXQAValues values;
    values.serialNumber = QStringLiteral("VKQM24110037");
    values.macAddress = QStringLiteral("");
    values.heatOffset2 = QStringLiteral("3");
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << values;
    MachineMAXQAValues read;
    read.softwareVersion = QStringLiteral("");
    read.backstop = QStringLiteral("stale");
    QDataStream in(bytes);
    in >> read;
    QVERIFY(in.atEnd());
    QCOMPARE(read.serialNumber, values.serialNumber);
    QVERIFY(!read.macAddress.isNull() && read.macAddress.isEmpty());
    QVERIFY(read.softwareVersion.isNull());
    QVERIFY(read.backstop.isNull());
    QCOMPARE(read.heatOffset2, QStringLiteral("3"));
}

void TestPrinterSettings::simulatorHoldsWhatTheTableSays_data()
{
    QTest::addColumn<QString>("model");
    QTest::newRow("QuillonMax") << QStringLiteral("QuillonMax");
    QTest::newRow("ZepraMax") << QStringLiteral("ZepraMax");
}

// The simulator knows no station code, only the wire: asked over it, it answers GET for
// every value the table says the printer holds, SET for what may be written, and CONFIG
// with what the table marks as in it.
void TestPrinterSettings::simulatorHoldsWhatTheTableSays()
{
    QFETCH(QString, model);
    PrinterSimProcess sim;
    QVERIFY(sim.start({ "--model", model }));
    QLocalSocket daemon;
    daemon.connectToServer(QStringLiteral("QASerialDaemon"));
    QVERIFY(daemon.waitForConnected(2000));

    QSet<QString> inConfig;
    for (const Setting &row : PrinterSettings::all()) {
        const QByteArray name(row.wireName);
        if (row.can(PrinterSettings::InConfig))
            inConfig.insert(QString::fromLatin1(name));
        if (row.can(PrinterSettings::Held)) {
            const QList<QPair<QString, QString>> answer = ask(daemon, "^XGET," + name);
            QCOMPARE(names(answer), QStringList { QString::fromLatin1(name) });
        }
        if (row.can(PrinterSettings::Set)) {
            const QList<QPair<QString, QString>> answer = ask(daemon, "^XSET," + name + ",1");
            QVERIFY2(!answer.isEmpty() && answer.first().first == QLatin1String(name), name);
        } else if (row.can(PrinterSettings::Held)) {
            // A value the station may not write, the printer does not take either.
            const QList<QPair<QString, QString>> answer = ask(daemon, "^XSET," + name + ",1");
            QCOMPARE(names(answer), QStringList { QStringLiteral("ERROR") });
        }
    }
    const QStringList config = names(ask(daemon, "^XGET,CONFIG"));
    QCOMPARE(QSet<QString>(config.begin(), config.end()), inConfig);
}

QTEST_GUILESS_MAIN(TestPrinterSettings)
#include "tst_printersettings.moc"
