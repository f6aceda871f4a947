// A scanned label against the serial number the printer reports: equal, different,
// no serial number yet, no printer; the record's label scan follows the printer's
// number, and a scan of the unit before does not stick to the next one.
#include "labelscancheck.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// What the check reads of the printer link: any object with these two properties.
class Printer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString serialNumber MEMBER serialNumber NOTIFY serialNumberChanged)
    Q_PROPERTY(bool isConnected MEMBER isConnected NOTIFY isConnectedChanged)

public:
    QString serialNumber;
    bool isConnected = true;

    void report(const QString &serial)
    {
        serialNumber = serial;
        emit serialNumberChanged();
    }

signals:
    void serialNumberChanged();
    void isConnectedChanged();
};

} // namespace

class TestLabelScanCheck : public QObject
{
    Q_OBJECT

private slots:
    void outcomes_data();
    void outcomes();
    void recordFollowsThePrinter();
    void nextUnitForgetsTheScan();
};

void TestLabelScanCheck::outcomes_data()
{
    QTest::addColumn<QString>("printer");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("scan");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("warning");

    QTest::newRow("same") << "VKQM24110037" << true << "VKQM24110037" << "match"
                          << "Label VKQM24110037 matches this printer." << "";
    QTest::newRow("same, other case") << "VKQM24110037" << true << "vkqm24110037" << "match"
                                      << "Label VKQM24110037 matches this printer." << "";
    const QString different = "The label reads VKQM24110099, but this printer's serial number is VKQM24110037.";
    QTest::newRow("different") << "VKQM24110037" << true << "VKQM24110099" << "mismatch" << different << different;
    QTest::newRow("no serial number yet") << "" << true << "VKZM24110001" << "fill"
                                          << "Label VKZM24110001: the printer has no serial number yet. Press SET to give it this one."
                                          << "The label reads VKZM24110001; the printer has no serial number yet.";
    QTest::newRow("no printer") << "VKQM24110037" << false << "VKQM24110099" << "notConnected"
                                << "Label VKQM24110099 not checked: no printer is connected." << "";
    QTest::newRow("not a serial number") << "VKQM24110037" << true << "OP1001" << "other"
                                         << "OP1001 is not a serial number." << "";
}

void TestLabelScanCheck::outcomes()
{
    QFETCH(QString, printer);
    QFETCH(bool, connected);
    QFETCH(QString, scan);
    QFETCH(QString, outcome);
    QFETCH(QString, message);
    QFETCH(QString, warning);
    Printer link;
    link.serialNumber = printer;
    link.isConnected = connected;
    LabelScanCheck check;
    check.setLink(&link);
    const QVariantMap result = check.check(scan);
    QCOMPARE(result.value("outcome").toString(), outcome);
    QCOMPARE(result.value("message").toString(), message);
    QCOMPARE(check.warning(), warning);
    const bool kept = outcome == "match" || outcome == "mismatch" || outcome == "fill";
    QCOMPARE(check.recordValue().isNull(), !kept);
    if (kept)
        QCOMPARE(check.recordValue().toMap(),
                 (QVariantMap{{"serialNumber", scan.toUpper()}, {"matches", outcome == "match"}}));
}

void TestLabelScanCheck::recordFollowsThePrinter()
{
    // The label fills the empty serial number; once SET, the printer reports it and it matches.
    Printer link;
    LabelScanCheck check;
    check.setLink(&link);
    QSignalSpy warning(&check, &LabelScanCheck::warningChanged);
    QCOMPARE(check.check("VKQM24110037").value("outcome").toString(), QStringLiteral("fill"));
    QVERIFY(!check.matches());
    link.report("VKQM24110037");
    QVERIFY(check.matches());
    QCOMPARE(check.warning(), QString());
    QCOMPARE(check.recordValue().toMap().value("matches").toBool(), true);
    QCOMPARE(warning.size(), 2);

    // A mismatch mended by SETting the label's number.
    check.check("VKQM24110099");
    QVERIFY(!check.warning().isEmpty());
    link.report("VKQM24110099");
    QCOMPARE(check.warning(), QString());
    QCOMPARE(check.scannedSerialNumber(), QStringLiteral("VKQM24110099"));
}

void TestLabelScanCheck::nextUnitForgetsTheScan()
{
    Printer link;
    link.serialNumber = "VKQM24110037";
    LabelScanCheck check;
    check.setLink(&link);
    check.check("VKQM24110037");
    link.report("VKQM24110037"); // every reply reports it again
    QVERIFY(check.matches());
    link.report("VKQM24110040"); // another unit on the bench
    QVERIFY(check.recordValue().isNull());
    QCOMPARE(check.warning(), QString());
}

QTEST_MAIN(TestLabelScanCheck)
#include "tst_labelscancheck.moc"
