// The log panel's model (entries split with the firmware's blanks kept, filters, rows that
// follow appends and drops) and "Save Log" (where the file goes and what it holds), each
// with a controller reading a pseudo-terminal.
#include "firmdiaglogmodel.h"
#include "firmdiaglogsaver.h"
#include "firmdiaglanguage.h"
#include "pty.h"
#include "testcontroller.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Reads the given role from column 0 of every row, top to bottom, so a whole role can be compared
// with one QStringList; an empty model gives an empty list.
QStringList column(const QAbstractItemModel &model, int role)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values << model.index(row, 0).data(role).toString();
    return values;
}

// Only the rows the model shows now, so entries its filter hides are absent.
QStringList messagesShown(const FIRMDiagLogModel &model)
{
    return column(model, FIRMDiagLogModel::MessageRole);
}

// A file that cannot be opened gives the marker "<unreadable>", so the comparison that fails shows
// why.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

class TestFirmDiagLog : public QObject
{
    Q_OBJECT

private slots:
    // The saver's messages in English, plural forms included, as the program shows them.
    void initTestCase()
    {
        // The variable must be set before the install call, which returns the language it settled
        // on; the saver tests compare whole English messages such as "(4 lines)" and "(1 line)".
        qputenv("QL_LANGUAGE", "en");
        QCOMPARE(installFirmDiagLanguage(), QStringLiteral("en"));
    }
    void entryParts_data();
    void entryParts();
    void filterRules_data();
    void filterRules();
    void rowsFollowTheLog();
    void filtersHideAndCount();
    void rowsFollowDropsAtTheBound();

    void fileName_data();
    void fileName();
    void driveFolderChoice();
    void savesWholeLogLocally();
    void savesOnFirstVeveDrive();
};

// Each row is one logged entry, a stamp, " : " and the message, with the parts expected from it;
// only the first separator splits, so "0:00:01 : a : b" gives the message "a : b".
void TestFirmDiagLog::entryParts_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("stamp");
    QTest::addColumn<QString>("message");

    QTest::newRow("firmware's blanks kept") << "9:05:07 : M4 idle: cover closed, solenoids 0000, cutter cycles 0"
                                            << "9:05:07" << "M4 idle: cover closed, solenoids 0000, cutter cycles 0";
    // Three blanks follow the colon: one belongs to the separator, and the other two stay, as do
    // the trailing blank and "\r".
    QTest::newRow("leading, doubled and trailing blanks") << "19:00:00 :   two  blanks \r" << "19:00:00" << "  two  blanks \r";
    QTest::newRow("the separator inside the message") << "0:00:01 : a : b" << "0:00:01" << "a : b";
    // Two blanks after the colon leave a message of one blank, not an empty one.
    QTest::newRow("only blanks") << "0:00:01 :  " << "0:00:01" << " ";
}

void TestFirmDiagLog::entryParts()
{
    QFETCH(QString, entry);
    QFETCH(QString, stamp);
    QFETCH(QString, message);
    QCOMPARE(FIRMDiagLogModel::stampOf(entry).toString(), stamp);
    QCOMPARE(FIRMDiagLogModel::messageOf(entry).toString(), message);
}

void TestFirmDiagLog::filterRules_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("rfid");
    QTest::addColumn<bool>("error");

    // The rows expect the RFID filter to take "TagFound" or "TagFail" in any case, and the error
    // filter "Fail" or "Error" in any case, so a tag failure passes both.
    QTest::newRow("found") << "RFID read 3: TagFound EPC 3000" << true << false;
    QTest::newRow("tag fail") << "RFID read 4: TagFail no tag in field" << true << true;
    QTest::newRow("other case") << "rfid tagfound" << true << false;
    QTest::newRow("cutter fail") << "Cutter cycle Fail" << false << true;
    QTest::newRow("error") << "Error opening dev node: /dev/ttyRPMSG32" << false << true;
    QTest::newRow("error in capitals") << "SPI ERROR 5" << false << true;
    QTest::newRow("idle") << "M4 idle: cover closed, solenoids 0000" << false << false;
    QTest::newRow("pass") << "Tach calibration Pass" << false << false;
    QTest::newRow("words apart are not a result") << "Tag Found" << false << false;
}

void TestFirmDiagLog::filterRules()
{
    QFETCH(QString, message);
    QFETCH(bool, rfid);
    QFETCH(bool, error);
    // AllLines gets no column because every message must pass it.
    QVERIFY(FIRMDiagLogModel::keeps(FIRMDiagLogModel::AllLines, QStringRef(&message)));
    QCOMPARE(FIRMDiagLogModel::keeps(FIRMDiagLogModel::RfidResults, QStringRef(&message)), rfid);
    QCOMPARE(FIRMDiagLogModel::keeps(FIRMDiagLogModel::Errors, QStringRef(&message)), error);
}

void TestFirmDiagLog::rowsFollowTheLog()
{
    TestPty pty;
    QVERIFY(pty.isValid());
    TestController controller(pty.path());
    FIRMDiagLogModel model;
    model.setController(&controller);
    QSignalSpy updated(&model, &FIRMDiagLogModel::logUpdated);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    // Only "\n" ends an entry, so each message keeps its "\r" and the second keeps its leading
    // blanks.
    QVERIFY(pty.write("M4 idle: cover closed, solenoids 0000, cutter cycles 0\r\n  indented\r\n"));
    // The pty is read through the event loop, so the count is polled until it reaches 2 or the
    // timeout passes.
    QTRY_COMPARE(model.rowCount(), 2);
    QCOMPARE(messagesShown(model), (QStringList{"M4 idle: cover closed, solenoids 0000, cutter cycles 0\r", "  indented\r"}));
    // The entry role holds each entry whole, in the controller's own log order.
    QCOMPARE(column(model, FIRMDiagLogModel::EntryRole), controller.devOutput());
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{1,2}:\\d\\d:\\d\\d$"))
                .match(model.index(0, 0).data(FIRMDiagLogModel::StampRole).toString()).hasMatch());
    // Appends are announced as inserted rows, not as a new model.
    QVERIFY(pty.write("third\n"));
    QTRY_COMPARE(model.rowCount(), 3);
    // Two signals for two writes: the first two lines came as one insertion of two rows.
    QCOMPARE(inserted.count(), 2);
    QVERIFY(updated.count() >= 2);
    QCOMPARE(model.roleNames().value(FIRMDiagLogModel::MessageRole), QByteArray("message"));
}

void TestFirmDiagLog::filtersHideAndCount()
{
    TestPty pty;
    QVERIFY(pty.isValid());
    TestController controller(pty.path());
    FIRMDiagLogModel model;
    model.setController(&controller);
    QSignalSpy hiddenSpy(&model, &FIRMDiagLogModel::hiddenCountChanged);

    // The RFID filter will show the two read results and hide the idle line, the cutter failure
    // and the SPI error.
    QVERIFY(pty.write("idle\nRFID read 1: TagFound EPC 1\nCutter Fail\nRFID read 2: TagFail no tag\nSPI Error 3\n"));
    QTRY_COMPARE(model.rowCount(), 5);
    QCOMPARE(model.hiddenCount(), 0);

    model.setFilter(FIRMDiagLogModel::RfidResults);
    QCOMPARE(messagesShown(model), (QStringList{"RFID read 1: TagFound EPC 1", "RFID read 2: TagFail no tag"}));
    QCOMPARE(model.hiddenCount(), 3);
    // One signal for the filter change, though the count went from 0 to 3.
    QCOMPARE(hiddenSpy.count(), 1);

    // New lines are sorted as they come; the hidden count follows.
    QVERIFY(pty.write("idle again\nRFID read 3: TagFound EPC 3\n"));
    // Seven entries: "idle again" is hidden and the new read shown, so 3 rows and 4 hidden.
    QTRY_COMPARE(model.rowCount(), 3);
    QCOMPARE(model.hiddenCount(), 4);
    QCOMPARE(messagesShown(model).constLast(), QStringLiteral("RFID read 3: TagFound EPC 3"));

    model.setFilter(FIRMDiagLogModel::Errors);
    // The error filter takes the tag failure too; 3 of 7 show, so the hidden count stays 4.
    QCOMPARE(messagesShown(model), (QStringList{"Cutter Fail", "RFID read 2: TagFail no tag", "SPI Error 3"}));
    QCOMPARE(model.hiddenCount(), 4);

    model.setFilter(FIRMDiagLogModel::AllLines);
    QCOMPARE(model.rowCount(), 7);
    QCOMPARE(model.hiddenCount(), 0);
    QCOMPARE(column(model, FIRMDiagLogModel::EntryRole), controller.devOutput());
}

// The controller keeps at most maxLogEntries entries; the model must follow the oldest being
// dropped by removing rows, not by a reset.
void TestFirmDiagLog::rowsFollowDropsAtTheBound()
{
    TestPty pty;
    QVERIFY(pty.isValid());
    TestController controller(pty.path());
    FIRMDiagLogModel model;
    model.setController(&controller);
    model.setFilter(FIRMDiagLogModel::Errors);
    const int cap = FIRMDiagController::maxLogEntries;

    // A full log: every tenth line an error.
    QString text;
    for (int i = 1; i <= cap; ++i)
        text += (i % 10 == 0 ? QStringLiteral("Error %1\n") : QStringLiteral("line %1\n")).arg(i);
    controller.feed(text);
    QTRY_COMPARE(model.rowCount(), cap / 10);
    QCOMPARE(model.hiddenCount(), cap - cap / 10);
    // These spies start after the first fill, so they count only the drop.
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    // 25 more lines drop the 25 oldest: two errors among them go, two new ones come.
    text.clear();
    for (int i = cap + 1; i <= cap + 25; ++i)
        text += (i % 10 == 0 ? QStringLiteral("Error %1\n") : QStringLiteral("line %1\n")).arg(i);
    controller.feed(text);
    QTRY_COMPARE(messagesShown(model).constLast(), QStringLiteral("Error %1").arg(cap + 20));
    QCOMPARE(controller.droppedEntries(), qint64(25));
    QCOMPARE(model.rowCount(), cap / 10);
    // With Error 10 and 20 gone Error 30 leads; two out and two in leave the row and hidden counts
    // unchanged.
    QCOMPARE(messagesShown(model).constFirst(), QStringLiteral("Error 30"));
    QCOMPARE(model.hiddenCount(), cap - cap / 10);
    // Both dropped error rows go in a single removal.
    QCOMPARE(removed.count(), 1);
    QCOMPARE(reset.count(), 0);
}

void TestFirmDiagLog::fileName_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("name");

    const QString stamp = QStringLiteral("20261213T091507Z");
    QTest::newRow("plain") << "qa-station-3" << "firmdiag_qa-station-3_" + stamp + ".log";
    // "/" and the blank become "_" with "host" in front, so the name has no folder part.
    QTest::newRow("no path from a host name") << "../x/y z" << "firmdiag_host.._x_y_z_" + stamp + ".log";
    QTest::newRow("empty") << "" << "firmdiag_host_" + stamp + ".log";
}

void TestFirmDiagLog::fileName()
{
    QFETCH(QString, host);
    QFETCH(QString, name);
    // Local time in, UTC in the name.
    const QDateTime time = QDateTime(QDate(2026, 12, 13), QTime(10, 15, 7), Qt::OffsetFromUTC, 3600);
    QCOMPARE(FIRMDiagLogSaver::fileName(host, time), name);
}

void TestFirmDiagLog::driveFolderChoice()
{
    QTemporaryDir media;
    QVERIFY(media.isValid());
    QCOMPARE(FIRMDiagLogSaver::driveFolder(media.path()), QString());
    // sda1-veve sorts first but its lower case does not match, sdb1-VEVE has no QA folder and
    // OTHER is no VEVE drive, so sdc1-VEVE wins over sdd1-VEVE by name.
    for (const char *folder : {"sdc1-VEVE/QA", "sdb1-VEVE", "OTHER/QA", "sda1-veve/QA", "sdd1-VEVE/QA"})
        QVERIFY(QDir(media.path()).mkpath(QString::fromLatin1(folder)));
    // The first by name of the VEVE drives with a QA folder.
    QCOMPARE(FIRMDiagLogSaver::driveFolder(media.path()), media.path() + QStringLiteral("/sdc1-VEVE/QA"));
}

void TestFirmDiagLog::savesWholeLogLocally()
{
    // A drive in the default media folder would take the save, leaving the local path untested.
    if (!FIRMDiagLogSaver::driveFolder().isEmpty())
        QSKIP("this machine has a VEVE drive in /media");
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // Folders that do not exist yet: the save has to make them.
    const QString folder = home.path() + QStringLiteral("/not/yet/made");
    qputenv("QL_FIRMDIAG_LOG_DIR", QFile::encodeName(folder));

    TestPty pty;
    QVERIFY(pty.isValid());
    TestController controller(pty.path());
    // Four entries: two ending "\r\n", one with leading, doubled and trailing blanks, and one of
    // non-ASCII UTF-8 text.
    const QByteArray text("M4 idle: cover closed, solenoids 0000, cutter cycles 0\r\n"
                          "RFID read 4: TagFail no tag in field\r\n  two  blanks  \n\xc3\xa9t\xc3\xa9\n");
    QVERIFY(pty.write(text));
    QTRY_COMPARE(controller.devOutput().size(), 4);

    FIRMDiagLogSaver saver;
    saver.setController(&controller);
    QSignalSpy messageSpy(&saver, &FIRMDiagLogSaver::messageChanged);
    // One save, one messageChanged; the message gives the path, the plural count and why no drive
    // was used.
    QVERIFY(saver.save());
    const QString path = saver.savedFile();
    QCOMPARE(QFileInfo(path).absolutePath(), folder);
    QVERIFY2(QRegularExpression(QStringLiteral("^firmdiag_.+_\\d{8}T\\d{6}Z\\.log$")).match(QFileInfo(path).fileName()).hasMatch(),
             qPrintable(path));
    QCOMPARE(saver.message(), QStringLiteral("Log saved to %1 (4 lines); no VEVE drive with a QA folder").arg(path));
    QCOMPARE(messageSpy.count(), 1);

    // Every entry as logged, time stamps and blanks included, one a line.
    QByteArray expected;
    for (const QString &entry : controller.devOutput())
        expected += entry.toUtf8() + '\n';
    QCOMPARE(readFile(path), expected);
    const QList<QByteArray> lines = readFile(path).split('\n');
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{1,2}:\\d\\d:\\d\\d : M4 idle: cover closed, solenoids 0000, cutter cycles 0\\r$"))
                .match(QString::fromUtf8(lines.at(0))).hasMatch());
    QVERIFY(lines.at(2).endsWith(" :   two  blanks  "));
    QVERIFY(lines.at(3).endsWith(" : \xc3\xa9t\xc3\xa9"));

    // A second save in the same second keeps the first file.
    QVERIFY(saver.save());
    QVERIFY(saver.savedFile() != path);
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);

    // A folder that cannot be made: said, and nothing claimed.
    const QString blocker = home.path() + QStringLiteral("/file");
    QFile(blocker).open(QIODevice::WriteOnly);
    qputenv("QL_FIRMDIAG_LOG_DIR", QFile::encodeName(blocker + QStringLiteral("/logs")));
    QVERIFY(!saver.save());
    QCOMPARE(saver.savedFile(), QString());
    QCOMPARE(saver.message(), QStringLiteral("Log not saved: cannot make the folder %1/logs").arg(blocker));
    qunsetenv("QL_FIRMDIAG_LOG_DIR");
}

// QA_MEDIA_DIR tells the test that /media is its own, so it may empty it and make drives there.
void TestFirmDiagLog::savesOnFirstVeveDrive()
{
    if (qEnvironmentVariableIsEmpty("QA_MEDIA_DIR"))
        QSKIP("no private /media here (mount namespaces not permitted); the drive is not tested");
    const QString media = QStringLiteral("/media");
    for (const QString &entry : QDir(media).entryList(QDir::NoDotAndDotDot | QDir::AllEntries))
        QDir(media + QLatin1Char('/') + entry).removeRecursively();
    QVERIFY(QDir(media).mkpath(QStringLiteral("sdb1-VEVE/QA")));
    QVERIFY(QDir(media).mkpath(QStringLiteral("sdc1-VEVE/QA")));
    QTemporaryDir local;
    qputenv("QL_FIRMDIAG_LOG_DIR", QFile::encodeName(local.path()));

    TestPty pty;
    QVERIFY(pty.isValid());
    TestController controller(pty.path());
    QVERIFY(pty.write("RFID read 3: TagFound EPC 3000\r\n"));
    QTRY_COMPARE(controller.devOutput().size(), 1);
    FIRMDiagLogSaver saver;
    saver.setController(&controller);
    QVERIFY(saver.save());
    // Both drives have a QA folder; sdb1 comes first by name, so sdc1 and the local folder stay
    // empty.
    QCOMPARE(QFileInfo(saver.savedFile()).absolutePath(), QStringLiteral("/media/sdb1-VEVE/QA"));
    QCOMPARE(saver.message(), QStringLiteral("Log saved to the USB drive: %1 (1 line)").arg(saver.savedFile()));
    QCOMPARE(readFile(saver.savedFile()), controller.devOutput().constFirst().toUtf8() + '\n');
    QCOMPARE(QDir(QStringLiteral("/media/sdc1-VEVE/QA")).entryList(QDir::Files).size(), 0);
    QCOMPARE(QDir(local.path()).entryList(QDir::Files).size(), 0);

    // A drive that cannot be written (read-only here): the log goes to the local folder,
    // and the message says both.
    const QString drive = QStringLiteral("/media/sdb1-VEVE");
    // The drive is bind-mounted on itself and that mount made read-only; if either command fails
    // the rest is skipped.
    if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), drive, drive}) != 0
        || QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,bind,ro"), drive}) != 0)
        QSKIP("cannot make the drive read-only here");
    QVERIFY(saver.save());
    const QString saved = saver.savedFile();
    // The mount is undone before any check, since a failing check returns from the test at once
    // and would leave the drive read-only.
    QProcess::execute(QStringLiteral("umount"), {drive});
    QCOMPARE(QFileInfo(saved).absolutePath(), local.path());
    QVERIFY2(saver.message().startsWith(QStringLiteral("Could not write to the USB drive (/media/sdb1-VEVE/QA/firmdiag_")),
             qPrintable(saver.message()));
    QVERIFY2(saver.message().endsWith(QStringLiteral("Log saved to %1 (1 line)").arg(saved)), qPrintable(saver.message()));
    QCOMPARE(readFile(saved), controller.devOutput().constFirst().toUtf8() + '\n');
    qunsetenv("QL_FIRMDIAG_LOG_DIR");
}

QTEST_GUILESS_MAIN(TestFirmDiagLog)
#include "tst_firmdiaglog.moc"
