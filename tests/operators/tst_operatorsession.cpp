// The operators file (known, unknown and refused badges, a file mended while the
// station runs, no file at all) and the session on top of it: sign in, replace,
// sign out, the record's operator, the required flag and the idle sign-out.
#include "operatorregistry.h"
#include "operatorsession.h"

#include <QFile>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

// All slots share one temporary directory, and write() replaces operators.csv inside it. init
// clears the three QL_ variables so that every OperatorSession starts from the defaults.
class TestOperatorSession : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void lookUps_data();
    void lookUps();
    void fileThatCannotBeUsedRefusesEveryBadge_data();
    void fileThatCannotBeUsedRefusesEveryBadge();
    void editedFileCountsAtTheNextScan();
    void withoutFileABadgeIsItself();
    void signInReplaceSignOut();
    void requiredAndIdleFromTheEnvironment_data();
    void requiredAndIdleFromTheEnvironment();
    void idleSignOut();
    void touchesKeepTheOperator();
    void fileChangeSignsOut_data();
    void fileChangeSignsOut();

private:
    // Truncates and rewrites operators.csv, then returns its path for OperatorRegistry or
    // QL_OPERATORS_FILE. If the file cannot be opened, qFatal ends the whole run.
    QString write(const QByteArray &content)
    {
        const QString path = dir.filePath(QStringLiteral("operators.csv"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
        file.write(content);
        return path;
    }

    // Created once for the test object, so files persist from slot to slot until they are
    // rewritten or removed.
    QTemporaryDir dir;
};

// The three leading bytes are the UTF-8 byte order mark, and CRLF and LF endings are mixed. Five
// entries count: OP1001, op1002, OP1003, OP1005 and OP1006. The repeated OP1001, the serial
// number, "OP 1004" and the blank line do not.
static const QByteArray sampleFile =
    "\xef\xbb\xbf" "badge,name\r\n"
    "OP1001,Operator 1\r\n"
    "op1002,\"Smith, Jane\"\r\n"
    "\r\n"
    "OP1003,  Operator   3  \n"
    "OP1001,Someone Else\n" // listed before: the first stays
    "VKQM24110037,A Serial Number\n" // no badge: a label would sign this one in
    "OP 1004,Blank In Badge\n"
    "OP1005,Line\x01" "Break\n"
    "OP1006\n";

void TestOperatorSession::init()
{
    QVERIFY(dir.isValid());
    // Cleared so that a variable set by an earlier slot does not change this one's defaults.
    qunsetenv("QL_OPERATORS_FILE");
    qunsetenv("QL_REQUIRE_OPERATOR");
    qunsetenv("QL_OPERATOR_IDLE_MINUTES");
}

void TestOperatorSession::lookUps_data()
{
    // The columns are the scanned badge, whether it is known, the badge as spelled in the file,
    // the name, and the refusal text.
    QTest::addColumn<QString>("badge");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("fileBadge");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");

    QTest::newRow("known") << "OP1001" << true << "OP1001" << "Operator 1" << "";
    // The lookup ignores case but returns the file's own spelling.
    QTest::newRow("any case") << "op1001" << true << "OP1001" << "Operator 1" << "";
    QTest::newRow("quoted name with comma") << "OP1002" << true << "op1002" << "Smith, Jane" << "";
    // The file's "  Operator   3  " is trimmed at both ends, and the run of blanks inside
    // collapses to one.
    QTest::newRow("blanks in name") << "OP1003" << true << "OP1003" << "Operator 3" << "";
    // The control character in "Line\x01Break" becomes a single space.
    QTest::newRow("control character in name") << "OP1005" << true << "OP1005" << "Line Break" << "";
    // A line without a comma gives a known badge with an empty name.
    QTest::newRow("no name") << "OP1006" << true << "OP1006" << "" << "";
    QTest::newRow("unknown") << "OP9999" << false << "" << ""
                             << "Badge OP9999 is not in the operators file.";
    // Being listed in the file does not make a serial number a badge.
    QTest::newRow("serial number in the file is no badge") << "VKQM24110037" << false << "" << ""
                                                           << "VKQM24110037 is not a badge.";
    QTest::newRow("not a badge") << "OP 1004" << false << "" << "" << "OP 1004 is not a badge.";
}

void TestOperatorSession::lookUps()
{
    QFETCH(QString, badge);
    QFETCH(bool, known);
    QFETCH(QString, fileBadge);
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    // The second argument says the path was named explicitly; refresh must succeed before count
    // reports anything.
    OperatorRegistry registry(write(sampleFile), true);
    QVERIFY(registry.refresh(nullptr));
    QCOMPARE(registry.count(), 5);
    const OperatorRegistry::Lookup lookup = registry.lookUp(badge);
    QCOMPARE(lookup.known, known);
    QCOMPARE(lookup.badge, fileBadge);
    QCOMPARE(lookup.name, name);
    QCOMPARE(lookup.refusal, refusal);
}

void TestOperatorSession::fileThatCannotBeUsedRefusesEveryBadge_data()
{
    // content "-" means no file is written; named says whether the path was given explicitly.
    QTest::addColumn<QByteArray>("content"); // "-": no file
    QTest::addColumn<bool>("named");
    QTest::addColumn<QString>("reason");
    QTest::newRow("named, missing") << QByteArray("-") << true << "the operators file %1 does not exist";
    // An unnamed file that exists is still held to the header rule.
    QTest::newRow("no header") << QByteArray("OP1001,Operator 1\n") << false
                               << "the operators file %1 does not start with the line \"badge,name\"";
    QTest::newRow("empty") << QByteArray("") << true
                           << "the operators file %1 does not start with the line \"badge,name\"";
    // The file is 11 header bytes plus 1048576 bytes of 'A', just over 1 MB.
    QTest::newRow("larger than 1 MB") << QByteArray("badge,name\n") + QByteArray(1024 * 1024, 'A') << true
                                      << "the operators file %1 is larger than 1 MB";
}

void TestOperatorSession::fileThatCannotBeUsedRefusesEveryBadge()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, named);
    QFETCH(QString, reason);
    // The "-" row keeps this path to a file that is never created; every other row uses
    // operators.csv.
    QString path = dir.filePath(QStringLiteral("missing.csv"));
    if (content != "-")
        path = write(content);
    OperatorRegistry registry(path, named);
    const OperatorRegistry::Lookup lookup = registry.lookUp(QStringLiteral("OP1001"));
    QVERIFY(!lookup.known);
    // The reason is filled with the path and then wrapped as "Badge OP1001 refused: <reason>.".
    QCOMPARE(lookup.refusal, QStringLiteral("Badge OP1001 refused: %1.").arg(reason.arg(path)));
}

void TestOperatorSession::editedFileCountsAtTheNextScan()
{
    // Each lookUp reads the file again, so the edits below count without a new registry.
    const QString path = write("badge,name\nOP1001,Operator 1\n");
    OperatorRegistry registry(path, true);
    QVERIFY(!registry.lookUp(QStringLiteral("OP2001")).known);
    write("badge,name\nOP2001,New Operator\n");
    QCOMPARE(registry.lookUp(QStringLiteral("OP2001")).name, QStringLiteral("New Operator"));
    QVERIFY(!registry.lookUp(QStringLiteral("OP1001")).known);
    // Broken while the station runs: no badge gets in until it is mended.
    write("name,badge\nNew Operator,OP2001,x\n");
    QVERIFY(!registry.lookUp(QStringLiteral("OP2001")).known);
    // The trailing blank line does not break the mended file.
    write("badge,name\nOP2001,New Operator\n\n");
    QVERIFY(registry.lookUp(QStringLiteral("OP2001")).known);
}

void TestOperatorSession::withoutFileABadgeIsItself()
{
    // Unnamed and missing: any badge-shaped scan is its own badge with no name, while a serial
    // number is still refused.
    OperatorRegistry registry(dir.filePath(QStringLiteral("none.csv")), false);
    const OperatorRegistry::Lookup lookup = registry.lookUp(QStringLiteral("ANY123"));
    QVERIFY(lookup.known);
    QCOMPARE(lookup.badge, QStringLiteral("ANY123"));
    QCOMPARE(lookup.name, QString());
    QVERIFY(!registry.lookUp(QStringLiteral("VKZM24110037")).known);
    // A file that appears later counts.
    write("badge,name\nOP1001,Operator 1\n");
    // Once the file exists, even an unnamed registry reads it, so ANY123 is no longer known.
    OperatorRegistry atDefault(dir.filePath(QStringLiteral("operators.csv")), false);
    QVERIFY(!atDefault.lookUp(QStringLiteral("ANY123")).known);

    // The session without a file: the badge shows, and the record has no name.
    if (QFile::exists(OperatorRegistry::defaultPath()))
        QSKIP("this machine has an operators file at the default place");
    // The session reads OperatorRegistry::defaultPath(), which is why the row is skipped when that
    // file exists.
    OperatorSession session;
    QVERIFY(session.signIn(QStringLiteral("ANY123")).value(QStringLiteral("ok")).toBool());
    QCOMPARE(session.displayName(), QStringLiteral("ANY123"));
    const QVariantMap record = session.recordValue().toMap();
    QCOMPARE(record.value(QStringLiteral("badge")).toString(), QStringLiteral("ANY123"));
    // The record's name is null, not an empty string.
    QVERIFY(record.value(QStringLiteral("name")).isNull());
}

void TestOperatorSession::signInReplaceSignOut()
{
    qputenv("QL_OPERATORS_FILE", QFile::encodeName(write(sampleFile)));
    OperatorSession session;
    QSignalSpy signedIn(&session, &OperatorSession::signedInChanged);
    QSignalSpy record(&session, &OperatorSession::recordValueChanged);
    QVERIFY(!session.signedIn());
    QVERIFY(session.recordValue().isNull());

    // The lowercase scan signs in under the file's spelling, OP1001.
    QVariantMap result = session.signIn(QStringLiteral("op1001"));
    QVERIFY(result.value(QStringLiteral("ok")).toBool());
    QCOMPARE(result.value(QStringLiteral("message")).toString(), QStringLiteral("Signed in: Operator 1"));
    QCOMPARE(session.badge(), QStringLiteral("OP1001"));
    QCOMPARE(session.recordValue().toMap(),
             (QVariantMap{{"badge", "OP1001"}, {"name", "Operator 1"}}));

    // An unknown badge changes nothing.
    result = session.signIn(QStringLiteral("OP9999"));
    QVERIFY(!result.value(QStringLiteral("ok")).toBool());
    QCOMPARE(result.value(QStringLiteral("message")).toString(),
             QStringLiteral("Badge OP9999 is not in the operators file."));
    QCOMPARE(session.displayName(), QStringLiteral("Operator 1"));

    // A replacement names the operator it displaces.
    result = session.signIn(QStringLiteral("OP1002"));
    QCOMPARE(result.value(QStringLiteral("message")).toString(),
             QStringLiteral("Signed in: Smith, Jane (in place of Operator 1)"));
    QCOMPARE(session.displayName(), QStringLiteral("Smith, Jane"));
    // Replacing keeps the session signed in, so signedInChanged fires once. The record changed
    // twice, at sign-in and at replacement, and the refused badge emitted nothing.
    QCOMPARE(signedIn.size(), 1);
    QCOMPARE(record.size(), 2);

    session.signOut();
    QVERIFY(!session.signedIn());
    QVERIFY(session.recordValue().isNull());
    QCOMPARE(signedIn.size(), 2);
}

void TestOperatorSession::requiredAndIdleFromTheEnvironment_data()
{
    QTest::addColumn<QByteArray>("require");
    QTest::addColumn<QByteArray>("idle");
    QTest::addColumn<bool>("required");
    QTest::addColumn<double>("minutes");
    // With both unset, no operator is required and the idle time is 60 minutes.
    QTest::newRow("unset") << QByteArray() << QByteArray() << false << 60.0;
    QTest::newRow("required, 15 minutes") << QByteArray("1") << QByteArray("15") << true << 15.0;
    // Only "1" makes an operator required, and a fractional number of minutes is accepted.
    QTest::newRow("0 is not required") << QByteArray("0") << QByteArray("0.5") << false << 0.5;
    QTest::newRow("yes is not 1") << QByteArray("yes") << QByteArray("ten") << false << 60.0;
    // Zero, negative and non-numeric values fall back to 60, and so does 20000, which is past a
    // week's 10080 minutes.
    QTest::newRow("no idle time") << QByteArray("1") << QByteArray("0") << true << 60.0;
    QTest::newRow("negative") << QByteArray("1") << QByteArray("-5") << true << 60.0;
    QTest::newRow("past a week") << QByteArray("1") << QByteArray("20000") << true << 60.0;
}

void TestOperatorSession::requiredAndIdleFromTheEnvironment()
{
    QFETCH(QByteArray, require);
    QFETCH(QByteArray, idle);
    QFETCH(bool, required);
    QFETCH(double, minutes);
    // isNull separates unset from set; a default QByteArray leaves the variable unset.
    if (!require.isNull())
        qputenv("QL_REQUIRE_OPERATOR", require);
    if (!idle.isNull())
        qputenv("QL_OPERATOR_IDLE_MINUTES", idle);
    OperatorSession session;
    QCOMPARE(session.required(), required);
    QCOMPARE(session.idleMinutes(), minutes);
}

void TestOperatorSession::idleSignOut()
{
    qputenv("QL_OPERATORS_FILE", QFile::encodeName(write(sampleFile)));
    qputenv("QL_OPERATOR_IDLE_MINUTES", "0.005"); // 300 ms
    OperatorSession session;
    QSignalSpy idle(&session, &OperatorSession::signedOutIdle);
    session.signIn(QStringLiteral("OP1003"));
    // 0.005 minutes is 300 ms, well inside QTRY_VERIFY's default wait.
    QTRY_VERIFY(!session.signedIn());
    QCOMPARE(idle.size(), 1);
    // The message shows the minutes as they were configured.
    QCOMPARE(idle.first().first().toString(),
             QStringLiteral("Operator 3 was signed out after 0.005 minute(s) without a touch."));
}

void TestOperatorSession::touchesKeepTheOperator()
{
    qputenv("QL_OPERATORS_FILE", QFile::encodeName(write(sampleFile)));
    qputenv("QL_OPERATOR_IDLE_MINUTES", "0.05"); // 3 s
    OperatorSession session;
    // The press goes to a window the session never sees, so the test expects the session to notice
    // touches application-wide.
    QWindow window;
    session.signIn(QStringLiteral("OP1003"));
    QTest::qWait(2000);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &press);
    QTest::qWait(2000);
    // 4 s after the sign-in, 2 s after the touch.
    QVERIFY(session.signedIn());
    // With 3 s of idle time counted from the touch at 2 s, the sign-out comes near 5 s, inside the
    // 10 s allowed.
    QTRY_VERIFY_WITH_TIMEOUT(!session.signedIn(), 10000);
}

void TestOperatorSession::fileChangeSignsOut_data()
{
    // A null content means the file is removed; an empty name means nobody should be signed in
    // afterwards.
    QTest::addColumn<QByteArray>("newContent"); // null: the file is removed
    QTest::addColumn<QString>("name"); // who is signed in after; empty: nobody
    QTest::addColumn<QString>("message");

    QTest::newRow("operator taken out") << QByteArray("badge,name\nOP1002,Jane\n") << QString()
        << QStringLiteral("Operator 3 was signed out: Badge OP1003 is not in the operators file.");
    // The semicolon header fails the "badge,name" rule, so the file is refused as a whole.
    QTest::newRow("file broken") << QByteArray("name;badge\nOP1003;Operator 3\n") << QString()
        << QStringLiteral("Operator 3 was signed out: Badge OP1003 refused: the operators file %1 does not start "
                          "with the line \"badge,name\".");
    QTest::newRow("file removed") << QByteArray() << QString()
        << QStringLiteral("Operator 3 was signed out: Badge OP1003 refused: the operators file %1 does not exist.");
    // An operator still listed stays signed in, with the name taken from the new file.
    QTest::newRow("still listed, name changed") << QByteArray("badge,name\nOP1003,Operator Three\n")
        << QStringLiteral("Operator Three") << QString();
}

// The watched file is read again at once: an operator it no longer lets in is signed out
// with a message, before any other release.
void TestOperatorSession::fileChangeSignsOut()
{
    QFETCH(QByteArray, newContent);
    QFETCH(QString, name);
    QFETCH(QString, message);
    const QString path = write(sampleFile);
    qputenv("QL_OPERATORS_FILE", QFile::encodeName(path));
    OperatorSession session;
    QSignalSpy byFile(&session, &OperatorSession::signedOutByFile);
    QVERIFY(session.signIn(QStringLiteral("OP1003")).value(QStringLiteral("ok")).toBool());

    if (newContent.isNull()) {
        QVERIFY(QFile::remove(path));
    } else {
        // Replaced as an editor saves: a new file under the same name.
        const QString replacement = dir.filePath(QStringLiteral("operators.csv.new"));
        QFile file(replacement);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(newContent);
        file.close();
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::rename(replacement, path));
    }
    if (name.isEmpty()) {
        // QTRY because the change arrives through the event loop.
        QTRY_VERIFY(!session.signedIn());
        QCOMPARE(byFile.size(), 1);
        QCOMPARE(byFile.first().first().toString(), message.arg(path));
        // The null record is a QVariant holding nullptr, not an invalid QVariant.
        QCOMPARE(session.recordValue(), QVariant::fromValue(nullptr));
    } else {
        QTRY_COMPARE(session.name(), name);
        QVERIFY(session.signedIn());
        QCOMPARE(byFile.size(), 0);
    }

    // Changed once more, the watch still holds.
    if (!newContent.isNull() && name.isEmpty()) {
        // These writes truncate the file in place, unlike the rename above, and show the renewed
        // watch still reports changes.
        write(sampleFile);
        QVERIFY(session.signIn(QStringLiteral("OP1003")).value(QStringLiteral("ok")).toBool());
        write("badge,name\n");
        // A header with no entries lets nobody in, so the operator is signed out again.
        QTRY_VERIFY(!session.signedIn());
    }
}

// Defines main, which creates the application object and runs the slots in declaration order.
QTEST_MAIN(TestOperatorSession)
#include "tst_operatorsession.moc"
